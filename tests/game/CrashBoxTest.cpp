// Crash boxes: the boxes the enemies leave each play frame and the
// player's overlap test against them.
#include "EnemyFloor.h"

#include "Ground.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"

namespace {

class CrashBoxes : public EnemyFloor {
protected:
  // A kind-5 enemy centred at (x, y); the boxes below use only its position.
  static Enemy_st at(int x, int y) { return EnemyAt(5, x, y, 0); }
};

TEST_F(CrashBoxes, TheListIsMadeEmptyOnFirstUse) {
  autoList<Crash_st *> *list = GetCrashList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->capacity, 0);
  // A second call hands back the same list instead of making a new one.
  EXPECT_EQ(GetCrashList(), list);
  EXPECT_EQ(IsEnemyCrashed(0, 0), 0) << "no boxes, no crash";
}

TEST_F(CrashBoxes, ABoxIsTheEnemysSquare) {
  Enemy_st e = at(100000, -5000);
  AddEnemyCrash(&e);
  AddEnemyCrashAt(7, 8);
  ASSERT_EQ(GetCrashList()->count, 2);
  const Crash_st *box = GetCrashList()->GetElement(0);
  // The box is the 32000-wide square centred on the enemy: 100000 − 16000 = 84000 and −5000 −
  // 16000 = −21000. AddEnemyCrashAt takes a centre in the same way.
  EXPECT_EQ(box->left, 84000);
  EXPECT_EQ(box->top, -21000);
  EXPECT_EQ(box->width, 32000);
  EXPECT_EQ(box->height, 32000);
  box = GetCrashList()->GetElement(1);
  EXPECT_EQ(box->left, 7 - 16000);
  EXPECT_EQ(box->top, 8 - 16000);
}

TEST_F(CrashBoxes, ClearingEmptiesTheListButKeepsItsRoom) {
  for (int i = 0; i < 5; ++i)
    AddEnemyCrashAt(i * 100000, 0);
  const int capacity = GetCrashList()->capacity;
  ClearEnemyCrash();
  EXPECT_EQ(GetCrashList()->count, 0);
  // Clearing resets only the count; the room grown for five boxes stays for later boxes.
  EXPECT_EQ(GetCrashList()->capacity, capacity);
  EXPECT_EQ(IsEnemyCrashed(0, -16000), 0);
  ClearEnemyCrash();
  EXPECT_EQ(GetCrashList()->count, 0);
}

struct OverlapCase {
  const char *what;
  // Top-left corner of a 32000 square tested against the box.
  int left, top;
  int crashed;
};

// One box with its top-left corner at (0, 0).
const OverlapCase OverlapCases[] = {
    {"the same square", 0, 0, 1},
    {"touching on the right", 32000, 0, 0},
    {"one unit into the right", 31999, 0, 1},
    {"touching on the left", -32000, 5000, 0},
    {"one unit into the left", -31999, 5000, 1},
    {"touching below", 0, 32000, 0},
    {"one unit into the bottom", -100, 31999, 1},
    {"touching above", 100, -32000, 0},
    {"one unit into the top", 100, -31999, 1},
    {"meeting at the bottom-right corner", 32000, 32000, 0},
    {"meeting at the top-left corner", -32000, -32000, 0},
    {"meeting at the top-right corner", 32000, -32000, 0},
    {"one unit into the bottom-right corner", 31999, 31999, 1},
    {"one unit into the top-left corner", -31999, -31999, 1},
    {"right and one unit across the top edge", 32000, -31999, 0},
    {"far away", 500000, 500000, 0},
};

TEST_F(CrashBoxes, OnlyAnOverlapCrashesNotATouch) {
  // This box spans 0 to 32000 each way. Squares whose edges only meet it, at 32000 or −32000, do
  // not crash, and one unit further in they do, so a crash needs a strict overlap on both axes.
  AddEnemyCrashAt(16000, 16000);
  for (const OverlapCase &c : OverlapCases)
    EXPECT_EQ(IsEnemyCrashed(c.left, c.top), c.crashed) << c.what;
}

TEST_F(CrashBoxes, AnyBoxOfTheListCanCrash) {
  AddEnemyCrashAt(1000000, 1000000);
  AddEnemyCrashAt(16000, 16000);
  AddEnemyCrashAt(-500000, 0);
  EXPECT_EQ(IsEnemyCrashed(31999, 0), 1);
  EXPECT_EQ(IsEnemyCrashed(1000000 - 16000 + 31999, 1000000), 1);
  // The third box's left edge is −516000; a square starting 31999 further left ends one unit
  // inside it, and one starting 32000 further left only touches it.
  EXPECT_EQ(IsEnemyCrashed(-516000 - 31999, -16000), 1);
  EXPECT_EQ(IsEnemyCrashed(-516000 - 32000, -16000), 0);
}

