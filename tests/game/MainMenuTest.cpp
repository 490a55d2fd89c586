// The main menu and the floor select on the game's own resource files,
// driven frame by frame by scripted keys.
#include "MenuScreen.h"

#include "ColourMatch.h"
#include "DatStrings.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Music.h"
#include "Resource.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_MainMenu.h"
#include "_Map.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int MenuLeavingFrames = 41;

struct CursorCase {
  const char *name;
  int floorsCleared;
  std::vector<int> keys;
  // The item under the cursor after each key.
  std::vector<std::string> items;
};

constexpr int FirstKeyFrame = 5;

// A screen's cursor moved by a case's keys, tapped in turn from
// FirstKeyFrame on.
template <typename Screen>
class CursorCases : public Screen,
                    public ::testing::WithParamInterface<CursorCase> {
protected:
  static int tapTheKeys() {
    return tapInTurn(CursorCases::GetParam().keys, FirstKeyFrame);
  }

  void expectItemAfterEachKey() const {
    const CursorCase &c = CursorCases::GetParam();
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_EQ(this->cursorItem(FirstKeyFrame + 1 + KeyGap * int(i)),
                c.items[i])
          << "key " << i;
  }
};

using MainMenuCursor = CursorCases<MenuScreen>;

TEST_P(MainMenuCursor, StopsAtTheEndsAndPassesOverALockedEditMode) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  leaveAt(tapTheKeys());
  MainMenu();
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "GAME START");
  expectItemAfterEachKey();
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
  leaveAt(65);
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
  leaveAt(10);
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

constexpr int FooterTop = 584;
constexpr int FooterLift = 100;

// The footer alone on black, FooterLift rows above its place, so that
// nothing of it can fall off the screen.
FramePixels footerAlone() {
  ChangeDrawScreen(KIT_BACK_BUFFER);
  KitClearTarget(0);
  // The third data text, as the menu prints it.
  PrintOutlined(278, FooterTop - FooterLift, GetDatStrings()->GetElement(2),
                KitMakeColor(70, 20, 70));
  KitPresentFrame();
  return CaptureFrame();
}

// The footer's outlined glyphs, descenders included, end on the screen's
// last row: every fully inked pixel of the footer shows in the menu.
TEST_F(MenuScreen, TheFooterShowsWholeOnTheScreensLastRows) {
  FramePixels menu;
  KitScript::AtFrame(40, [&menu] { menu = CaptureFrame(); });
  leaveAt(40);
  MainMenu();
  const FramePixels alone = footerAlone();
  ASSERT_EQ(menu.Height(), 600);
  const uint32_t white = 0xFFFFFF, outline = 0x461446;
  int lowestInk = -1, shownBelowBaseline = 0;
  for (int row = -FooterLift; row < 16 + FooterLift; ++row)
    for (int x = 0; x < 800; ++x) {
      const uint32_t ink = alone.At(x, FooterTop - FooterLift + row);
      if (ink == 0)
        continue;
      lowestInk = std::max(lowestInk, row);
      if (ink != white && ink != outline)
        continue;
      // The nine outline copies leave a trace of what lies beneath.
      EXPECT_NEAR_COLOUR(menu.At(x, FooterTop + row), ink, 8)
          << x << "," << row;
      shownBelowBaseline += row >= 12;
    }
  EXPECT_EQ(lowestInk, 15) << "the footer's lowest row of ink";
  EXPECT_GT(shownBelowBaseline, 30) << "the descenders of g and ,";
}

using FloorSelectCursor = CursorCases<SubMenuScreen>;

