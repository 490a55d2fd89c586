/*
 * Tests the game's restart path. The first group finds the start cell, begins a new attempt, and
 * handles the replay streams on a restart, all on a bare floor. The RunningFloor fixture then runs
 * the whole kit with sound effects to cover four things: the respawn point and its icon, the pause
 * menu (driven by keys scheduled per presented frame), saving a died attempt as a replay file, and
 * the captions of the graphic modes. Most tests loop over a case table, and each case is labelled
 * with SCOPED_TRACE.
 */
#include "DrawingTest.h"
#include "FloorTest.h"

#include "CommonEffect.h"
#include "Derivation.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "SoundEffect.h"
#include "_Game.h"
#include "_ReplayData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 9 March 2024, 14:05:30 UTC.
constexpr int64_t MarchNinth = 1709993130;
// Number of sound effect files written and of slots searched when mapping an effect back to its
// index.
constexpr int EffectCount = 14;

// --- the start cell ----------------------------------------------------

struct Cell {
  int column;
  int row;
};

// The born position is the centre of the chosen cell in thousandths of a pixel, with 32-pixel
// cells: column 7 gives 7 * 32000 + 16000 = 240000.
struct BornCase {
  const char *what;
  std::vector<Cell> starts;
  int bornX;
  int bornY;
};

const BornCase BornCases[] = {
    {"one start cell", {{5, 5}}, 176000, 176000},
    {"the leftmost of two", {{10, 3}, {7, 20}}, 240000, 656000},
    {"the topmost in one column", {{7, 20}, {7, 4}, {9, 0}}, 240000, 144000},
    {"the top-left corner", {{39, 29}, {0, 0}}, 16000, 16000},
    {"the bottom-right corner", {{39, 29}}, 1264000, 944000},
};

// Loads a one-row picture and then marks cells as starts. The cases reach column 39 and row 29, so
// the loaded floor must extend that far.
void placeStarts(const std::vector<Cell> &starts) {
  LoadFloor(PictureOfRows({"#####"}));
  for (const Cell &cell : starts)
    FloorCellAt(cell.column, cell.row)->kind = StartKind;
}

// The scan goes column by column and top to bottom. In the third case, (7,4) wins over (7,20) in
// the same column and over (9,0) further right, giving y = 4 * 32000 + 16000 = 144000.
TEST_F(Floor, TheStartIsTheFirstStartCellColumnByColumn) {
  for (const BornCase &c : BornCases) {
    SCOPED_TRACE(c.what);
    placeStarts(c.starts);
    ResetBornPos();
    EXPECT_EQ(Game.BornX, c.bornX);
    EXPECT_EQ(Game.BornY, c.bornY);
  }
}

// An empty start list leaves a floor with no start cell, and ResetBornPos must report a failure
// for it.
TEST_F(Floor, AFloorWithoutAStartCellFails) {
  placeStarts({});
  EXPECT_FAILURE(ResetBornPos(), "_GameMain.cpp", 1019, "ResetBornPos");
}

// --- a new attempt -----------------------------------------------------

// The player's fields that every restart clears, position first.
std::vector<int *> playerFields() {
  // Sixteen fields. PlayerX and PlayerY come first because the restart test skips indices 0 and 1:
  // a restart sets them to a position instead of clearing them.
  return {&Game.PlayerX,     &Game.PlayerY,      &Game.PlayerVX,
          &Game.PlayerVY,    &Game.PlayerPixelX, &Game.PlayerPixelY,
          &Game.AppearFrame, &Game.DyingFrame,   &Game.ClearFrame,
          &Game.WalkFrames,  &Game.OnGround,     &Game.HitCeiling,
          &Game.WallSide,    &Game.HitDeadly,    &Game.HitGoal,
          &Game.JumpFrames};
}

// Every field a restart may touch, and some it must not, made nonzero.
void dirtyPlayer() {
  // Values 7 to 22 make every player field nonzero and distinct, so any field a restart forgets to
  // clear shows up.
  int value = 7;
  for (int *field : playerFields())
    *field = value++;
  // Distinct born and respawn positions, so the expected position tells which of the two a restart
  // used.
  Game.BornX = 48000;
  Game.BornY = 80000;
  Game.RespawnX = 400000;
  Game.RespawnY = 300000;
  Game.FromRespawn = 5;
  Game.ScopeTargetX = 300;
  Game.ScopeTargetY = -200;
  Game.ScopeX = 120;
  Game.ScopeY = -80;
  Game.ReplayPos = 99;
  Game.JumpHeldFrames = 12;
  Game.JumpReleased = 1;
  Game.JumpBlock = 2;
  Game.QuickRespawnWait = 17;
  Game.DeathReplayReady = 1;
  Game.CaptionFrames = 40;
}

