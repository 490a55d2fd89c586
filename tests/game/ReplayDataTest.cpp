/*
 * Pins the replay file layer: loading splits a file into a 64-byte map hash followed by a hold
 * stream and a push stream, and saving writes those three back with nothing else.
 * TryLoadReplayFile names why a file can't be played and leaves the loaded data as it was.
 * ReplayFiles cases run in a temporary folder with the time zone set to UTC and the calendar
 * scripted, so the names from MakeReplayPath and SaveNewReplayFile are fixed; a name already taken
 * moves the time on one second. ReplayStreams cases check that the stream pair is made on first
 * use, reset to zero-filled room for ReplayFrameLimit bytes, and swapped with a kept pair. The
 * MapHash cases check that a map's hash is its SHA-512 digest XORed with one fixed digest.
 */
#include "FloorTest.h"

#include "FileStream.h"
#include "Random.h"
#include "_ReplayData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// 9 March 2024, 14:05:30 UTC.
constexpr int64_t MarchNinth = 1709993130;
// 31 December 2024, 23:59:59 UTC.
constexpr int64_t NewYearsEve = 1735689599;

// Copies only the first count elements, so any reserved capacity past count is left out; this
// matters after ResetReplayStreams reserves a large zero-filled buffer.
Bytes bytesOf(const autoList<unsigned char> *list) {
  return Bytes(list->elements, list->elements + list->count);
}

// Returns a new heap list holding the bytes in order; the cases hand these straight to
// SetReplayMapHash or GetMapHash.
autoList<unsigned char> *listOf(const Bytes &bytes) {
  auto *list = new autoList<unsigned char>();
  for (unsigned char b : bytes)
    list->AddElement(b);
  return list;
}

// Bytes that tell their places apart.
Bytes pattern(int length, int salt = 0) {
  Bytes bytes;
  // Byte i is (7i + salt + 3) mod 256, e.g. 3, 10, 17 for salt 0; 7 is odd, so the pattern repeats
  // only every 256 bytes, and a slice taken from a wrong offset shows up. Salts 1, 2 and 3 keep
  // the hash, hold and push data apart.
  for (int i = 0; i < length; ++i)
    bytes.push_back(static_cast<unsigned char>(i * 7 + salt + 3));
  return bytes;
}

// Callers keep from + count within the vector.
Bytes slice(const Bytes &bytes, size_t from, size_t count) {
  return Bytes(bytes.begin() + long(from), bytes.begin() + long(from + count));
}

// Creates or truncates the file; an empty vector leaves an empty file, which touch relies on.
void writeBytes(const std::string &path, const Bytes &bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char *>(bytes.data()),
             std::streamsize(bytes.size()));
}

// A file that can't be opened reads as an empty vector.
Bytes readBytesOf(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

void touch(const std::string &path) {
  writeBytes(path, {});
}

// Copies a C string made by the replay code and frees it with memFree, so each MakeReplayPath or
// SaveNewReplayFile result is released once.
std::string takeText(char *text) {
  std::string copy = text;
  memFree(text);
  return copy;
}

// A temporary folder, local time in UTC and the calendar scripted.
class ReplayFiles : public InTemporaryFolder {
protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    KitScript::Reset();
    // With local time in UTC, the seconds written in each name match the scripted calendar value;
    // TheTimeIsTheLocalOne changes the zone after this.
    setenv("TZ", "UTC0", 1);
    tzset();
    // Every name built without another SetCalendarSeconds call carries MarchNinth's time.
    KitScript::SetCalendarSeconds(MarchNinth);
  }
};

// One file length, and the hold and push lengths it should split into after the 64-byte hash.
struct LoadCase {
  const char *what;
  int length;
  int holdLength;
  int pushLength;
};

