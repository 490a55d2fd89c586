// The player's movement step and its collisions with the floor cells,
// driven frame by frame from tables of held buttons on small floors.
#include "FloorTest.h"

#include "Ground.h"
#include "SoundEffect.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// A queued sound: the effect's index in fakeEffects and the volume percent it was queued with.
struct Play {
  int effect;
  int percent;
  bool operator==(const Play &other) const {
    return effect == other.effect && percent == other.percent;
  }
};

void PrintTo(const Play &play, std::ostream *out) {
  *out << "effect " << play.effect << " at " << play.percent;
}

// Must match the effect cluster's count, which SetUp asserts before writing its handles.
constexpr int EffectCount = 14;
// Their addresses go into the cluster's handles, so a queued pointer's distance from the array
// start names the effect.
SEInfo_st fakeEffects[EffectCount];

// Cell centres and corners in world units.
int centreOf(int cell) {
  // With the numbers the tables imply (edgeOf(7) = 224000), a cell is 32000 units: centreOf(6) =
  // 208000.
  return cell * CellUnits + HalfCellUnits;
}
int edgeOf(int cell) {
  return cell * CellUnits;
}

// Standing on the ground of row 25.
constexpr int StandingY = 24 * CellUnits + HalfCellUnits;

// Runs under GM_STANDARD unless a test changes the mode, and gives the sound cluster fixed handles
// so that plays can be read back from the queue.
class PlayerMoves : public Floor {
protected:
  void SetUp() override {
    Floor::SetUp();
    GraphicMode = GM_STANDARD;
    // Stand-ins for the loaded effects, so the plays only queue up and
    // no sound has to be decoded.
    resCluster<SEInfo_st *> *cluster = getSECluster();
    ASSERT_EQ(cluster->count, EffectCount);
    for (int i = 0; i < EffectCount; ++i) {
      fakeEffects[i] = {};
      cluster->handles[i] = &fakeEffects[i];
      // Marking each slot as loaded lets plays go into the queue for these handles.
      cluster->loaded->PutBit(i);
    }
  }

  void TearDown() override {
    // The queue is emptied before the cluster is deleted and set to null, so no queued pointer or
    // cluster handle carries into the next test.
    getSEQueue()->Clear();
    SECluster->loaded->Clear();
    delete SECluster;
    SECluster = nullptr;
    GraphicMode = GM_STANDARD;
    Floor::TearDown();
  }

  // The plays queued since the last call, in order.
  static std::vector<Play> takePlays() {
    std::vector<Play> plays;
    fifoList<SEInfo_st *> *queue = getSEQueue();
    while (!queue->IsEmpty()) {
      SEInfo_st *effect = queue->Dequeue();
      // Null entries in the queue are skipped, not counted as plays.
      if (effect == nullptr)
        continue;
      // Reading the queue drains it, so each call returns only the plays since the previous call.
      // The percent is the volume at the effect's next index.
      plays.push_back(
          {int(effect - fakeEffects), effect->volume[effect->next]});
    }
    return plays;
  }

  // 'D' DOWN, 'L' LEFT, 'R' RIGHT, 'U' UP, 'J' JUMP, 'S' SLOW, 'C' SCOPE.
  static void hold(const std::string &buttons) {
    // Every button is released first, so each call replaces the held set instead of adding to it.
    // An unknown letter fails the test.
    for (int &button : Game.Held)
      button = 0;
    for (char b : buttons) {
      switch (b) {
      case 'D':
        Game.Held[FB_DOWN] = 1;
        break;
      case 'L':
        Game.Held[FB_LEFT] = 1;
        break;
      case 'R':
        Game.Held[FB_RIGHT] = 1;
        break;
      case 'U':
        Game.Held[FB_UP] = 1;
        break;
      case 'J':
        Game.Held[FB_JUMP] = 1;
        break;
      case 'S':
        Game.Held[FB_SLOW] = 1;
        break;
      case 'C':
        Game.Held[FB_SCOPE] = 1;
        break;
      default:
        FAIL() << "no button " << b;
      }
    }
  }

  // Frames with the buttons held; the horizontal or vertical speed after
  // each.
  static std::vector<int> speedsX(const std::string &buttons, int frames) {
    // The buttons are set once and held for every frame. Each frame runs the full movement step,
    // not just the collision pass.
    std::vector<int> speeds;
    hold(buttons);
    for (int i = 0; i < frames; ++i) {
      MovePlayer();
      speeds.push_back(Game.PlayerVX);
    }
    return speeds;
  }
  static std::vector<int> speedsY(const std::string &buttons, int frames) {
    std::vector<int> speeds;
    hold(buttons);
    for (int i = 0; i < frames; ++i) {
      MovePlayer();
      speeds.push_back(Game.PlayerVY);
    }
    return speeds;
  }

