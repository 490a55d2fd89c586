// The floor editor opened from the floor loop in edit mode, driven by
// scripted keys and mouse on the game's own resource files.
#include "DrawingTest.h"
#include "FloorTest.h"
#include "GameResources.h"

#include "CommonEffect.h"
#include "FileStream.h"
#include "Ground.h"
#include "Music.h"
#include "SoundEffect.h"
#include "System.h"
#include "Tools.h"
#include "_Enemy.h"
#include "_GameEditMenu.h"
#include "bmp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The frames a case traces; the editor and its floor must have ended
// within the guard's.
constexpr int MostFrames = 400;
constexpr int EditorFrames = 150;
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int CellSide = 32;
constexpr char FloorFile[] = "Map/0001.bmp";
constexpr int TestPositionSound = 3;

// The start at column 5, row 5, on walls.
const std::vector<std::string> Room = {"S    ", "#####"};
constexpr int StartColumn = 5, StartRow = 5;

struct Point {
  int x, y;
};

// A cell's centre on the screen while the view is at the floor's corner.
Point cellPoint(int column, int row) {
  return {CellSide * column + CellSide / 2, CellSide * row + CellSide / 2};
}

// Places on the palette at the right edge: the middle of tile place p,
// the close button, the title bar 5 pixels below its drawn bottom, and
// the panel between the tiles.
constexpr int PanelX = 556, PanelY = 4;
Point tilePoint(int place) {
  return {PanelX + 30 + 50 * (place % 4) + 16,
          PanelY + 70 + 50 * (place / 4) + 16};
}
constexpr Point ClosePoint{PanelX + 185, PanelY + 545};
constexpr Point TitleBarPoint{PanelX + 120, PanelY + 55};
constexpr Point PanelPoint{PanelX + 120, PanelY + 310};
constexpr int EnemyKind = 5;
// Tile places of the palette's first page.
constexpr int StartTile = StartKind - 1;
constexpr int EnemyTile = EnemyKind - 1;

// What a frame left behind, read right after it was presented.
struct EditTrace {
  bool editing;
  int paletteHit, paletteLeft, paletteX, editKind, paletteTop;
  double cameraX, cameraY;
  int cameraPixelX, cameraPixelY;
  int testX, testY;
  std::vector<int> kinds;
  int enemies;

  int kind(int column, int row) const {
    return kinds.at(size_t(column * FewestRows + row));
  }
};

// The editor opens on the floor's second frame: E pressed after the first.
// A key or mouse state set after frame f is read by the editor's frame f,
// whose outcome after(f) shows; the first is locked. Once the editor is
// left, the floor is left through the pause menu.
class Editor : public OnGameResources {
protected:
  void SetUp() override {
    OnGameResources::SetUp();
    KitScript::KeepCalls(false);
    // As the start-up leaves it.
    KitShowCursor(0);
    PaletteTop = 1;
    EndCaseAtFrame(EditorFrames, "the editor or its floor");
    trace.push_back({});
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this, frame] { onFrame(frame); });
    tapKey(KIT_KEY_E, 1);
  }

  void TearDown() override {
    // A floor that played in a death test's child only was never made
    // here.
    if (Game.Enemies != nullptr)
      ReleaseGame();
    CameraX = CameraY = 0;
    PaletteTop = 1;
    OnGameResources::TearDown();
  }

  // The room in edit mode: the floor file when one was written, else a
  // built-in floor.
  static void playEditing() {
    InitGame();
    Game.EditMode = 1;
    if (fs::exists(FloorFile))
      Game.MapPath = strDup(FloorFile);
    else
      Game.MapPixels = PictureOfRows(Room);
    GameMain();
  }

  static void writeFloorFile() {
    fs::create_directory("Map");
    autoTable<unsigned int> *pixels = PictureOfRows(Room);
    auto *bytes = new autoList<unsigned char>();
    writeBmpFile(bytes, pixels);
    delete pixels;
    writeFile(FloorFile, bytes);
  }

  static void tapKey(int scanCode, int frame) {
    KitScript::AtFrame(frame, [scanCode] {
      KitScript::SetKey(scanCode, true);
      KitScript::SetKey(scanCode, false);
    });
  }

  static void holdKey(int scanCode, int fromFrame, int toFrame) {
    KitScript::AtFrame(fromFrame,
                       [scanCode] { KitScript::SetKey(scanCode, true); });
    KitScript::AtFrame(toFrame,
                       [scanCode] { KitScript::SetKey(scanCode, false); });
  }

  static void mouse(int frame, int buttons, Point at) {
    KitScript::AtFrame(
        frame, [buttons, at] { KitScript::SetMouse(buttons, at.x, at.y); });
  }

  // Pressed after frame f, released after frame f + 1.
  static void click(int frame, int button, Point at) {
    mouse(frame, button, at);
    mouse(frame + 1, 0, at);
  }

  const EditTrace &after(int frame) const {
    return trace.at(size_t(frame + 1));
  }

  // The frame whose outcome was the editor's end.
  int leftAfter() const { return leftAt - 1; }

  // The editor's kit calls of note, kept when asked before the floor
  // starts.
  std::vector<std::string> logged;
  std::vector<EditTrace> trace;
  int leftAt = 0;

