// Whole floors played through the floor loop with scripted keys, on the
// game's own resource files.
#include "DrawingTest.h"
#include "FloorTest.h"
#include "GameResources.h"

#include "Engine.h"
#include "Ground.h"
#include "MemAlloc.h"
#include "Music.h"
#include "Resource.h"
#include "SoundEffect.h"
#include "_Enemy.h"
#include "_ReplayData.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a frame left behind, read right after it was presented.
struct FrameTrace {
  int appearFrame, dyingFrame, clearFrame;
  int playerX, playerY;
  int cameraPixelX, cameraPixelY, cameraTargetX, cameraTargetY;
  int recorded;
  int fromRespawn, deathReplayReady;
  int graphicMode;
  int enemyCount;
  uint64_t enemyDigest;
};

// The frames a case's trace is kept for; a floor still running after the
// guard's frames has gone wrong, unless its case moves the limit.
constexpr int MostFrames = 1500;
constexpr int FloorFrames = 1000;
// An attempt records one hour at 60 frames a second at most.
constexpr int RecordingLimit = 60 * 60 * 60;
constexpr int KeyR = 19;
constexpr int KeyT = 20;

// Flat ground with the start, a deadly cell two cells left of it and the
// goal five cells right of it.
const std::vector<std::string> Corridor = {
    "                ",
    " D  S    G      ",
    "################",
};

class FloorLoop : public OnGameResources {
protected:
  void SetUp() override {
    OnGameResources::SetUp();
    KitScript::KeepCalls(false);
    EndCaseAtFrame(FloorFrames, "the floor");
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] { trace.push_back(traceFrame()); });
  }

  // Also called on the frames of the error screen, whatever the state.
  static FrameTrace traceFrame() {
    if (Game.Enemies == nullptr)
      return {};
    return {Game.AppearFrame,   Game.DyingFrame,
            Game.ClearFrame,    Game.PlayerX,
            Game.PlayerY,       Game.CameraPixelX,
            Game.CameraPixelY,  Game.CameraTargetX,
            Game.CameraTargetY, GetHoldStream()->count,
            Game.FromRespawn,   Game.DeathReplayReady,
            GraphicMode,        Game.Enemies->count,
            enemyDigest()};
  }

  // Every enemy's kind, place and frame, folded into one number.
  static uint64_t enemyDigest() {
    uint64_t digest = 14695981039346656037u;
    for (int i = 0; i < Game.Enemies->count; ++i) {
      const Enemy_st *enemy = Game.Enemies->GetElement(i);
      for (int value : {enemy->kind, enemy->x, enemy->y, enemy->frame})
        digest = (digest ^ uint32_t(value)) * 1099511628211u;
    }
    return digest;
  }

  // The floor of the rows, made ready to play as the floor sequence does.
  static void prepareFloor(const std::vector<std::string> &rows, int left = 5,
                           int top = 5) {
    InitGame();
    Game.MapPixels = PictureOfRows(rows, left, top);
  }

  static void holdKey(int scanCode, int fromFrame, int toFrame = MostFrames) {
    KitScript::AtFrame(fromFrame,
                       [scanCode] { KitScript::SetKey(scanCode, true); });
    KitScript::AtFrame(toFrame,
                       [scanCode] { KitScript::SetKey(scanCode, false); });
  }

  // The index of the first traced frame after `from` that passes.
  template <typename Test> int firstFrame(Test test, int from = 0) const {
    for (int i = from; i < int(trace.size()); ++i)
      if (test(trace[i]))
        return i;
    return -1;
  }

  std::vector<FrameTrace> trace;
};

std::vector<unsigned char> bytesOf(autoList<unsigned char> *list) {
  return std::vector<unsigned char>(list->elements,
                                    list->elements + list->count);
}

void fillList(autoList<unsigned char> *list,
              const std::vector<unsigned char> &bytes) {
  list->count = 0;
  for (unsigned char byte : bytes)
    list->AddElement(byte);
}

// A floor drawn from rows has no map file to hash.
void useSomeMapHash() {
  autoList<unsigned char> map;
  map.AddElement('M');
  SetReplayMapHash(GetMapHash(&map));
}

