#include "StorageTest.h"

#include "File.h"
#include "FileStream.h"
#include "MemAlloc.h"
#include "Tools.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Files = StorageCase;

std::vector<std::string> linesOf(const std::string &data) {
  ByteList *bytes = newByteList(data);
  autoList<char *> *lines = readLines(bytes);
  std::vector<std::string> texts(lines->elements,
                                 lines->elements + lines->count);
  releaseList(lines, memFree);
  delete bytes;
  return texts;
}

struct LineCase {
  const char *data;
  std::vector<std::string> lines;
};

const LineCase LineCases[] = {
    {"ab\r\ncd", {"ab", "cd"}},
    {"\r", {}},
    {"", {}},
    {"a\n\n", {"a"}},
    {"a\n\nb", {"a", "", "b"}},
    {"\r\n\r\nx\r", {"", "", "x"}},
    {"a\rb\n", {"ab"}},
    {"one\r\ntwo\nthree\r\r\n\n", {"one", "two", "three"}},
    {"\n", {}},
    {"\n\n", {""}},
};

TEST(ReadLine, DropsCarriageReturnsAndEndsAtLineFeeds) {
  for (const LineCase &c : LineCases)
    EXPECT_EQ(linesOf(c.data), c.lines) << testing::PrintToString(c.data);
}

TEST(ReadLine, AdvancesThePositionPastTheLineFeed) {
  ByteList *bytes = newByteList("ab\r\ncd");
  int pos = 0;
  char *line = readLine(bytes, pos);
  EXPECT_STREQ(line, "ab");
  EXPECT_EQ(pos, 4);
  memFree(line);
  line = readLine(bytes, pos);
  EXPECT_STREQ(line, "cd");
  EXPECT_EQ(pos, 6);
  memFree(line);
  EXPECT_EQ(readLine(bytes, pos), nullptr);
  delete bytes;
}

struct ReadBytesCase {
  const char *name;
  int pos;
  int n;
  std::string bytes;
  int posAfter;
};

// Each case reads from the five bytes 0 to 4.
const ReadBytesCase ReadBytesCases[] = {
    {"past the end", 3, 4, std::string("\3\4\0\0", 4), 7},
    {"before the start", -2, 3, std::string("\0\0\0", 3), 1},
    {"inside", 1, 2, "\1\2", 3},
    {"none", 2, 0, "", 2},
    {"negative count", 2, -3, "", 2},
};

TEST(ReadBytes, GivesZerosOutsideTheListAndAlwaysMovesOn) {
  ByteList *source = newByteList(std::string("\0\1\2\3\4", 5));
  for (const ReadBytesCase &c : ReadBytesCases) {
    SCOPED_TRACE(c.name);
    int pos = c.pos;
    ByteList *part = readBytes(source, pos, c.n);
    EXPECT_EQ(textOf(part), c.bytes);
    EXPECT_EQ(pos, c.posAfter);
    delete part;
  }
  delete source;
}

TEST(ByteLists, AppendLeastSignificantFirstAndTextWithoutItsZero) {
  ByteList bytes;
  appendInt32(&bytes, 0x01020304);
  appendText(&bytes, "hi");
  appendText(&bytes, "");
  EXPECT_EQ(textOf(&bytes), "\4\3\2\1hi");
}

TEST_F(Files, WriteThenReadGivesTheSameBytes) {
  const std::string data("\0\r\n\xff text", 9);
  writeFile("data.bin", newByteList(data));
  EXPECT_EQ(readRawFile("data.bin"), data);
  ByteList *read = readFile("data.bin");
  EXPECT_EQ(textOf(read), data);
  delete read;
}

TEST_F(Files, AnEmptyListWritesAnEmptyFileThatReadsEmpty) {
  writeFile("empty.dat", new ByteList());
  EXPECT_TRUE(pathExists("empty.dat"));
  ByteList *read = readFile("empty.dat");
  EXPECT_EQ(read->count, 0);
  autoList<char *> *lines = readLines(read);
  EXPECT_EQ(lines->count, 0);
  releaseList(lines, memFree);
  delete read;
}

