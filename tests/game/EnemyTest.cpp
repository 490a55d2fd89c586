// Enemy records, their making from a floor's cells, the dispatch of every
// frame, drawing with its culling, and the helpers the families share.
#include "EnemyFloor.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "GameTools.h"
#include "Ground.h"
#include "Kit.h"
#include "Picture.h"
#include "Random.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"
#include "taskList.h"

#include <cmath>

namespace {

// One full turn in radians, for expected headings, spins and ring spacing.
constexpr double TwoPi = 6.283185307179586;

using Enemies = EnemyFloor;

// --- Records --------------------------------------------------------------

TEST_F(Enemies, ARecordStartsAtFrameMinusOneWithZeroWork) {
  // A record made first puts this one at index 1, which shows MakeEnemy returns the newest record.
  MakeEnemy(1, 2, 3);
  // Kind 93 and ±1000000000 are the largest values CreateEnemy accepts; one further fails below.
  Enemy_st *e = MakeEnemy(93, -1000000000, 1000000000);
  ASSERT_EQ(Game.Enemies->count, 2);
  EXPECT_EQ(e->kind, 93);
  EXPECT_EQ(e->x, -1000000000);
  EXPECT_EQ(e->y, 1000000000);
  EXPECT_EQ(e->frame, -1);
  EXPECT_EQ(e->removed, 0);
  for (int w : e->work)
    EXPECT_EQ(w, 0);
  // Kind 0 is accepted here, although the step rejects it later.
  EXPECT_EQ(MakeEnemy(0, 0, 0)->kind, 0);
}

struct RecordFault {
  int kind, x, y, line;
};

TEST_F(Enemies, RecordsOutOfRangeFail) {
  // Each row names the check expected to fail. {94, 2000000000} shows the kind is checked before
  // x, and {5, 1000000001, 1000000001} shows x is checked before y.
  const RecordFault faults[] = {
      {-1, 0, 0, 5},          {94, 0, 0, 5},
      {94, 2000000000, 0, 5}, {5, -1000000001, 0, 6},
      {5, 1000000001, 0, 6},  {5, 0, -1000000001, 7},
      {5, 0, 1000000001, 7},  {5, 1000000001, 1000000001, 6},
  };
  for (const RecordFault &f : faults)
    EXPECT_FAILURE(CreateEnemy(f.kind, f.x, f.y, Game.Enemies),
                   "_EnemyData.cpp", f.line, "CreateEnemy");
}

TEST_F(Enemies, FreeingLeavesTheListToItsOwner) {
  MakeEnemy(5, 0, 0);
  MakeEnemy(6, 0, 0);
  FreeEnemies(Game.Enemies);
  EXPECT_EQ(Game.Enemies->count, 2);
  // Zeroed so TearDown's FreeEnemies does not go over records already freed here.
  Game.Enemies->count = 0;
}

// --- Making a floor's enemies ----------------------------------------------

struct Made {
  int kind, x, y;
  bool operator==(const Made &o) const {
    return kind == o.kind && x == o.x && y == o.y;
  }
};

std::ostream &operator<<(std::ostream &out, const Made &m) {
  return out << "{" << m.kind << "," << m.x << "," << m.y << "}";
}

// The enemy list, which must hold only new records.
std::vector<Made> madeEnemies() {
  std::vector<Made> made;
  for (int i = 0; i < Game.Enemies->count; ++i) {
    const Enemy_st *e = Game.Enemies->GetElement(i);
    EXPECT_EQ(e->frame, -1) << i;
    made.push_back({e->kind, e->x, e->y});
  }
  return made;
}

// As the first attempt makes them from the cells listed by the loading,
// and as the editor makes them from the cells.
TEST_F(Enemies, AFloorsEnemiesAreMadeColumnByColumnAfterLoadsAndEdits) {
  // Mapped cells: a (0,0), b (2,0), c (0,1), d (2,2), e (3,3). Other characters make nothing. The
  // expected order goes column by column, top to bottom: column 0 gives 5 then 35, column 2 gives
  // 13 then 93, column 3 gives 45. Each position is a cell centre, e.g. CentreOf(2) = 80000.
  LoadEnemyRows({"a#b", "c.G", "D.d", "...e"},
                {{'a', 5}, {'b', 13}, {'c', 35}, {'d', 93}, {'e', 45}});
  const std::vector<Made> made = {{5, 16000, 16000},
                                  {35, 16000, 48000},
                                  {13, 80000, 16000},
                                  {93, 80000, 80000},
                                  {45, 112000, 112000}};
  // A stray record goes into each list before every maker runs, so both makers must discard the
  // old contents of both lists.
  for (void (*makeEnemies)() : {RemakeFieldEnemies, CreateFieldEnemies}) {
    MakeEnemy(6, 0, 0);
    CreateEnemy(61, 0, 0, Game.NewEnemies);
    makeEnemies();
    EXPECT_EQ(Game.NewEnemies->count, 0);
    EXPECT_EQ(madeEnemies(), made);
  }
  EXPECT_EQ(FloorCellAt(0, 0)->kind, 5) << "the cells keep their kinds";
  // The editor changes kinds, then makes the enemies as it closes; a
  // later restart makes the edited floor's.
  FloorCellAt(0, 0)->kind = EmptyKind;
  // Clearing cell (0,0) drops kind 5 and cell (2,0) now yields 36. Either maker then rebuilds from
  // the edited cells.
  FloorCellAt(2, 0)->kind = 36;
  CreateFieldEnemies();
  RemakeFieldEnemies();
  const std::vector<Made> edited = {{35, 16000, 48000},
                                    {36, 80000, 16000},
                                    {93, 80000, 80000},
                                    {45, 112000, 112000}};
  EXPECT_EQ(madeEnemies(), edited);
}

TEST_F(Enemies, AFloorWithoutEnemyCellsGivesEmptyListsAndAStepEmptiesBoxes) {
  LoadEnemyRows({"#DG"}, {});
  CreateFieldEnemies();
  EXPECT_EQ(Game.Enemies->count, 0);
  EXPECT_EQ(Game.NewEnemies->count, 0);
  // A leftover box is cleared by the step even when no enemy runs.
  AddEnemyCrashAt(100000, 100000);
  EachFrameEnemies();
  EXPECT_EQ(GetCrashList()->count, 0);
}

TEST_F(Enemies, TheBoundaryKindsMakeEnemiesAndOthersDoNot) {
  // Kinds 2, 3 and 4 fall below the range and 'f' is unmapped, so only the boundary kinds 5 and 93
  // make records.
  LoadEnemyRows({"abcdef"},
                {{'a', 3}, {'b', 4}, {'c', 5}, {'d', 93}, {'e', 2}});
  CreateFieldEnemies();
  ASSERT_EQ(Game.Enemies->count, 2);
  EXPECT_EQ(Game.Enemies->GetElement(0)->kind, 5);
  EXPECT_EQ(Game.Enemies->GetElement(1)->kind, 93);
}

// --- The step ----------------------------------------------------------

TEST_F(Enemies, EveryEnemyCountsItsFramesAndPlaceholdersLeaveNoBox) {
  LoadEnemyRows({"a.c.d"}, {{'a', 9}, {'c', 35}, {'d', 93}});
  CreateFieldEnemies();
  // Records at frame -1 have not stepped, so they leave no box.
  EXPECT_EQ(GetCrashList()->count, 0) << "not updated yet, so not boxed";
  for (int frame = 0; frame < 3; ++frame) {
    EachFrameEnemies();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Game.Enemies->GetElement(i)->frame, frame);
    // Kinds 35 and 93 are placeholders and leave no box; only kind 9 does.
    ASSERT_EQ(GetCrashList()->count, 1) << "only the bouncer";
    // Kind 9 moves left 3200 a frame, and its box starts half a cell left of its centre. Frame 0
    // gives 16000 - 3200 - 16000 = -3200.
    EXPECT_EQ(GetCrashList()->GetElement(0)->left,
              CentreOf(0) - 3200 * (frame + 1) - 16000);
  }
}