// The kept recording of the last died attempt.
std::vector<unsigned char> keptHoldStream() {
  SwapReplayStreams();
  std::vector<unsigned char> kept = bytesOf(GetHoldStream());
  SwapReplayStreams();
  return kept;
}

TEST_F(FloorLoop, RunningRightReachesTheGoalAndClearsTheFloor) {
  prepareFloor(Corridor);
  holdKey(KIT_KEY_RIGHT, 1);
  GameMain();

  EXPECT_EQ(Game.Cleared, 1);
  EXPECT_EQ(Game.Quit, 0);
  // The first frame is blind, takes the camera's target at once and
  // starts the appearing phase; play begins on the 31st frame.
  ASSERT_GE(trace.size(), 100u);
  EXPECT_EQ(trace[0].cameraPixelX, trace[0].cameraTargetX);
  EXPECT_EQ(trace[29].playerX, Game.BornX);
  EXPECT_GT(trace[30].playerX, Game.BornX);
  // Every frame of the attempt was recorded, with RIGHT held from the
  // second frame; the closing scene of 41 frames records nothing.
  int framesPlayed = int(trace.size()) - 41;
  std::vector<unsigned char> held = bytesOf(GetHoldStream());
  ASSERT_EQ(int(held.size()), framesPlayed);
  EXPECT_EQ(held[0], 0);
  EXPECT_EQ(held[1], 1 << FB_RIGHT);
  // Clearing runs 100 frames after the one that touched the goal, and
  // nothing moves meanwhile.
  int clearStart = firstFrame([](const FrameTrace &f) { return f.clearFrame; });
  ASSERT_GT(clearStart, 30);
  EXPECT_EQ(trace[clearStart + 99].clearFrame, 100);
  EXPECT_EQ(trace[clearStart + 99].playerX, trace[clearStart].playerX);
  EXPECT_EQ(framesPlayed, clearStart + 101);
  ReleaseGame();
}

TEST_F(FloorLoop, APadPlaysAsTheKeyboardDoes) {
  prepareFloor(Corridor);
  KitScript::SetPadCount(1);
  // Right on the pad's cross, its button 2 by default.
  KitScript::AtFrame(1, [] { KitScript::SetPadMask(1, 1 << 2); });
  GameMain();

  EXPECT_EQ(Game.Cleared, 1);
  EXPECT_EQ(bytesOf(GetHoldStream())[1], 1 << FB_RIGHT);
  ReleaseGame();
}

TEST_F(FloorLoop, DeathRestartsAtTheStartAndKeepsTheDiedAttempt) {
  prepareFloor(Corridor);
  holdKey(KIT_KEY_LEFT, 1, 60);
  holdKey(KIT_KEY_RIGHT, 120);
  GameMain();

  int deathStart =
      firstFrame([](const FrameTrace &f) { return f.dyingFrame == 1; });
  ASSERT_GT(deathStart, 30);
  int restart = deathStart + 50;
  const FrameTrace &again = trace[restart];
  EXPECT_EQ(again.appearFrame, 1);
  EXPECT_EQ(again.dyingFrame, 0);
  EXPECT_EQ(again.playerX, Game.BornX);
  EXPECT_EQ(again.playerY, Game.BornY);
  EXPECT_EQ(again.fromRespawn, 0);
  EXPECT_EQ(again.deathReplayReady, 1);
  // The new attempt records afresh from its first frame.
  EXPECT_EQ(again.recorded, 0);
  EXPECT_EQ(trace[restart + 1].recorded, 1);
  // The kept recording is the died attempt, frame by frame: LEFT held
  // from the second frame.
  std::vector<unsigned char> kept = keptHoldStream();
  ASSERT_EQ(int(kept.size()), restart + 1);
  EXPECT_EQ(kept[0], 0);
  EXPECT_EQ(kept[1], 1 << FB_LEFT);
  EXPECT_EQ(Game.Cleared, 1);
  ReleaseGame();
}