private:
  void onFrame(int frame) {
    trace.push_back(traceNow());
    for (const std::string &call : KitScript::Calls())
      if (call.rfind("KitShowCursor(", 0) == 0 ||
          call.rfind("KitPlaySound(", 0) == 0)
        logged.push_back(std::to_string(frame) + " " + call);
    KitScript::ClearCalls();
    if (leftAt == 0 && trace[size_t(frame - 1)].editing &&
        !trace.back().editing)
      leftAt = frame;
    if (leftAt != 0)
      quitThroughThePauseMenu(frame - leftAt);
  }

  // PAUSE, then DOWN to BACK TO TITLE, then DECIDE; the menu's first
  // frame is locked.
  static void quitThroughThePauseMenu(int step) {
    const int keys[] = {0, KIT_KEY_SPACE, 0, KIT_KEY_DOWN, 0, KIT_KEY_DOWN,
                        0, KIT_KEY_DOWN,  0, KIT_KEY_Z};
    if (step < int(std::size(keys)) && keys[step] != 0) {
      KitScript::SetKey(keys[step], true);
      KitScript::SetKey(keys[step], false);
    }
  }

  static EditTrace traceNow() {
    EditTrace now{KitIsCursorShown() == 1,
                  Game.PaletteHit,
                  Game.PaletteLeft,
                  Game.PaletteX,
                  Game.EditKind,
                  PaletteTop,
                  CameraX,
                  CameraY,
                  Game.CameraPixelX,
                  Game.CameraPixelY,
                  Game.TestX,
                  Game.TestY,
                  {},
                  Game.Enemies ? Game.Enemies->count : 0};
    if (Game.FloorTable != nullptr)
      for (int x = 0; x < Game.FloorTable->GetWidth(); ++x)
        for (int y = 0; y < Game.FloorTable->GetHeight(); ++y)
          now.kinds.push_back(Game.FloorTable->CellAt(x, y)->kind);
    return now;
  }
};

using Bytes = std::vector<unsigned char>;

// The kind of a cell of the floor file.
int kindInFile(int column, int row) {
  Bytes bytes = ReadWholeFile(FloorFile);
  autoList<unsigned char> list;
  for (unsigned char byte : bytes)
    list.AddElement(byte);
  autoTable<unsigned int> *pixels = readBmpFile(&list);
  const int kind = KindOfColour(pixels->CellAt(column, row));
  delete pixels;
  return kind;
}

TEST_F(Editor, TheLeftButtonPaintsTheSelectedKindAndTheRightErases) {
  // Held into the editor: its first frame is locked.
  mouse(1, LeftButton, cellPoint(12, 10));
  mouse(3, LeftButton, cellPoint(13, 10));
  mouse(4, 0, cellPoint(13, 10));
  mouse(5, RightButton, cellPoint(6, 6));
  mouse(6, RightButton, cellPoint(7, 6));
  mouse(7, 0, cellPoint(7, 6));
  tapKey(KIT_KEY_E, 9);
  playEditing();

  EXPECT_TRUE(after(1).editing);
  EXPECT_EQ(after(1).kind(12, 10), EmptyKind);
  EXPECT_EQ(after(2).kind(12, 10), WallKind);
  EXPECT_EQ(after(3).kind(13, 10), WallKind);
  EXPECT_EQ(after(4).kind(6, 6), WallKind);
  EXPECT_EQ(after(5).kind(6, 6), EmptyKind);
  EXPECT_EQ(after(6).kind(7, 6), EmptyKind);
  EXPECT_EQ(after(6).kind(8, 6), WallKind);
  EXPECT_EQ(leftAfter(), 9);
}