struct DispatchCase {
  int kind;
  // The first words of the family's work after the first update.
  int work[4];
};

// Unlisted words are expected to be zero. Only these kinds are checked, each stepped once from the
// centre of cell 10.
const DispatchCase DispatchCases[] = {
    {5, {1, 0}},           {6, {1, 1}},           {7, {0, 1}},
    {8, {-1, 1}},          {9, {-1, 0}},          {10, {-1, -1}},
    {11, {0, -1}},         {12, {1, -1}},         {13, {0, -4000, 900}},
    {14, {0, -2500, 900}}, {15, {0, -7000, 900}}, {16, {0, 4000, 900}},
    {17, {0, 2500, 900}},  {18, {0, 7000, 900}},  {19, {0, 0, 8, 1}},
    {22, {0, 0, 407, 1}},  {26, {0, 0, 939, 1}},  {27, {0, 0, -8, -1}},
    {30, {0, 0, 391, -1}}, {34, {0, 0, 923, -1}},
};

TEST_F(Enemies, TheDispatchPassesEachKindsParameter) {
  LoadEnemyRows({}, {});
  for (const DispatchCase &c : DispatchCases) {
    SCOPED_TRACE(c.kind);
    Enemy_st *e = MakeEnemy(c.kind, CentreOf(10), CentreOf(10));
    EachFrameEnemy(e);
    EXPECT_EQ(e->frame, 0);
    // Kinds 13 to 18 store the start x in work[0], and kinds 19 and up store the start x and y in
    // work[0] and work[1]. Those words are checked against the centre instead of the table.
    const bool pata = c.kind >= 13 && c.kind <= 18;
    const bool cookie = c.kind >= 19;
    EXPECT_EQ(e->work[0], pata     ? CentreOf(10)
                          : cookie ? CentreOf(10)
                                   : c.work[0]);
    EXPECT_EQ(e->work[1], cookie ? CentreOf(10) : c.work[1]);
    EXPECT_EQ(e->work[2], c.work[2]);
    EXPECT_EQ(e->work[3], c.work[3]);
  }
}