  // An open floor with a full row of wall at row 25 and the player
  // standing on it, at rest.
  static void standOnFlatGround(int column = 5) {
    // A full row of walls at row 25 under the player, who stands with the box's bottom on it:
    // StandingY = 24 × 32000 + 16000 = 784000.
    LoadFloor(PictureOfRows({std::string(FewestColumns, '#')}, 0, 25));
    standAt(centreOf(column), StandingY);
  }
  static void standAt(int x, int y) {
    Game.PlayerX = x;
    Game.PlayerY = y;
    // OnGround and JumpReleased are set so that a jump can start on the first frame.
    Game.OnGround = 1;
    Game.JumpReleased = 1;
  }
  static void fallAt(int x, int y, int speedY) {
    Game.PlayerX = x;
    Game.PlayerY = y;
    Game.PlayerVY = speedY;
    // JumpFrames at 22 marks the jump as spent, so the player falls with the given speed instead
    // of rising.
    Game.JumpFrames = 22;
    Game.JumpReleased = 1;
  }
};

std::vector<int> negated(std::vector<int> values) {
  for (int &v : values)
    v = -v;
  return values;
}

// Each frame closes a third of the gap to 7000, rounded up: 7000 / 3 → 2334, then (7000 - 2334) /
// 3 = 1555.3 → 1556 gives 3890. The last steps of 1 reach exactly 7000 on frame 21.
const std::vector<int> RunningUp = {2334, 3890, 4927, 5618, 6079, 6386, 6591,
                                    6728, 6819, 6880, 6920, 6947, 6965, 6977,
                                    6985, 6990, 6994, 6996, 6998, 6999, 7000};
// Without steering, the speed halves each frame, rounding toward zero: 437.5 → 437, down to 0 by
// frame 13.
const std::vector<int> Halving = {3500, 1750, 875, 437, 218, 109, 54,
                                  27,   13,   6,   3,   1,   0};

// ---------------------------------------------------------------------
// Running and walking.

struct RunCase {
  // The buttons held while speeding up, the buttons held afterwards, and the direction of the
  // expected speeds.
  const char *steer;
  const char *release;
  int sign;
};

void PrintTo(const RunCase &c, std::ostream *out) {
  *out << "'" << c.steer << "' then '" << c.release << "'";
}

class Running : public PlayerMoves,
                public ::testing::WithParamInterface<RunCase> {};

// Once steering stops, both WalkFrames and the speed drop to 0. Holding SCOPE or DOWN counts as no
// steering. With LEFT and RIGHT both held, the speed goes left.
TEST_P(Running, ReachesFullSpeedExactlyAndHalvesWithoutSteering) {
  standOnFlatGround(15);
  std::vector<int> up = RunningUp;
  std::vector<int> down = Halving;
  if (GetParam().sign < 0) {
    up = negated(up);
    down = negated(down);
  }
  EXPECT_EQ(speedsX(GetParam().steer, 21), up);
  EXPECT_EQ(Game.WalkFrames, 21);
  EXPECT_EQ(speedsX(GetParam().steer, 3), std::vector<int>(3, up.back()));
  EXPECT_EQ(speedsX(GetParam().release, 13), down);
  EXPECT_EQ(Game.WalkFrames, 0);
  EXPECT_EQ(Game.PlayerY, StandingY);
  EXPECT_EQ(Game.OnGround, 1);
  EXPECT_TRUE(takePlays().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steering, Running,
    ::testing::Values(RunCase{"R", "", 1}, RunCase{"L", "", -1},
                      RunCase{"LR", "", -1}, RunCase{"R", "C", 1},
                      RunCase{"R", "CR", 1}, RunCase{"L", "CL", -1},
                      RunCase{"R", "D", 1}));

TEST_F(PlayerMoves, ScopeHeldFromRestNeverStartsSteering) {
  standOnFlatGround();
  // Holding SCOPE with RIGHT from rest keeps the speed at 0 and WalkFrames at 0. RIGHT alone then
  // starts at 2334.
  EXPECT_EQ(speedsX("CR", 5), std::vector<int>(5, 0));
  EXPECT_EQ(Game.WalkFrames, 0);
  EXPECT_EQ(speedsX("R", 1), std::vector<int>{2334});
  EXPECT_EQ(Game.WalkFrames, 1);
}

TEST_F(PlayerMoves, SlowWalkingRampsUpOnTheGround) {
  standOnFlatGround();
  EXPECT_EQ(
      speedsX("SR", 25),
      (std::vector<int>{50,   134,  240,  360,  490,  627,  768,  912,  1058,
                        1206, 1354, 1503, 1652, 1802, 1952, 2102, 2252, 2402,
                        2552, 2702, 2802, 2868, 2912, 2942, 2962}));
  EXPECT_EQ(Game.WalkFrames, 25);
  // Turning round keeps counting the frames of steering.
  EXPECT_EQ(speedsX("SL", 2), (std::vector<int>{974, -351}));
  EXPECT_EQ(Game.WalkFrames, 27);
}

TEST_F(PlayerMoves, SlowWalkingInTheAirAimsAtThreeThousandAtOnce) {
  LoadFloor(NewPicture(FewestColumns, FewestRows));
  fallAt(centreOf(10), centreOf(3), 0);
  // In the air, slow walking closes a third of the gap to 3000, rounded up: 1000, then 1000 + 667
  // = 1667, then 1667 + 445 = 2112, then 2112 + 296 = 2408.
  EXPECT_EQ(speedsX("SR", 4), (std::vector<int>{1000, 1667, 2112, 2408}));
  EXPECT_EQ(Game.OnGround, 0);
}

// ---------------------------------------------------------------------
// Jumping and falling.

TEST_F(PlayerMoves, AFullJumpRisesTwentyTwoFramesThenFallsToTheCap) {
  // A held jump rises at 7000 for 22 frames, 154000 in all, and queues effect 2 once with percent
  // -1.
  standOnFlatGround();
  std::vector<int> speeds = speedsY("J", 22);
  EXPECT_EQ(speeds, std::vector<int>(22, -7000));
  EXPECT_EQ(Game.JumpFrames, 22);
  EXPECT_EQ(Game.PlayerY, StandingY - 22 * 7000);
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));

  // After the rise, gravity adds 450 a frame from -6550: frame 15 gives -6550 + 15 × 450 = 200,
  // frame 30 gives 6950, then the speed is capped at 7000.
  speeds = speedsY("J", 40);
  EXPECT_EQ(speeds[0], -6550);
  EXPECT_EQ(speeds[1], -6100);
  EXPECT_EQ(speeds[15], 200);
  EXPECT_EQ(speeds[30], 6950);
  EXPECT_EQ(std::vector<int>(speeds.begin() + 31, speeds.end()),
            std::vector<int>(9, 7000));
  EXPECT_EQ(Game.OnGround, 0);
  EXPECT_TRUE(takePlays().empty());
}