// respawnSet chooses between the born and respawn positions. replayMode checks that a replay
// restarts at the same place.
struct RestartCase {
  const char *what;
  int respawnSet;
  int replayMode;
  int x;
  int y;
  int fromRespawn;
};

const RestartCase RestartCases[] = {
    {"at the start", 0, 0, 48000, 80000, 0},
    {"at the respawn point", 1, 0, 400000, 300000, 1},
    {"a replay at the start", 0, 1, 48000, 80000, 0},
    {"a replay at the respawn point", 1, 1, 400000, 300000, 1},
};

TEST_F(Floor, ARestartBeginsAnAttemptInTheAppearingPhase) {
  for (const RestartCase &c : RestartCases) {
    SCOPED_TRACE(c.what);
    dirtyPlayer();
    Game.RespawnSet = c.respawnSet;
    Game.ReplayMode = c.replayMode;
    RestartPlayer();
    EXPECT_EQ(Game.PlayerX, c.x);
    EXPECT_EQ(Game.PlayerY, c.y);
    EXPECT_EQ(Game.FromRespawn, c.fromRespawn);
    const std::vector<int *> fields = playerFields();
    // Starts at 2 to skip the position. AppearFrame is also skipped because a restart sets it to
    // 1, checked after the loop.
    for (size_t i = 2; i < fields.size(); ++i) {
      if (fields[i] == &Game.AppearFrame)
        continue;
      EXPECT_EQ(*fields[i], 0) << "field " << i;
    }
    EXPECT_EQ(Game.AppearFrame, 1);
    EXPECT_EQ(Game.ScopeTargetX, 0);
    EXPECT_EQ(Game.ScopeTargetY, 0);
    EXPECT_EQ(Game.ReplayPos, 0);
    EXPECT_EQ(Game.JumpHeldFrames, 0);
    EXPECT_EQ(Game.JumpReleased, 0) << "a held JUMP must be released first";
    // What lives across attempts.
    EXPECT_EQ(Game.RespawnSet, c.respawnSet);
    EXPECT_EQ(Game.ScopeX, 120);
    EXPECT_EQ(Game.ScopeY, -80);
    EXPECT_EQ(Game.JumpBlock, 2);
    EXPECT_EQ(Game.QuickRespawnWait, 17);
    EXPECT_EQ(Game.DeathReplayReady, 1);
    EXPECT_EQ(Game.CaptionFrames, 40);
  }
}

TEST_F(Floor, ARestartEmptiesTheRecordingOutsideReplays) {
  // Builds a kept pair with one element each by swapping, then fills a fresh current hold stream
  // with one element that the restart must discard.
  ResetReplayStreams();
  GetHoldStream()->AddElement(1);
  GetPushStream()->AddElement(2);
  SwapReplayStreams();
  autoList<unsigned char> *keptHold = KeptHoldStream;
  autoList<unsigned char> *keptPush = KeptPushStream;
  ResetReplayStreams();
  GetHoldStream()->AddElement(3);
  RestartPlayer();
  EXPECT_EQ(GetHoldStream()->count, 0);
  EXPECT_EQ(GetPushStream()->count, 0);
  // Emptying keeps room for a full attempt rather than shrinking the buffer.
  EXPECT_GE(GetHoldStream()->capacity, ReplayFrameLimit);
  EXPECT_EQ(KeptHoldStream, keptHold) << "the kept pair stays";
  EXPECT_EQ(KeptPushStream, keptPush);
  // The kept hold stream still has its one element, so only the current pair is cleared.
  EXPECT_EQ(KeptHoldStream->count, 1);
}

// In replay mode the streams are the recording being played, so a restart only rewinds ReplayPos
// and leaves their contents alone.
TEST_F(Floor, AReplayKeepsItsStreamsOnARestart) {
  ResetReplayStreams();
  GetHoldStream()->AddElement(5);
  GetPushStream()->AddElement(6);
  autoList<unsigned char> *hold = GetHoldStream();
  Game.ReplayMode = 1;
  Game.ReplayPos = 1;
  RestartPlayer();
  EXPECT_EQ(GetHoldStream(), hold);
  EXPECT_EQ(GetHoldStream()->count, 1);
  EXPECT_EQ(GetPushStream()->count, 1);
  EXPECT_EQ(Game.ReplayPos, 0) << "the replay rewinds";
}

// --- the running kit with a floor and sound effects ---------------------