TEST_F(Enemies, KindsOutsideTheEnemiesFailInTheStep) {
  for (int kind : {0, 1, 4, 94, -5, 1000}) {
    // Built on the stack, since CreateEnemy itself rejects -5, 94 and 1000. Kinds 0, 1 and 4 pass
    // CreateEnemy's range but still fail in the step.
    Enemy_st e = {};
    e.kind = kind;
    EXPECT_FAILURE(EachFrameEnemy(&e), "_Enemy.cpp", 404, "EachFrameEnemy");
  }
}

// --- Torus, blocking and walls ----------------------------------------

struct WrapCase {
  int x, y, endX, endY;
};

// A 40 x 30 floor: W = 1280000, H = 960000, a period of one more cell.
const WrapCase WrapCases[] = {
    {-16001, 500, 1295999, 500},       {-16000, 500, -16000, 500},
    {1296000, 500, 1296000, 500},      {1296001, 500, -15999, 500},
    {500, -16001, 500, 975999},        {500, -16000, 500, -16000},
    {500, 976000, 500, 976000},        {500, 976001, 500, -15999},
    {-16001, 976001, 1295999, -15999}, {0, 0, 0, 0},
};

// Positions from -16000 to W + 16000 stay put. Beyond that, one period is added or taken: -16001 +
// 1312000 = 1295999, and 1296001 - 1312000 = -15999.
TEST_F(Enemies, FreeMoversWrapHalfACellBeyondTheEdges) {
  LoadEnemyRows({}, {});
  for (const WrapCase &c : WrapCases) {
    Enemy_st e = {};
    e.x = c.x;
    e.y = c.y;
    WrapEnemyPos(&e);
    EXPECT_EQ(e.x, c.endX) << c.x << "," << c.y;
    EXPECT_EQ(e.y, c.endY) << c.x << "," << c.y;
  }
}