// How many frames JUMP is held, and how many rising frames at -7000 follow from it.
struct TapCase {
  int heldFrames;
  int risingFrames;
};

void PrintTo(const TapCase &c, std::ostream *out) {
  *out << "JUMP held " << c.heldFrames << " frames";
}

class JumpTap : public PlayerMoves,
                public ::testing::WithParamInterface<TapCase> {};

TEST_P(JumpTap, RisesWhileJumpIsHeld) {
  standOnFlatGround();
  std::vector<int> speeds = speedsY("J", GetParam().heldFrames);
  std::vector<int> after = speedsY("", 2);
  speeds.insert(speeds.end(), after.begin(), after.end());
  int rising = GetParam().risingFrames;
  std::vector<int> expected(rising, -7000);
  // After the rising frames, the expected speeds start at -6550 and gain 450 a frame, however long
  // JUMP was held.
  for (int i = rising; i < int(speeds.size()); ++i)
    expected.push_back(i == rising ? -6550 : expected.back() + 450);
  EXPECT_EQ(speeds, expected);
  EXPECT_EQ(Game.JumpFrames, 22);
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));
}

INSTANTIATE_TEST_SUITE_P(Taps, JumpTap,
                         ::testing::Values(TapCase{1, 1}, TapCase{2, 2},
                                           TapCase{9, 9}, TapCase{21, 21},
                                           TapCase{22, 22}, TapCase{30, 22}));

TEST_F(PlayerMoves, JumpMustBeReleasedBeforeTheNextJump) {
  standOnFlatGround();
  hold("J");
  int jumps = 0;
  // Holding JUMP for 120 frames gives exactly one jump sound, then the player is back on the
  // ground with JumpFrames reset.
  for (int frame = 0; frame < 120; ++frame) {
    MovePlayer();
    jumps += int(takePlays().size());
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(Game.PlayerY, StandingY) << "back on the ground";
  EXPECT_EQ(Game.OnGround, 1);
  EXPECT_EQ(Game.JumpFrames, 0);

  // One frame without JUMP is enough to allow the next jump.
  speedsY("", 1);
  EXPECT_EQ(speedsY("J", 1), std::vector<int>{-7000});
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));
}

TEST_F(PlayerMoves, UnderALowCeilingTheJumpTurnsDownAtOnceAndStaysSingle) {
  // Walls in rows 23 and 25 leave only row 24 open, so a jump hits the ceiling on its first frame.
  // The speed turns to +7000, HitCeiling is set, and the player stays at StandingY.
  LoadFloor(PictureOfRows(
      {std::string(FewestColumns, '#'), "", std::string(FewestColumns, '#')}, 0,
      23));
  standAt(centreOf(10), StandingY);
  EXPECT_EQ(speedsY("J", 1), std::vector<int>{7000});
  EXPECT_EQ(Game.HitCeiling, 1);
  EXPECT_EQ(Game.JumpFrames, 22);
  EXPECT_EQ(Game.PlayerY, StandingY);
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));

  // Back on the ground within a few frames, still with JUMP held: the held
  // press is too young to be refused by its age alone.
  speedsY("J", 6);
  EXPECT_EQ(Game.JumpHeldFrames, 7);
  EXPECT_EQ(Game.JumpFrames, 0);
  EXPECT_TRUE(takePlays().empty());

  speedsY("", 1);
  speedsY("J", 1);
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));
}

// The frame on which JUMP starts being held, and the frame on which the jump sound is expected.
struct EarlyPressCase {
  int pressFrame;
  int jumpFrame; // 0: none
};

void PrintTo(const EarlyPressCase &c, std::ostream *out) {
  *out << "JUMP from frame " << c.pressFrame;
}

class EarlyPress : public PlayerMoves,
                   public ::testing::WithParamInterface<EarlyPressCase> {};