TEST_P(FloorSelectCursor, PassesOverLockedFloorsAndStepsByColumns) {
  const CursorCase &c = GetParam();
  FloorsCleared = c.floorsCleared;
  const int frame = tapTheKeys();
  leaveAt(frame);
  FloorSelect(0, 0);
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "FLOOR 01");
  expectItemAfterEachKey();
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
                    "RETURN", "FLOOR 01"}},
        CursorCase{"BothFloorsOpen",
                   2,
                   {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP, KIT_KEY_UP,
                    KIT_KEY_UP, KIT_KEY_RIGHT, KIT_KEY_LEFT},
                   {"FLOOR 02", "RETURN", "FLOOR 02", "FLOOR 01", "FLOOR 01",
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
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this, frame] {
        curtain.push_back(CurtainLevel);
        music.push_back(CurrMusic);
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
  std::vector<const MusicInfo_st *> music;
  int firstFloorFrame = 0;
  int floorPlayed = -1;
  int backFrame = 0;
};

TEST_P(GameFromMenu, PlaysTheFloorThenTheMainMenuFadesInLocked) {
  const GameFromMenuCase &c = GetParam();
  EndCaseAtFrame(800, "the menu or the game");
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
  EXPECT_EQ(music.at(size_t(backFrame - 1)),
            getMusicCluster()->GetHandle(MenuTrack))
      << "the menu music again";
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

TEST_F(MenuScreen, EditModeOpensTheEditModeMenuAndComesBack) {
  FloorsCleared = 2;
  const int frame = tapInTurn(
      {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z},
      FirstKeyFrame);
  leaveAt(frame);
  leaveAt(frame + 2 * KeyGap);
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
    std::filesystem::create_directory("Map");
    PrepareMapFolder();
  }

  static std::vector<unsigned char> clusterBytes(int entry) {
    autoList<unsigned char> *list = GetEtceteraCluster()->GetHandle(entry);
    return {list->elements, list->elements + list->count};
  }
};

using EditModeCursor = CursorCases<EditModeScreen>;

TEST_P(EditModeCursor, MovesOverItsFourItemsAndCancelLeavesFromReturn) {
  const int frame = tapTheKeys();
  tap(KIT_KEY_X, frame);
  EditModeMenu();
  EXPECT_EQ(cursorItem(FirstKeyFrame - 1), "EDIT FLOORS");
  expectItemAfterEachKey();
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

INSTANTIATE_TEST_SUITE_P(
    Keys, EditModeCursor,
    ::testing::Values(CursorCase{
        "UpAndDownToBothEnds",
        2,
        {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_UP,
         KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_X},
        {"PLAY EDITED FLOORS", "PLAY EDITED FLOORS (FLOOR SELECT)", "RETURN",
         "RETURN", "PLAY EDITED FLOORS (FLOOR SELECT)", "PLAY EDITED FLOORS",
         "EDIT FLOORS", "EDIT FLOORS", "RETURN"}}),
    [](const auto &info) { return std::string(info.param.name); });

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
  const int decided = tapInTurn(GetParam().keys, FirstKeyFrame) - KeyGap;
  leaveAt(decided + KeyGap);
  EditModeMenu();
  EXPECT_EQ(cursorItem(decided + 1), "FLOOR 01");
  EXPECT_EQ(cursorItem(decided + KeyGap + 1), "RETURN");
  EXPECT_EQ(presented(), decided + 2 * KeyGap);
  for (int floor : {0, 1}) {
    SCOPED_TRACE(floor);
    const std::string path = "Map/000" + std::to_string(floor + 1) + ".bmp";
    EXPECT_EQ(ReadWholeFile(path.c_str()),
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

// A folder in the place of edited floor 1 is no template: EDIT FLOORS
// leaves it and refreshes floor 2, and choosing floor 1 shows the bad-floor
// screen instead of ending the program.
TEST_F(EditModeScreen, EditFloorsShowsAnUnreadableFloorAsBad) {
  std::filesystem::create_directories("Map/0001.bmp");
  prepareMapFolder();
  const int floorChosen = tapInTurn({KIT_KEY_Z, KIT_KEY_Z}, FirstKeyFrame);
  const int okPushed = floorChosen + MenuLeavingFrames + 10;
  tap(KIT_KEY_Z, okPushed);
  EditModeMenu();
  const std::vector<std::string> screen = printed(okPushed);
  EXPECT_EQ(screen, (std::vector<std::string>{"MAP DATA FILE CANNOT BE READ !",
                                              "Map/0001.bmp", "[>] OK"}));
  EXPECT_LT(presented(), okPushed + 2 * MenuLeavingFrames) << "no floor";
  EXPECT_TRUE(std::filesystem::is_directory("Map/0001.bmp"));
  EXPECT_EQ(ReadWholeFile("Map/0002.bmp"), clusterBytes(FirstFloorEntry + 1));
}

struct EditedGameCase {
  const char *name;
  std::vector<int> keys;
  int editMode;
};

class GameFromEditModeMenu
    : public EditModeScreen,
      public ::testing::WithParamInterface<EditedGameCase> {};

// A game from the edited floors' first floor; BACK TO TITLE in its pause
// menu ends it, and the main menu is next, with the menu music again.
TEST_P(GameFromEditModeMenu, PlaysTheFirstEditedFloorThenTheMenuMusic) {
  EndCaseAtFrame(500, "the menu or the game");
  prepareMapFolder();
  // As the main menu leaves it.
  MusicPlay(1.0, MenuTrack);
  const int decided = tapInTurn(GetParam().keys, FirstKeyFrame) - KeyGap;
  int started = 0, floor = -1, editMode = -1;
  std::string mapPath;
  for (int frame = 1; frame < MostFrames; ++frame)
    KitScript::AtFrame(frame, [&, frame] {
      if (started == 0 && Game.FloorTable != nullptr) {
        started = frame;
        floor = Game.Floor;
        editMode = Game.EditMode;
        mapPath = Game.MapPath == nullptr ? "" : Game.MapPath;
      }
      // PAUSE, DOWN to BACK TO TITLE (three steps in edit mode), DECIDE.
      const int step = started == 0 ? -1 : frame - started;
      for (const auto &[key, at] : {std::pair{KIT_KEY_SPACE, 2},
                                    {KIT_KEY_DOWN, 4},
                                    {KIT_KEY_DOWN, 6},
                                    {KIT_KEY_DOWN, 8},
                                    {KIT_KEY_Z, 10}})
        if (step == at) {
          KitScript::SetKey(key, true);
          KitScript::SetKey(key, false);
        }
    });
  EditModeMenu();
  EXPECT_GT(started, decided + MenuLeavingFrames) << "after the fade";
  EXPECT_EQ(floor, 0);
  EXPECT_EQ(editMode, GetParam().editMode);
  EXPECT_EQ(mapPath, "Map/0001.bmp");
  EXPECT_EQ(Game.FloorTable, nullptr) << "the game is over";
  EXPECT_EQ(InputLock, 1);
  EXPECT_EQ(CurrMusic, getMusicCluster()->GetHandle(MenuTrack));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GameFromEditModeMenu,
    ::testing::Values(
        EditedGameCase{"EditFloors", {KIT_KEY_Z, KIT_KEY_Z}, 1},
        EditedGameCase{"PlayEditedFloors", {KIT_KEY_DOWN, KIT_KEY_Z}, 0},
        EditedGameCase{"PlayEditedFloorsFloorSelect",
                       {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z, KIT_KEY_Z},
                       0}),
    [](const auto &info) { return std::string(info.param.name); });

// Checked on the floor select's first frame, each time: a floor file the
// player has set back to the template is refreshed again.
TEST_F(EditModeScreen, EditFloorsRefreshesTheFilesBeforeTheFloorSelectShows) {
  prepareMapFolder();
  const Bytes floorTemplate = clusterBytes(TemplateFloorEntry);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WriteWholeFile("Map/0001.bmp", floorTemplate);
    const int base = KitScript::PresentedFrames();
    tap(KIT_KEY_Z, base + FirstKeyFrame);
    std::vector<Bytes> shown;
    KitScript::AtFrame(base + FirstKeyFrame + 1, [&shown] {
      shown = {ReadWholeFile("Map/0001.bmp"), ReadWholeFile("Map/0002.bmp")};
    });
    leaveAt(base + FirstKeyFrame + KeyGap);
    EditModeMenu();
    EXPECT_EQ(cursorItem(base + FirstKeyFrame + 1), "FLOOR 01");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], clusterBytes(FirstFloorEntry));
    EXPECT_EQ(shown[1], clusterBytes(FirstFloorEntry + 1));
  }
}

// UNLOCK EDIT MODE in the settings, YES: back in the main menu EDIT MODE is
// white and the cursor reaches it.
TEST_F(MenuScreen, UnlockingInTheSettingsOpensEditModeAtOnce) {
  // SETTING; CANCEL to RETURN, UP to UNLOCK EDIT MODE, DECIDE; UP to YES,
  // DECIDE; CANCEL twice; DOWN to EDIT MODE, DECIDE; CANCEL twice.
  const std::vector<int> keys = {
      KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z, KIT_KEY_X,
      KIT_KEY_UP,   KIT_KEY_Z,    KIT_KEY_UP,   KIT_KEY_Z, KIT_KEY_X,
      KIT_KEY_X,    KIT_KEY_DOWN, KIT_KEY_Z,    KIT_KEY_X, KIT_KEY_X};
  const int end = tapInTurn(keys, FirstKeyFrame);
  leaveAt(end);
  // Key i is read on frame FirstKeyFrame + 1 + KeyGap * i.
  const auto readAt = [](int key) { return FirstKeyFrame + 1 + KeyGap * key; };
  MainMenu();
  EXPECT_EQ(itemColour(readAt(3) - 1, "EDIT MODE"),
            KitMakeColor(100, 100, 100));
  EXPECT_EQ(cursorItem(readAt(10)), "SETTING");
  EXPECT_EQ(itemColour(readAt(10), "EDIT MODE"), KitMakeColor(255, 255, 255));
  EXPECT_EQ(cursorItem(readAt(11)), "EDIT MODE");
  EXPECT_EQ(cursorItem(readAt(12)), "EDIT FLOORS");
  EXPECT_EQ(cursorItem(readAt(14)), "EDIT MODE");
  EXPECT_EQ(FloorsCleared, 2);
}

// The sub-menus dim the boxes behind them to -0.3 over 60 frames.
struct DimCase {
  const char *name;
  void (*screen)();
};

class SubMenuDimming : public SubMenuScreen,
                       public ::testing::WithParamInterface<DimCase> {};

TEST_P(SubMenuDimming, TheBoxesDimOverSixtyFrames) {
  std::vector<double> curtain;
  for (int frame = 1; frame <= 80; ++frame)
    KitScript::AtFrame(frame, [&curtain] { curtain.push_back(CurtainLevel); });
  leaveAt(75);
  GetParam().screen();
  ASSERT_EQ(curtain.size(), 78u);
  for (int frame = 1; frame <= 78; ++frame)
    EXPECT_NEAR(curtain[size_t(frame - 1)],
                -0.3 * std::min(frame - 1, 60) / 60.0, 1e-12)
        << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SubMenuDimming,
    ::testing::Values(DimCase{"FloorSelect", [] { FloorSelect(0, 0); }},
                      DimCase{"EditModeMenu", EditModeMenu},
                      DimCase{"Setting", Setting}),
    [](const auto &info) { return std::string(info.param.name); });

// The picture creeps toward the bottom-right corner by 0.01 per cent of
// the way left each frame: after 1000 frames about 9.5 per cent is covered.
TEST_F(SubMenuScreen, TheDriftingPictureCoversATenthOfTheWayIn1000Frames) {
  ASSERT_NE(MenuPictureTargetX, 0);
  ASSERT_NE(MenuPictureTargetY, 0);
  for (int frame = 0; frame < 1000; ++frame) {
    DrawMenuBack();
    KitScript::ClearCalls();
  }
  const double covered = 1 - std::pow(0.9999, 1000);
  EXPECT_NEAR(covered, 0.095, 0.001);
  EXPECT_NEAR(MenuPictureX, MenuPictureTargetX * covered, 1e-6);
  EXPECT_NEAR(MenuPictureY, MenuPictureTargetY * covered, 1e-6);
}

} // namespace