// An odd remainder after the hash gives the push stream the extra byte: 75 bytes give hold 5 and
// push 6, and 65 bytes give an empty hold stream and a one-byte push stream.
const LoadCase LoadCases[] = {
    {"64 + 2N", 64 + 2 * 5, 5, 5},
    {"64 + 2N + 1: the push stream takes the odd byte", 64 + 2 * 5 + 1, 5, 6},
    {"the hash alone", 64, 0, 0},
    {"one byte past the hash", 65, 0, 1},
};

TEST_F(ReplayFiles, LoadingSplitsTheFileIntoHashHoldAndPush) {
  for (const LoadCase &c : LoadCases) {
    SCOPED_TRACE(c.what);
    const Bytes file = pattern(c.length);
    writeBytes("case.rpy", file);
    // LoadReplayFile accepts the odd lengths that TryLoadReplayFile refuses, as the fault cases
    // below show.
    LoadReplayFile("case.rpy");
    EXPECT_EQ(bytesOf(GetReplayMapHash()), slice(file, 0, 64));
    EXPECT_EQ(bytesOf(GetHoldStream()), slice(file, 64, c.holdLength));
    EXPECT_EQ(bytesOf(GetPushStream()),
              slice(file, 64 + c.holdLength, c.pushLength));
  }
}

TEST_F(ReplayFiles, AFileShorterThanTheHashIsPaddedWithZeros) {
  // Lengths 0, 10 and 63 all fall short of the hash: the hash becomes the file's bytes followed by
  // zeros up to 64, and both streams come back empty.
  for (int length : {0, 10, 63}) {
    SCOPED_TRACE(length);
    const Bytes file = pattern(length);
    writeBytes("short.rpy", file);
    LoadReplayFile("short.rpy");
    Bytes hash = file;
    hash.resize(64, 0);
    EXPECT_EQ(bytesOf(GetReplayMapHash()), hash);
    EXPECT_EQ(GetHoldStream()->count, 0);
    EXPECT_EQ(GetPushStream()->count, 0);
  }
}

TEST_F(ReplayFiles, SavedFilesHoldHashHoldAndPushAndLoadBack) {
  const Bytes hash = pattern(64, 1), hold = pattern(300, 2),
              push = pattern(300, 3);
  SetReplayMapHash(listOf(hash));
  // The streams are reset before filling, so earlier bytes are dropped.
  ResetReplayStreams();
  for (size_t i = 0; i < hold.size(); ++i) {
    GetHoldStream()->AddElement(hold[i]);
    GetPushStream()->AddElement(push[i]);
  }
  SaveReplayFile("saved.rpy");

  Bytes expected = hash;
  expected.insert(expected.end(), hold.begin(), hold.end());
  expected.insert(expected.end(), push.begin(), push.end());
  // The file is exactly hash, hold and push: 64 + 300 + 300 bytes.
  EXPECT_EQ(readBytesOf("saved.rpy"), expected) << "64 + 2N bytes, no header";
  // No file with a .tmp suffix may be left beside the saved one.
  EXPECT_FALSE(std::filesystem::exists("saved.rpy.tmp"));

  // The hash and streams are cleared first, so the load is the only source of what is compared
  // next.
  SetReplayMapHash(nullptr);
  ResetReplayStreams();
  LoadReplayFile("saved.rpy");
  EXPECT_EQ(bytesOf(GetReplayMapHash()), hash);
  EXPECT_EQ(bytesOf(GetHoldStream()), hold);
  EXPECT_EQ(bytesOf(GetPushStream()), push);
}

// A 500-byte file becomes the 64-byte hash alone, because both streams are empty; nothing of the
// old tail survives.
TEST_F(ReplayFiles, SavingReplacesAnExistingFileWhole) {
  writeBytes("again.rpy", pattern(500));
  SetReplayMapHash(listOf(pattern(64)));
  ResetReplayStreams();
  SaveReplayFile("again.rpy");
  EXPECT_EQ(readBytesOf("again.rpy"), pattern(64));
}

// How to set up case.rpy, and the fault TryLoadReplayFile should report for it.
struct FaultCase {
  const char *what;
  std::function<void()> make;
  ReplayFileFault fault;
};