// Falling at the cap onto the ground: the landing is frame 11, and a jump
// can start on frame 13.
TEST_P(EarlyPress, StartsTheJumpWhenAtMostNineFramesOld) {
  standOnFlatGround();
  // Starting 73000 above standing height at the 7000 cap, ten frames cover 70000 and the eleventh
  // lands. A press from frame 4 is 9 frames old at frame 13 and still jumps; one from frame 3 is
  // 10 frames old and never does.
  fallAt(centreOf(5), StandingY - 10 * 7000 - 3000, 7000);
  Game.OnGround = 0;
  int jumpFrame = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    hold(frame >= GetParam().pressFrame ? "J" : "");
    MovePlayer();
    if (frame == 11) {
      EXPECT_EQ(Game.OnGround, 1);
      EXPECT_EQ(Game.PlayerY, StandingY);
    }
    if (!takePlays().empty() && jumpFrame == 0)
      jumpFrame = frame;
  }
  EXPECT_EQ(jumpFrame, GetParam().jumpFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EarlyPress,
    ::testing::Values(EarlyPressCase{13, 13}, EarlyPressCase{12, 13},
                      EarlyPressCase{11, 13}, EarlyPressCase{4, 13},
                      EarlyPressCase{3, 0}, EarlyPressCase{1, 0},
                      EarlyPressCase{20, 20}));

TEST_F(PlayerMoves, AJumpCanStartOnTheFirstFrameAfterWalkingOffALedge) {
  // Ground under columns 0 to 9 only.
  LoadFloor(PictureOfRows({std::string(10, '#')}, 0, 25));
  // Starting 1000 short of column 10's centre and moving 2000 right, the box's left edge ends 1000
  // past the ground's last column, so the player leaves the ledge after one frame.
  standAt(edgeOf(10) + HalfCellUnits - 1000, StandingY);
  Game.PlayerVX = 2000;
  hold("");
  MovePlayer();
  EXPECT_EQ(Game.OnGround, 0) << "off the ledge";
  EXPECT_EQ(Game.JumpFrames, 0);
  EXPECT_EQ(speedsY("J", 1), std::vector<int>{-7000});
  EXPECT_EQ(takePlays(), (std::vector<Play>{{2, -1}}));
}

// ---------------------------------------------------------------------
// The edges of the floor, goals, deadly cells and squeezing.

struct EdgeCase {
  // The player's centre, whether it should count as deadly, and the x expected after the collision
  // pass.
  int x, y;
  int deadly;
  int finalX;
};

void PrintTo(const EdgeCase &c, std::ostream *out) {
  *out << "at (" << c.x << ", " << c.y << ")";
}

class FloorEdge : public PlayerMoves,
                  public ::testing::WithParamInterface<EdgeCase> {};

// Only the collision pass runs. A box flush with the floor's right or bottom edge, or past any
// edge, is deadly. A centre left of 0 is put back at 0, and y is never changed.
TEST_P(FloorEdge, FlushOnTheRightOrBottomLeavesTheFloor) {
  LoadFloor(NewPicture(FewestColumns, FewestRows));
  Game.PlayerX = GetParam().x;
  Game.PlayerY = GetParam().y;
  PlayerWallProc();
  EXPECT_EQ(Game.HitDeadly, GetParam().deadly);
  EXPECT_EQ(Game.HitGoal, 0);
  EXPECT_EQ(Game.PlayerX, GetParam().finalX);
  EXPECT_EQ(Game.PlayerY, GetParam().y);
}

// The floor is 1280000 wide and 960000 high.
INSTANTIATE_TEST_SUITE_P(
    Edges, FloorEdge,
    ::testing::Values(
        EdgeCase{16000, 480000, 0, 16000}, EdgeCase{15999, 480000, 1, 15999},
        EdgeCase{-5000, 480000, 1, 0}, EdgeCase{1263999, 480000, 0, 1263999},
        EdgeCase{1264000, 480000, 1, 1264000},
        EdgeCase{480000, 16000, 0, 480000}, EdgeCase{480000, 15999, 1, 480000},
        EdgeCase{480000, 943999, 0, 480000},
        EdgeCase{480000, 944000, 1, 480000}));

TEST_F(PlayerMoves, FallingOffTheBottomOfTheFloorIsDeadly) {
  LoadFloor(NewPicture(FewestColumns, FewestRows));
  // centreOf(29) = 944000, the lowest safe centre. Starting 7001 above it, the first frame reaches
  // 943999 and is not deadly; the second passes 944000 and is.
  fallAt(centreOf(10), centreOf(29) - 7001, 7000);
  hold("");
  MovePlayer();
  EXPECT_EQ(Game.HitDeadly, 0);
  MovePlayer();
  EXPECT_EQ(Game.HitDeadly, 1);
}

// A two-cell row at columns 5 and 6, the player's x, and the goal and deadly flags expected.
struct TouchCase {
  const char *row;
  int x;
  int goal;
  int deadly;
};

void PrintTo(const TouchCase &c, std::ostream *out) {
  *out << "'" << c.row << "' at x " << c.x;
}

class GoalAndDeadly : public PlayerMoves,
                      public ::testing::WithParamInterface<TouchCase> {};

