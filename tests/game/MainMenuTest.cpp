// The main menu and the floor select on the game's own resource files,
// driven frame by frame by scripted keys.
#include "MenuScreen.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "_GameMain.h"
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

class MainMenuCursor : public MenuScreen,
                       public ::testing::WithParamInterface<CursorCase> {};

TEST_P(MainMenuCursor, StopsAtTheEndsAndPassesOverALockedEditMode) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  exitMainMenuAt(tapEach(c.keys));
  MainMenu();
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "GAME START");
  expectItemAfterEachKey(c);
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

class FloorSelectCursor : public MenuScreen,
                          public ::testing::WithParamInterface<CursorCase> {
protected:
  void TearDown() override {
    ReleaseMenuBack();
    deleteRnd(MenuRandom);
    MenuRandom = nullptr;
    MenuScreen::TearDown();
  }
};

TEST_P(FloorSelectCursor, PassesOverLockedFloorsAndStepsByColumns) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  MenuRandom = newRnd(1);
  InitMenuBack();
  const int frame = tapEach(c.keys);
  // CANCEL moves to RETURN, a second CANCEL leaves.
  tap(KIT_KEY_X, frame);
  tap(KIT_KEY_X, frame + KeyGap);
  FloorSelect(0, 0);
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "FLOOR 01");
  expectItemAfterEachKey(c);
  EXPECT_EQ(cursorItem(frame + 1), "RETURN");
  EXPECT_EQ(presented(), frame + KeyGap);
  EXPECT_EQ(itemColour(4, "FLOOR 02"), c.floorsCleared == 0
                                           ? KitMakeColor(100, 100, 100)
                                           : KitMakeColor(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, FloorSelectCursor,
    ::testing::Values(
        CursorCase{
            "FloorTwoLocked",
            0,
            {KIT_KEY_DOWN, KIT_KEY_UP, KIT_KEY_RIGHT, KIT_KEY_LEFT, KIT_KEY_UP},
            {"RETURN", "FLOOR 01", "RETURN", "FLOOR 01", "FLOOR 01"}},
        CursorCase{"FloorTwoOpen",
                   1,
                   {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP,
                    KIT_KEY_LEFT, KIT_KEY_RIGHT, KIT_KEY_LEFT},
                   {"FLOOR 02", "RETURN", "RETURN", "FLOOR 02", "FLOOR 01",
                    "RETURN", "FLOOR 01"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A game started from a menu: the floor is left through the pause menu's
// BACK TO TITLE, and the main menu fades in again.
struct GameFromMenuCase {
  const char *name;
  int floorsCleared;
  // Taps in the menus before the game.
  std::vector<std::pair<int, int>> taps;
  int floor;
  // The main menu's item under the cursor when the game is over.
  const char *itemAfter;
};

class GameFromMenu : public MenuScreen,
                     public ::testing::WithParamInterface<GameFromMenuCase> {
protected:
  // Each frame: once the floor has played a while, pause it and choose
  // BACK TO TITLE; once the menu is back, leave it.
  void scriptTheRound() {
    for (int frame = 1; frame < MenuMostFrames; ++frame)
      KitScript::AtFrame(frame, [this, frame] {
        curtain.push_back(CurtainLevel);
        if (Game.Enemies != nullptr && firstFloorFrame == 0) {
          firstFloorFrame = frame;
          floorPlayed = Game.Floor;
        }
        if (firstFloorFrame != 0 && Game.Enemies != nullptr)
          tapIn({{60, KIT_KEY_SPACE},
                 {70, KIT_KEY_DOWN},
                 {75, KIT_KEY_DOWN},
                 {80, KIT_KEY_Z}},
                frame - firstFloorFrame);
        if (firstFloorFrame != 0 && Game.Enemies == nullptr && backFrame == 0 &&
            !cursorItem(frame).empty())
          backFrame = frame;
        if (backFrame != 0)
          tapIn({{40, KIT_KEY_X}, {43, KIT_KEY_X}}, frame - backFrame);
      });
  }

  static void tapIn(const std::vector<std::pair<int, int>> &plan, int since) {
    for (const auto &[when, key] : plan)
      if (since == when) {
        KitScript::SetKey(key, true);
        KitScript::SetKey(key, false);
      }
  }

  std::vector<double> curtain;
  int firstFloorFrame = 0;
  int floorPlayed = -1;
  int backFrame = 0;
};

TEST_P(GameFromMenu, PlaysTheFloorThenTheMainMenuFadesInLocked) {
  const GameFromMenuCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  for (const auto &[key, frame] : c.taps)
    tap(key, frame);
  scriptTheRound();
  MainMenu();
  EXPECT_EQ(floorPlayed, c.floor);
  ASSERT_NE(backFrame, 0) << "the main menu did not come back";
  EXPECT_EQ(cursorItem(backFrame), c.itemAfter);
  EXPECT_EQ(cursorItem(backFrame + 5), c.itemAfter);
  // The menu fades in from black over 30 frames.
  EXPECT_LT(curtain.at(size_t(backFrame - 1)), -0.9);
  EXPECT_EQ(curtain.at(size_t(backFrame + 30)), 0);
  EXPECT_LT(curtain.at(size_t(backFrame + 28)), 0);
  EXPECT_EQ(FloorsCleared, c.floorsCleared);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, GameFromMenu,
    ::testing::Values(
        GameFromMenuCase{"GameStart", 0, {{KIT_KEY_Z, 5}}, 0, "GAME START"},
        GameFromMenuCase{"FloorSelectOfFloorTwo",
                         1,
                         {{KIT_KEY_DOWN, 5},
                          {KIT_KEY_Z, 8},
                          {KIT_KEY_DOWN, 15},
                          {KIT_KEY_Z, 18}},
                         1,
                         "FLOOR SELECT"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