TEST_F(FloorLoop, AnAttemptRecordsNoFurtherThanAnHour) {
  prepareFloor(Corridor);
  holdKey(KIT_KEY_RIGHT, 1);
  // After the 40th frame the recording stands two frames short.
  KitScript::AtFrame(40, [] {
    for (autoList<unsigned char> *stream : {GetHoldStream(), GetPushStream()})
      while (stream->count < RecordingLimit - 2)
        stream->AddElement(0);
  });
  GameMain();

  EXPECT_EQ(Game.Cleared, 1);
  EXPECT_EQ(trace[40].recorded, RecordingLimit - 1);
  EXPECT_EQ(trace[41].recorded, RecordingLimit);
  EXPECT_EQ(trace[42].recorded, RecordingLimit);
  EXPECT_EQ(GetHoldStream()->count, RecordingLimit);
  EXPECT_EQ(GetPushStream()->count, RecordingLimit);
  EXPECT_EQ(GetHoldStream()->GetElement(RecordingLimit - 1), 1 << FB_RIGHT);
  ReleaseGame();
}

struct ReplayKeyCase {
  const char *name;
  int saving;
  int editMode;
};

// Dies on the way left, then presses R twice in the next attempt.
class DeathReplayKey : public FloorLoop,
                       public ::testing::WithParamInterface<ReplayKeyCase> {
protected:
  std::vector<fs::path> playAndListReplays() {
    fs::create_directory("Replay");
    SaveReplayFlag = GetParam().saving;
    prepareFloor(Corridor);
    Game.EditMode = GetParam().editMode;
    useSomeMapHash();
    holdKey(KIT_KEY_LEFT, 1, 60);
    holdKey(KeyR, 110, 111);
    holdKey(KeyR, 120, 121);
    holdKey(KIT_KEY_RIGHT, 130);
    GameMain();
    return {fs::directory_iterator("Replay"), fs::directory_iterator()};
  }
};

// An attempt in edit mode may have been moved by W, or met enemies the
// editor made anew, so its recording would not play back.
TEST_P(DeathReplayKey, SavesTheDiedAttemptOnceWithReplaySavingOutsideEditMode) {
  std::vector<fs::path> saved = playAndListReplays();
  if (!SaveReplayFlag || Game.EditMode) {
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(trace[115].deathReplayReady, 1);
    ReleaseGame();
    return;
  }
  ASSERT_EQ(saved.size(), 1u);
  std::string name = saved[0].filename();
  EXPECT_EQ(name.rfind("Tolvo_01_DEAD_", 0), 0u) << name;
  EXPECT_EQ(fs::file_size(saved[0]), 64 + 2 * keptHoldStream().size());
  EXPECT_EQ(trace[115].deathReplayReady, 0);
  ReleaseGame();
}