void putLittleEndian(std::vector<unsigned char> &bytes, uint32_t value,
                     int size) {
  // Writes the low size bytes of value, least significant first.
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A hundredth of a second of silence, mono 16-bit PCM.
std::vector<unsigned char> silentWav() {
  // 882 bytes is 441 16-bit samples, a hundredth of a second at 44100 Hz. The RIFF size counts the
  // 36 header bytes after it plus the data.
  constexpr uint32_t Rate = 44100, DataBytes = 882;
  std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
  putLittleEndian(bytes, 36 + DataBytes, 4);
  for (char c : std::string("WAVEfmt "))
    bytes.push_back(static_cast<unsigned char>(c));
  // The fmt chunk: size 16, PCM format 1, one channel, the rate, a byte rate of two bytes per
  // sample, block align 2 and 16 bits per sample.
  putLittleEndian(bytes, 16, 4);
  putLittleEndian(bytes, 1, 2);
  putLittleEndian(bytes, 1, 2);
  putLittleEndian(bytes, Rate, 4);
  putLittleEndian(bytes, Rate * 2, 4);
  putLittleEndian(bytes, 2, 2);
  putLittleEndian(bytes, 16, 2);
  for (char c : std::string("data"))
    bytes.push_back(static_cast<unsigned char>(c));
  putLittleEndian(bytes, DataBytes, 4);
  bytes.resize(bytes.size() + DataBytes, 0);
  return bytes;
}

// The effects as loose files two folders up, as the pictures are.
void writeSoundEffects() {
  // Writes every effect as the same silent file and lists the names one per line, in index order.
  const std::vector<unsigned char> wav = silentWav();
  std::ofstream list("../../SoundEffect.txt");
  for (int i = 0; i < EffectCount; ++i) {
    const std::string name = "effect" + std::to_string(i) + ".wav";
    std::ofstream("../../" + name, std::ios::binary)
        .write(reinterpret_cast<const char *>(wav.data()),
               std::streamsize(wav.size()));
    list << name << "\n";
  }
}

// Maps a queued effect info back to its index by pointer, searching only loaded slots. Returns -1
// if there is no cluster or no match.
int effectOfInfo(const SEInfo_st *info) {
  for (int i = 0; SECluster != nullptr && i < EffectCount; ++i)
    if (SECluster->loaded->RefBit(i) && SECluster->handles[i] == info)
      return i;
  return -1;
}

// Maps a kit sound handle to its effect by checking each of an effect's copies. Returns -1 if none
// matches.
int effectOfHandle(int handle) {
  for (int i = 0; SECluster != nullptr && i < EffectCount; ++i)
    for (int copy = 0; SECluster->loaded->RefBit(i) && copy < SECopyCount;
         ++copy)
      if (SECluster->handles[i]->handle[copy] == handle)
        return i;
  return -1;
}

// The effects waiting in the queue, first first.
std::vector<int> queuedEffects() {
  // Reads from readPos to the end, so entries already taken from the queue are left out. Null
  // entries are skipped.
  fifoList<SEInfo_st *> *queue = getSEQueue();
  std::vector<int> effects;
  for (int i = queue->readPos; i < queue->items->count; ++i)
    if (SEInfo_st *info = queue->items->GetElement(i))
      effects.push_back(effectOfInfo(info));
  return effects;
}

// The effects started since the calls were last cleared.
std::vector<int> playedEffects() {
  std::vector<int> effects;
  // 13 is the length of "KitPlaySound(". std::stoi reads the handle and stops at the following
  // comma.
  for (const std::string &call : callsStartingWith("KitPlaySound("))
    effects.push_back(effectOfHandle(std::stoi(call.substr(13))));
  return effects;
}

// A floor of walls around a start cell, in play with the kit running.
class RunningFloor : public PictureFolder {
protected:
  // The calendar is fixed and the time zone set to UTC before InitGame, so the death replay's file
  // name is the same on every run.
  void SetUp() override {
    PictureFolder::SetUp();
    writeSoundEffects();
    setenv("TZ", "UTC0", 1);
    tzset();
    KitScript::SetCalendarSeconds(MarchNinth);
    InitGame();
    Game.FloorRandom = new RandomState_st();
    createRnd(Game.FloorRandom, 0);
    // A 5 by 3 picture with walls around a start cell. The floor size in pixels comes from the
    // fewest columns and rows times 32.
    LoadFloor(PictureOfRows({"#####", "#.S.#", "#####"}));
    Game.FloorWidth = FewestColumns * 32;
    Game.FloorHeight = FewestRows * 32;
    // The born position must be found before RestartPlayer places the player on it.
    ResetBornPos();
    RestartPlayer();
    // Clears the calls of setup so each test sees only the kit calls it causes.
    KitScript::ClearCalls();
  }
  void TearDown() override {
    // Tests move the camera, so it is reset here along with the game and sound cluster.
    ReleaseGame();
    delete SECluster;
    SECluster = nullptr;
    CameraX = CameraY = 0;
    PictureFolder::TearDown();
  }
};

// --- the respawn point -------------------------------------------------

struct RespawnCase {
  const char *what;
  int editMode;
  int secondX;
  int secondEffect;
};

// Outside edit mode a second point is ignored, and effect 12 marks that. In edit mode it moves the
// point, and effect 11 sounds again.
const RespawnCase RespawnCases[] = {
    {"outside edit mode the first point stays", 0, 100000, 12},
    {"in edit mode the point moves", 1, 500000, 11},
};

TEST_F(RunningFloor, CreatingARespawnPointTwice) {
  for (const RespawnCase &c : RespawnCases) {
    SCOPED_TRACE(c.what);
    Game.RespawnSet = 0;
    Game.EditMode = c.editMode;
    getSEQueue()->Clear();
    // The first creation always sets the point, resets the zoom to 2.0 and queues effect 11.
    CreateRespawnPoint(100000, 200000, c.editMode);
    EXPECT_EQ(Game.RespawnSet, 1);
    EXPECT_EQ(Game.RespawnX, 100000);
    EXPECT_EQ(Game.RespawnY, 200000);
    EXPECT_EQ(Game.RespawnZoom, 2.0);
    // A zoom other than 2.0, so the test can tell whether the second call reset it.
    Game.RespawnZoom = 0.7;
    CreateRespawnPoint(500000, 600000, c.editMode);
    EXPECT_EQ(Game.RespawnX, c.secondX);
    EXPECT_EQ(Game.RespawnY, c.secondX == 100000 ? 200000 : 600000);
    EXPECT_EQ(Game.RespawnZoom, c.editMode ? 2.0 : 0.7);
    EXPECT_EQ(queuedEffects(), (std::vector<int>{11, c.secondEffect}));
  }
}

struct IconCase {
  const char *what;
  int respawnX;
  int respawnY;
  double cameraX;
  double cameraY;
  bool drawn;
  int sx;
  int sy;
};

// sx = pixel of x - (camera x + 0.5 truncated); sy likewise, 3 higher.
const IconCase IconCases[] = {
    {"in the middle", 400000, 303000, 0, 0, true, 400, 300},
    {"the camera rounded", 500499, 403000, 99.5, 99.4, true, 400, 301},
    {"30 pixels beyond the left", 69500, 303000, 100, 0, true, -30, 300},
    {"31 pixels beyond the left", 69499, 303000, 100, 0, false, 0, 0},
    {"30 pixels beyond the right", 830000, 303000, 0, 0, true, 830, 300},
    {"31 pixels beyond the right", 831000, 303000, 0, 0, false, 0, 0},
    {"30 pixels above", 400000, 173000, 0, 200, true, 400, -30},
    {"31 pixels above", 400000, 172000, 0, 200, false, 0, 0},
    {"30 pixels below", 400000, 633000, 0, 0, true, 400, 630},
    {"31 pixels below", 400000, 634000, 0, 0, false, 0, 0},
};

// Example for the rounded camera case: x 500499 lands at pixel 500, minus camera 99.5 + 0.5 = 100,
// giving 400. y is 403 minus truncated 99.9 = 99, which gives 304, then 3 higher is 301. Each edge
// pair differs by one pixel, or one unit of x, between drawn and skipped.
TEST_F(RunningFloor, TheIconIsDrawnWithinThirtyPixelsOfTheView) {
  for (const IconCase &c : IconCases) {
    SCOPED_TRACE(c.what);
    Game.RespawnSet = 1;
    Game.RespawnX = c.respawnX;
    Game.RespawnY = c.respawnY;
    Game.RespawnZoom = 1.5;
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    KitScript::ClearCalls();
    DrawRespawnPoint();
    std::vector<std::string> quads = callsStartingWith("KitBlitQuadF(");
    ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u);
    // The zoom eases on every call, drawn or not: (1.5 - 0.5) * 0.99 + 0.5 = 1.49.
    EXPECT_DOUBLE_EQ(Game.RespawnZoom, 1.49) << "eased either way";
    if (!c.drawn)
      continue;
    std::vector<double> corners = numbersOf(quads[0]);
    EXPECT_DOUBLE_EQ((corners[0] + corners[2]) / 2 + 0.5, c.sx);
    EXPECT_DOUBLE_EQ((corners[1] + corners[5]) / 2 + 0.5, c.sy);
    // The width is taken at the zoom before easing, 1.5 times the first icon picture's width.
    EXPECT_DOUBLE_EQ(corners[2] - corners[0],
                     1.5 * getDerList()->GetElement(3241)->width);
    EXPECT_EQ(countCalls("KitSetBlend(1,"), 1) << "half transparent";
    EXPECT_EQ(DrawSetting.alphaBlend, 0) << "settings cleared";
  }
}

