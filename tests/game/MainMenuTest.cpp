// The main menu and the floor select on the game's own resource files,
// driven frame by frame by scripted keys.
#include "MenuScreen.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "_MainMenu.h"

#include <string>
#include <vector>

namespace {

constexpr int MenuLeavingFrames = 41;

// Leaves the main menu: CANCEL to EXIT, then CANCEL again.
void exitMainMenuAt(int frame) {
  tap(KIT_KEY_X, frame);
  tap(KIT_KEY_X, frame + 2);
}

struct CursorCase {
  const char *name;
  int floorsCleared;
  std::vector<int> keys;
  // The item under the cursor after each key.
  std::vector<std::string> items;
};

class MainMenuCursor : public MenuScreen,
                       public ::testing::WithParamInterface<CursorCase> {};

TEST_P(MainMenuCursor, StopsAtTheEndsAndPassesOverALockedEditMode) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  exitMainMenuAt(tapInTurn(c.keys, 5));
  MainMenu();
  EXPECT_EQ(cursorItem(4), "GAME START");
  for (size_t i = 0; i < c.keys.size(); ++i)
    EXPECT_EQ(cursorItem(6 + KeyGap * int(i)), c.items[i]) << "key " << i;
  const int editColour = itemColour(4, "EDIT MODE");
  EXPECT_EQ(editColour, c.floorsCleared < 2 ? KitMakeColor(100, 100, 100)
                                            : KitMakeColor(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, MainMenuCursor,
    ::testing::Values(
        CursorCase{"NoFloorCleared",
                   0,
                   {KIT_KEY_UP, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN,
                    KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP, KIT_KEY_UP},
                   {"GAME START", "FLOOR SELECT", "REPLAY", "SETTING", "EXIT",
                    "EXIT", "SETTING", "REPLAY"}},
        CursorCase{"OneFloorCleared",
                   1,
                   {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN,
                    KIT_KEY_UP},
                   {"FLOOR SELECT", "REPLAY", "SETTING", "EXIT", "SETTING"}},
        CursorCase{"BothFloorsCleared",
                   2,
                   {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN,
                    KIT_KEY_DOWN, KIT_KEY_UP},
                   {"FLOOR SELECT", "REPLAY", "SETTING", "EDIT MODE", "EXIT",
                    "EDIT MODE"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenuScreen, AHeldDownRepeatsOnThe18thFrameAndEvery4thThenStopsAtExit) {
  FloorsCleared = 2;
  // Read from frame 6 on.
  hold(KIT_KEY_DOWN, 5, 60);
  exitMainMenuAt(65);
  MainMenu();
  const std::vector<std::pair<int, const char *>> moves = {
      {5, "GAME START"}, {6, "FLOOR SELECT"}, {22, "FLOOR SELECT"},
      {23, "REPLAY"},    {26, "REPLAY"},      {27, "SETTING"},
      {31, "EDIT MODE"}, {35, "EXIT"},        {60, "EXIT"}};
  for (const auto &[frame, item] : moves)
    EXPECT_EQ(cursorItem(frame), item) << "frame " << frame;
}

struct LeaveCase {
  const char *name;
  std::vector<std::pair<int, int>> taps;
  // The last frame of the menu loop, and the item under the cursor there;
  // the leaving fade follows.
  int lastMenuFrame;
  const char *lastItem;
};

class MainMenuLeaving : public MenuScreen,
                        public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MainMenuLeaving, EndsAfterTheFortyOneFrameFade) {
  for (const auto &[key, frame] : GetParam().taps)
    tap(key, frame);
  MainMenu();
  EXPECT_EQ(presented(), GetParam().lastMenuFrame + MenuLeavingFrames);
  EXPECT_EQ(cursorItem(GetParam().lastMenuFrame), GetParam().lastItem);
  EXPECT_EQ(MenuBoxes, nullptr);
  EXPECT_EQ(MenuRandom, nullptr);
  EXPECT_LT(CurtainLevel, -0.99);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, MainMenuLeaving,
    ::testing::Values(
        LeaveCase{"CancelTwice", {{KIT_KEY_X, 5}, {KIT_KEY_X, 8}}, 8, "EXIT"},
        LeaveCase{"CancelWithDecide",
                  {{KIT_KEY_X, 5}, {KIT_KEY_Z, 5}},
                  5,
                  "GAME START"},
        LeaveCase{"DecideOnExit",
                  {{KIT_KEY_UP, 4}, {KIT_KEY_X, 5}, {KIT_KEY_Z, 7}},
                  7,
                  "EXIT"}),
    [](const auto &info) { return std::string(info.param.name); });

// DOWN pushed on the last frame of the screen before: without the lock the
// menu's first frame would take it too.
TEST_F(MenuScreen, TheFirstFrameIgnoresThePushThatOpenedIt) {
  VirtualButtonCounters[VB_DOWN] = 1;
  exitMainMenuAt(10);
  MainMenu();
  EXPECT_EQ(cursorItem(1), "GAME START");
  EXPECT_EQ(cursorItem(2), "GAME START");
}

// The front blocks are queued and drawn after every shadow copy, at their
// own places, so they lie on top.
TEST_F(MenuScreen, TheBannersFrontBlocksComeAfterAllSixShadows) {
  MenuRandom = newRnd(1);
  InitMenuBack();
  KitScript::ClearCalls();
  DrawTitleBanner();
  const std::vector<std::string> blits = callsStartingWith("KitBlit");
  ASSERT_EQ(blits.size() % 7, 0u);
  const size_t blocks = blits.size() / 7;
  ASSERT_GT(blocks, 30u);
  for (size_t i = 0; i < blits.size(); ++i) {
    const std::vector<double> n = numbersOf(blits[i]);
    const bool front = i >= blits.size() - blocks;
    // Front blocks lie on the 32-pixel grid; shadows are 5 pixels aside.
    EXPECT_EQ(int(n.at(0)) % 32 == 0, front) << blits[i];
  }
  ReleaseMenuBack();
  deleteRnd(MenuRandom);
  MenuRandom = nullptr;
}

struct SelectCase {
  const char *name;
  int floorsCleared;
  std::vector<int> keys;
  std::vector<std::string> items;
};

class FloorSelectCursor : public SubMenuScreen,
                          public ::testing::WithParamInterface<SelectCase> {};

TEST_P(FloorSelectCursor, PassesOverLockedFloorsAndStepsByColumns) {
  const SelectCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  const int frame = tapInTurn(c.keys, 5);
  leaveAt(frame);
  FloorSelect(0, 0);
  EXPECT_EQ(cursorItem(4), "FLOOR 01");
  for (size_t i = 0; i < c.keys.size(); ++i)
    EXPECT_EQ(cursorItem(6 + KeyGap * int(i)), c.items[i]) << "key " << i;
  EXPECT_EQ(cursorItem(frame + 1), "RETURN");
  EXPECT_EQ(presented(), frame + KeyGap);
  EXPECT_EQ(itemColour(4, "FLOOR 02"), c.floorsCleared == 0
                                           ? KitMakeColor(100, 100, 100)
                                           : KitMakeColor(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, FloorSelectCursor,
    ::testing::Values(
        SelectCase{
            "FloorTwoLocked",
            0,
            {KIT_KEY_DOWN, KIT_KEY_UP, KIT_KEY_RIGHT, KIT_KEY_LEFT, KIT_KEY_UP},
            {"RETURN", "FLOOR 01", "RETURN", "FLOOR 01", "FLOOR 01"}},
        SelectCase{"FloorTwoOpen",
                   1,
                   {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP,
                    KIT_KEY_LEFT, KIT_KEY_RIGHT, KIT_KEY_LEFT},
                   {"FLOOR 02", "RETURN", "RETURN", "FLOOR 02", "FLOOR 01",
                    "RETURN", "FLOOR 01"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