TEST_F(CrashBoxes, AnEnemy32PixelsFromThePlayerDoesNotKill) {
  const int playerX = 300000, playerY = 200000;
  Enemy_st e = at(playerX + 32000, playerY);
  AddEnemyCrash(&e);
  // The player's square is its centre less 16000 each way, so an enemy 32000 to the right only
  // touches it.
  EXPECT_EQ(IsEnemyCrashed(playerX - 16000, playerY - 16000), 0);
  ClearEnemyCrash();
  e = at(playerX + 31999, playerY + 31999);
  AddEnemyCrash(&e);
  EXPECT_EQ(IsEnemyCrashed(playerX - 16000, playerY - 16000), 1);
}

struct PlaceFault {
  int x, y, line;
};

TEST_F(CrashBoxes, BoxesOutOfRangeFail) {
  // The edges may lie from -1000000000 to 1000000000.
  AddEnemyCrashAt(-1000000000 + 16000, 1000000000 + 16000);
  EXPECT_EQ(GetCrashList()->count, 1);
  // Each fault names the check expected to report it: 20 for a left edge out of range and 21 for a
  // top edge; the last two rows use the int limits.
  const PlaceFault faults[] = {
      {-1000000000 + 15999, 0, 20},      {1000000000 + 16001, 0, 20},
      {0, -1000000000 + 15999, 21},      {0, 1000000000 + 16001, 21},
      {-2147483647 - 1, 2147483647, 20}, {0, -2147483647 - 1, 21},
  };
  // Half through the enemy, half through a centre of its own.
  bool throughEnemy = false;
  for (const PlaceFault &f : faults) {
    // Alternating sends the six faults in turn through AddEnemyCrash and AddEnemyCrashAt, and both
    // report under AddEnemyCrash.
    throughEnemy = !throughEnemy;
    Enemy_st e = at(f.x, f.y);
    if (throughEnemy)
      EXPECT_FAILURE(AddEnemyCrash(&e), "_EnemyCrash.cpp", f.line,
                     "AddEnemyCrash");
    else
      EXPECT_FAILURE(AddEnemyCrashAt(f.x, f.y), "_EnemyCrash.cpp", f.line,
                     "AddEnemyCrash");
  }
}

TEST_F(CrashBoxes, TestsOutOfRangeFail) {
  // A tested corner may lie on the limits, and one unit beyond fails; when both coordinates are
  // out, the x check is reported first.
  EXPECT_EQ(IsEnemyCrashed(-1000000000, 1000000000), 0);
  EXPECT_FAILURE(IsEnemyCrashed(-1000000001, 0), "_EnemyCrash.cpp", 42,
                 "IsEnemyCrashed");
  EXPECT_FAILURE(IsEnemyCrashed(1000000001, 2000000000), "_EnemyCrash.cpp", 42,
                 "IsEnemyCrashed");
  EXPECT_FAILURE(IsEnemyCrashed(0, -1000000001), "_EnemyCrash.cpp", 43,
                 "IsEnemyCrashed");
  EXPECT_FAILURE(IsEnemyCrashed(0, 1000000001), "_EnemyCrash.cpp", 43,
                 "IsEnemyCrashed");
}

TEST_F(CrashBoxes, EachStepRebuildsOneBoxPerMoverAndNoneForPlaceholders) {
  // Four enemies are made from this row, and only two of them leave boxes.
  LoadEnemyRows({"", "", ".a.p.c.r.b"},
                {{'a', 6}, {'p', 16}, {'r', 35}, {'b', 93}});
  CreateFieldEnemies();
  ASSERT_EQ(Game.Enemies->count, 4);
  EXPECT_EQ(GetCrashList()->count, 0) << "made, not yet updated: no box";
  for (int frame = 0; frame < 4; ++frame) {
    EachFrameEnemies();
    // Two boxes on every frame shows that the list is rebuilt each frame, not added to.
    ASSERT_EQ(GetCrashList()->count, 2) << frame;
    const Enemy_st *bouncer = Game.Enemies->GetElement(0);
    EXPECT_EQ(GetCrashList()->GetElement(0)->left, bouncer->x - 16000);
    EXPECT_EQ(GetCrashList()->GetElement(0)->top, bouncer->y - 16000);
    const Enemy_st *hopper = Game.Enemies->GetElement(1);
    EXPECT_EQ(GetCrashList()->GetElement(1)->left, hopper->x - 16000);
  }
  // A new enemy joins after the frame and is boxed only once updated.
  CreateEnemy(5, 600000, 600000, Game.Enemies);
  EXPECT_EQ(IsEnemyCrashed(600000 - 16000, 600000 - 16000), 0);
  EachFrameEnemies();
  EXPECT_EQ(GetCrashList()->count, 3);
  // One update moved the enemy to 603200, and the square checked starts one unit inside the right
  // edge of the box around it.
  EXPECT_EQ(IsEnemyCrashed(603200 - 16000 + 31999, 600000 - 16000), 1);
}

} // namespace