TEST_F(Enemies, WrappingFollowsTheFloorsSize) {
  // A 50 x 35 floor gives x periods of 1632000 and y periods of 1152000, so the x limit is 1616000
  // and 1616001 wraps.
  autoTable<unsigned int> *pixels = NewPicture(50, 35);
  LoadFloor(pixels);
  Enemy_st e = {};
  e.x = 1616001;
  e.y = -16001;
  WrapEnemyPos(&e);
  EXPECT_EQ(e.x, 1616001 - 1632000);
  EXPECT_EQ(e.y, -16001 + 1152000);
}

TEST_F(Enemies, BlockingCellsAreWallsDeadlyGoalsAndEnemyBlocks) {
  LoadEnemyRows({}, {});
  MCell_st cell = {};
  // Every kind from 0 to 93 is checked against the expected blocking set.
  for (int kind = 0; kind <= 93; ++kind) {
    cell.kind = kind;
    const bool blocking =
        kind == 1 || kind == 2 || kind == 4 || (kind >= 19 && kind <= 34) ||
        (kind >= 45 && kind <= 60) || (kind >= 69 && kind <= 84);
    EXPECT_EQ(IsBlockingCell(&cell), blocking ? 1 : 0) << kind;
  }
  // A missing cell counts as blocking, which makes positions off the floor hit.
  EXPECT_EQ(IsBlockingCell(nullptr), 1);
}

struct HitCase {
  const char *what;
  int x, y, hit;
};

const HitCase HitCases[] = {
    {"open cell", CentreOf(10), CentreOf(2), 0},
    {"touching the wall's edge", CentreOf(1), CentreOf(2), 0},
    {"one unit into the wall", CentreOf(1) + 1, CentreOf(2), 1},
    {"into a deadly cell below", CentreOf(3), CentreOf(2) + 1, 1},
    {"into a goal above", CentreOf(5), CentreOf(2) - 1, 1},
    {"into a chaser's cell", CentreOf(7) + 1, CentreOf(2), 0},
    {"into a circler's cell", CentreOf(7) - 1, CentreOf(2), 1},
    {"the last column", CentreOf(39), CentreOf(10), 0},
    {"past the right edge", CentreOf(39) + 1, CentreOf(10), 1},
    {"past the bottom edge", CentreOf(10), CentreOf(29) + 1, 1},
    {"the first column", CentreOf(0), CentreOf(10), 0},
    {"past the left edge", CentreOf(0) - 1, CentreOf(10), 1},
    {"past the top edge", CentreOf(10), CentreOf(0) - 1, 1},
};

TEST_F(Enemies, TheWallTestSeesBlockingAndMissingCells) {
  LoadEnemyRows({"",     "", "..#...c", "", "...D.", "", "", "", "", "",
                 "....", "", "",        "", "",      "", "", "", "", "",
                 "",     "", "",        "", "",      "", "", "", "", ""},
                {{'c', 19}});
  // Set directly after loading so these cells hold exactly these kinds.
  Game.FloorTable->CellAt(5, 1)->kind = GoalKind;
  Game.FloorTable->CellAt(3, 3)->kind = DeadlyKind;
  Game.FloorTable->CellAt(8, 2)->kind = 36;
  // The one-cell box around the point hits when any unit of it lies in a blocking or missing cell.
  // Touching is not a hit: at CentreOf(1) the box ends at 64000, where column 2 begins.
  for (const HitCase &c : HitCases) {
    Enemy_st e = {};
    e.x = c.x;
    e.y = c.y;
    EXPECT_EQ(IsHitWall(&e), c.hit) << c.what;
  }
}

// --- Particle bursts ----------------------------------------------------

struct ViewCase {
  int x, y;
  bool seen;
};

// The camera at (0, 0): pixels -100 to 900 across and -100 to 700 down;
// pixels round toward zero, so -100500 is pixel -100.
const ViewCase ViewCases[] = {
    {-100000, 300000, true}, {-100500, 300000, true},  {-101500, 300000, false},
    {900000, 300000, true},  {900499, 300000, true},   {900500, 300000, false},
    {400000, -100500, true}, {400000, -101500, false}, {400000, 700499, true},
    {400000, 700500, false},
};