void replayOfLength(int length) {
  writeBytes("case.rpy", pattern(length));
}

// The table's order doesn't matter, because each case removes case.rpy first. A folder and a pipe
// are both unreadable. ReplayFrameLimit + 1 frames is over the limit, while the limit itself loads
// in the next test.
const FaultCase FaultCases[] = {
    {"missing", [] {}, ReplayFileUnreadable},
    {"a folder", [] { std::filesystem::create_directory("case.rpy"); },
     ReplayFileUnreadable},
    {"a pipe", [] { ASSERT_EQ(mkfifo("case.rpy", 0644), 0); },
     ReplayFileUnreadable},
    {"empty", [] { replayOfLength(0); }, ReplayFileShorterThanHash},
    {"one byte short of the hash", [] { replayOfLength(63); },
     ReplayFileShorterThanHash},
    {"the push stream a byte longer", [] { replayOfLength(64 + 2 * 5 + 1); },
     ReplayFileOddStreams},
    {"a byte past the hash", [] { replayOfLength(65); }, ReplayFileOddStreams},
    {"streams a frame over the limit",
     [] { replayOfLength(64 + 2 * (ReplayFrameLimit + 1)); },
     ReplayFileOverLimit},
    {"an odd file far over the limit",
     [] {
       // resize_file grows the empty file without writing its bytes. Its odd length still reports
       // over the limit rather than odd, so the limit is checked ahead of oddness.
       replayOfLength(0);
       std::filesystem::resize_file("case.rpy", 1000000001);
     },
     ReplayFileOverLimit},
};

TEST_F(ReplayFiles, AFileThatCannotBePlayedIsNamedAndNothingLoaded) {
  const Bytes hash = pattern(64, 1), stream = pattern(7, 2);
  for (const FaultCase &c : FaultCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("case.rpy");
    c.make();
    // Known data is loaded before each attempt; after a fault, the hash and both streams must
    // still hold it, so a refused load changes nothing.
    SetReplayMapHash(listOf(hash));
    ResetReplayStreams();
    for (unsigned char b : stream) {
      GetHoldStream()->AddElement(b);
      GetPushStream()->AddElement(b);
    }
    EXPECT_EQ(TryLoadReplayFile("case.rpy"), c.fault);
    EXPECT_EQ(bytesOf(GetReplayMapHash()), hash);
    EXPECT_EQ(bytesOf(GetHoldStream()), stream);
    EXPECT_EQ(bytesOf(GetPushStream()), stream);
  }
}

TEST_F(ReplayFiles, AFileThatCanBePlayedLoadsAsLoadReplayFileLoadsIt) {
  // 0, 5 and ReplayFrameLimit frames are all accepted; one frame more is refused above.
  for (int frames : {0, 5, ReplayFrameLimit}) {
    SCOPED_TRACE(frames);
    const Bytes file = pattern(64 + 2 * frames);
    writeBytes("case.rpy", file);
    EXPECT_EQ(TryLoadReplayFile("case.rpy"), ReplayFileFine);
    EXPECT_EQ(bytesOf(GetReplayMapHash()), slice(file, 0, 64));
    EXPECT_EQ(bytesOf(GetHoldStream()), slice(file, 64, size_t(frames)));
    EXPECT_EQ(bytesOf(GetPushStream()),
              slice(file, 64 + size_t(frames), size_t(frames)));
  }
}