// Left of or above the window: never column or row 0.
TEST_F(Editor, AMouseOutsideTheWindowPaintsNothing) {
  mouse(2, LeftButton, {-10, 100});
  mouse(3, LeftButton, {100, -10});
  mouse(4, LeftButton, {-31, -31});
  mouse(5, LeftButton, {10, 100});
  mouse(6, 0, {10, 100});
  tapKey(KIT_KEY_E, 7);
  playEditing();

  EXPECT_EQ(after(2).kind(0, 3), EmptyKind);
  EXPECT_EQ(after(3).kind(3, 0), EmptyKind);
  EXPECT_EQ(after(4).kind(0, 0), EmptyKind);
  EXPECT_EQ(after(5).kind(0, 3), WallKind);
}

// Scrolled to the floor's far corner, the view shows columns from 15 and
// rows from 11: a position left of or above it would fall on a hidden cell.
TEST_F(Editor, AMouseLeftOfOrAboveAScrolledViewPaintsAndErasesNothing) {
  const Point hidden = cellPoint(14, 14);
  click(2, LeftButton, hidden);
  holdKey(KIT_KEY_LSHIFT, 4, 8);
  mouse(4, 0, {400, 300});
  mouse(5, LeftButton, {400, 300});
  mouse(6, LeftButton, {-1000, -1000});
  mouse(7, 0, {400, 300});
  const int scrollX = 1280 - 800, scrollY = 960 - 600;
  mouse(9, RightButton, {hidden.x - scrollX, hidden.y - scrollY});
  mouse(10, LeftButton, {hidden.x + 4 * CellSide - scrollX, -CellSide / 2});
  mouse(11, 0, {400, 300});
  tapKey(KIT_KEY_E, 12);
  playEditing();

  ASSERT_EQ(after(2).kind(14, 14), WallKind);
  ASSERT_EQ(after(8).cameraX, scrollX);
  ASSERT_EQ(after(8).cameraY, scrollY);
  EXPECT_EQ(after(9).kinds, after(8).kinds) << "left of the view";
  EXPECT_EQ(after(10).kinds, after(8).kinds) << "above the view";
}

struct WindowSize {
  const char *name;
  int width, height;
};

class EditorInWindow : public Editor,
                       public ::testing::WithParamInterface<WindowSize> {};

// A held button reports positions beyond the window, whose cells the
// player cannot see: one pixel off each side, then the cell (0, 3) inside.
TEST_P(EditorInWindow, AMouseOffAnySideOfTheWindowPaintsNothing) {
  const int width = GetParam().width, height = GetParam().height;
  WindowWidth = width;
  WindowHeight = height;
  const Point offTheWindow[] = {{-1, height / 2},
                                {width / 2, -1},
                                {width, height / 2},
                                {width / 2, height}};
  for (int side = 0; side < 4; ++side)
    mouse(2 + side, LeftButton, offTheWindow[side]);
  const Point inside = cellPoint(0, 3);
  mouse(6, LeftButton,
        {inside.x * width / LogicalWidth, inside.y * height / LogicalHeight});
  mouse(7, 0, {0, 0});
  tapKey(KIT_KEY_E, 8);
  playEditing();

  for (int frame = 2; frame <= 5; ++frame)
    EXPECT_EQ(after(frame).kinds, after(1).kinds) << "frame " << frame;
  EXPECT_EQ(after(6).kind(0, 3), WallKind);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorInWindow,
                         ::testing::Values(WindowSize{"Logical", 800, 600},
                                           WindowSize{"Double", 1600, 1200},
                                           WindowSize{"Wide", 1280, 720}),
                         [](const auto &info) {
                           return std::string(info.param.name);
                         });