TEST_F(RunningFloor, TheIconAnimatesThroughTenPicturesThreeFramesEach) {
  Game.RespawnSet = 1;
  Game.RespawnX = 400000;
  Game.RespawnY = 300000;
  Game.RespawnZoom = 0.5;
  // The picture is frame / 3 % 10 past the first icon. Frame 29 gives 9, frame 30 wraps back to 0
  // and frame 47 gives 5.
  for (int frame : {0, 2, 3, 29, 30, 47}) {
    SCOPED_TRACE(frame);
    SceneFrameCount = frame;
    KitScript::ClearCalls();
    DrawRespawnPoint();
    std::vector<std::string> quads = callsStartingWith("KitBlitQuadF(");
    ASSERT_EQ(quads.size(), 1u);
    const int picture = 3241 + frame / 3 % 10;
    // The ninth number of the quad call is the picture handle that Der returns for that picture.
    EXPECT_EQ(int(numbersOf(quads[0])[8]), Der(GetPictureCluster(), picture));
  }
}

TEST_F(RunningFloor, TheZoomEasesTowardAHalf) {
  Game.RespawnSet = 1;
  Game.RespawnZoom = 2.0;
  // Far off screen, so the easing is checked without any drawing.
  Game.RespawnX = -5000000;
  double expected = 2.0;
  for (int i = 0; i < 300; ++i) {
    DrawRespawnPoint();
    // Each call moves the zoom 1% of the way toward 0.5.
    expected = (expected - 0.5) * 0.99 + 0.5;
  }
  EXPECT_DOUBLE_EQ(Game.RespawnZoom, expected);
  EXPECT_EQ(countCalls("KitBlitQuadF("), 0) << "off screen all along";
  Game.RespawnSet = 0;
  Game.RespawnX = 400000;
  DrawRespawnPoint();
  // With no respawn point set, DrawRespawnPoint neither eases the zoom nor draws.
  EXPECT_DOUBLE_EQ(Game.RespawnZoom, expected) << "no point, no easing";
  EXPECT_EQ(countCalls("KitBlitQuadF("), 0);
}

