// The main menu and the floor select on the game's own resource files,
// driven frame by frame by scripted keys.
#include "DrawingTest.h"
#include "FloorTest.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Music.h"
#include "Picture.h"
#include "Resource.h"
#include "SoundEffect.h"
#include "_GameMain.h"
#include "_MainMenu.h"
#include "_Map.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int MostFrames = 3000;
constexpr int MenuLeavingFrames = 41;
constexpr int64_t StartSecond = 1765000000;

// A short press read on the frame after `frame`.
void tap(int scanCode, int frame) {
  KitScript::AtFrame(frame, [scanCode] {
    KitScript::SetKey(scanCode, true);
    KitScript::SetKey(scanCode, false);
  });
}

void hold(int scanCode, int fromFrame, int toFrame) {
  KitScript::AtFrame(fromFrame,
                     [scanCode] { KitScript::SetKey(scanCode, true); });
  KitScript::AtFrame(toFrame,
                     [scanCode] { KitScript::SetKey(scanCode, false); });
}

struct CursorCase {
  const char *name;
  int floorsCleared;
  std::vector<int> keys;
  // The item under the cursor after each key.
  std::vector<std::string> items;
};

constexpr int KeyGap = 3;
constexpr int FirstKeyFrame = 5;

class MenuScreen : public KitRunning {
protected:
  void SetUp() override {
    KitRunning::SetUp();
    for (const char *name :
         {"Picture.dat", "Music.dat", "SoundEffect.dat", "Etcetera.dat"})
      fs::create_symlink(fs::path(TOLVO_RESOURCES) / name, name);
    KitScript::SetCalendarSeconds(StartSecond);
    KitScript::AtFrame(MostFrames, [] {
      std::fprintf(stderr, "the menu did not end within %d frames\n",
                   MostFrames);
      std::_Exit(3);
    });
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] {
        frames.push_back(KitScript::Calls());
        KitScript::ClearCalls();
      });
  }

  // The pictures and sounds hold the handles of this case's kit; the next
  // case starts another.
  void TearDown() override {
    UnloadAllPictureCluster();
    delete MusicCluster;
    MusicCluster = nullptr;
    delete SECluster;
    SECluster = nullptr;
    KitRunning::TearDown();
  }

  // The text of the item under the cursor on a presented frame (1-based),
  // empty when none was printed.
  std::string cursorItem(int frame) const {
    for (const std::string &call :
         callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1)))) {
      const size_t mark = call.find("\"[>] ");
      if (mark != std::string::npos)
        return call.substr(mark + 5, call.find('"', mark + 5) - mark - 5);
    }
    return {};
  }

  // The colour value an item's text was printed in: its outline copies
  // come first, the text last.
  int itemColour(int frame, const std::string &item) const {
    int colour = 0;
    for (const std::string &call :
         callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1))))
      if (call.find(item + "\"") != std::string::npos)
        colour = std::stoi(call.substr(call.rfind('"') + 2));
    EXPECT_NE(colour, 0) << item << " was not printed on frame " << frame;
    return colour;
  }

  // Taps the keys a few frames apart; returns the frame after the last.
  static int tapEach(const std::vector<int> &keys) {
    int frame = FirstKeyFrame;
    for (int key : keys) {
      tap(key, frame);
      frame += KeyGap;
    }
    return frame;
  }

  void expectItemAfterEachKey(const CursorCase &c) const {
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_EQ(cursorItem(FirstKeyFrame + 1 + KeyGap * int(i)), c.items[i])
          << "key " << i;
  }

  // The frame step's own frames since the menu began.
  int presented() const { return int(frames.size()); }

  std::vector<std::vector<std::string>> frames;
};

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

// A screen of the main menu's, over its moving background.
class SubMenuScreen : public MenuScreen {
protected:
  void SetUp() override {
    MenuScreen::SetUp();
    MenuRandom = newRnd(1);
    InitMenuBack();
  }
  void TearDown() override {
    ReleaseMenuBack();
    deleteRnd(MenuRandom);
    MenuRandom = nullptr;
    MenuScreen::TearDown();
  }
};

class FloorSelectCursor : public SubMenuScreen,
                          public ::testing::WithParamInterface<CursorCase> {};

TEST_P(FloorSelectCursor, PassesOverLockedFloorsAndStepsByColumns) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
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

TEST_F(MenuScreen, EditModeOpensTheEditModeMenuAndComesBack) {
  FloorsCleared = 2;
  const int frame = tapEach(
      {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z});
  tap(KIT_KEY_X, frame);
  tap(KIT_KEY_X, frame + KeyGap);
  exitMainMenuAt(frame + 2 * KeyGap);
  MainMenu();
  EXPECT_EQ(cursorItem(frame - KeyGap), "EDIT MODE");
  EXPECT_EQ(cursorItem(frame - KeyGap + 1), "EDIT FLOORS");
  EXPECT_EQ(cursorItem(frame + 1), "RETURN");
  EXPECT_EQ(cursorItem(frame + KeyGap + 1), "EDIT MODE");
}

class EditModeScreen : public SubMenuScreen {
protected:
  // The edited floors as the main menu leaves them: the template.
  static void prepareMapFolder() {
    fs::create_directory("Map");
    PrepareMapFolder();
  }

  static std::vector<unsigned char> clusterBytes(int entry) {
    autoList<unsigned char> *list = GetEtceteraCluster()->GetHandle(entry);
    return {list->elements, list->elements + list->count};
  }
};

