// The setting menu and its confirmation on the game's own resource files,
// driven frame by frame by scripted keys.
#include "MenuScreen.h"

#include "Engine.h"
#include "Ground.h"
#include "Keyboard.h"
#include "_MainMenu.h"
#include "_Map.h"

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// One item changed in place: graphicMode and saveReplay are set before the menu opens, and before
// and after are the cursor texts expected on the decide frame and on the frame after it.
struct InPlaceCase {
  const char *name;
  int graphicMode;
  int saveReplay;
  // Steps from PAD CONFIG to the item.
  int downs;
  const char *before;
  const char *after;
};

class SettingInPlace : public SettingScreen,
                       public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(SettingInPlace, ChangesShowOnTheFrameOfTheDecide) {
  const InPlaceCase &c = GetParam();
  GraphicMode = c.graphicMode;
  SaveReplayFlag = c.saveReplay;
  // The Z is tapped on the frame tapInTurn returns after the DOWNs; the run then presents decide +
  // 2 * KeyGap frames.
  const int decide =
      tapInTurn(std::vector<int>(size_t(c.downs), KIT_KEY_DOWN), 5);
  tap(KIT_KEY_Z, decide);
  leaveAt(decide + KeyGap);
  Setting();
  EXPECT_EQ(printed(1).at(0), "**** SETTING ****");
  EXPECT_EQ(cursorItem(1), "PAD CONFIG");
  // The decide frame still shows the old value, and the next frame is the first to show the new
  // one.
  EXPECT_EQ(cursorItem(decide), c.before);
  EXPECT_EQ(cursorItem(decide + 1), c.after);
  EXPECT_EQ(presented(), decide + 2 * KeyGap);
}