// A link to nowhere is no file, yet it holds its name.
TEST_F(ReplayFiles, ANewReplayTakesTheNextFreeNameAndReplacesNothing) {
  std::filesystem::create_directory("Replay");
  // The dangling link holds the first free name for MarchNinth and a file holds the next, so the
  // first save must skip both.
  const std::string link = "Replay/Tolvo_02_20240309140530.rpy";
  // A symlink whose target is missing still counts as taken by its name, though
  // std::filesystem::exists reports it absent.
  ASSERT_EQ(symlink("nowhere", link.c_str()), 0);
  writeBytes("Replay/Tolvo_02_20240309140531.rpy", pattern(3));
  SetReplayMapHash(listOf(pattern(64)));
  ResetReplayStreams();
  GetHoldStream()->AddElement(1);
  GetPushStream()->AddElement(2);
  Bytes image = pattern(64);
  image.push_back(1);
  image.push_back(2);
  // Each save checks the names again, so the second save also skips the file the first one just
  // wrote.
  EXPECT_EQ(takeText(SaveNewReplayFile(MarchNinth, 1, 0, 0)),
            "Replay/Tolvo_02_20240309140532.rpy");
  EXPECT_EQ(takeText(SaveNewReplayFile(MarchNinth, 1, 0, 0)),
            "Replay/Tolvo_02_20240309140533.rpy");
  EXPECT_EQ(readBytesOf("Replay/Tolvo_02_20240309140532.rpy"), image);
  EXPECT_EQ(readBytesOf("Replay/Tolvo_02_20240309140533.rpy"), image);
  EXPECT_EQ(readBytesOf("Replay/Tolvo_02_20240309140531.rpy"), pattern(3));
  // The link stays in place and nothing was written through it to its target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(std::filesystem::exists("Replay/nowhere"));
}

// The working folder two below the case's, where "../../Replay" leads.
TEST_F(ReplayFiles, TheFolderIsFoundWhereverItWasChosen) {
  std::filesystem::create_directories("work/here");
  // Two levels below the case's folder, "../../Replay" points at the case's own folder.
  ASSERT_EQ(chdir("work/here"), 0);
  EXPECT_FALSE(ReplayFolderFound());
  // With no folder here or there, the choice falls on ../../Replay.
  EXPECT_STREQ(GetReplayFolder(), "../../Replay");
  std::filesystem::create_directory("Replay");
  // Once made, the choice is kept: a folder created here later is not picked up.
  EXPECT_FALSE(ReplayFolderFound()) << "the choice holds for the run";
  std::filesystem::create_directory("../../Replay");
  EXPECT_TRUE(ReplayFolderFound());
}

// Each case gives the module, line and operation its failure report should carry, so moving those
// lines in _ReplayData.cpp or FileStream.cpp means updating these numbers.
const FailureCase SaveFailures[] = {
    {"no hash",
     [] {
       ResetReplayStreams();
       SaveReplayFile("x.rpy");
     },
     "_ReplayData.cpp", 78, "SaveReplayFile"},
    {"no hold stream",
     [] {
       SetReplayMapHash(listOf(pattern(64)));
       SaveReplayFile("x.rpy");
     },
     "_ReplayData.cpp", 79, "SaveReplayFile"},
    {"no push stream",
     [] {
       SetReplayMapHash(listOf(pattern(64)));
       // GetHoldStream makes the hold stream alone, so no push stream exists at the save.
       GetHoldStream();
       SaveReplayFile("x.rpy");
     },
     "_ReplayData.cpp", 80, "SaveReplayFile"},
    {"no hold stream after swapping in an empty kept pair",
     [] {
       SetReplayMapHash(listOf(pattern(64)));
       ResetReplayStreams();
       // After a reset, the swap brings forward a kept pair that was never made, so the save finds
       // no hold stream.
       SwapReplayStreams();
       SaveReplayFile("x.rpy");
     },
     "_ReplayData.cpp", 79, "SaveReplayFile"},
    {"a replay folder that does not exist",
     [] {
       SetReplayMapHash(listOf(pattern(64)));
       ResetReplayStreams();
       SaveReplayFile("Missing/x.rpy");
     },
     "FileStream.cpp", 17, "fileOpen"},
    {"a replay file that does not exist", [] { LoadReplayFile("none.rpy"); },
     "FileStream.cpp", 17, "fileOpen"},
};

TEST_F(ReplayFiles, FailuresNameModuleLineAndOperation) {
  for (const FailureCase &c : SaveFailures)
    ExpectFailure(c);
}

