/*
 * Holds the player's settings and progress as globals, gives them defaults, and moves them to and
 * from a scrambled save file with one decimal line per value. ImportSaveData reads the file,
 * unscrambles it with Jammer, checks the header line, then reads each value and clamps it to its
 * range. ExportSaveData writes the same lines in the same order and scrambles them before
 * replacing the file. A loaded pad map is then cleared of duplicates by FixPadConfig.
 */
#include "Ground.h"

#include "File.h"
#include "FileStream.h"
#include "Jammer.h"
#include "MemAlloc.h"
#include "Tools.h"
#include "taskList.h"

#include <algorithm>
#include <cstring>

int WindowWidth;
int WindowHeight;
double MusicVolume;
double SEVolume;
int PadButtonMap[VirtualButtonCount];
int FloorsCleared;
int GraphicMode;
int SaveReplayFlag;

taskList *MainTaskList;
int PadInUse;
SubScreen_st *MainScreen;

namespace {

constexpr int DefaultPadButtonMap[VirtualButtonCount] = {
    0, 1, 2, 3, 4, 7, 5, 8, 6, 9, 10, 11, 13, 12};
constexpr double DefaultVolume = 0.5;

constexpr char SaveFileName[] = "SaveData.dat";
constexpr char SaveHeader[] = "Tolvo_SaveData";
// Real save data is a few hundred bytes; anything far larger is not ours.
constexpr int SaveDataLimit = 64 * 1024;
// Volumes are saved as whole billionths.
constexpr double RateUnit = 1000000000.0;
constexpr int WidestWindow = 4000;
constexpr int TallestWindow = 3000;
constexpr int NoPadButton = -1;
constexpr int PadButtonCount = 32;
constexpr int BuiltInFloors = 2;
constexpr int LastGraphicMode = 10;

// State for a single import or export: the byte list, the read position in it, and the last line
// handed out.
autoList<unsigned char> *SaveDataBytes;
int SaveReadPos;
char *SaveLine;

// The next line, or an empty one past the end; valid until the next call.
const char *readSaveLine() {
  // The previous line is freed here, so a pointer from an earlier call must not be used after this
  // one.
  memFree(SaveLine);
  SaveLine = readLine(SaveDataBytes, SaveReadPos);
  // Every read past the end yields an empty line, so a short file still fills every setting, each
  // clamped into range.
  if (SaveLine == nullptr)
    SaveLine = strDup("");
  return SaveLine;
}

int readSaveInt(int min, int max) {
  return std::clamp(textToInt32(readSaveLine()), min, max);
}

double readSaveRate(double min, double max) {
  // A saved 500000000 reads as 0.5; values outside 0 to 1 are clamped.
  return std::clamp(textToInt32(readSaveLine()) / RateUnit, min, max);
}

int readSaveBool() {
  return textToInt32(readSaveLine()) != 0 ? 1 : 0;
}

void readSettings() {
  // The read order must match the write order of ExportSaveData line for line; a shift would put
  // every later value into the wrong setting.
  WindowWidth = readSaveInt(LogicalWidth, WidestWindow);
  WindowHeight = readSaveInt(LogicalHeight, TallestWindow);
  MusicVolume = readSaveRate(0.0, 1.0);
  SEVolume = readSaveRate(0.0, 1.0);
  // Each entry is kept between -1, which means no button, and 31.
  for (int &button : PadButtonMap)
    button = readSaveInt(NoPadButton, PadButtonCount - 1);
  FloorsCleared = readSaveInt(0, BuiltInFloors);
  GraphicMode = readSaveInt(0, LastGraphicMode);
  SaveReplayFlag = readSaveBool();
}

void releaseSaveData() {
  delete SaveDataBytes;
  SaveDataBytes = nullptr;
  memFree(SaveLine);
  SaveLine = nullptr;
}

void appendSaveLine(const char *text) {
  appendText(SaveDataBytes, text);
  SaveDataBytes->AddElement('\n');
}

void appendSaveLine(int value) {
  char *text = xcout("%d", value);
  appendSaveLine(text);
  memFree(text);
}

int rateUnits(double rate) {
  // Rounds to the nearest unit: 0.5 saves as 500000000, and 1.0 as 1000000000, which still fits an
  // int.
  return int(rate * RateUnit + 0.5);
}

bool takenByEarlierSlot(int slot) {
  for (int i = 0; i < slot; ++i)
    if (PadButtonMap[i] == PadButtonMap[slot])
      return true;
  return false;
}

} // namespace

void InitGround() {
  FloorsCleared = 0;
  GraphicMode = 0;
  SaveReplayFlag = 0;
  MainScreen = nullptr;
  MainTaskList = newTaskList();
  // -1 means no pad is chosen; the virtual buttons then read pad 0.
  PadInUse = -1;
  WindowWidth = LogicalWidth;
  WindowHeight = LogicalHeight;
  MusicVolume = DefaultVolume;
  SEVolume = DefaultVolume;
  std::copy(std::begin(DefaultPadButtonMap), std::end(DefaultPadButtonMap),
            PadButtonMap);
}

// Save data that cannot be read, for whatever reason, counts as data the
// scrambler rejects: the defaults stay and the next save replaces it.
void ImportSaveData() {
  SaveDataBytes = tryReadFile(SaveFileName, SaveDataLimit);
  if (SaveDataBytes == nullptr)
    return;
  SaveReadPos = 0;
  // The && reads the header only after Jammer accepts the bytes, and the settings are read only
  // when both checks pass.
  bool ours = Jammer(SaveDataBytes, 0) == 1 &&
              std::strcmp(readSaveLine(), SaveHeader) == 0;
  if (ours)
    readSettings();
  // The save data is freed before FixPadConfig, which needs only the map.
  releaseSaveData();
  if (ours)
    FixPadConfig();
}

void ExportSaveData() {
  SaveDataBytes = new autoList<unsigned char>();
  appendSaveLine(SaveHeader);
  appendSaveLine(WindowWidth);
  appendSaveLine(WindowHeight);
  appendSaveLine(rateUnits(MusicVolume));
  appendSaveLine(rateUnits(SEVolume));
  for (int button : PadButtonMap)
    appendSaveLine(button);
  appendSaveLine(FloorsCleared);
  appendSaveLine(GraphicMode);
  appendSaveLine(SaveReplayFlag);
  // The list is scrambled in place, so what gets written is the scrambled form.
  Jammer(SaveDataBytes, 1);
  writeFile(SaveFileName, SaveDataBytes);
  // writeFile frees the list, so the global is cleared to keep a later release from freeing it
  // again.
  SaveDataBytes = nullptr;
}

void FixPadConfig() {
  for (int slot = 1; slot < VirtualButtonCount; ++slot)
    while (PadButtonMap[slot] != NoPadButton && takenByEarlierSlot(slot))
      PadButtonMap[slot] = (PadButtonMap[slot] + 1) % PadButtonCount;
}