// --- the pause menu ----------------------------------------------------

// The run a guard belongs to; a guard of a finished run does nothing.
int PauseRunNumber;
// True only while a PauseGame call from runPause is running.
bool PauseRunning;

struct PauseRun {
  int frames;
  // The item under the cursor on the last frame drawn.
  std::string cursor;
};

// Each key is pressed for one frame and released on the next; the first
// frame of the menu is locked.
PauseRun runPause(const std::vector<int> &keys) {
  // The frame count is taken before PauseGame, so scheduled frames and the returned count are
  // relative to this run.
  const int start = KitScript::PresentedFrames();
  for (size_t i = 0; i < keys.size(); ++i) {
    // Key i goes down on frame 2i + 1 and up on the next frame, which leaves the locked first
    // frame of the menu without input.
    const int key = keys[i], frame = start + 2 * int(i) + 1;
    KitScript::AtFrame(frame, [key] { KitScript::SetKey(key, true); });
    KitScript::AtFrame(frame + 1, [key] { KitScript::SetKey(key, false); });
  }
  const int number = ++PauseRunNumber;
  // A watchdog 20 frames after the last key ends the process if the menu is still open, because
  // PauseGame returns only when the menu is left. The run number stops a watchdog of an earlier
  // run from killing a later one.
  KitScript::AtFrame(start + 2 * int(keys.size()) + 20, [number] {
    if (!PauseRunning || number != PauseRunNumber)
      return;
    std::fputs("the pause menu was never left\n", stderr);
    std::_Exit(1);
  });
  KitScript::ClearCalls();
  PauseRunning = true;
  PauseGame();
  PauseRunning = false;
  PauseRun run = {KitScript::PresentedFrames() - start, ""};
  const std::string marker = "\"[>] ";
  // The last text drawn with the cursor marker wins, so the cursor reported is the item on the
  // final drawn frame.
  for (const std::string &call : callsStartingWith("KitDrawText(")) {
    size_t at = call.find(marker);
    if (at != std::string::npos) {
      at += marker.size();
      run.cursor = call.substr(at, call.find('"', at) - at);
    }
  }
  return run;
}