// The row lies at columns 5 and 6 of row 5; the box is centred in row 5.
TEST_P(GoalAndDeadly, AGoalWinsOverADeadlyCell) {
  // With the box at centreOf(5) it spans exactly column 5 and does not touch column 6; one unit
  // further right it does. So ".D" at centreOf(5) touches nothing, and at +1 it touches the deadly
  // cell. When a goal and a deadly cell are touched together, only the goal is flagged.
  LoadFloor(PictureOfRows({GetParam().row}, 5, 5));
  Game.PlayerX = GetParam().x;
  Game.PlayerY = centreOf(5);
  PlayerWallProc();
  EXPECT_EQ(Game.HitGoal, GetParam().goal);
  EXPECT_EQ(Game.HitDeadly, GetParam().deadly);
  EXPECT_EQ(Game.PlayerX, GetParam().x);
  EXPECT_EQ(Game.PlayerY, centreOf(5));
}

INSTANTIATE_TEST_SUITE_P(
    Touches, GoalAndDeadly,
    ::testing::Values(TouchCase{"GD", edgeOf(6), 1, 0},
                      TouchCase{"DG", edgeOf(6), 1, 0},
                      TouchCase{"DG", centreOf(5), 0, 1},
                      TouchCase{"DG", centreOf(5) + 1, 1, 0},
                      TouchCase{"DG", centreOf(6), 1, 0},
                      TouchCase{"D.", centreOf(6), 0, 0},
                      TouchCase{"D.", centreOf(6) - 1, 0, 1},
                      TouchCase{".D", centreOf(5), 0, 0},
                      TouchCase{".D", centreOf(5) + 1, 0, 1}));

TEST_F(PlayerMoves, FourSolidCellsSqueezeThePlayer) {
  // The box overlaps all four solid cells, so it is flagged deadly and left where it was, with no
  // ground, ceiling or wall flag.
  LoadFloor(PictureOfRows({"##", "##"}, 5, 5));
  Game.PlayerX = edgeOf(6) + 1000;
  Game.PlayerY = edgeOf(6) - 2000;
  PlayerWallProc();
  EXPECT_EQ(Game.HitDeadly, 1);
  EXPECT_EQ(Game.PlayerX, edgeOf(6) + 1000);
  EXPECT_EQ(Game.PlayerY, edgeOf(6) - 2000);
  EXPECT_EQ(Game.OnGround + Game.HitCeiling + Game.WallSide, 0);
}

// ---------------------------------------------------------------------
// Resolving the box against the cells.

struct ResolveCase {
  // Two rows of two cells, the box's offset from the corner they share, the offset expected after
  // the collision pass, and the flags expected.
  const char *top;
  const char *bottom;
  int lx, ly;
  int finalLx, finalLy;
  int onGround, hitCeiling, wallSide;
};

void PrintTo(const ResolveCase &c, std::ostream *out) {
  *out << "'" << c.top << "'/'" << c.bottom << "' at (" << c.lx << ", " << c.ly
       << ")";
}

class Resolve : public PlayerMoves,
                public ::testing::WithParamInterface<ResolveCase> {};

