// The loose-file mode: a missing resource file's entries come as plain
// files named in its list file, two folders above the working folder.
#include "ResourceTest.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Music is the cluster whose resource file these tests leave missing, so it is the one read from
// loose files.
const ClusterFormat &Format = MusicFormat;

// The working folder lies two folders below the case's folder, where the
// list file and the relatively named loose files are.
class LooseFiles : public InTemporaryFolder {
protected:
  // Each test runs two folders below its temporary folder. One loose file per music entry is
  // written two levels up. If chdir failed, every relative path below would point to the wrong
  // place, so the setup stops there.
  void SetUp() override {
    InTemporaryFolder::SetUp();
    std::filesystem::create_directories("work/here");
    ASSERT_EQ(chdir("work/here"), 0);
    for (int i = 0; i < Format.count; ++i)
      writeBytes(up(looseName(i)), looseContents(i));
  }
  // From the working folder, "../../" reaches the case folder, where the list file and the loose
  // files lie.
  static std::string up(const std::string &name) { return "../../" + name; }
  static std::string looseName(int index) {
    return "m" + std::to_string(index) + ".bin";
  }
  static Bytes looseContents(int index) {
    return bytesOf("loose " + std::to_string(index));
  }
  static void writeList(const std::string &text) {
    writeBytes(up("Music.txt"), bytesOf(text));
  }
  // Builds one line per entry with the given line ending, for example "m0.bin\n" through
  // "m3.bin\n" for four entries.
  static std::string relativeList(const char *lineEnd) {
    std::string text;
    for (int i = 0; i < Format.count; ++i)
      text += looseName(i) + lineEnd;
    return text;
  }
};

// Every other cluster gets a packed resource file, so only the music entries come from loose files
// while the rest return their sample entries.
TEST_F(LooseFiles, OnlyTheMissingResourceFileIsReplaced) {
  writeList(relativeList("\n"));
  for (const ClusterFormat *format : ClusterFormats)
    if (format != &Format)
      writeBytes(format->clusterPath,
                 packCluster(sampleEntries(format->count), format->tagBase));
  for (const ClusterFormat *format : ClusterFormats) {
    SCOPED_TRACE(format->clusterPath);
    ByteCluster cluster(*format, loadByteData, releaseByteData);
    for (int i = 0; i < format->count; ++i)
      EXPECT_EQ(bytesOf(cluster.GetHandle(i)),
                format == &Format ? looseContents(i) : sampleEntry(i));
  }
}

struct ListCase {
  const char *name;
  std::string list;
  // The bytes expected at entry 0; the other entries are their loose files.
  Bytes first;
};

// CRLF line endings, a missing final line feed and one extra empty final line are all accepted. An
// absolute path or a "D:/" path on the first line is opened as written instead of from the case
// folder. On this platform "D:" is just a folder made in the working folder.
TEST_F(LooseFiles, ListLinesNameTheirFiles) {
  std::string noFinalLineFeed = relativeList("\n");
  noFinalLineFeed.pop_back();
  const std::string rest =
      looseName(1) + "\n" + looseName(2) + "\n" + looseName(3) + "\n";
  writeBytes(folder + "/absolute.bin", bytesOf("absolute"));
  std::filesystem::create_directory("D:");
  writeBytes("D:/drive.bin", bytesOf("drive"));
  const ListCase cases[] = {
      {"RelativeLines", relativeList("\n"), looseContents(0)},
      {"CarriageReturnLineFeeds", relativeList("\r\n"), looseContents(0)},
      {"NoFinalLineFeed", noFinalLineFeed, looseContents(0)},
      {"FinalDoubleLineFeed", relativeList("\n") + "\n", looseContents(0)},
      {"AbsoluteLine", folder + "/absolute.bin\n" + rest, bytesOf("absolute")},
      {"DriveLine", "D:/drive.bin\n" + rest, bytesOf("drive")},
  };
  for (const ListCase &c : cases) {
    SCOPED_TRACE(c.name);
    writeList(c.list);
    ByteCluster cluster(Format, loadByteData, releaseByteData);
    EXPECT_EQ(bytesOf(cluster.GetHandle(0)), c.first);
    for (int i = 1; i < Format.count; ++i)
      EXPECT_EQ(bytesOf(cluster.GetHandle(i)), looseContents(i));
  }
}

// line is the line of the Resource.h check where loading is expected to stop.
struct ListFaultCase {
  const char *name;
  std::string list;
  int line;
};

// An empty middle line fails at one check. Too few lines, too many lines, or two trailing empty
// lines fail at another check that compares the count.
TEST_F(LooseFiles, ListMustNameEveryEntryOnALineOfItsOwn) {
  const ListFaultCase cases[] = {
      {"EmptyMiddleLine", "m0.bin\n\nm2.bin\nm3.bin\n", 50},
      {"LineFewer", "m0.bin\nm1.bin\nm2.bin\n", 45},
      {"LineMore", relativeList("\n") + "m0.bin\n", 45},
      {"EmptyLastLines", relativeList("\n") + "\n\n", 45},
  };
  for (const ListFaultCase &c : cases) {
    SCOPED_TRACE(c.name);
    writeList(c.list);
    ByteCluster cluster(Format, loadByteData, releaseByteData);
    EXPECT_FAILURE(cluster.GetHandle(0), "Resource.h", c.line,
                   clusterOperation("LoadFileData").c_str());
  }
}

TEST_F(LooseFiles, MissingListOrLooseFileCannotBeOpened) {
  // The cluster is built before any list exists, and opening the list fails only when an entry is
  // asked for.
  ByteCluster cluster(Format, loadByteData, releaseByteData);
  EXPECT_FAILURE(cluster.GetHandle(0), "FileStream.cpp", 17, "fileOpen");
  // Once the list is written, entry 0 loads even though entry 2 names a missing file. Loose files
  // are opened one entry at a time, on first use.
  writeList("m0.bin\nm1.bin\nnone.bin\nm3.bin\n");
  EXPECT_EQ(bytesOf(cluster.GetHandle(0)), looseContents(0));
  EXPECT_FAILURE(cluster.GetHandle(2), "FileStream.cpp", 17, "fileOpen");
}

// Filled by keepBytes with the bytes handed to the load callback.
Bytes LoadedBytes;

// Records what the cluster passes in, then loads it as usual.
autoList<unsigned char> *keepBytes(autoList<unsigned char> *bytes) {
  LoadedBytes = bytesOf(bytes);
  return loadByteData(bytes);
}

TEST_F(LooseFiles, LooseFileReachesTheLoadCallbackAsItLies) {
  Bytes every;
  // All 256 byte values followed by CR, LF, zero and LF, so any line-ending change or stop at a
  // zero byte would show in the compared bytes.
  for (int value = 0; value < 256; ++value)
    every.push_back((unsigned char)value);
  every.insert(every.end(), {'\r', '\n', 0, '\n'});
  writeBytes(up(looseName(1)), every);
  writeList(relativeList("\n"));
  ByteCluster cluster(Format, keepBytes, releaseByteData);
  cluster.GetHandle(1);
  EXPECT_EQ(LoadedBytes, every);
}

} // namespace