TEST_F(Files, DriveLikeNamesOtherThanTheTemporaryFoldersAreAccepted) {
  ASSERT_EQ(mkdir("C:", 0755), 0);
  ASSERT_EQ(mkdir("C:/temporary", 0755), 0);
  ASSERT_EQ(mkdir("D:", 0755), 0);
  ASSERT_EQ(mkdir("D:/tmp", 0755), 0);
  for (const char *path : {"C:/temporary/x", "C:/tmpfile", "D:/tmp/x"}) {
    writeFile(path, newByteList(path));
    ByteList *read = readFile(path);
    EXPECT_EQ(textOf(read), path);
    delete read;
  }
}

struct RefusedPath {
  const char *path;
  int line;
};

const RefusedPath RefusedPaths[] = {
    {nullptr, 5}, {"", 5},        {"c:/TMP/x.dat", 8}, {"C:/Temp/x", 9},
    {".", 17},    {"folder", 17}, {"missing.dat", 17},
};

TEST_F(Files, RefusedPathsAndFoldersFailToOpen) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  for (const RefusedPath &c : RefusedPaths) {
    SCOPED_TRACE(c.path ? c.path : "null");
    EXPECT_FAILURE(fileOpen(c.path, "rb"), "FileStream.cpp", c.line,
                   "fileOpen");
    EXPECT_FAILURE(readFile(c.path), "FileStream.cpp", c.line, "fileOpen");
  }
}

// Opening a pipe with no writer would wait for one; the alarm fails the
// case should it wait.
TEST_F(Files, APipeOrADeviceFailsToOpenForReadingWithoutWaiting) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  for (const char *path : {"pipe", "/dev/null"}) {
    SCOPED_TRACE(path);
    EXPECT_FAILURE(
        {
          alarm(10);
          readFile(path);
        },
        "FileStream.cpp", 17, "fileOpen");
  }
}

TEST_F(Files, WritingRefusesTheSamePaths) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  for (const RefusedPath &c : RefusedPaths) {
    if (c.path != nullptr && std::string(c.path) == "missing.dat")
      continue; // a missing file is written, not refused
    SCOPED_TRACE(c.path ? c.path : "null");
    EXPECT_FAILURE(writeFile(c.path, new ByteList()), "FileStream.cpp", c.line,
                   "fileOpen");
  }
  EXPECT_FALSE(pathExists("folder.tmp")) << "nothing written beside a folder";
}

TEST_F(Files, SizesUpToOneBillionBytesPass) {
  // Sparse files: no disk space is taken.
  writeRawFile("big", "");
  ASSERT_EQ(truncate("big", 1000000000), 0);
  FILE *file = fileOpen("big", "rb");
  EXPECT_EQ(GetFileSize(file), 1000000000);
  EXPECT_EQ(ftello(file), 0) << "the file is left at its start";
  fileClose(file);
  ASSERT_EQ(truncate("big", 1000000001), 0);
  EXPECT_FAILURE(readFile("big"), "FileStream.cpp", 32, "GetFileSize");
}

TEST_F(Files, AFileShorterThanItsSizeFailsToRead) {
  // Kernel attribute files claim a page but hold a few bytes.
  const char attribute[] = "/sys/kernel/uevent_seqnum";
  struct stat info;
  if (stat(attribute, &info) != 0 || info.st_size <= 64)
    GTEST_SKIP() << "no kernel attribute file to read";
  EXPECT_FAILURE(readFile(attribute), "FileStream.cpp", 45, "readFile");
}

TEST_F(Files, TryReadFileGivesNullInsteadOfFailing) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  writeRawFile("small", "12345");
  writeRawFile("large", "123456");
  EXPECT_EQ(tryReadFile("missing", 5), nullptr);
  EXPECT_EQ(tryReadFile("folder", 5), nullptr);
  EXPECT_EQ(tryReadFile("large", 5), nullptr);
  // A writer holds the pipe open, so opening it would not even wait.
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  const int writer = open("pipe", O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(tryReadFile("pipe", 5), nullptr);
  close(writer);
  ByteList *read = tryReadFile("small", 5);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(textOf(read), "12345");
  delete read;
}