// The cells at columns 6-7 and rows 5-6; offsets from their shared
// corner.
TEST_P(Resolve, PutsTheBoxBesideTheSolidCells) {
  // The box is pushed out to 16000, half a cell, from the shared corner. WallSide is 1 for a solid
  // cell on its left and 2 for one on its right. With two diagonal cells, the case's offsets
  // decide which pair of sides it is pushed out on.
  const ResolveCase &c = GetParam();
  LoadFloor(PictureOfRows({c.top, c.bottom}, 6, 5));
  Game.PlayerX = edgeOf(7) + c.lx;
  Game.PlayerY = edgeOf(6) + c.ly;
  PlayerWallProc();
  EXPECT_EQ(Game.PlayerX - edgeOf(7), c.finalLx);
  EXPECT_EQ(Game.PlayerY - edgeOf(6), c.finalLy);
  EXPECT_EQ(Game.OnGround, c.onGround);
  EXPECT_EQ(Game.HitCeiling, c.hitCeiling);
  EXPECT_EQ(Game.WallSide, c.wallSide);
  EXPECT_EQ(Game.HitDeadly, 0);
  EXPECT_EQ(Game.HitGoal, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, Resolve,
    ::testing::Values(
        ResolveCase{"..", "..", 1000, -2000, 1000, -2000, 0, 0, 0},
        ResolveCase{"..", "##", 1000, -12000, 1000, -16000, 1, 0, 0},
        ResolveCase{"##", "..", 1000, 12000, 1000, 16000, 0, 1, 0},
        ResolveCase{"#.", "#.", 12000, 1000, 16000, 1000, 0, 0, 1},
        ResolveCase{".#", ".#", -12000, 1000, -16000, 1000, 0, 0, 2},
        ResolveCase{"##", "#.", 12000, 12000, 16000, 16000, 0, 1, 1},
        ResolveCase{"##", ".#", -12000, 12000, -16000, 16000, 0, 1, 2},
        ResolveCase{".#", "##", -12000, -12000, -16000, -16000, 1, 0, 2},
        ResolveCase{"#.", "##", 12000, -12000, 16000, -16000, 1, 0, 1},
        ResolveCase{"#.", ".#", -2000, 3000, -16000, 16000, 0, 1, 2},
        ResolveCase{"#.", ".#", 3000, -2000, 16000, -16000, 1, 0, 1},
        ResolveCase{"#.", ".#", 2000, 2000, 16000, -16000, 1, 0, 1},
        ResolveCase{".#", "#.", 2000, 3000, 16000, 16000, 0, 1, 1},
        ResolveCase{".#", "#.", -3000, -2000, -16000, -16000, 1, 0, 2},
        // Exactly on one column: never a wall.
        ResolveCase{".#", ".#", -16000, 1000, -16000, 1000, 0, 0, 0},
        ResolveCase{".#", "##", -16000, -12000, -16000, -16000, 1, 0, 0},
        ResolveCase{"##", ".#", -16000, 12000, -16000, 16000, 0, 1, 0}));

// A row of two cells above the player, its x offset from their shared edge, the buttons, and the
// position, flags and vertical speed expected after one frame.
struct CornerAboveCase {
  const char *row;
  int lx;
  const char *buttons;
  int finalX, finalY;
  int hitCeiling, wallSide;
  int speedY;
};

void PrintTo(const CornerAboveCase &c, std::ostream *out) {
  *out << "'" << c.row << "' lx " << c.lx << " with '" << c.buttons << "'";
}

class CornerAbove : public PlayerMoves,
                    public ::testing::WithParamInterface<CornerAboveCase> {};

// Rising from the middle of row 6 toward the cells of row 5 at columns
// 6 and 7, the box straddling both columns.
TEST_P(CornerAbove, ARisingPlayerSlidesRoundTheCorner) {
  // At lx 9450 without buttons, the box rises to 201450, and its top reaches 6550 into row 5, the
  // same as its overlap into the column-6 block (224000 - 217450). It is put beside the block and
  // keeps rising. At lx 500 with JUMP, the 15500 overlap is too much, and the box hits the ceiling
  // and turns down.
  const CornerAboveCase &c = GetParam();
  LoadFloor(PictureOfRows({c.row}, 6, 5));
  Game.PlayerX = edgeOf(7) + c.lx;
  Game.PlayerY = centreOf(6);
  Game.PlayerVY = -7000;
  Game.JumpFrames = 5;
  Game.JumpHeldFrames = 5;
  hold(c.buttons);
  MovePlayer();
  EXPECT_EQ(Game.PlayerX, c.finalX);
  EXPECT_EQ(Game.PlayerY, c.finalY);
  EXPECT_EQ(Game.HitCeiling, c.hitCeiling);
  EXPECT_EQ(Game.WallSide, c.wallSide);
  EXPECT_EQ(Game.PlayerVY, c.speedY);
  EXPECT_EQ(Game.HitDeadly, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, CornerAbove,
    ::testing::Values(
        CornerAboveCase{"#.", 4000, "J", 240000, 201000, 0, 1, -7000},
        CornerAboveCase{"#.", 4000, "U", 240000, 201450, 0, 1, -6550},
        CornerAboveCase{"#.", 4000, "", 228000, 208000, 1, 0, 6550},
        CornerAboveCase{"#.", 10000, "", 240000, 201450, 0, 1, -6550},
        // As far beside the corner as below it: put beside the block.
        CornerAboveCase{"#.", 9450, "", 240000, 201450, 0, 1, -6550},
        CornerAboveCase{".#", -9450, "", 208000, 201450, 0, 2, -6550},
        CornerAboveCase{"#.", 500, "J", 224500, 208000, 1, 0, 7000},
        CornerAboveCase{"#.", 501, "J", 240000, 201000, 0, 1, -7000},
        CornerAboveCase{"#D", 4000, "J", 228000, 208000, 1, 0, 7000},
        CornerAboveCase{".#", -4000, "J", 208000, 201000, 0, 2, -7000},
        CornerAboveCase{"D#", -4000, "J", 220000, 208000, 1, 0, 7000}));

// The box's offset from the block's corner, its speeds and buttons, and the offset and flags
// expected after the collision pass.
struct CornerBelowCase {
  int lx, ly;
  int speedX, speedY;
  const char *buttons;
  int finalLx, finalLy;
  int onGround, wallSide;
  // The cells at columns 6 and 7 of row 6.
  const char *row = ".#";
};

void PrintTo(const CornerBelowCase &c, std::ostream *out) {
  *out << "'" << c.row << "' (" << c.lx << ", " << c.ly << ") moving ("
       << c.speedX << ", " << c.speedY << ") with '" << c.buttons << "'";
}

class CornerBelow : public PlayerMoves,
                    public ::testing::WithParamInterface<CornerBelowCase> {};

// One block in row 6, below and right of the corner unless told.
TEST_P(CornerBelow, LandsOnTheBlockOrStaysBesideIt) {
  // Stepping onto the block needs RIGHT held and the box less than 8500 units into it. At ly -8000
  // it reaches 8000 deep and lands at -16000. At -7501 it reaches 8499 and lands; at -7500 it
  // reaches 8500 and is put beside the block. The DOWN cases land after a 500-unit drift toward
  // the open column up to -3000, but are put beside the block from -3001.
  const CornerBelowCase &c = GetParam();
  LoadFloor(PictureOfRows({c.row}, 6, 6));
  Game.PlayerX = edgeOf(7) + c.lx;
  Game.PlayerY = edgeOf(6) + c.ly;
  Game.PlayerVX = c.speedX;
  Game.PlayerVY = c.speedY;
  hold(c.buttons);
  PlayerWallProc();
  EXPECT_EQ(Game.PlayerX - edgeOf(7), c.finalLx);
  EXPECT_EQ(Game.PlayerY - edgeOf(6), c.finalLy);
  EXPECT_EQ(Game.OnGround, c.onGround);
  EXPECT_EQ(Game.WallSide, c.wallSide);
  EXPECT_EQ(Game.HitCeiling, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, CornerBelow,
    ::testing::Values(
        // Falling onto the corner from above.
        CornerBelowCase{-10000, -13000, 0, 7000, "", -10000, -16000, 1, 0},
        // Running into its side.
        CornerBelowCase{-14000, -5000, 7000, 450, "", -16000, -5000, 0, 2},
        // Moving away from it.
        CornerBelowCase{-14000, -5000, -3000, 450, "", -14000, -16000, 1, 0},
        // Stepping onto a block that reaches in less than 8.5 pixels.
        CornerBelowCase{-14000, -8000, 7000, 450, "R", -14000, -16000, 1, 0},
        CornerBelowCase{-14000, -7000, 7000, 450, "R", -16000, -7000, 0, 2},
        CornerBelowCase{-14000, -8000, 7000, 450, "", -16000, -8000, 0, 2},
        CornerBelowCase{-14000, -7501, 7000, 450, "R", -14000, -16000, 1, 0},
        CornerBelowCase{-14000, -7500, 7000, 450, "R", -16000, -7500, 0, 2},
        // Mirrored: the block left of the corner, walking left onto it.
        CornerBelowCase{14000, -8000, -7000, 450, "L", 14000, -16000, 1, 0,
                        "#."},
        // DOWN: drifting toward the open column, then put into it.
        CornerBelowCase{-2000, -15550, 0, 450, "D", -2500, -16000, 1, 0},
        CornerBelowCase{-3000, -15550, 0, 450, "D", -3500, -16000, 1, 0},
        CornerBelowCase{-3001, -15550, 0, 450, "D", -16000, -15550, 0, 2},
        CornerBelowCase{-2000, -15550, 0, 450, "DR", -2000, -16000, 1, 0},
        CornerBelowCase{-3500, -15550, 0, 450, "DC", -3500, -16000, 1, 0}));

TEST_F(PlayerMoves, TheMirrorImageOfTheCornerBelowPushesTheOtherWay) {
  // The block is in column 6, left of the player, so a player moving left is put at 16000 right of
  // the shared edge with WallSide 1.
  LoadFloor(PictureOfRows({"#"}, 6, 6));
  Game.PlayerX = edgeOf(7) + 14000;
  Game.PlayerY = edgeOf(6) - 5000;
  Game.PlayerVX = -7000;
  Game.PlayerVY = 450;
  hold("");
  PlayerWallProc();
  EXPECT_EQ(Game.PlayerX, edgeOf(7) + 16000);
  EXPECT_EQ(Game.WallSide, 1);
  EXPECT_EQ(Game.OnGround, 0);
}

// Ground cells at columns 5 to 9 of row 10, the buttons held, and the x expected after ten frames.
struct GapCase {
  const char *ground;
  const char *buttons;
  int xAfterTenFrames;
};

void PrintTo(const GapCase &c, std::ostream *out) {
  *out << "'" << c.ground << "' with '" << c.buttons << "'";
}

class GapDrop : public PlayerMoves,
                public ::testing::WithParamInterface<GapCase> {};

// Standing in column 6 on ground at columns 5 to 9 of row 10.
TEST_P(GapDrop, DownDriftsOnlyTowardAnOpenGap) {
  // With DOWN held over an open gap, x drifts 500 a frame: 208000 + 10 × 500 = 213000. A deadly
  // cell in the gap, SCOPE held with DOWN, or no buttons all leave x at 208000.
  LoadFloor(PictureOfRows({GetParam().ground}, 5, 10));
  standAt(centreOf(6), centreOf(9));
  speedsX(GetParam().buttons, 10);
  EXPECT_EQ(Game.PlayerX, GetParam().xAfterTenFrames);
  EXPECT_EQ(Game.PlayerY, centreOf(9));
  EXPECT_EQ(Game.OnGround, 1);
  EXPECT_EQ(Game.HitDeadly, 0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GapDrop,
                         ::testing::Values(GapCase{"##.##", "D", 213000},
                                           GapCase{"##D##", "D", 208000},
                                           GapCase{"##.##", "DC", 208000},
                                           GapCase{"##.##", "", 208000}));

TEST_F(PlayerMoves, DownCarriesThePlayerIntoAGapOneCellWide) {
  LoadFloor(PictureOfRows({"##.##"}, 5, 10));
  standAt(centreOf(6), centreOf(9));
  hold("D");
  for (int frame = 1; frame <= 39; ++frame) {
    MovePlayer();
    // Thirty-nine frames of drift move the player by 19500. The fortieth frame puts it at the gap
    // column's centre, 240000, off the ground and against the wall cell at its left.
    ASSERT_EQ(Game.PlayerX, centreOf(6) + 500 * frame) << "frame " << frame;
    ASSERT_EQ(Game.OnGround, 1) << "frame " << frame;
  }
  MovePlayer();
  EXPECT_EQ(Game.PlayerX, centreOf(7)) << "fully in the gap's column";
  EXPECT_EQ(Game.OnGround, 0);
  EXPECT_EQ(Game.WallSide, 1);
  for (int frame = 0; frame < 20; ++frame)
    MovePlayer();
  EXPECT_EQ(Game.PlayerX, centreOf(7));
  EXPECT_GT(Game.PlayerY, centreOf(10)) << "through the gap";
  EXPECT_EQ(Game.HitDeadly, 0);
}

TEST_F(PlayerMoves, RunningIntoAWallStopsThePlayerBesideIt) {
  LoadFloor(PictureOfRows({"#", std::string(FewestColumns, '#')}, 0, 24));
  // A wall at column 0 of row 24 and the ground in row 25, the player
  // running left into the wall.
  standAt(centreOf(3), StandingY);
  // Running left from column 3 into the wall in column 0 of row 24 stops the player at column 1's
  // centre, next to the wall, with the speed at 0 and still on the ground.
  std::vector<int> speeds = speedsX("L", 14);
  EXPECT_EQ(Game.PlayerX, centreOf(1));
  EXPECT_EQ(Game.WallSide, 1);
  EXPECT_EQ(speeds.back(), 0);
  EXPECT_EQ(Game.OnGround, 1);
}

// ---------------------------------------------------------------------
// EARTHQUAKER landings.

struct LandingCase {
  // The graphic mode, the falling speed on landing, and the quake and sound percent expected.
  int mode;
  int speedY; // when landing
  double quake;
  int percent; // -1: no sound
};

void PrintTo(const LandingCase &c, std::ostream *out) {
  *out << "mode " << c.mode << " landing at " << c.speedY;
}

class Landing : public PlayerMoves,
                public ::testing::WithParamInterface<LandingCase> {};

// The box reaches 1 pixel into the ground on the landing frame.
TEST_P(Landing, ShakesTheFloorByTheFallingSpeed) {
  const LandingCase &c = GetParam();
  standOnFlatGround();
  GraphicMode = c.mode;
  // Gravity adds 450 on the landing frame, so the test starts 450 slower unless the speed is
  // already at the 7000 cap. The start height leaves the box 1000 units into the ground after the
  // move.
  int before = c.speedY == 7000 ? 7000 : c.speedY - 450;
  fallAt(centreOf(5), StandingY + 1000 - c.speedY, before);
  Game.OnGround = 0;
  hold("");
  MovePlayer();
  EXPECT_EQ(Game.OnGround, 1);
  EXPECT_EQ(Game.PlayerY, StandingY);
  EXPECT_DOUBLE_EQ(Game.Quake, c.quake);
  std::vector<Play> expected;
  if (c.percent >= 0)
    expected.push_back({10, c.percent});
  EXPECT_EQ(takePlays(), expected);

  // Standing on is no landing.
  MovePlayer();
  MovePlayer();
  EXPECT_TRUE(takePlays().empty());
  EXPECT_DOUBLE_EQ(Game.Quake, c.quake);
}

// In EARTHQUAKER mode the quake is the landing speed over 7000. The percent fits 50 plus half that
// share, rounded: 2400 gives 50 + 17.1 → 67. The other modes neither shake nor play.
INSTANTIATE_TEST_SUITE_P(
    Landings, Landing,
    ::testing::Values(LandingCase{GM_EARTHQUAKER, 7000, 1.0, 100},
                      LandingCase{GM_EARTHQUAKER, 3500, 0.5, 75},
                      LandingCase{GM_EARTHQUAKER, 2400, 2400.0 / 7000, 67},
                      LandingCase{GM_EARTHQUAKER, 100, 100.0 / 7000, 51},
                      LandingCase{GM_EARTHQUAKER, 0, 0.0, 50},
                      LandingCase{GM_STANDARD, 7000, 0.0, -1},
                      LandingCase{GM_GHOST, 7000, 0.0, -1}));

TEST_F(PlayerMoves, ALandingWhileRisingShakesAtHalfVolume) {
  // Jumping up beside a block while walking toward it: the box reaches
  // less than 8.5 pixels into it and steps onto it.
  LoadFloor(PictureOfRows({"#"}, 7, 6));
  GraphicMode = GM_EARTHQUAKER;
  // The box starts 14000 left of the block's edge with its bottom 15000 into row 6. After rising
  // 7000 it reaches 8000 deep, less than 8500, so with RIGHT held it steps onto the block. It
  // keeps its -7000 speed, sets no quake, and plays effect 10 at 50.
  Game.PlayerX = edgeOf(7) - 14000;
  Game.PlayerY = edgeOf(6) - 1000;
  Game.PlayerVY = -7000;
  Game.JumpFrames = 5;
  Game.JumpHeldFrames = 5;
  hold("JR");
  MovePlayer();
  EXPECT_EQ(Game.OnGround, 1);
  EXPECT_EQ(Game.PlayerY, edgeOf(6) - 16000);
  EXPECT_EQ(Game.PlayerVY, -7000);
  EXPECT_DOUBLE_EQ(Game.Quake, 0.0);
  EXPECT_EQ(takePlays(), (std::vector<Play>{{10, 50}}));
}

} // namespace