// Rows pair the last position made and the first one dropped on each side.
TEST_F(Enemies, BurstsFarOutsideTheViewDrawNoRandomNumbers) {
  for (const ViewCase &c : ViewCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    for (int kind = 0; kind < 2; ++kind) {
      // Reseeding after the emit and comparing the next number shows whether the emitter drew any
      // random numbers. An unchanged value means a dropped burst drew none.
      initGenrand(99);
      const int before = TaskCount();
      if (kind == 0)
        EmitAppearEffect(c.x, c.y, 1, 1, 1, 1);
      else
        EmitVanishEffect(c.x, c.y, 1, 1, 1);
      const uint32_t next = genrand();
      initGenrand(99);
      if (c.seen) {
        // Appear makes ten tasks and vanish makes one.
        EXPECT_EQ(TaskCount() - before, kind == 0 ? 10 : 1);
        EXPECT_NE(next, genrand());
      } else {
        EXPECT_EQ(TaskCount(), before);
        EXPECT_EQ(next, genrand());
      }
    }
  }
}

TEST_F(Enemies, TheAppearRingFliesOutEveryTenthOfATurn) {
  CameraX = 500;
  CameraY = 100;
  // Reseeding with 7 makes the emitter draw the same sequence as u, five numbers per particle in
  // row order.
  initGenrand(7);
  double u[10][5];
  for (auto &particle : u)
    for (double &v : particle)
      v = genrandReal();
  initGenrand(7);
  const double s = 1.5;
  // The camera moves the view, not the stored pixels, so 700400 still becomes x 700 and 300600
  // becomes y 301.
  EmitAppearEffect(700400, 300600, 0.25, 0.5, 0.75, s);
  ASSERT_EQ(TaskCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const CommonEffect_st *e = EffectAt(i);
    const double speed = 2 + 2 * u[i][0];
    // Particles sit a tenth of a turn apart with up to 0.3 radians of jitter; particle 3 centres
    // on 1.885 radians.
    const double heading = 0.3 * (2 * u[i][1] - 1) + TwoPi * i / 10;
    EXPECT_EQ(e->picture, 0x40000000 | 10);
    EXPECT_EQ(e->x, 700);
    EXPECT_EQ(e->y, 301);
    EXPECT_DOUBLE_EQ(e->angle, TwoPi * u[i][4]);
    EXPECT_DOUBLE_EQ(e->zoom, 0.5 + 0.25 * s * u[i][3]);
    EXPECT_DOUBLE_EQ(e->alpha, 0.8);
    EXPECT_DOUBLE_EQ(e->vx, s * speed * std::cos(heading));
    EXPECT_DOUBLE_EQ(e->vy, s * speed * std::sin(heading));
    EXPECT_DOUBLE_EQ(e->vangle, 0.1 * (2 * u[i][2] - 1));
    EXPECT_EQ(e->vzoom, 0);
    // A larger scale fades more slowly: s = 1.5 gives about -0.0133 a frame.
    EXPECT_DOUBLE_EQ(e->valpha, -0.02 / s);
    EXPECT_EQ(e->ax, 0);
    EXPECT_EQ(e->ay, 0);
    EXPECT_EQ(e->aangle, 0);
    EXPECT_EQ(e->azoom, 0);
    EXPECT_EQ(e->aalpha, 0);
    EXPECT_EQ(e->setting.bright, 1);
    EXPECT_EQ(e->setting.brightR, 0.25);
    EXPECT_EQ(e->setting.brightG, 0.5);
    EXPECT_EQ(e->setting.brightB, 0.75);
  }
  // The emitter fills the shared setting template for its tasks and then clears it.
  EXPECT_EQ(CommonEffectSetting.bright, 0) << "the template is reset";
}