struct NameCase {
  const char *what;
  int64_t seconds;
  int floor;
  int edited;
  int dead;
  const char *name;
};

// Labels come in the order EDIT, floor, DEAD, then the time, and floor index 0 prints as 01. The
// last case's time has single-digit fields, which are zero-padded.
const NameCase NameCases[] = {
    {"built-in floor, cleared", MarchNinth, 0, 0, 0,
     "Replay/Tolvo_01_20240309140530.rpy"},
    {"edited floor, died", MarchNinth, 1, 1, 1,
     "Replay/Tolvo_EDIT_02_DEAD_20240309140530.rpy"},
    {"built-in floor, died", MarchNinth, 1, 0, 1,
     "Replay/Tolvo_02_DEAD_20240309140530.rpy"},
    {"edited floor, cleared", MarchNinth, 0, 1, 0,
     "Replay/Tolvo_EDIT_01_20240309140530.rpy"},
    {"single digits padded", 1704067205, 0, 0, 0,
     "Replay/Tolvo_01_20240101000005.rpy"},
};

TEST_F(ReplayFiles, NamesCarryLabelsFloorAndLocalTime) {
  std::filesystem::create_directory("Replay");
  for (const NameCase &c : NameCases) {
    SCOPED_TRACE(c.what);
    KitScript::SetCalendarSeconds(c.seconds);
    EXPECT_EQ(takeText(MakeReplayPath(c.floor, c.edited, c.dead)), c.name);
  }
}

TEST_F(ReplayFiles, TheTimeIsTheLocalOne) {
  std::filesystem::create_directory("Replay");
  // JST-9 puts local time nine hours ahead of UTC, so the same seconds name a later hour.
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(takeText(MakeReplayPath(0, 0, 0)),
            "Replay/Tolvo_01_20240309230530.rpy");
}

struct TakenCase {
  const char *what;
  int64_t seconds;
  std::vector<const char *> taken;
  const char *name;
};

// Only an exact existing name moves the time on, one second at a time, carrying into minutes,
// hours, days and the year. A later second already taken, or the same second under another label,
// leaves the first name free.
const TakenCase TakenCases[] = {
    {"the same second again",
     MarchNinth,
     {"Replay/Tolvo_01_20240309140530.rpy"},
     "Replay/Tolvo_01_20240309140531.rpy"},
    {"this second and the next taken",
     MarchNinth,
     {"Replay/Tolvo_01_20240309140530.rpy",
      "Replay/Tolvo_01_20240309140531.rpy"},
     "Replay/Tolvo_01_20240309140532.rpy"},
    {"a later second taken leaves this one free",
     MarchNinth,
     {"Replay/Tolvo_01_20240309140531.rpy"},
     "Replay/Tolvo_01_20240309140530.rpy"},
    {"across the year's end",
     NewYearsEve,
     {"Replay/Tolvo_01_20241231235959.rpy"},
     "Replay/Tolvo_01_20250101000000.rpy"},
    {"another label does not count",
     MarchNinth,
     {"Replay/Tolvo_01_DEAD_20240309140530.rpy"},
     "Replay/Tolvo_01_20240309140530.rpy"},
};

TEST_F(ReplayFiles, ANameThatExistsIsNeverReplaced) {
  for (const TakenCase &c : TakenCases) {
    SCOPED_TRACE(c.what);
    // Replay is made anew for each case, so one case's files can't take names in the next.
    std::filesystem::remove_all("Replay");
    std::filesystem::create_directory("Replay");
    for (const char *path : c.taken)
      touch(path);
    KitScript::SetCalendarSeconds(c.seconds);
    EXPECT_EQ(takeText(MakeReplayPath(0, 0, 0)), c.name);
  }
}