constexpr int Up = KIT_KEY_UP, Down = KIT_KEY_DOWN, Decide = KIT_KEY_Z,
              Cancel = KIT_KEY_X, Pause = KIT_KEY_SPACE;

struct PauseCase {
  const char *what;
  int editMode;
  std::vector<int> keys;
  // The key that leaves is key (frames - 1) / 2.
  int frames;
  const char *cursor;
  int restart;
  int quit;
};

// frames 5 with keys Up, Up, Pause means the third key, Pause, is the one that left. Outside edit
// mode DOWN passes over EDIT FLOOR.
const PauseCase CursorCases[] = {
    {"PAUSE leaves at once", 0, {Pause}, 1, "CONTINUE", 0, 0},
    {"UP stops at CONTINUE", 0, {Up, Up, Pause}, 5, "CONTINUE", 0, 0},
    {"DOWN skips EDIT FLOOR and stops at BACK TO TITLE",
     0,
     {Down, Down, Down, Pause},
     7,
     "BACK TO TITLE",
     0,
     0},
    {"UP from BACK TO TITLE lands on RESTART",
     0,
     {Down, Down, Up, Pause},
     7,
     "RESTART",
     0,
     0},
    {"in edit mode EDIT FLOOR is an item",
     1,
     {Down, Down, Pause},
     5,
     "EDIT FLOOR",
     0,
     0},
    {"in edit mode DOWN stops at BACK TO TITLE",
     1,
     {Down, Down, Down, Down, Down, Pause},
     11,
     "BACK TO TITLE",
     0,
     0},
};

// CANCEL away from CONTINUE only moves the cursor there, and a second CANCEL then leaves. So in
// the third case the menu closes on key 2 at frame 5, with the cursor on CONTINUE.
const PauseCase ChoiceCases[] = {
    {"CANCEL jumps to CONTINUE first",
     0,
     {Down, Cancel, Pause},
     5,
     "CONTINUE",
     0,
     0},
    {"CANCEL at CONTINUE leaves", 0, {Cancel}, 1, "CONTINUE", 0, 0},
    {"CANCEL twice leaves from RESTART",
     0,
     {Down, Cancel, Cancel},
     5,
     "CONTINUE",
     0,
     0},
    {"CONTINUE leaves", 0, {Decide}, 1, "CONTINUE", 0, 0},
    {"RESTART", 0, {Down, Decide}, 3, "RESTART", 1, 0},
    {"BACK TO TITLE", 0, {Down, Down, Decide}, 5, "BACK TO TITLE", 0, 1},
    {"EDIT FLOOR runs the editor, E leaves it and the menu goes on",
     1,
     {Down, Down, Decide, KIT_KEY_E, Pause},
     9,
     "EDIT FLOOR",
     0,
     0},
};

void expectPauseRuns(const PauseCase *cases, size_t count) {
  for (const PauseCase *c = cases; c != cases + count; ++c) {
    SCOPED_TRACE(c->what);
    Game.EditMode = c->editMode;
    // Both flags start at 1, so a choice that should clear them is seen to clear them.
    Game.PauseRestart = Game.PauseQuit = 1;
    // Cleared so the check afterwards shows that leaving the menu set the lock.
    InputLock = 0;
    const PauseRun run = runPause(c->keys);
    EXPECT_EQ(run.frames, c->frames);
    EXPECT_EQ(run.cursor, c->cursor);
    EXPECT_EQ(Game.PauseRestart, c->restart);
    EXPECT_EQ(Game.PauseQuit, c->quit);
    EXPECT_EQ(InputLock, 1) << "the floor's next frame is locked";
    // A few floor frames between cases, so the next case opens the menu from play rather than
    // straight after closing it.
    for (int i = 0; i < 3; ++i)
      EachFrame();
  }
}

TEST_F(RunningFloor, ThePauseCursorStopsAtBothEnds) {
  expectPauseRuns(CursorCases, std::size(CursorCases));
}

TEST_F(RunningFloor, ThePauseMenuLeavesWithItsChoice) {
  expectPauseRuns(ChoiceCases, std::size(ChoiceCases));
}

TEST_F(RunningFloor, ButtonsHeldIntoTheMenuAreLockedOnItsFirstFrame) {
  // Z and SPACE are held before the menu opens and are released on its first frame. If the lock
  // failed, DECIDE or PAUSE would close the menu at once.
  KitScript::SetKey(KIT_KEY_Z, true);
  KitScript::SetKey(KIT_KEY_SPACE, true);
  EachFrame();
  ASSERT_EQ(VirtualButtonCounters[VB_Z], 1);
  ASSERT_EQ(VirtualButtonCounters[VB_SPACE], 1);
  KitScript::AtFrame(KitScript::PresentedFrames() + 1, [] {
    KitScript::SetKey(KIT_KEY_Z, false);
    KitScript::SetKey(KIT_KEY_SPACE, false);
  });
  const PauseRun run = runPause({Up, Pause});
  // 3 frames means the menu closed on Pause, the second scheduled key, so neither held key counted
  // on the first frame.
  EXPECT_EQ(run.frames, 3) << "neither DECIDE nor PAUSE left at once";
}