TEST_F(Enemies, TheVanishParticleFadesInPlace) {
  initGenrand(3);
  const double u = genrandReal();
  initGenrand(3);
  // Only the spin angle is random, so a single number is drawn.
  EmitVanishEffect(-49500, 20499, 1, 0.5, 0);
  ASSERT_EQ(TaskCount(), 1);
  const CommonEffect_st *e = EffectAt(0);
  EXPECT_EQ(e->picture, 0x40000000 | 10);
  EXPECT_EQ(e->x, -49);
  EXPECT_EQ(e->y, 20);
  EXPECT_DOUBLE_EQ(e->angle, TwoPi * u);
  EXPECT_EQ(e->zoom, 1);
  EXPECT_EQ(e->alpha, 1);
  EXPECT_EQ(e->vx, 0);
  EXPECT_EQ(e->vy, 0);
  EXPECT_DOUBLE_EQ(e->vangle, 0.1);
  EXPECT_DOUBLE_EQ(e->vzoom, -0.01);
  EXPECT_DOUBLE_EQ(e->valpha, -0.02);
  EXPECT_EQ(e->setting.bright, 1);
  EXPECT_EQ(e->setting.brightR, 1);
  EXPECT_EQ(e->setting.brightG, 0.5);
  EXPECT_EQ(e->setting.brightB, 0);
  EXPECT_EQ(CommonEffectSetting.bright, 0);
}

// --- Drawing --------------------------------------------------------------

class EnemyDrawing : public EnemyPictures {
protected:
  // The camera at pixel (1000, 1000).
  EnemyDrawing() : EnemyPictures(1000, 1000) {}
  void SetUp() override {
    EnemyPictures::SetUp();
    ResetPrint();
  }
  static Enemy_st enemy(int kind, int x, int y, int frame = 0) {
    return EnemyAt(kind, x, y, frame);
  }
  static std::string text(int x, int y, int colour) {
    // Expected call for one caption draw at a point in a colour.
    return "KitDrawText(" + std::to_string(x) + "," + std::to_string(y) +
           ",\"UNDER CONSTRUCTION\"," + std::to_string(colour) + ",0)";
  }
};

struct CullCase {
  int x, y;
  bool drawn;
};

// With the camera at pixel (1000, 1000) the square's corner is the pixel
// less 1016; it is drawn from -50 to 850 across and -50 to 650 down.
const CullCase CullCases[] = {
    {966000, 1300000, true},  {965000, 1300000, false},
    {966500, 1300000, true},  {965499, 1300000, false},
    {1866000, 1300000, true}, {1867000, 1300000, false},
    {1500000, 966000, true},  {1500000, 965000, false},
    {1500000, 1666000, true}, {1500000, 1667000, false},
};

TEST_F(EnemyDrawing, OnlyEnemiesNearTheScreenAreDrawn) {
  // Modes 0 and 2 are both run, with either blit call counted, so the culling holds whichever way
  // the square is drawn.
  for (int mode : {0, 2}) {
    GraphicMode = mode;
    for (const CullCase &c : CullCases) {
      // Example: 966000 is pixel 966, giving corner -50, which is drawn; 965000 gives -51 and is
      // culled.
      Enemy_st e = enemy(5, c.x, c.y);
      KitScript::ClearCalls();
      DrawEnemy(&e);
      const int blits =
          countCalls("KitBlitStretchedF(") + countCalls("KitBlitAtF(");
      EXPECT_EQ(blits, c.drawn ? 1 : 0)
          << "mode " << mode << " at " << c.x << "," << c.y;
    }
  }
}

struct OrbiterCullCase {
  int x, y, offsetX, offsetY;
  bool drawn;
};

// The ball's offset moves the tested square, by whole pixels truncated
// toward zero, and the margin is 150.
const OrbiterCullCase OrbiterCullCases[] = {
    {866000, 1300000, 0, 0, true},        {865000, 1300000, 0, 0, false},
    {600000, 1300000, 300000, 0, true},   {867000, 1300000, -1999, 0, true},
    {867000, 1300000, -2000, 0, false},   {1300000, 600000, 0, 300000, true},
    {1300000, 1300000, 0, 600000, false},
};