TEST_F(Editor, AReleasedTileSelectsItsKindAndAStartCellMovesTheStart) {
  mouse(2, LeftButton, tilePoint(StartTile));
  mouse(3, 0, tilePoint(StartTile));
  mouse(4, LeftButton, cellPoint(12, 12));
  mouse(5, 0, cellPoint(12, 12));
  tapKey(KIT_KEY_E, 7);
  playEditing();

  EXPECT_EQ(after(2).paletteHit, PalettePanel) << "pressed, not chosen";
  EXPECT_EQ(after(2).editKind, WallKind);
  EXPECT_EQ(after(3).paletteHit, PaletteTile);
  EXPECT_EQ(after(3).editKind, StartKind);
  EXPECT_EQ(after(3).kind(StartColumn, StartRow), StartKind);
  EXPECT_EQ(after(4).kind(StartColumn, StartRow), EmptyKind);
  EXPECT_EQ(after(4).kind(12, 12), StartKind);
  // Taken again on leaving.
  EXPECT_EQ(Game.BornX, CellCentre(12));
  EXPECT_EQ(Game.BornY, CellCentre(12));
}

TEST_F(Editor, TheOnlyStartCellCannotBeErasedOrPaintedOver) {
  const Point start = cellPoint(StartColumn, StartRow);
  click(2, RightButton, start);
  click(4, LeftButton, start);
  click(6, LeftButton | RightButton, start);
  click(8, LeftButton | RightButton, cellPoint(6, 6));
  tapKey(KIT_KEY_E, 10);
  playEditing();

  for (int frame : {2, 4, 6, 8})
    EXPECT_EQ(after(frame).kind(StartColumn, StartRow), StartKind) << frame;
  EXPECT_EQ(after(8).kind(6, 6), EmptyKind) << "the right button wins";
}

struct ShiftCase {
  const char *name;
  int shiftKey;
};

class EditorDrag : public Editor,
                   public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(EditorDrag, ShiftDragsTheViewWithinTheFloor) {
  holdKey(GetParam().shiftKey, 2, 9);
  mouse(2, 0, {400, 300});
  mouse(3, LeftButton, {400, 300});
  mouse(4, LeftButton, {300, 250});
  mouse(5, LeftButton, {-1000, -1000});
  mouse(6, LeftButton, {-900, -900});
  mouse(7, LeftButton, {3000, 3000});
  mouse(8, 0, {3000, 3000});
  tapKey(KIT_KEY_E, 10);
  playEditing();

  EXPECT_EQ(after(3).cameraX, 0);
  EXPECT_EQ(after(4).cameraX, 100);
  EXPECT_EQ(after(4).cameraY, 50);
  EXPECT_EQ(after(4).cameraPixelX, 100);
  // The floor is 1280 x 960 pixels.
  EXPECT_EQ(after(5).cameraX, 1280 - 800);
  EXPECT_EQ(after(5).cameraY, 960 - 600);
  EXPECT_EQ(after(5).cameraPixelY, 960 - 600);
  EXPECT_EQ(after(6).cameraX, 1280 - 800 - 100) << "dragged from the clamp";
  EXPECT_EQ(after(6).cameraY, 960 - 600 - 100);
  EXPECT_EQ(after(7).cameraX, 0);
  EXPECT_EQ(after(7).cameraY, 0);
  EXPECT_EQ(after(8).kinds, after(1).kinds) << "dragging paints nothing";
}

INSTANTIATE_TEST_SUITE_P(EitherShift, EditorDrag,
                         ::testing::Values(ShiftCase{"Left", KIT_KEY_LSHIFT},
                                           ShiftCase{"Right", KIT_KEY_RSHIFT}),
                         [](const auto &info) {
                           return std::string(info.param.name);
                         });

// Held over the panel, the button neither drags nor paints the cells
// beneath.
TEST_F(Editor, APressOverThePaletteOnlyShieldsTheFloor) {
  holdKey(KIT_KEY_LSHIFT, 2, 8);
  mouse(2, 0, {780, 300});
  mouse(3, LeftButton, {780, 300});
  mouse(4, LeftButton, {570, 300});
  mouse(5, 0, {570, 300});
  mouse(6, LeftButton, PanelPoint);
  mouse(7, 0, PanelPoint);
  tapKey(KIT_KEY_E, 9);
  playEditing();

  for (int frame = 3; frame <= 7; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(after(frame).paletteHit, PalettePanel);
    EXPECT_EQ(after(frame).cameraX, 0);
    EXPECT_EQ(after(frame).kinds, after(1).kinds);
  }
}

