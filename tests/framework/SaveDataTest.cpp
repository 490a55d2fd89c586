/*
 * Checks the settings file SaveData.dat. ExportSaveData writes a header line and 21 value lines,
 * scrambled with Jammer. ImportSaveData unscrambles the file, checks the header and reads each
 * line into the settings, clamping or repairing what is out of range. Helpers build the plain
 * text, scramble it the same way and compare the globals with their defaults. The fixture calls
 * InitGround before each case, and restart stands for a new run; unreadable files are made as a
 * folder, an oversized file, a tampered file, or a file read by a child process without
 * permission.
 */
#include "StorageTest.h"

#include "File.h"
#include "FileStream.h"
#include "Ground.h"
#include "Jammer.h"
#include "taskList.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One button per virtual button, in order except that slots 5 to 8 and 12 to 13 are shuffled.
const std::vector<int> DefaultPadMap = {0, 1, 2, 3,  4,  7,  5,
                                        8, 6, 9, 10, 11, 13, 12};

// The 21 value lines after the header, as the defaults are saved.
std::vector<std::string> defaultValueLines() {
  // Volumes are saved in billionths, so 500000000 is 0.5.
  std::vector<std::string> lines = {"800", "600", "500000000", "500000000"};
  for (int button : DefaultPadMap)
    lines.push_back(std::to_string(button));
  for (const char *line : {"0", "0", "0"})
    lines.push_back(line);
  return lines;
}

// Where the values stand among the value lines.
constexpr int WidthLine = 0;
constexpr int HeightLine = 1;
constexpr int MusicLine = 2;
constexpr int FirstPadLine = 4;
constexpr int FloorsLine = 18;
constexpr int ModeLine = 19;
constexpr int ReplayLine = 20;

std::string saveText(const std::vector<std::string> &values,
                     const std::string &header = "Tolvo_SaveData") {
  std::string text = header + "\n";
  for (const std::string &value : values)
    text += value + "\n";
  return text;
}

std::string scrambled(const std::string &text) {
  ByteList *bytes = newByteList(text);
  // Jammer with 1 scrambles the bytes; with 0 it unscrambles them and returns 1 on success.
  Jammer(bytes, 1);
  std::string result = textOf(bytes);
  delete bytes;
  return result;
}

std::string unscrambledSaveFile() {
  ByteList *bytes = readFile("SaveData.dat");
  EXPECT_EQ(Jammer(bytes, 0), 1);
  std::string text = textOf(bytes);
  delete bytes;
  return text;
}

std::vector<int> padMap() {
  return std::vector<int>(PadButtonMap, PadButtonMap + VirtualButtonCount);
}

void setPadMap(const std::vector<int> &map) {
  std::copy(map.begin(), map.end(), PadButtonMap);
}

bool settingsAreDefault() {
  return WindowWidth == 800 && WindowHeight == 600 && MusicVolume == 0.5 &&
         SEVolume == 0.5 && padMap() == DefaultPadMap && FloorsCleared == 0 &&
         GraphicMode == 0 && SaveReplayFlag == 0;
}

class SaveData : public StorageCase {
protected:
  void SetUp() override {
    StorageCase::SetUp();
    // InitGround puts every setting at the default that settingsAreDefault expects.
    InitGround();
  }
  void TearDown() override {
    // The task list is deleted and the pointer cleared, so the next case starts without it.
    deleteTaskList(MainTaskList);
    MainTaskList = nullptr;
    StorageCase::TearDown();
  }
  // Forgets the settings, as a new run of the program would.
  void restart() {
    deleteTaskList(MainTaskList);
    InitGround();
  }
  void importText(const std::string &text) {
    writeRawFile("SaveData.dat", scrambled(text));
    ImportSaveData();
  }
};

TEST_F(SaveData, WithoutAFileTheDefaultsStay) {
  ImportSaveData();
  EXPECT_TRUE(settingsAreDefault());
  EXPECT_FALSE(pathExists("SaveData.dat")) << "reading creates nothing";
}