int openDescriptors() {
  auto listing = std::filesystem::directory_iterator("/proc/self/fd");
  return int(std::distance(listing, {}));
}

// A game that keeps offering an unreadable or oversized floor or replay
// must not run out of descriptors.
TEST_F(Files, ARefusedReadKeepsNoDescriptorOpen) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  writeRawFile("large", "123456");
  for (const char *refused : {"folder", "pipe", "/dev/null", "large"}) {
    SCOPED_TRACE(refused);
    const int before = openDescriptors();
    EXPECT_EQ(tryReadFile(refused, 5), nullptr);
    EXPECT_EQ(openDescriptors(), before);
  }
}

TEST_F(Files, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
  writeFile("save.dat", newByteList("old contents"));
  char *temporary = writeTemporaryFile("save.dat", newByteList("new"));
  // The program dies here: the new bytes wait beside the old file.
  EXPECT_EQ(readRawFile("save.dat"), "old contents");
  EXPECT_EQ(readRawFile(temporary), "new");
  writeFile("save.dat", newByteList("next run"));
  EXPECT_EQ(readRawFile("save.dat"), "next run");
  EXPECT_FALSE(pathExists(temporary)) << "a stale temporary file is reused";
  memFree(temporary);
}

std::set<std::string> namesIn(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::set<std::string> namesHere() {
  return namesIn(".");
}

// Planted before a write of path: folders, each holding a file of its
// own, at path's temporary name and then at the unique names this process
// would take in its place, in the order it tries them.
struct TemporaryNameHolder {
  const char *what;
  int folders;

  std::vector<std::string> folderPaths(const char *path) const {
    const std::string fixed = std::string(path) + ".tmp";
    std::vector<std::string> paths;
    if (folders > 0)
      paths.push_back(fixed);
    const std::string unique = fixed + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt + 1 < folders; ++attempt)
      paths.push_back(unique + std::to_string(attempt));
    return paths;
  }
  // The names in the working folder once planted.
  std::set<std::string> plant(const char *path) const {
    for (const std::string &folder : folderPaths(path)) {
      EXPECT_EQ(mkdir(folder.c_str(), 0755), 0);
      writeRawFile(folder + "/kept", "kept");
    }
    return namesHere();
  }
  bool keptAsPlanted(const char *path) const {
    const std::vector<std::string> planted = folderPaths(path);
    return std::all_of(planted.begin(), planted.end(), [](const auto &folder) {
      return namesIn(folder) == std::set<std::string>{"kept"} &&
             readRawFile(folder + "/kept") == "kept";
    });
  }
  void remove(const char *path) const {
    for (const std::string &folder : folderPaths(path))
      std::filesystem::remove_all(folder);
  }
};

const TemporaryNameHolder FolderAtTheTemporaryName{
    "a folder at the temporary name", 1};

// What a failed write may leave beside its target: nothing but what was
// there before, with or without a folder at the temporary name.
const TemporaryNameHolder TemporaryNameHolders[] = {
    {"nothing at the temporary name", 0},
    FolderAtTheTemporaryName,
};

// More than a full disk takes.
ByteList *overDiskRoom() {
  return newByteList(std::string(DiskRoom + 1, 'x'));
}

TEST_F(Files, AFailedWriteLeavesTheOldFileWhole) {
  writeFile("save.dat", newByteList("old contents"));
  for (const TemporaryNameHolder &c : TemporaryNameHolders) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = c.plant("save.dat");
    EXPECT_FAILURE(
        {
          fillDisk();
          writeFile("save.dat", overDiskRoom());
        },
        "FileStream.cpp", 130, "writeFile");
    EXPECT_EQ(readRawFile("save.dat"), "old contents");
    EXPECT_EQ(namesHere(), before) << "the temporary file is removed";
    EXPECT_TRUE(c.keptAsPlanted("save.dat"));
  }
}

struct FileWriter {
  const char *name;
  void (*write)(const char *path, ByteList *bytes);
};

const FileWriter FileWriters[] = {
    {"writeFile", writeFile},
    {"writeNewFile",
     [](const char *path, ByteList *bytes) {
       EXPECT_TRUE(writeNewFile(path, bytes));
     }},
};