TEST_F(Editor, WPutsTheTestPositionOnTheCellUnderTheMouseWithASound) {
  KitScript::KeepCalls(true);
  mouse(2, 0, cellPoint(20, 12));
  tapKey(KIT_KEY_W, 3);
  // The palette takes only the left button.
  mouse(5, 0, PanelPoint);
  tapKey(KIT_KEY_W, 6);
  tapKey(KIT_KEY_E, 9);
  playEditing();

  EXPECT_EQ(after(2).testX, Game.BornX);
  EXPECT_EQ(after(3).testX, CellCentre(20));
  EXPECT_EQ(after(3).testY, CellCentre(12));
  EXPECT_EQ(after(6).testX, CellCentre(PanelPoint.x / CellSide));
  EXPECT_EQ(after(6).testY, CellCentre(PanelPoint.y / CellSide));
  SEInfo_st *effect = getSECluster()->GetHandle(TestPositionSound);
  std::vector<int> soundFrames;
  for (const std::string &entry : logged) {
    const size_t call = entry.find("KitPlaySound(");
    if (call == std::string::npos)
      continue;
    const int handle = std::stoi(entry.substr(call + 13));
    for (int copy = 0; copy < SECopyCount; ++copy)
      if (effect->handle[copy] == handle)
        soundFrames.push_back(std::stoi(entry));
  }
  // Played by the frame step of the editor's frames 3 and 6.
  EXPECT_EQ(soundFrames, (std::vector<int>{4, 7}));
}

// The palette takes only the left button: moved over the start by L, it
// lets the right button erase the cell beneath, and the last start cell
// there comes back at once.
TEST_F(Editor, TheRightButtonAndTheStartCellRuleActUnderThePalette) {
  tapKey(KIT_KEY_L, 2);
  click(4, RightButton, cellPoint(6, 6));
  click(6, RightButton, cellPoint(StartColumn, StartRow));
  tapKey(KIT_KEY_E, 8);
  playEditing();

  EXPECT_EQ(after(2).paletteLeft, 1);
  EXPECT_EQ(after(3).kind(6, 6), WallKind);
  EXPECT_EQ(after(4).paletteHit, PaletteNothing);
  EXPECT_EQ(after(4).kind(6, 6), EmptyKind);
  EXPECT_EQ(after(6).kind(StartColumn, StartRow), StartKind);
  EXPECT_EQ(Game.BornX, CellCentre(StartColumn));
}

// The key repeat: on the press, then on the 18th frame held.
TEST_F(Editor, AHeldEOpensTheEditorAtOnceAndClosesItOnThe18thFrame) {
  KitScript::KeepCalls(true);
  holdKey(KIT_KEY_E, 1, 19);
  playEditing();

  EXPECT_FALSE(trace[1].editing);
  EXPECT_TRUE(after(1).editing);
  EXPECT_TRUE(after(17).editing);
  EXPECT_EQ(leftAfter(), 18);
  std::vector<std::string> cursor;
  for (const std::string &entry : logged)
    if (entry.find("KitShowCursor(") != std::string::npos)
      cursor.push_back(entry);
  EXPECT_EQ(cursor, (std::vector<std::string>{"2 KitShowCursor(1)",
                                              "19 KitShowCursor(0)"}));
}

TEST_F(Editor, TheCloseButtonLeavesOnTheRelease) {
  mouse(3, LeftButton, ClosePoint);
  mouse(4, 0, ClosePoint);
  playEditing();

  EXPECT_TRUE(after(3).editing);
  EXPECT_EQ(leftAfter(), 4);
}

TEST_F(Editor, TheTitleBarAndTheLKeyMoveThePaletteAcross) {
  click(2, LeftButton, TitleBarPoint);
  tapKey(KIT_KEY_L, 5);
  tapKey(KIT_KEY_E, 7);
  playEditing();

  EXPECT_EQ(after(1).paletteX, PanelX);
  EXPECT_EQ(after(2).paletteLeft, 0);
  EXPECT_EQ(after(3).paletteLeft, 1);
  EXPECT_EQ(after(3).paletteX, 4);
  EXPECT_EQ(after(5).paletteLeft, 0);
  EXPECT_EQ(after(5).paletteX, PanelX);
}

