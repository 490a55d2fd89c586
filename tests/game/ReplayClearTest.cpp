// The built-in floors can be cleared: the stored replay of each plays back
// through the replay list's playback to the goal. A change to the player's
// movement, the enemies or the floors that breaks either replay fails here;
// tests/game/ReplayRoute.cpp records them anew.
#include "GameResources.h"

#include "_GameMain.h"
#include "_Replay.h"
#include "_ReplayData.h"

#include <string>

namespace {

// Floor 2's replay is some 7600 frames long.
constexpr int MostFrames = 9000;

class StoredReplay : public OnGameResources,
                     public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    OnGameResources::SetUp();
    KitScript::KeepCalls(false);
    EndCaseAtFrame(MostFrames, "the replay");
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] {
        if (Game.FloorTable == nullptr)
          return;
        ++floorFrames;
        floor = Game.Floor;
        replayMode = Game.ReplayMode;
        cleared = Game.Cleared;
      });
  }

  int floorFrames = 0;
  int floor = -1;
  int replayMode = 0;
  int cleared = 0;
};

// The replay fits its floor to the frame, or the floor would end
// uncleared.
TEST_P(StoredReplay, PlaysBackToTheGoalOfItsBuiltInFloor) {
  const int builtIn = GetParam();
  const std::string path = std::string(TOLVO_REPLAYS) + "/floor" +
                           std::to_string(builtIn + 1) + ".rpy";
  PlayReplay(path.c_str());
  EXPECT_EQ(ReplayFloor, builtIn);
  EXPECT_EQ(floor, builtIn);
  EXPECT_EQ(replayMode, 1);
  EXPECT_EQ(cleared, 1);
  // Every recorded frame and the closing scene.
  EXPECT_EQ(floorFrames, GetHoldStream()->count + 41);
}

INSTANTIATE_TEST_SUITE_P(BothFloors, StoredReplay, ::testing::Values(0, 1));

} // namespace