// Folders in the way of the temporary file, which the write must pass by.
const TemporaryNameHolder FoldersInTheWay[] = {
    FolderAtTheTemporaryName,
    {"folders at the temporary name and its first two unique names", 3},
};

// A folder cannot be removed to free the temporary name; the bytes take a
// name of their own beside it, and the folder stays as it was. Every name
// tried is given back to the memory layer: a save must not cost a block.
TEST_F(Files, AFolderAtTheTemporaryNameNeitherStopsAWriteNorIsTouched) {
  for (const TemporaryNameHolder &folders : FoldersInTheWay)
    for (const FileWriter &c : FileWriters) {
      SCOPED_TRACE(std::string(c.name) + " past " + folders.what);
      std::set<std::string> expected = folders.plant("save.dat");
      const int heldBlocks = heldMemoryBlocks();
      c.write("save.dat", newByteList("new contents"));
      EXPECT_EQ(heldMemoryBlocks(), heldBlocks);
      EXPECT_EQ(readRawFile("save.dat"), "new contents");
      expected.insert("save.dat");
      EXPECT_EQ(namesHere(), expected);
      EXPECT_TRUE(folders.keptAsPlanted("save.dat"));
      std::filesystem::remove_all("save.dat");
      folders.remove("save.dat");
    }
}

struct PlantedName {
  const char *what;
  int (*plant)(const char *temporary);
};

// What may hold the temporary file's name when a write begins: another
// file must never be written through it.
const PlantedName PlantedNames[] = {
    {"a link to a file", [](const char *t) { return symlink("other", t); }},
    {"a second name of a file", [](const char *t) { return link("other", t); }},
    {"a link to nowhere", [](const char *t) { return symlink("nowhere", t); }},
};

TEST_F(Files, AWriteNeverGoesThroughWhatHoldsTheTemporaryName) {
  char *temporary = temporaryFileName("save.dat");
  for (const PlantedName &c : PlantedNames) {
    SCOPED_TRACE(c.what);
    writeRawFile("other", "other contents");
    ASSERT_EQ(c.plant(temporary), 0);
    writeFile("save.dat", newByteList("new contents"));
    EXPECT_EQ(readRawFile("save.dat"), "new contents");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status("save.dat")));
    EXPECT_EQ(readRawFile("other"), "other contents");
    EXPECT_FALSE(pathExists("nowhere"));
    EXPECT_FALSE(pathExists(temporary));
  }
  memFree(temporary);
}

TEST_F(Files, OnlyRegularFilesHaveARegularFileSize) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  writeRawFile("small", "12345");
  ASSERT_EQ(symlink("small", "link"), 0);
  EXPECT_EQ(regularFileSize("small"), 5);
  EXPECT_EQ(regularFileSize("link"), 5);
  for (const char *other : {"missing", "folder", "pipe", "/dev/null"})
    EXPECT_EQ(regularFileSize(other), -1) << other;
}

TEST_F(Files, ANewFileNeverReplacesWhatHoldsItsName) {
  EXPECT_TRUE(writeNewFile("new.dat", newByteList("fresh")));
  EXPECT_EQ(readRawFile("new.dat"), "fresh");
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  for (const char *taken : {"new.dat", "folder", "dangling"}) {
    SCOPED_TRACE(taken);
    EXPECT_FALSE(writeNewFile(taken, newByteList("other")));
  }
  EXPECT_EQ(readRawFile("new.dat"), "fresh");
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
  EXPECT_FALSE(pathExists("nowhere"));
  char *temporary = temporaryFileName("new.dat");
  EXPECT_FALSE(pathExists(temporary));
  memFree(temporary);
}

// The name a new file claims is given up again: no empty file is left
// to take the place of the one that failed, and no temporary file.
TEST_F(Files, ANewFileThatFailsLeavesNoFileBehind) {
  for (const TemporaryNameHolder &c : TemporaryNameHolders) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = c.plant("new.dat");
    EXPECT_FAILURE(
        {
          fillDisk();
          writeNewFile("new.dat", overDiskRoom());
        },
        "FileStream.cpp", 130, "writeFile");
    EXPECT_EQ(namesHere(), before);
    EXPECT_TRUE(c.keptAsPlanted("new.dat"));
    c.remove("new.dat");
  }
}