TEST_F(Editor, TheWheelScrollsThePaletteToBothEnds) {
  // Even the locked first frame scrolls.
  KitScript::AtFrame(1, [] { KitScript::AddWheel(-1); });
  KitScript::AtFrame(2, [] { KitScript::AddWheel(-100); });
  KitScript::AtFrame(3, [] { KitScript::AddWheel(1); });
  KitScript::AtFrame(4, [] { KitScript::AddWheel(1000000000); });
  tapKey(KIT_KEY_E, 6);
  playEditing();

  EXPECT_EQ(after(1).paletteTop, 5);
  EXPECT_EQ(after(2).paletteTop, 93);
  EXPECT_EQ(after(3).paletteTop, 89);
  EXPECT_EQ(after(4).paletteTop, 1);
  EXPECT_EQ(PaletteTop, 1) << "kept for the run";
}

// --- leaving --------------------------------------------------------------

TEST_F(Editor, LeavingRemakesTheEnemiesAndWritesTheChangedFloorFile) {
  click(2, LeftButton, tilePoint(EnemyTile));
  click(4, LeftButton, cellPoint(15, 10));
  click(6, LeftButton, ClosePoint);
  writeFloorFile();
  playEditing();

  EXPECT_EQ(after(5).enemies, 0) << "made only on leaving";
  EXPECT_EQ(trace[size_t(leftAt)].enemies, 1);
  EXPECT_EQ(kindInFile(15, 10), EnemyKind);
  EXPECT_EQ(kindInFile(StartColumn, StartRow), StartKind);
  EXPECT_EQ(namesIn("Map"), std::set<std::string>{"0001.bmp"});
}

TEST_F(Editor, AFloorOnlyLookedAtKeepsItsFile) {
  // Nothing changes: the only start cell stays, a wall painted on a wall.
  click(2, RightButton, cellPoint(StartColumn, StartRow));
  click(4, LeftButton, cellPoint(6, 6));
  holdKey(KIT_KEY_LSHIFT, 6, 9);
  mouse(6, LeftButton, {400, 300});
  mouse(7, LeftButton, {300, 300});
  mouse(8, 0, {300, 300});
  tapKey(KIT_KEY_W, 9);
  tapKey(KIT_KEY_E, 10);
  writeFloorFile();
  const Bytes before = ReadWholeFile(FloorFile);
  const ino_t inode = inodeOf(FloorFile);
  playEditing();

  EXPECT_EQ(leftAfter(), 10);
  EXPECT_EQ(inodeOf(FloorFile), inode) << "not written again";
  EXPECT_EQ(ReadWholeFile(FloorFile), before);
}

TEST_F(Editor, ABuiltInFloorIsNeverWritten) {
  click(2, LeftButton, cellPoint(15, 10));
  tapKey(KIT_KEY_E, 4);
  const std::set<std::string> names = namesIn(".");
  playEditing();

  EXPECT_EQ(after(2).kind(15, 10), WallKind);
  EXPECT_EQ(leftAfter(), 4);
  EXPECT_EQ(namesIn("."), names);
}

// --- the program ending in the editor --------------------------------------

// A death test's child runs the case again, in a folder of its own, so
// only the child sees what became of the files: a finalizer looks at them
// as the program ends and tells on standard error what it found amiss.
std::function<std::string()> EndCheck;

void checkAsTheProgramEnds(std::function<std::string()> check) {
  EndCheck = std::move(check);
  addFinalizer([] { std::fputs(EndCheck().c_str(), stderr); });
}

// The working folder as the editor found it.
struct FilesBefore {
  std::set<std::string> names = namesIn(".");
  Bytes floor = ReadWholeFile(FloorFile);
  ino_t inode = fs::exists(FloorFile) ? inodeOf(FloorFile) : 0;
};

std::string onlyTheFloorFileInItsFolder() {
  return namesIn("Map") == std::set<std::string>{"0001.bmp"}
             ? ""
             : "more than the floor file in its folder\n";
}

std::string floorFileKept(const FilesBefore &before) {
  if (inodeOf(FloorFile) != before.inode ||
      ReadWholeFile(FloorFile) != before.floor)
    return "the floor file was written\n";
  return onlyTheFloorFileInItsFolder();
}

// Replaced whole, as leaving writes it.
std::string changedFloorWritten(const FilesBefore &before) {
  if (inodeOf(FloorFile) == before.inode)
    return "the floor file was not replaced\n";
  if (kindInFile(15, 10) != WallKind ||
      kindInFile(StartColumn, StartRow) != StartKind)
    return "the floor file does not hold the edited floor\n";
  return onlyTheFloorFileInItsFolder();
}