TEST_F(RunningFloor, ThePauseMenuSoundsWhenItOpensAndCloses) {
  // Opening plays effect 5 directly, seen as a kit call. Closing only queues effect 6.
  const PauseRun run = runPause({Down, Pause});
  EXPECT_EQ(run.frames, 3);
  EXPECT_EQ(playedEffects(), (std::vector<int>{5}));
  EXPECT_EQ(queuedEffects(), (std::vector<int>{6}));
}

// Builds the exact text call the menu makes: centred at x 320, with a trailing 0 argument.
std::string textCall(int y, const std::string &text, int colour) {
  return "KitDrawText(320," + std::to_string(y) + ",\"" + text + "\"," +
         std::to_string(colour) + ",0)";
}

struct MenuLookCase {
  const char *what;
  int editMode;
  bool editGreyed;
};

const MenuLookCase MenuLookCases[] = {
    {"outside edit mode EDIT FLOOR is grey", 0, true},
    {"in edit mode every item is alike", 1, false},
};

TEST_F(RunningFloor, TheMenuIsDrawnOverTheVeiledFloor) {
  // Text and outline colours for live items, and grey and dark grey for an item that cannot be
  // chosen.
  const int text = KitMakeColor(200, 200, 255);
  const int outline = KitMakeColor(100, 100, 200);
  const int grey = KitMakeColor(100, 100, 100);
  const int darkGrey = KitMakeColor(50, 50, 50);
  for (const MenuLookCase &c : MenuLookCases) {
    SCOPED_TRACE(c.what);
    Game.EditMode = c.editMode;
    runPause({Pause});
    const std::vector<std::string> texts = callsStartingWith("KitDrawText(");
    auto drawn = [&](const std::string &call) {
      return std::count(texts.begin(), texts.end(), call);
    };
    // The items are 40 pixels apart, from y 230 to 350.
    EXPECT_EQ(drawn(textCall(230, "[>] CONTINUE", text)), 1);
    EXPECT_EQ(drawn(textCall(270, "[ ] RESTART", text)), 1);
    EXPECT_EQ(
        drawn(textCall(310, "[ ] EDIT FLOOR", c.editGreyed ? grey : text)), 1);
    EXPECT_EQ(drawn(textCall(350, "[ ] BACK TO TITLE", text)), 1);
    // Each item is drawn twice, the outline colour first and then the text colour. This checks the
    // outline call of EDIT FLOOR.
    EXPECT_EQ(drawn(textCall(310, "[ ] EDIT FLOOR",
                             c.editGreyed ? darkGrey : outline)),
              1)
        << "the outline under the text";
    // The veil over the floor is one stretched blit behind the menu box.
    EXPECT_EQ(countCalls("KitBlitStretchedF(280,196,520,404,"), 1);
    EXPECT_EQ(PrintSetting.outline, 0) << "print settings reset";
    EachFrame();
  }
}

// --- the death replay --------------------------------------------------

// The died attempt's recording of n frames kept, a running one current.
void keepDiedAttempt(int frames) {
  // A 64-byte map hash of 0 to 63. The saved file is this hash followed by the two streams.
  SetReplayMapHash(new autoList<unsigned char>(64));
  for (int i = 0; i < 64; ++i)
    GetReplayMapHash()->AddElement(static_cast<unsigned char>(i));
  ResetReplayStreams();
  // The push stream is i * 3 cut to a byte, so it differs from the hold stream. At i = 99 it is
  // 297 & 0xFF = 41.
  for (int i = 0; i < frames; ++i) {
    GetHoldStream()->AddElement(static_cast<unsigned char>(i));
    GetPushStream()->AddElement(static_cast<unsigned char>(i * 3));
  }
  // The swap turns the died attempt into the kept pair. A fresh current pair, marked with 0xEE,
  // stands for the running attempt.
  SwapReplayStreams();
  ResetReplayStreams();
  GetHoldStream()->AddElement(0xEE);
  Game.DeathReplayReady = 1;
}

struct DeathSaveCase {
  const char *what;
  int floor;
  const char *mapPath;
  const char *name;
};