// Mode 10 reads GHOST and wraps to STANDARD; SAVE REPLAY DATA, one step below GRAPHIC MODE,
// toggles both ways.
INSTANTIATE_TEST_SUITE_P(
    Items, SettingInPlace,
    ::testing::Values(
        InPlaceCase{"GhostWrapsToStandard", 10, 0, 4, "GRAPHIC MODE : GHOST",
                    "GRAPHIC MODE : STANDARD"},
        InPlaceCase{"ReplaySavingOn", 0, 0, 5, "SAVE REPLAY DATA : OFF",
                    "SAVE REPLAY DATA : ON"},
        InPlaceCase{"ReplaySavingOff", 0, 1, 5, "SAVE REPLAY DATA : ON",
                    "SAVE REPLAY DATA : OFF"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingScreen, AHeldDecideCyclesTheGraphicModeOnceThenRepeats) {
  tapInTurn({KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN}, 5);
  // Read from frame 21 on.
  hold(KIT_KEY_Z, 20, 60);
  leaveAt(65);
  Setting();
  // Pairs mark where each mode is first and last shown: the first change comes on frame 21, then a
  // pause, then repeats. Four changes happen before the Z is released at 60, leaving GraphicMode
  // at 7.
  const std::vector<std::pair<int, const char *>> modes = {
      {20, "STANDARD"},       {21, "LEGACY"},         {37, "LEGACY"},
      {38, "MAP-CHIP STONE"}, {41, "MAP-CHIP STONE"}, {42, "MAP-CHIP WOOD"},
      {58, "METEOR SHOWER"},  {64, "METEOR SHOWER"}};
  for (const auto &[frame, mode] : modes)
    EXPECT_EQ(cursorItem(frame), std::string("GRAPHIC MODE : ") + mode)
        << "frame " << frame;
  EXPECT_EQ(GraphicMode, 7);
}

TEST_F(SettingScreen, UpAndDownInOneFrameLeaveTheCursorWhereItWas) {
  // The DOWN on frame 5 puts the cursor on RESIZE WINDOW, and the UP and DOWN together on frame 8
  // leave it there.
  tap(KIT_KEY_DOWN, 5);
  tap(KIT_KEY_UP, 8);
  tap(KIT_KEY_DOWN, 8);
  leaveAt(11);
  Setting();
  EXPECT_EQ(cursorItem(6), "RESIZE WINDOW");
  EXPECT_EQ(cursorItem(9), "RESIZE WINDOW");
}

struct UnlockCase {
  const char *name;
  int floorsCleared;
  // Pushed in the confirmation, which opens on frame 12.
  std::vector<int> answer;
  bool unlocked;
};

class UnlockEditMode : public SettingScreen,
                       public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockEditMode, OnlyYesUnlocksRefreshesTheFloorsAndPlaysTheSound) {
  const UnlockCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  // Map is created before PrepareMapFolder, and edited floor 1 as prepared is the template that a
  // refreshed floor must differ from.
  ASSERT_EQ(mkdir("Map", 0755), 0);
  PrepareMapFolder();
  const std::vector<unsigned char> floorTemplate =
      ReadWholeFile("Map/0001.bmp");
  ASSERT_FALSE(floorTemplate.empty());
  // CANCEL to RETURN, UP to UNLOCK EDIT MODE, DECIDE.
  const int confirmFrame =
      tapInTurn({KIT_KEY_X, KIT_KEY_UP, KIT_KEY_Z}, 5) - KeyGap + 1;
  // The Z was tapped KeyGap before tapInTurn's returned frame and the confirmation opens on the
  // next frame, so the answer starts one KeyGap after that.
  leaveAt(tapInTurn(c.answer, confirmFrame + KeyGap));
  Setting();
  EXPECT_EQ(printed(confirmFrame).at(0), "**** ARE YOU SURE ? ****");
  EXPECT_EQ(cursorItem(confirmFrame), "NO");
  // An unlock sets FloorsCleared to 2 whatever it was, rewrites both floors and plays sound 8
  // once; every other answer leaves all three alone.
  EXPECT_EQ(FloorsCleared, c.unlocked ? 2 : c.floorsCleared);
  EXPECT_EQ(ReadWholeFile("Map/0001.bmp") != floorTemplate, c.unlocked);
  EXPECT_EQ(ReadWholeFile("Map/0002.bmp") != floorTemplate, c.unlocked);
  EXPECT_EQ(plays(8), c.unlocked ? 1 : 0);
}

// CancelFromYes moves to YES before cancelling; YesAgain unlocks again when both floors are
// already cleared.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnlockEditMode,
    ::testing::Values(UnlockCase{"DecideOnNo", 0, {KIT_KEY_Z}, false},
                      UnlockCase{"Cancel", 0, {KIT_KEY_X}, false},
                      UnlockCase{"CancelFromYes",
                                 0,
                                 {KIT_KEY_UP, KIT_KEY_X, KIT_KEY_X},
                                 false},
                      UnlockCase{"Yes", 0, {KIT_KEY_UP, KIT_KEY_Z}, true},
                      UnlockCase{"YesAgain", 2, {KIT_KEY_UP, KIT_KEY_Z}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A folder in the place of edited floor 1 is no template: the unlock
// leaves it and goes on.
TEST_F(SettingScreen, UnlockingLeavesAnUnreadableFloorAndRefreshesTheOther) {
  FloorsCleared = 0;
  ASSERT_EQ(mkdir("Map", 0755), 0);
  // With floor 1 a directory, only floor 2 can serve as the template.
  ASSERT_EQ(mkdir("Map/0001.bmp", 0755), 0);
  PrepareMapFolder();
  const std::vector<unsigned char> floorTemplate =
      ReadWholeFile("Map/0002.bmp");
  const int confirmFrame =
      tapInTurn({KIT_KEY_X, KIT_KEY_UP, KIT_KEY_Z}, 5) - KeyGap + 1;
  leaveAt(tapInTurn({KIT_KEY_UP, KIT_KEY_Z}, confirmFrame + KeyGap));
  Setting();
  EXPECT_EQ(FloorsCleared, 2);
  EXPECT_EQ(plays(8), 1);
  struct stat info;
  ASSERT_EQ(stat("Map/0001.bmp", &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_NE(ReadWholeFile("Map/0002.bmp"), floorTemplate);
}

struct SaveCase {
  const char *name;
  std::vector<int> keys;
  int windowWidth;
  int windowHeight;
  int graphicMode;
};

class SettingSaves : public SettingScreen,
                     public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SettingSaves, LeavingWritesTheSaveData) {
  const SaveCase &c = GetParam();
  leaveAt(tapInTurn(c.keys, 5));
  Setting();
  ASSERT_FALSE(ReadWholeFile("SaveData.dat").empty());
  // Setting these to -1 first means each checked value must come from ImportSaveData reading the
  // file the menu wrote.
  WindowWidth = WindowHeight = GraphicMode = -1;
  ImportSaveData();
  EXPECT_EQ(WindowWidth, c.windowWidth);
  EXPECT_EQ(WindowHeight, c.windowHeight);
  EXPECT_EQ(GraphicMode, c.graphicMode);
}

// GraphicMode: CANCEL jumps to RETURN, three UPs pass UNLOCK EDIT MODE and SAVE REPLAY DATA to
// reach GRAPHIC MODE, and the Z moves it from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettingSaves,
    ::testing::Values(SaveCase{"NothingChanged", {}, 800, 600, 0},
                      SaveCase{"GraphicMode",
                               {KIT_KEY_X, KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_UP,
                                KIT_KEY_Z},
                               800,
                               600,
                               1},
                      // RESIZE WINDOW, 1000 x 750, RETURN.
                      SaveCase{"WindowSize",
                               {KIT_KEY_DOWN, KIT_KEY_Z, KIT_KEY_DOWN,
                                KIT_KEY_DOWN, KIT_KEY_Z, KIT_KEY_X, KIT_KEY_X},
                               1000,
                               750,
                               0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