// The save data aside, which the orderly end writes.
std::string nothingWritten(const FilesBefore &before) {
  std::set<std::string> names = namesIn(".");
  names.erase("SaveData.dat");
  return names == before.names ? "" : "a file was written\n";
}

struct FloorAtTheEnd {
  const char *name;
  bool edited, changed;
  std::string (*amiss)(const FilesBefore &before);
};

const FloorAtTheEnd FloorsAtTheEnd[] = {
    {"AChangedEditedFloorIsWritten", true, true, changedFloorWritten},
    {"AnUnchangedEditedFloorIsNot", true, false, floorFileKept},
    {"ABuiltInFloorNever", false, true, nothingWritten},
};

class EditorEnd : public Editor,
                  public ::testing::WithParamInterface<
                      std::tuple<FloorAtTheEnd, NamedStep>> {
protected:
  const FloorAtTheEnd &floor() const { return std::get<0>(GetParam()); }
  const NamedStep &end() const { return std::get<1>(GetParam()); }
};

// The editor leaves its changes in memory until it is left; the program
// ending by the player's hand while it runs must not lose them.
TEST_P(EditorEnd, TheOrderlyEndSavesTheFloorAsLeavingDoes) {
  if (floor().changed)
    click(2, LeftButton, cellPoint(15, 10));
  KitScript::AtFrame(5, end().run);
  if (floor().edited)
    writeFloorFile();
  const FilesBefore before;
  std::string (*amiss)(const FilesBefore &) = floor().amiss;
  EXPECT_EXIT(
      {
        checkAsTheProgramEnds([&before, amiss] { return amiss(before); });
        playEditing();
      },
      ::testing::ExitedWithCode(0), "^$");
}

// The end's name as a case name takes it.
std::string caseNameOf(const NamedStep &end) {
  std::string name = end.name;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

INSTANTIATE_TEST_SUITE_P(ByThePlayer, EditorEnd,
                         ::testing::Combine(::testing::ValuesIn(FloorsAtTheEnd),
                                            ::testing::ValuesIn(PlayerEnds)),
                         [](const auto &info) {
                           return std::get<0>(info.param).name +
                                  std::string("On") +
                                  caseNameOf(std::get<1>(info.param));
                         });

class EditorLeft : public Editor,
                   public ::testing::WithParamInterface<NamedStep> {};

// Once the editor has been left, the end has nothing of it to save: the
// kinds it opened on are gone with it.
TEST_P(EditorLeft, AnEndAfterLeavingReadsAndWritesNothingOfTheEditor) {
  tapKey(KIT_KEY_E, 3);
  KitScript::AtFrame(6, GetParam().run);
  writeFloorFile();
  const FilesBefore before;
  EXPECT_EXIT(
      {
        checkAsTheProgramEnds([&before] { return floorFileKept(before); });
        playEditing();
      },
      ::testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(ByThePlayer, EditorLeft,
                         ::testing::ValuesIn(PlayerEnds), [](const auto &info) {
                           return caseNameOf(info.param);
                         });

// A frame that takes far too long ends the program with a failure: the
// changed floor is not written then.
TEST_F(Editor, AFailureExitWritesNothing) {
  click(2, LeftButton, cellPoint(15, 10));
  KitScript::AtFrame(5, [] { KitScript::SetTick(1000000); });
  writeFloorFile();
  const FilesBefore before;
  EXPECT_FAILURE_RUNNING(
      {
        checkAsTheProgramEnds([&before] { return floorFileKept(before); });
        playEditing();
      },
      "System.cpp", 118, "GetCurrTime");
}

// The disk fills up while the changed floor is written: the file keeps
// the floor it held, and no half-written file is left.
TEST_F(Editor, AFailedSaveKeepsTheFloorFileWhole) {
  click(2, LeftButton, cellPoint(15, 10));
  tapKey(KIT_KEY_E, 4);
  writeFloorFile();
  const FilesBefore before;
  ASSERT_GT(before.floor.size(), size_t(DiskRoom));
  EXPECT_FAILURE_RUNNING(
      {
        checkAsTheProgramEnds([&before] { return floorFileKept(before); });
        fillDisk();
        playEditing();
      },
      "FileStream.cpp", 130, "writeFile");
}

} // namespace