TEST_F(ReplayFiles, TwoSavesInOneSecondGetNamesOneSecondApart) {
  std::filesystem::create_directory("Replay");
  SetReplayMapHash(listOf(pattern(64)));
  ResetReplayStreams();
  std::vector<std::string> names;
  // Each save writes its file, so the next MakeReplayPath finds that name taken and adds a second.
  for (int i = 0; i < 3; ++i) {
    char *path = MakeReplayPath(1, 1, 1);
    SaveReplayFile(path);
    names.push_back(takeText(path));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Replay/Tolvo_EDIT_02_DEAD_20240309140530.rpy",
                       "Replay/Tolvo_EDIT_02_DEAD_20240309140531.rpy",
                       "Replay/Tolvo_EDIT_02_DEAD_20240309140532.rpy"}));
}

TEST_F(ReplayFiles, WithoutAReplayFolderTheOneTwoUpIsChosenForTheRun) {
  // With no Replay folder here, the path falls back to ../../Replay, and that choice stays even
  // after a local Replay appears.
  EXPECT_EQ(takeText(MakeReplayPath(0, 0, 0)),
            "../../Replay/Tolvo_01_20240309140530.rpy");
  std::filesystem::create_directory("Replay");
  EXPECT_EQ(takeText(MakeReplayPath(0, 0, 0)),
            "../../Replay/Tolvo_01_20240309140530.rpy")
      << "the choice holds for the rest of the run";
}

TEST_F(ReplayFiles, AFileNamedReplayIsNoFolder) {
  // A plain file named Replay doesn't count as the folder.
  touch("Replay");
  EXPECT_EQ(takeText(MakeReplayPath(0, 0, 0)),
            "../../Replay/Tolvo_01_20240309140530.rpy");
}

// The streams and the hash as at the start of a run, as every case finds
// them: none made yet.
class ReplayStreams : public ::testing::Test {};

// Each getter makes its stream on first call and returns that same stream afterwards; the hash
// stays null until it is set.
TEST_F(ReplayStreams, MadeEmptyOnFirstUse) {
  autoList<unsigned char> *hold = GetHoldStream();
  autoList<unsigned char> *push = GetPushStream();
  ASSERT_NE(hold, nullptr);
  ASSERT_NE(push, nullptr);
  EXPECT_NE(hold, push);
  EXPECT_EQ(hold->count, 0);
  EXPECT_EQ(push->count, 0);
  EXPECT_EQ(GetHoldStream(), hold);
  EXPECT_EQ(GetPushStream(), push);
  EXPECT_EQ(GetReplayMapHash(), nullptr);
}

TEST_F(ReplayStreams, ResetMakesRoomForAWholeRecording) {
  GetHoldStream()->AddElement(1);
  ResetReplayStreams();
  for (autoList<unsigned char> *stream : {GetHoldStream(), GetPushStream()}) {
    EXPECT_EQ(stream->count, 0);
    // Room for ReplayFrameLimit bytes is reserved. Every 997th byte is sampled to check that the
    // buffer is zeroed.
    EXPECT_GE(stream->capacity, ReplayFrameLimit);
    for (int i = 0; i < ReplayFrameLimit; i += 997)
      ASSERT_EQ(stream->elements[i], 0) << "zero-filled";
  }
}

// Recording up to the limit keeps the same buffer, so pointers into it stay valid while recording.
TEST_F(ReplayStreams, ARecordingOfTheLimitNeverGrowsTheList) {
  ResetReplayStreams();
  autoList<unsigned char> *hold = GetHoldStream();
  unsigned char *place = hold->elements;
  for (int i = 0; i < ReplayFrameLimit; ++i)
    hold->AddElement(static_cast<unsigned char>(i));
  EXPECT_EQ(hold->elements, place);
  EXPECT_EQ(hold->count, ReplayFrameLimit);
}