INSTANTIATE_TEST_SUITE_P(
    SavingOnAndOff, DeathReplayKey,
    ::testing::Values(ReplayKeyCase{"SavingOn", 1, 0},
                      ReplayKeyCase{"SavingOff", 0, 0},
                      ReplayKeyCase{"SavingOnInEditMode", 1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// No folder here nor two up, where "../../Replay" leads.
TEST_F(FloorLoop, TheDeathReplayKeySaysWhenThereIsNoReplayFolder) {
  fs::create_directories("work/here");
  ASSERT_EQ(chdir("work/here"), 0);
  LinkGameResources();
  SaveReplayFlag = 1;
  prepareFloor(Corridor);
  useSomeMapHash();
  holdKey(KIT_KEY_LEFT, 1, 60);
  holdKey(KeyR, 110, 111);
  holdKey(KIT_KEY_RIGHT, 130);
  std::string caption;
  KitScript::AtFrame(115, [&caption] { caption = Game.Caption; });
  GameMain();
  EXPECT_EQ(caption, "REPLAY FOLDER NOT FOUND");
  EXPECT_EQ(trace[115].deathReplayReady, 0);
  EXPECT_EQ(Game.Cleared, 1);
  ReleaseGame();
  ASSERT_EQ(chdir("../.."), 0);
  for (const fs::path &path : fs::recursive_directory_iterator(".")) {
    EXPECT_NE(path.filename(), "Replay");
    EXPECT_NE(path.extension(), ".rpy") << path;
  }
}

TEST_F(FloorLoop, AReplayOfAnAttemptRepeatsItFrameByFrame) {
  // A wall behind the goal: however the jump goes, the player ends there.
  const std::vector<std::string> walledGoal = {
      "         #", "         #", "         #", "         #",
      "         #", "         #", "  S     G#", "##########"};
  prepareFloor(walledGoal);
  holdKey(KIT_KEY_RIGHT, 1, 40);
  holdKey(KIT_KEY_Z, 45, 60);
  holdKey(KIT_KEY_RIGHT, 70);
  GameMain();
  std::vector<unsigned char> held = bytesOf(GetHoldStream());
  std::vector<unsigned char> pushed = bytesOf(GetPushStream());
  std::vector<FrameTrace> live = trace;
  ReleaseGame();

  ASSERT_EQ(live.size(), held.size() + 41);

  trace.clear();
  prepareFloor(walledGoal);
  Game.ReplayMode = 1;
  fillList(GetHoldStream(), held);
  fillList(GetPushStream(), pushed);
  GameMain();

  EXPECT_EQ(Game.Cleared, 1);
  EXPECT_EQ(Game.ReplayPos, int(held.size()));
  ASSERT_EQ(trace.size(), live.size());
  for (size_t i = 0; i < held.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(trace[i].playerX, live[i].playerX);
    ASSERT_EQ(trace[i].playerY, live[i].playerY);
    ASSERT_EQ(trace[i].clearFrame, live[i].clearFrame);
  }
  ReleaseGame();
}

TEST_F(FloorLoop, QuickRespawnWhileClearingStartsANewAttempt) {
  prepareFloor(Corridor);
  holdKey(KIT_KEY_RIGHT, 1);
  int pressed = 0;
  for (int frame = 31; frame < 200; ++frame)
    KitScript::AtFrame(frame, [frame, &pressed] {
      if (Game.ClearFrame == 10 && pressed == 0) {
        pressed = frame;
        KitScript::SetKey(KIT_KEY_S, true);
      }
    });
  GameMain();

  ASSERT_GT(pressed, 0);
  const FrameTrace &after = trace[pressed];
  EXPECT_EQ(after.clearFrame, 0);
  // Restarted before the phase step, which then ran the first appearing
  // frame.
  EXPECT_EQ(after.appearFrame, 2);
  EXPECT_EQ(after.playerX, Game.BornX);
  // RIGHT still held: the new attempt reaches the goal again.
  EXPECT_EQ(Game.Cleared, 1);
  ReleaseGame();
}

TEST_F(FloorLoop, TheTKeyCyclesTheGraphicModeWithACaption) {
  prepareFloor(Corridor);
  holdKey(KeyT, 40, 41);
  holdKey(KIT_KEY_RIGHT, 50);
  KitScript::AtFrame(45, [] {
    EXPECT_STREQ(Game.Caption, "GRAPHIC MODE : LEGACY");
    EXPECT_EQ(Game.CaptionFrames, 175);
  });
  GameMain();

  EXPECT_EQ(trace[39].graphicMode, 0);
  EXPECT_EQ(trace[40].graphicMode, 1);
  EXPECT_EQ(GraphicMode, 1);
  ReleaseGame();
}

TEST_F(FloorLoop, AJumpHeldSinceThePauseMenuWaitsForARelease) {
  prepareFloor(Corridor);
  holdKey(KIT_KEY_SPACE, 40, 41);
  // DECIDE on CONTINUE, still held when play goes on.
  holdKey(KIT_KEY_Z, 43, 70);
  holdKey(KIT_KEY_Z, 80, 95);
  // Off to the goal once landed.
  holdKey(KIT_KEY_RIGHT, 140);
  GameMain();

  std::vector<unsigned char> held = bytesOf(GetHoldStream());
  std::vector<int> jumpFrames;
  for (int i = 0; i < int(held.size()); ++i)
    if (held[i] & (1 << FB_JUMP))
      jumpFrames.push_back(i);
  ASSERT_EQ(jumpFrames.size(), 15u) << "only the second press counts";
  EXPECT_EQ(jumpFrames.back() - jumpFrames.front(), 14);
  int highest = Game.BornY;
  for (const FrameTrace &frame : trace)
    highest = std::min(highest, frame.playerY);
  EXPECT_LT(highest, Game.BornY - CellUnits);
  EXPECT_EQ(Game.Cleared, 1);
  ReleaseGame();
}

TEST_F(FloorLoop, TheCameraStaysOnTheFloor) {
  // The start next to the floor's top-left corner.
  prepareFloor({"S      G", "#########"}, 1, 1);
  holdKey(KIT_KEY_RIGHT, 1);
  GameMain();

  for (const FrameTrace &frame : trace) {
    EXPECT_GE(frame.cameraPixelX, 0);
    EXPECT_LE(frame.cameraPixelX, 40 * 32 - 800);
    EXPECT_GE(frame.cameraPixelY, 0);
    EXPECT_LE(frame.cameraPixelY, 30 * 32 - 600);
  }
  EXPECT_EQ(trace[0].cameraTargetX, 0);
  EXPECT_EQ(trace[0].cameraTargetY, 0);
  ReleaseGame();
}

// A built-in floor played from the data cluster, as the menu plays it.
class BuiltInFloor : public FloorLoop,
                     public ::testing::WithParamInterface<int> {
protected:
  static constexpr int QuitFrame = 400;

  // Runs right and jumps now and then, then leaves through the pause
  // menu: BACK TO TITLE is two steps down.
  void playScriptedAttempt() {
    InitGame();
    Game.Floor = GetParam();
    Game.MapData = GetEtceteraCluster()->GetHandle(2 + GetParam());
    Game.MapDataShared = 1;
    int base = KitScript::PresentedFrames();
    holdKey(KIT_KEY_RIGHT, base + 1, base + QuitFrame - 1);
    for (int frame = base + 40; frame < base + QuitFrame - 40; frame += 50)
      holdKey(KIT_KEY_Z, frame, frame + 20);
    for (auto [key, frame] : {std::pair{KIT_KEY_SPACE, 0},
                              {KIT_KEY_DOWN, 5},
                              {KIT_KEY_DOWN, 9},
                              {KIT_KEY_Z, 13}})
      holdKey(key, base + QuitFrame + frame, base + QuitFrame + frame + 1);
    GameMain();
  }

  static int enemyCells() {
    int cells = 0;
    for (int x = 0; x < Game.FloorTable->GetWidth(); ++x)
      for (int y = 0; y < Game.FloorTable->GetHeight(); ++y) {
        int kind = Game.FloorTable->CellAt(x, y)->kind;
        cells += kind >= 5 && kind <= 93;
      }
    return cells;
  }
};

TEST_P(BuiltInFloor, AScriptedAttemptRepeatsFrameByFrame) {
  // The attempt twice, some 450 frames each.
  EndCaseAtFrame(MostFrames, "the floor");
  playScriptedAttempt();
  EXPECT_EQ(Game.Quit, 1);
  // Every enemy cell has its enemy from the first frame on.
  ASSERT_GT(trace.size(), size_t(QuitFrame));
  EXPECT_GT(enemyCells(), 0);
  EXPECT_EQ(trace[0].enemyCount, enemyCells());
  std::vector<FrameTrace> first(trace.begin(), trace.begin() + QuitFrame);
  ReleaseGame();

  trace.clear();
  playScriptedAttempt();
  ASSERT_GT(trace.size(), size_t(QuitFrame));
  for (int i = 0; i < QuitFrame; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(trace[i].playerX, first[i].playerX);
    ASSERT_EQ(trace[i].playerY, first[i].playerY);
    ASSERT_EQ(trace[i].enemyCount, first[i].enemyCount);
    ASSERT_EQ(trace[i].enemyDigest, first[i].enemyDigest);
  }
  // The enemies did move.
  EXPECT_NE(first[QuitFrame - 1].enemyDigest, first[40].enemyDigest);
  ReleaseGame();
}

INSTANTIATE_TEST_SUITE_P(BothFloors, BuiltInFloor, ::testing::Values(0, 1));

using FloorLoopFailure = FloorLoop;

TEST_F(FloorLoopFailure, FloorStartChecks) {
  EXPECT_FAILURE_RUNNING(
      {
        prepareFloor(Corridor);
        Game.EditMode = Game.ReplayMode = 1;
        GameMain();
      },
      "_GameMain.cpp", 1464, "GameMain");
  EXPECT_FAILURE_RUNNING(
      {
        InitGame();
        GameMain();
      },
      "_GameMain.cpp", 1470, "GameMain");
  EXPECT_FAILURE_RUNNING(
      {
        prepareFloor(Corridor);
        Game.CaptionFrames = 5;
        GameMain();
      },
      "_GameMain.cpp", 2170, "GameMain");
  EXPECT_FAILURE_RUNNING(ChangeInfoCaption_x(nullptr), "_GameMain.cpp", 22,
                         "ChangeInfoCaption_x");
}

// A recording of RIGHT held through the corridor to its goal.
struct Recording {
  std::vector<unsigned char> held, pushed;
};

class ReplayMisfit : public FloorLoop {
protected:
  Recording recordClearing() {
    prepareFloor(Corridor);
    holdKey(KIT_KEY_RIGHT, 1, clearingFrames);
    GameMain();
    Recording recording{bytesOf(GetHoldStream()), bytesOf(GetPushStream())};
    ReleaseGame();
    trace.clear();
    return recording;
  }

  void replay(const Recording &recording) {
    prepareFloor(Corridor);
    Game.ReplayMode = 1;
    fillList(GetHoldStream(), recording.held);
    fillList(GetPushStream(), recording.pushed);
    GameMain();
  }

  static constexpr int clearingFrames = 400;
};

// The floor ends before the streams do, or they run out while it goes on;
// either way it ends as BACK TO TITLE does, and with no failure to explain
// nothing is written to the screen's log, where it would stay for the rest
// of the run.
TEST_F(ReplayMisfit, AReplayThatDoesNotFitItsFloorEndsAsBackToTitleDoes) {
  const Recording recording = recordClearing();
  const int length = int(recording.held.size());
  for (int change : {1, -150}) {
    SCOPED_TRACE(change);
    Recording misfit = recording;
    const int misfitLength = length + change;
    misfit.held.resize(size_t(misfitLength), 0);
    misfit.pushed.resize(size_t(misfitLength), 0);
    const std::string logBefore = KitScript::ScreenLog();
    replay(misfit);
    EXPECT_EQ(Game.Quit, 1);
    EXPECT_EQ(Game.Cleared, 0);
    const int played = std::min(length, misfitLength);
    EXPECT_EQ(KitScript::ScreenLog(), logBefore);
    // The closing scene of 41 frames follows the last frame played.
    EXPECT_EQ(int(trace.size()), played + 41);
    ReleaseGame();
    trace.clear();
  }
}

TEST_F(ReplayMisfit, ARespawnPointIsNotSetWhileAReplayPlays) {
  const Recording recording = recordClearing();
  // Once running, C and then QUICK RESPAWN: the replay starts over from
  // its first frame and still fits.
  const int base = KitScript::PresentedFrames();
  holdKey(KIT_KEY_C, base + 45, base + 46);
  holdKey(KIT_KEY_S, base + 60, base + 61);
  bool respawnSet = false;
  for (int frame = base + 45; frame < base + 70; ++frame)
    KitScript::AtFrame(
        frame, [&respawnSet] { respawnSet = respawnSet || Game.RespawnSet; });
  replay(recording);
  EXPECT_FALSE(respawnSet);
  EXPECT_EQ(trace[60].playerX, Game.BornX);
  EXPECT_EQ(Game.Cleared, 1);
  EXPECT_EQ(Game.Quit, 0);
  EXPECT_EQ(Game.ReplayPos, int(recording.held.size()));
  EXPECT_EQ(int(trace.size()), 60 + int(recording.held.size()) + 41);
  ReleaseGame();
}

} // namespace