TEST_F(SaveData, TheDefaultsAreSavedAsPlainLines) {
  ExportSaveData();
  EXPECT_EQ(unscrambledSaveFile(), saveText(defaultValueLines()));
  EXPECT_NE(readRawFile("SaveData.dat"), saveText(defaultValueLines()))
      << "the file itself is scrambled";
}

TEST_F(SaveData, MissingLinesReadAsZero) {
  // With only the header, every value reads as 0: width and height fall back to 800 and 600, the
  // volumes stay at 0, and fourteen zero buttons are repaired into 0 to 13.
  importText("Tolvo_SaveData\n");
  EXPECT_EQ(WindowWidth, 800);
  EXPECT_EQ(WindowHeight, 600);
  EXPECT_EQ(MusicVolume, 0.0);
  EXPECT_EQ(SEVolume, 0.0);
  EXPECT_EQ(padMap(),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(FloorsCleared, 0);
  EXPECT_EQ(GraphicMode, 0);
  EXPECT_EQ(SaveReplayFlag, 0);
}

TEST_F(SaveData, OnlyTheExactHeaderIsAccepted) {
  std::vector<std::string> values = defaultValueLines();
  values[FloorsLine] = "2";
  // A change of case, a trailing blank, a missing letter and an empty header each make the file
  // foreign, so floors 2 is not read.
  for (const char *header : {"tolvo_savedata", "TOLVO_SAVEDATA",
                             "Tolvo_SaveData ", "Tolvo_SaveDat", ""}) {
    importText(saveText(values, header));
    EXPECT_TRUE(settingsAreDefault()) << '"' << header << '"';
  }
  importText(saveText(values));
  EXPECT_EQ(FloorsCleared, 2) << "the same lines under the right header";
}

// A case names its setting by address: an int32 one, or else a volume.
struct ClampCase {
  const char *name;
  int line;
  const char *text;
  const int *whole;
  const double *rate;
  double expected;

  // Widens an int setting to double, so one comparison serves both kinds.
  double setting() const { return whole != nullptr ? *whole : *rate; }
};

// Widths clamp down to 4000, while non-numbers or heights below range fall back to 800 or 600;
// leading blanks are skipped and trailing text ignored, so "  1024px" is 1024. Volumes clamp to
// 0..1, pad buttons to -1..31, floors to 0..2 and graphic mode to at most 10, and any nonzero
// replay value becomes 1.
const ClampCase ClampCases[] = {
    {"width above", WidthLine, "5000", &WindowWidth, nullptr, 4000},
    {"width not a number", WidthLine, "abc", &WindowWidth, nullptr, 800},
    {"width beyond int32", WidthLine, "99999999999", &WindowWidth, nullptr,
     4000},
    {"width with blanks and text", WidthLine, "  1024px", &WindowWidth, nullptr,
     1024},
    {"height below", HeightLine, "-99999999999", &WindowHeight, nullptr, 600},
    {"height above", HeightLine, "3001", &WindowHeight, nullptr, 3000},
    {"volume above one", MusicLine, "1000000001", nullptr, &MusicVolume, 1.0},
    {"volume negative", MusicLine, "-5", nullptr, &MusicVolume, 0.0},
    {"volume half", MusicLine, "500000000", nullptr, &MusicVolume, 0.5},
    {"pad button above", FirstPadLine, "32", &PadButtonMap[0], nullptr, 31},
    {"pad button below", FirstPadLine, "-2", &PadButtonMap[0], nullptr, -1},
    {"floors above", FloorsLine, "3", &FloorsCleared, nullptr, 2},
    {"floors below", FloorsLine, "-1", &FloorsCleared, nullptr, 0},
    {"graphic mode above", ModeLine, "11", &GraphicMode, nullptr, 10},
    {"graphic mode", ModeLine, "7", &GraphicMode, nullptr, 7},
    {"replay switch any nonzero", ReplayLine, "-1", &SaveReplayFlag, nullptr,
     1},
    {"replay switch large", ReplayLine, "5", &SaveReplayFlag, nullptr, 1},
    {"replay switch off", ReplayLine, "0", &SaveReplayFlag, nullptr, 0},
};

TEST_F(SaveData, OutOfRangeValuesAreClamped) {
  for (const ClampCase &c : ClampCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> values = defaultValueLines();
    // Only the line under test differs from the defaults.
    values[c.line] = c.text;
    importText(saveText(values));
    EXPECT_EQ(c.setting(), c.expected);
  }
}

TEST_F(SaveData, LinesBeyondTheLastValueAreIgnored) {
  std::vector<std::string> values = defaultValueLines();
  values[ModeLine] = "4";
  values.push_back("garbage");
  values.push_back("12345");
  importText(saveText(values));
  EXPECT_EQ(GraphicMode, 4);
}

TEST_F(SaveData, RepeatedPadButtonsAreMadeDistinctOnReading) {
  std::vector<std::string> values = defaultValueLines();
  // Slots 0 to 2 all hold 3 and the rest hold 13 to 23, so the repair moves slot 1 to 4 and slot 2
  // to 5.
  for (int slot = 0; slot < VirtualButtonCount; ++slot)
    values[FirstPadLine + slot] = std::to_string(slot < 3 ? 3 : 10 + slot);
  importText(saveText(values));
  EXPECT_EQ(padMap(), (std::vector<int>{3, 4, 5, 13, 14, 15, 16, 17, 18, 19, 20,
                                        21, 22, 23}));
}

struct PadCase {
  const char *name;
  std::vector<int> map;
  std::vector<int> fixed;
};

// Each repeat takes the next free button after it, wrapping from 31 to 0, while -1 may repeat.
// With 31, 31, 0, slot 1 wraps to 0, so slot 2 moves on to 1. Slot 0 keeps 7 and slot 1 keeps the
// first 6, so the later 6s skip 7 and continue from 8.
const PadCase PadCases[] = {
    {"three alike",
     {3, 3, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     {3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {"wraps past 31",
     {31, 31, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     {31, 0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {"none may repeat",
     {-1, -1, 5, -1, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     {-1, -1, 5, -1, 6, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {"slot 0 never moves",
     {7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
     {7, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {"all distinct stays", DefaultPadMap, DefaultPadMap},
};

TEST_F(SaveData, FixPadConfigMakesButtonsDistinct) {
  for (const PadCase &c : PadCases) {
    SCOPED_TRACE(c.name);
    setPadMap(c.map);
    FixPadConfig();
    EXPECT_EQ(padMap(), c.fixed);
  }
}

TEST_F(SaveData, AThirdIsSavedAsTheNearestBillionth) {
  // 1/3 and 2/3 are written as the nearest billionths, 333333333 and 666666667, and read back as
  // exactly those fractions.
  MusicVolume = 1.0 / 3;
  SEVolume = 2.0 / 3;
  ExportSaveData();
  std::vector<std::string> values = defaultValueLines();
  values[MusicLine] = "333333333";
  values[MusicLine + 1] = "666666667";
  EXPECT_EQ(unscrambledSaveFile(), saveText(values));
  restart();
  ImportSaveData();
  EXPECT_EQ(MusicVolume, 333333333 / 1000000000.0);
  EXPECT_EQ(SEVolume, 666666667 / 1000000000.0);
}

TEST_F(SaveData, WritingAndReadingRestoresEverySetting) {
  // Pad values at both ends of their range, -1 and 31, together with buttons out of order.
  const std::vector<int> pads = {31, -1, 30, 0,  -1, 7,  5,
                                 8,  6,  9,  10, 11, 13, 12};
  WindowWidth = 1280;
  WindowHeight = 960;
  MusicVolume = 0.25;
  SEVolume = 1.0;
  setPadMap(pads);
  FloorsCleared = 2;
  GraphicMode = 10;
  SaveReplayFlag = 1;
  ExportSaveData();
  restart();
  ASSERT_TRUE(settingsAreDefault());
  ImportSaveData();
  EXPECT_EQ(WindowWidth, 1280);
  EXPECT_EQ(WindowHeight, 960);
  EXPECT_EQ(MusicVolume, 0.25);
  EXPECT_EQ(SEVolume, 1.0);
  EXPECT_EQ(padMap(), pads);
  EXPECT_EQ(FloorsCleared, 2);
  EXPECT_EQ(GraphicMode, 10);
  EXPECT_EQ(SaveReplayFlag, 1);
}

TEST_F(SaveData, ForeignDataKeepsTheDefaultsAndIsReplacedOnSaving) {
  // These bytes are not save data, so import keeps the defaults, and saving then overwrites the
  // file with good data.
  writeRawFile("SaveData.dat", "this is not save data");
  ImportSaveData();
  EXPECT_TRUE(settingsAreDefault());
  GraphicMode = 3;
  ExportSaveData();
  restart();
  ImportSaveData();
  EXPECT_EQ(GraphicMode, 3);
}

// A save with settings other than the defaults: graphic mode 9.
std::string modeNineSave() {
  std::vector<std::string> values = defaultValueLines();
  values[ModeLine] = "9";
  return saveText(values);
}

// The save of mode 9, followed by enough zero bytes to make its scrambled
// file exactly size bytes long: trailing zeros pass through the scrambler
// one for one, and the reader ignores them.
std::string scrambledSaveOfSize(int size) {
  std::string text = modeNineSave();
  // size must be at least the scrambled length of the plain save, or the number of zeros would be
  // negative.
  int base = int(scrambled(text).size());
  return scrambled(text + std::string(size_t(size - base), '\0'));
}

TEST_F(SaveData, SaveDataUpTo64KiBIsRead) {
  // A file of exactly 65536 bytes is still read.
  std::string file = scrambledSaveOfSize(64 * 1024);
  ASSERT_EQ(file.size(), 64u * 1024);
  writeRawFile("SaveData.dat", file);
  ImportSaveData();
  EXPECT_EQ(GraphicMode, 9);
}

// Runs as an unprivileged user when the tests run as root, who could read
// the file anyway.
void dropPrivileges() {
  constexpr uid_t Nobody = 65534;
  // The group is set before the user, because once the user has been changed the group can no
  // longer be set; exit code 4 marks a failed drop.
  if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
    _exit(4);
}

// Runs in the death-test child and reports through its exit code: 0 when the defaults stayed, 3
// otherwise.
void importWithoutReadPermission() {
  dropPrivileges();
  ImportSaveData();
  // _exit: the leak check cannot inspect a process that changed its user.
  _exit(settingsAreDefault() ? 0 : 3);
}

// The save of mode 9 as if the passes had left an integer one more, no
// multiple of the multiplier: 1 more in the first byte before the running
// sums and the reversal is i + 1 more in byte i after them.
std::string oneMoreThanAScrambledSave() {
  std::string file = scrambled(modeNineSave());
  for (size_t i = 0; i < file.size(); ++i)
    file[i] = char(file[i] + i + 1);
  return file;
}

struct UnreadableCase {
  const char *name;
  void (*prepare)();
};

// A folder, a file one byte over 64 KiB and a tampered file each leave the defaults in place.
const UnreadableCase UnreadableCases[] = {
    {"a folder of that name", [] { mkdir("SaveData.dat", 0755); }},
    {"larger than 64 KiB",
     [] { writeRawFile("SaveData.dat", scrambledSaveOfSize(64 * 1024 + 1)); }},
    {"one more than a scrambled save",
     [] { writeRawFile("SaveData.dat", oneMoreThanAScrambledSave()); }},
};

TEST_F(SaveData, UnreadableSaveDataKeepsTheDefaults) {
  for (const UnreadableCase &c : UnreadableCases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    ImportSaveData();
    EXPECT_TRUE(settingsAreDefault());
    // std::remove deletes the folder or the file, so the next case starts without one.
    std::remove("SaveData.dat");
  }
}

TEST_F(SaveData, SaveDataWithoutReadPermissionKeepsTheDefaults) {
  writeRawFile("SaveData.dat", scrambled(modeNineSave()));
  // The working folder stays searchable for the unprivileged user, while the file itself grants no
  // permission to anyone.
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(chmod("SaveData.dat", 0), 0);
  // The child drops its privileges and must exit with 0, writing nothing to standard error.
  EXPECT_EXIT(importWithoutReadPermission(), ::testing::ExitedWithCode(0),
              "^$");
  ImportSaveData();
  EXPECT_EQ(GraphicMode, 9) << "the file itself is good save data";
}

} // namespace