TEST_F(ReplayStreams, SwappingExchangesTheCurrentAndTheKeptPair) {
  ResetReplayStreams();
  autoList<unsigned char> *hold = GetHoldStream();
  autoList<unsigned char> *push = GetPushStream();
  // The first swap makes the current pair the kept one; nothing was kept before, so the current
  // pair becomes null.
  SwapReplayStreams();
  EXPECT_EQ(KeptHoldStream, hold);
  EXPECT_EQ(KeptPushStream, push);
  EXPECT_EQ(HoldStream, nullptr) << "nothing was kept before";
  EXPECT_EQ(PushStream, nullptr);
  // The reset replaces only the current pair.
  ResetReplayStreams();
  autoList<unsigned char> *newHold = GetHoldStream();
  EXPECT_EQ(KeptHoldStream, hold) << "a reset leaves the kept pair alone";
  SwapReplayStreams();
  EXPECT_EQ(HoldStream, hold);
  EXPECT_EQ(PushStream, push);
  EXPECT_EQ(KeptHoldStream, newHold);
}

TEST(ReplayMapHash, SettingTakesTheHashOver) {
  autoList<unsigned char> *first = listOf(pattern(64, 1));
  SetReplayMapHash(first);
  EXPECT_EQ(GetReplayMapHash(), first);
  autoList<unsigned char> *second = listOf(pattern(64, 2));
  SetReplayMapHash(second);
  EXPECT_EQ(GetReplayMapHash(), second);
  // Setting the hash that is already current must leave it readable, not freed.
  SetReplayMapHash(second);
  EXPECT_EQ(bytesOf(GetReplayMapHash()), pattern(64, 2))
      << "setting the same hash again keeps it";
}

// GetMapHash returns a new list, freed here together with the input copy.
Bytes hashOf(const Bytes &map) {
  autoList<unsigned char> *bytes = listOf(map);
  autoList<unsigned char> *hash = GetMapHash(bytes);
  Bytes result = bytesOf(hash);
  delete hash;
  delete bytes;
  return result;
}

Bytes digestOf(const Bytes &map) {
  // Sha512Digest returns a new 64-byte list, freed here.
  autoList<unsigned char> *digest = Sha512Digest(map.data(), int(map.size()));
  Bytes result = bytesOf(digest);
  delete digest;
  return result;
}

// XORs byte by byte over a's length; b must be at least as long.
Bytes exclusiveOr(const Bytes &a, const Bytes &b) {
  Bytes result;
  for (size_t i = 0; i < a.size(); ++i)
    result.push_back(a[i] ^ b[i]);
  return result;
}

TEST(MapHash, TheSameMapAlwaysGivesTheSameHash) {
  const Bytes map = pattern(5000);
  const Bytes hash = hashOf(map);
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_EQ(hashOf(map), hash);
}

TEST(MapHash, OneChangedByteChangesTheHash) {
  const Bytes map = pattern(5000);
  const Bytes hash = hashOf(map);
  for (size_t place : {size_t(0), size_t(2500), size_t(4999)}) {
    Bytes changed = map;
    changed[place] ^= 1;
    EXPECT_NE(hashOf(changed), hash) << place;
  }
  // A map one byte shorter also gives a different hash.
  EXPECT_NE(hashOf(slice(map, 0, 4999)), hash) << "one byte shorter";
}

TEST(MapHash, TheMapsDigestIsMixedWithOneFixedDigest) {
  const Bytes empty, map = pattern(1000);
  // If hash = digest XOR K for one fixed K, then XORing any map's hash with its digest recovers K.
  // The empty map gives K and the 1000-byte map must give the same K; a nonzero K means the hash
  // is not the bare digest.
  const Bytes mixedIn = exclusiveOr(hashOf(empty), digestOf(empty));
  EXPECT_EQ(exclusiveOr(hashOf(map), digestOf(map)), mixedIn)
      << "the same version digest for every map";
  EXPECT_NE(mixedIn, Bytes(64, 0)) << "the map's own digest is not the hash";
}

TEST(MapHash, TheMapBytesStayAsTheyWere) {
  autoList<unsigned char> *bytes = listOf(pattern(100));
  // Hashing must leave the input list untouched.
  delete GetMapHash(bytes);
  EXPECT_EQ(bytesOf(bytes), pattern(100));
  delete bytes;
}

} // namespace