const DeathSaveCase DeathSaveCases[] = {
    {"built-in floor", 0, nullptr, "Replay/Tolvo_01_DEAD_20240309140530.rpy"},
    {"edited floor", 1, "Floor02.bmp",
     "Replay/Tolvo_EDIT_02_DEAD_20240309140530.rpy"},
};

TEST_F(RunningFloor, TheRKeySavesTheDiedAttempt) {
  for (const DeathSaveCase &c : DeathSaveCases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an empty Replay folder, so the exists check sees only this save.
    std::filesystem::remove_all("Replay");
    std::filesystem::create_directory("Replay");
    Game.Floor = c.floor;
    Game.MapPath = c.mapPath ? strDup(c.mapPath) : nullptr;
    keepDiedAttempt(100);
    autoList<unsigned char> *running = GetHoldStream();
    autoList<unsigned char> *died = KeptHoldStream;
    getSEQueue()->Clear();

    SaveDeathReplay();

    ASSERT_TRUE(std::filesystem::exists(c.name));
    // The file holds the 64 hash bytes plus one hold byte and one push byte for each frame: 64 +
    // 200.
    EXPECT_EQ(std::filesystem::file_size(c.name), 64u + 2 * 100);
    ASSERT_NE(Game.Caption, nullptr);
    EXPECT_EQ(std::string(Game.Caption), std::string("REPLAY > ") + c.name);
    EXPECT_EQ(Game.CaptionFrames, 180);
    EXPECT_EQ(queuedEffects(), (std::vector<int>{9}));
    EXPECT_EQ(Game.DeathReplayReady, 0);
    // Saving writes the kept pair without swapping it back into the current pair.
    EXPECT_EQ(GetHoldStream(), running) << "the running attempt is current";
    EXPECT_EQ(KeptHoldStream, died);

    // Reading the file back makes its streams current, which checks both their length and their
    // last bytes.
    LoadReplayFile(c.name);
    EXPECT_EQ(GetHoldStream()->count, 100);
    EXPECT_EQ(GetHoldStream()->GetElement(99), 99);
    EXPECT_EQ(GetPushStream()->GetElement(99), (99 * 3) & 0xFF);
    memFree(Game.MapPath);
    Game.MapPath = nullptr;
  }
}

// A died attempt that reached ReplayFrameLimit frames writes no file, caption or sound, but still
// clears DeathReplayReady.
TEST_F(RunningFloor, AnAttemptOfTheFrameLimitIsNotSaved) {
  std::filesystem::create_directory("Replay");
  keepDiedAttempt(ReplayFrameLimit);
  autoList<unsigned char> *running = GetHoldStream();
  getSEQueue()->Clear();
  SaveDeathReplay();
  EXPECT_TRUE(std::filesystem::is_empty("Replay"));
  EXPECT_EQ(Game.Caption, nullptr);
  EXPECT_TRUE(queuedEffects().empty());
  EXPECT_EQ(Game.DeathReplayReady, 0) << "it cannot be offered again";
  EXPECT_EQ(GetHoldStream(), running);
  EXPECT_EQ(KeptHoldStream->count, ReplayFrameLimit);
}

TEST_F(RunningFloor, OneFrameBelowTheLimitIsSaved) {
  std::filesystem::create_directory("Replay");
  keepDiedAttempt(ReplayFrameLimit - 1);
  SaveDeathReplay();
  // The expected name is the built-in floor's, so the floor left by SetUp must count as floor 0
  // with no map path.
  EXPECT_EQ(std::filesystem::file_size(DeathSaveCases[0].name),
            64u + 2 * (ReplayFrameLimit - 1));
}

// --- the graphic modes' captions ---------------------------------------

const char *const Captions[] = {
    "STANDARD",           "LEGACY",         "MAP-CHIP STONE",
    "MAP-CHIP WOOD",      "MAP-CHIP WATER", "MAP-CHIP FOREST",
    "MAP-CHIP FOREST EX", "METEOR SHOWER",  "METEOR SHOWER EX",
    "EARTHQUAKER",        "GHOST",
};

TEST(GraphicModeCaptions, EachModeHasItsCaption) {
  // Modes 0 to 10 each have a caption, in table order.
  for (int mode = 0; mode < 11; ++mode)
    EXPECT_STREQ(GetGraphicalModeCaption(mode), Captions[mode]) << mode;
}

TEST(GraphicModeCaptions, OtherModesFail) {
  // Both neighbours of the valid range and a far value must fail.
  for (int mode : {-1, 11, 1000}) {
    SCOPED_TRACE(mode);
    EXPECT_FAILURE(GetGraphicalModeCaption(mode), "_Game.cpp", 88,
                   "GetGraphicalModeCaption");
  }
}

} // namespace