TEST_F(EnemyDrawing, OrbitersAreTestedWhereTheirBallIs) {
  for (const OrbiterCullCase &c : OrbiterCullCases) {
    // Example: 867000 with offset -1999 is pixel 867 - 1 = 866, corner -150, which is drawn; -2000
    // gives 865, corner -151, and is culled.
    Enemy_st e = enemy(69, c.x, c.y);
    e.work[0] = c.offsetX;
    e.work[1] = c.offsetY;
    KitScript::ClearCalls();
    DrawEnemy(&e);
    EXPECT_EQ(countCalls("KitBlit") > 0, c.drawn)
        << c.x << "," << c.y << " offset " << c.offsetX << "," << c.offsetY;
  }
}

TEST_F(EnemyDrawing, PlaceholdersAreGreySquaresWithAnOutlinedCaption) {
  const int white = KitMakeColor(255, 255, 255);
  const std::pair<int, int> cases[] = {{35, KitMakeColor(255, 0, 0)},
                                       {93, KitMakeColor(0, 0, 255)}};
  // Every graphic mode from 0 to 10 must give the same calls.
  for (int mode = 0; mode <= 10; ++mode) {
    GraphicMode = mode;
    for (const auto &c : cases) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " kind " +
                   std::to_string(c.first));
      // Pixel (1300, 1401): the corner at (284, 385).
      Enemy_st e = enemy(c.first, 1300400, 1400600, 7);
      KitScript::ClearCalls();
      DrawEnemy(&e);
      EXPECT_EQ(callsStartingWith("KitSetBrightness("),
                (std::vector<std::string>{"KitSetBrightness(128,128,128)",
                                          "KitSetBrightness(255,255,255)"}));
      // The square spans 32 pixels, ending at (316, 417).
      std::vector<std::string> blits = callsStartingWith("KitBlitStretchedF(");
      ASSERT_EQ(blits.size(), 1u);
      EXPECT_EQ(blits[0].rfind("KitBlitStretchedF(284,385,316,417,", 0), 0u)
          << blits[0];
      std::vector<std::string> expected;
      // The caption is drawn at nine offsets in the kind's colour and then once more in white at
      // the corner, giving an outline.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          expected.push_back(text(284 + dx, 385 + dy, c.second));
      expected.push_back(text(284, 385, white));
      EXPECT_EQ(callsStartingWith("KitDrawText("), expected);
      // The outline and brightness settings must be cleared after drawing.
      EXPECT_EQ(PrintSetting.outline, 0) << "the print settings are reset";
      EXPECT_EQ(DrawSetting.bright, 0);
    }
  }
}

TEST_F(EnemyDrawing, UnupdatedEnemiesAndCannonsAreNotDrawn) {
  // Records at frame -1 draw nothing, whatever their kind, even 94. Kinds 45 and 60 draw nothing
  // even after stepping.
  const Enemy_st quiet[] = {
      enemy(5, 1300000, 1300000, -1), enemy(35, 1300000, 1300000, -1),
      enemy(94, 1300000, 1300000, -1), enemy(45, 1300000, 1300000),
      enemy(60, 1300000, 1300000)};
  for (Enemy_st e : quiet) {
    KitScript::ClearCalls();
    DrawEnemy(&e);
    EXPECT_EQ(KitScript::Calls().size(), 0u) << e.kind;
  }
}

TEST_F(EnemyDrawing, UnknownKindsFailOnlyOnScreen) {
  for (int kind : {4, 94}) {
    // A far record is culled before its kind is looked at, so only the on-screen one fails.
    Enemy_st far = enemy(kind, 0, 0);
    DrawEnemy(&far);
    Enemy_st near = enemy(kind, 1300000, 1300000);
    EXPECT_FAILURE_RUNNING(DrawEnemy(&near), "_Enemy.cpp", 633, "DrawEnemy");
  }
}

} // namespace