// A name as long as the folder allows leaves no room for any temporary
// name beside it: the write fails and gives up the name it claimed.
TEST_F(Files, AWriteWithNoRoomForATemporaryNameLeavesNoFileBehind) {
  const std::string longest(size_t(pathconf(".", _PC_NAME_MAX)), 'n');
  for (const FileWriter &c : FileWriters) {
    SCOPED_TRACE(c.name);
    EXPECT_FAILURE(c.write(longest.c_str(), newByteList("x")), "FileStream.cpp",
                   17, "fileOpen");
    EXPECT_EQ(namesHere(), std::set<std::string>{});
  }
}

TEST_F(Files, ANewFileRefusesThePathsWritingRefuses) {
  EXPECT_FAILURE(writeNewFile("", newByteList("x")), "FileStream.cpp", 5,
                 "fileOpen");
  EXPECT_FAILURE(writeNewFile("c:/TMP/x", newByteList("x")), "FileStream.cpp",
                 8, "fileOpen");
  EXPECT_FAILURE(writeNewFile("missing/x", newByteList("x")), "FileStream.cpp",
                 17, "fileOpen");
}

std::vector<std::string> listedNames() {
  std::vector<std::string> names(ReplayFileList->elements,
                                 ReplayFileList->elements +
                                     ReplayFileList->count);
  std::sort(names.begin(), names.end());
  return names;
}

class FileList : public StorageCase {
protected:
  void SetUp() override {
    StorageCase::SetUp();
    ReplayFileList = new autoList<char *>();
  }
  void TearDown() override {
    releaseList(ReplayFileList, memFree);
    ReplayFileList = nullptr;
    StorageCase::TearDown();
  }
};

TEST_F(FileList, ListsFilesEndingInRpyInAnyCase) {
  ASSERT_EQ(mkdir("Replay", 0755), 0);
  for (const char *name :
       {"A.RPY", ".rpy", "b.Rpy", "a.rpy.bak", "rpy", "what?.rpy", "notes.txt"})
    writeRawFile(std::string("Replay/") + name, "x");
  ASSERT_EQ(mkdir("Replay/x.rpy", 0755), 0);
  getFileList("Replay");
  EXPECT_EQ(listedNames(),
            (std::vector<std::string>{".rpy", "A.RPY", "b.Rpy"}));
}

// Choosing one of these would stall or end the program, or print what
// the list cannot show.
TEST_F(FileList, ListsRegularFilesOnlyAndNoNameWithAControlCharacter) {
  ASSERT_EQ(mkdir("Replay", 0755), 0);
  for (const char *name : {"a.rpy", "tab\t.rpy", "bell\a.rpy", "del\x7f.rpy",
                           "\x1b[31m.rpy", "caf\xc3\xa9.rpy"})
    writeRawFile(std::string("Replay/") + name, "x");
  ASSERT_EQ(mkfifo("Replay/pipe.rpy", 0644), 0);
  ASSERT_EQ(symlink("pipe.rpy", "Replay/to pipe.rpy"), 0);
  ASSERT_EQ(symlink("a.rpy", "Replay/to a.rpy"), 0);
  ASSERT_EQ(symlink("/dev/null", "Replay/null.rpy"), 0);
  getFileList("Replay");
  EXPECT_EQ(listedNames(),
            (std::vector<std::string>{"a.rpy", "caf\xc3\xa9.rpy", "to a.rpy"}));
}

TEST_F(FileList, AMissingFolderAddsNothing) {
  getFileList("Replay");
  EXPECT_EQ(ReplayFileList->count, 0);
}

TEST_F(FileList, NeedsAFolderName) {
  EXPECT_FAILURE(getFileList(nullptr), "File.cpp", 31, "getFileList");
  EXPECT_FAILURE(getFileList(""), "File.cpp", 31, "getFileList");
}

} // namespace