TEST_F(EditModeScreen, MovesOverItsFourItemsAndCancelLeavesFromReturn) {
  const CursorCase c = {
      "",
      2,
      {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP,
       KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_X},
      {"PLAY EDITED FLOORS", "PLAY EDITED FLOORS (FLOOR SELECT)", "RETURN",
       "RETURN", "PLAY EDITED FLOORS (FLOOR SELECT)", "PLAY EDITED FLOORS",
       "EDIT FLOORS", "EDIT FLOORS", "RETURN"}};
  const int frame = tapEach(c.keys);
  tap(KIT_KEY_X, frame);
  EditModeMenu();
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "EDIT FLOORS");
  expectItemAfterEachKey(c);
  EXPECT_EQ(presented(), frame);
  const std::vector<std::string> texts =
      callsStartingWith("KitDrawText(", frames.at(1));
  const std::string white = std::to_string(KitMakeColor(255, 255, 255));
  for (const char *item :
       {"240,230,\"[>] EDIT FLOORS\"", "240,270,\"[ ] PLAY EDITED FLOORS\"",
        "240,310,\"[ ] PLAY EDITED FLOORS (FLOOR SELECT)\"",
        "240,350,\"[ ] RETURN\""})
    EXPECT_EQ(
        std::count(texts.begin(), texts.end(),
                   "KitDrawText(" + std::string(item) + "," + white + ",0)"),
        1)
        << item;
  EXPECT_EQ(countCalls("KitBlitStretchedF(200,172,600,428,", frames.at(1)), 1)
      << "the dark panel";
}

TEST_F(EditModeScreen, ReturnLeavesAndCancelWithDecideLeavesAtOnce) {
  tap(KIT_KEY_UP, 4);
  tap(KIT_KEY_X, 5);
  tap(KIT_KEY_Z, 5);
  EditModeMenu();
  EXPECT_EQ(presented(), 5);
  frames.clear();
  tap(KIT_KEY_X, KitScript::PresentedFrames() + 2);
  tap(KIT_KEY_Z, KitScript::PresentedFrames() + 4);
  EditModeMenu();
  EXPECT_EQ(presented(), 4);
  EXPECT_EQ(InputLock, 1) << "the main menu's next frame is locked";
}

struct FloorSelectChoice {
  const char *name;
  std::vector<int> keys;
  // The edited floors become the built-in ones first.
  bool exported;
};

class EditModeFloorSelect
    : public EditModeScreen,
      public ::testing::WithParamInterface<FloorSelectChoice> {};

// The floor select follows, and leaving it leaves the edit mode menu too.
TEST_P(EditModeFloorSelect, OpensTheFloorSelectOfTheEditedFloors) {
  prepareMapFolder();
  const int decided = tapEach(GetParam().keys) - KeyGap;
  tap(KIT_KEY_X, decided + KeyGap);
  tap(KIT_KEY_X, decided + 2 * KeyGap);
  EditModeMenu();
  EXPECT_EQ(cursorItem(decided + 1), "FLOOR 01");
  EXPECT_EQ(cursorItem(decided + KeyGap + 1), "RETURN");
  EXPECT_EQ(presented(), decided + 2 * KeyGap);
  for (int floor : {0, 1}) {
    SCOPED_TRACE(floor);
    const std::string path = "Map/000" + std::to_string(floor + 1) + ".bmp";
    EXPECT_EQ(fileBytes(path.c_str()),
              clusterBytes(GetParam().exported ? FirstFloorEntry + floor
                                               : TemplateFloorEntry));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, EditModeFloorSelect,
    ::testing::Values(FloorSelectChoice{"EditFloors", {KIT_KEY_Z}, true},
                      FloorSelectChoice{"PlayEditedFloorsFloorSelect",
                                        {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z},
                                        false}),
    [](const auto &info) { return std::string(info.param.name); });

// The game starts at once from the first floor, not in edit mode; BACK TO
// TITLE in its pause menu ends it, and the main menu is next.
TEST_F(EditModeScreen, PlayEditedFloorsPlaysFromTheFirstFloor) {
  prepareMapFolder();
  tap(KIT_KEY_DOWN, 4);
  tap(KIT_KEY_Z, 7);
  int started = 0, floor = -1, editMode = -1;
  for (int frame = 1; frame < MostFrames; ++frame)
    KitScript::AtFrame(frame, [&, frame] {
      if (started == 0 && Game.FloorTable != nullptr) {
        started = frame;
        floor = Game.Floor;
        editMode = Game.EditMode;
      }
      // PAUSE, DOWN twice to BACK TO TITLE, DECIDE.
      const int step = started == 0 ? -1 : frame - started;
      for (const auto &[key, at] : {std::pair{KIT_KEY_SPACE, 2},
                                    {KIT_KEY_DOWN, 4},
                                    {KIT_KEY_DOWN, 6},
                                    {KIT_KEY_Z, 8}})
        if (step == at) {
          KitScript::SetKey(key, true);
          KitScript::SetKey(key, false);
        }
    });
  EditModeMenu();
  EXPECT_GT(started, 7 + MenuLeavingFrames) << "after the fade";
  EXPECT_EQ(floor, 0);
  EXPECT_EQ(editMode, 0);
  EXPECT_EQ(Game.FloorTable, nullptr) << "the game is over";
  EXPECT_EQ(InputLock, 1);
}

} // namespace
