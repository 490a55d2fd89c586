/*
 * Checks how a floor is loaded. chooseRnd picks up to n random cells that pass a CellTest, and it
 * is compared with a plain rejection-sampling reference on both the cells it returns and the
 * generator draws it uses. The wall runs LoadFloor builds are checked by their shape digits on
 * small pictures and for being well formed on a random one. GroupWallCells is compared flag by
 * flag with a reference grouping. Last, loading progress must be presented only when more than 10
 * ms have passed.
 */
#include "DrawingTest.h"
#include "FloorTest.h"

#include "Engine.h"

#include <algorithm>
#include <random>

namespace {

// Fits CellTest and ignores the coordinates, so only the solid flag decides.
int passSolid(MCell_st *cell, int, int) {
  return int(GetFlag(cell, CellFlag::solid));
}

// The choice as it was first written: every number drawn is looked for
// among those held, and the numbers are sorted before the cells are
// listed.
std::vector<std::pair<int, int>> referenceChoice(autoTable<MCell_st *> *table,
                                                 CellTest test,
                                                 RandomState_st *generator,
                                                 int n) {
  // Passing cells are listed column by column, x outer and y inner, which is the order the sorted
  // indices give back. With 11 passing and n = 100, k = min(100, 11) = 11, and 11 > 10 then caps
  // it at 11 / 2 = 5.
  std::vector<std::pair<int, int>> passing;
  for (int x = 0; x < table->GetWidth(); ++x)
    for (int y = 0; y < table->GetHeight(); ++y)
      if (test(table->CellAt(x, y), x, y))
        passing.emplace_back(x, y);
  const int count = int(passing.size());
  int k = std::min(n, count);
  if (count > 10)
    k = std::min(k, count / 2);
  std::vector<int> drawn;
  // Draws repeat until k distinct indices are held, so repeated numbers cost extra draws, and the
  // test compares that count too.
  while (int(drawn.size()) < k) {
    int a = rnd(count, generator);
    if (std::find(drawn.begin(), drawn.end(), a) == drawn.end())
      drawn.push_back(a);
  }
  std::sort(drawn.begin(), drawn.end());
  std::vector<std::pair<int, int>> chosen;
  for (int a : drawn)
    chosen.push_back(passing[size_t(a)]);
  return chosen;
}

// Takes ownership of the list and deletes it after copying the cells out.
std::vector<std::pair<int, int>> chosenCells(autoList<i2D_st> *list) {
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < list->count; ++i)
    cells.emplace_back(list->GetElement(i).x, list->GetElement(i).y);
  delete list;
  return cells;
}

// A table of the size whose cells are solid with the given chance.
void fillRandomTable(std::mt19937 &maker, int width, int height,
                     double solidChance) {
  // Resizes first, then draws every cell's solid flag from maker, x outer and y inner, so the same
  // maker state always gives the same table.
  ResizeFloorTable(Game.FloorTable, width, height);
  std::bernoulli_distribution solid(solidChance);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      SetFlag(FloorCellAt(x, y), CellFlag::solid, solid(maker) ? 1 : 0);
}

class RandomChoice : public Floor {
protected:
  // Seeded with 0 in SetUp and compared with Game.FloorRandom draw for draw, so the test only
  // passes if the two start in step.
  RandomState_st reference{};

  void SetUp() override {
    Floor::SetUp();
    createRnd(&reference, 0);
  }
  void TearDown() override {
    memFree(reference.state);
    Floor::TearDown();
  }
};

TEST_F(RandomChoice, ChoosesTheSameCellsAsTheLinearSearch) {
  std::mt19937 maker(2024);
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<int> side(1, 40);
    fillRandomTable(maker, side(maker), side(maker),
                    std::uniform_real_distribution<double>(0, 1)(maker));
    int n = std::uniform_int_distribution<int>(0, 1000)(maker);
    SCOPED_TRACE("round " + std::to_string(round));
    auto expected = referenceChoice(Game.FloorTable, passSolid, &reference, n);
    auto chosen =
        chosenCells(chooseRnd(Game.FloorTable, passSolid, Game.FloorRandom, n));
    ASSERT_EQ(chosen, expected);
    // One more draw from each generator must agree, which holds only if chooseRnd took exactly as
    // many draws as the reference.
    ASSERT_EQ(rnd(1000000000, Game.FloorRandom), rnd(1000000000, &reference))
        << "the same draws were taken";
  }
}

struct CountCase {
  int passing;
  int n;
  int chosen;
};

TEST_F(RandomChoice, ChoosesAtMostHalfOfMoreThanTenCandidates) {
  // Worked counts: 11 passing with n = 100 gives 5, half of 11; 10 passing are not more than ten,
  // so all 10 are chosen; n = 0 or no passing cells give 0; a huge n with one cell gives 1.
  const CountCase cases[] = {{11, 100, 5}, {10, 100, 10}, {25, 4, 4},
                             {25, 0, 0},   {0, 5, 0},     {1, 1000000000, 1}};
  for (const CountCase &c : cases) {
    ResizeFloorTable(Game.FloorTable, 7, 5);
    // Cells are made solid row by row across the 7 x 5 table, so 25 passing cells fill three rows
    // and four cells of the fourth.
    for (int i = 0; i < c.passing; ++i)
      SetFlag(FloorCellAt(i % 7, i / 7), CellFlag::solid, 1);
    autoList<i2D_st> *list =
        chooseRnd(Game.FloorTable, passSolid, Game.FloorRandom, c.n);
    // The list's capacity must equal the number chosen, and the chosen cells must come back sorted
    // and without repeats.
    EXPECT_EQ(ChooseRndCandidates, c.passing);
    EXPECT_EQ(list->capacity, c.chosen) << "room only for the chosen cells";
    auto cells = chosenCells(list);
    EXPECT_EQ(int(cells.size()), c.chosen) << c.passing << " " << c.n;
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());
  }
}

// The run shapes of the picture's area, '.' for 0.
std::vector<std::string> shapesAt(int left, int top, int width, int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      uint32_t shape = GetFlag(FloorCellAt(x, y), CellFlag::runShape);
      row += shape == 0 ? '.' : char('0' + shape);
    }
    rows.push_back(row);
  }
  return rows;
}

struct ShapeCase {
  const char *what;
  std::vector<std::string> walls;
  std::vector<std::string> shapes;
};

// Digits: 1 is a cell alone; 2, 3 and 4 are a row's left end, inside and right end; 5, 6 and 7 are
// a column's top, inside and bottom. In the plus, the middle row is taken first, which leaves the
// top and bottom cells alone.
const ShapeCase ShapeCases[] = {
    {"two side by side", {"##"}, {"24"}},
    {"three in a column", {"#", "#", "#"}, {"5", "6", "7"}},
    {"one alone", {"#"}, {"1"}},
    {"a plus: the first run goes across the centre",
     {".#.", "###", ".#."},
     {".1.", "234", ".1."}},
    {"deadly and goal cells are never grouped", {"#DG#"}, {"1..1"}},
    {"a long row", {"#######"}, {"2333334"}},
};

TEST_F(Floor, WallRunsTakeTheirShapes) {
  for (const ShapeCase &c : ShapeCases) {
    SCOPED_TRACE(c.what);
    // The picture is read back from cell (5, 5), the corner where shapesAt starts.
    LoadFloor(PictureOfRows(c.walls));
    EXPECT_EQ(shapesAt(5, 5, int(c.walls[0].size()), int(c.walls.size())),
              c.shapes);
  }
}

// Every end of a run is reached from its start through inside cells, and
// the whole run shares one variant.
void expectWellFormedRuns() {
  autoTable<MCell_st *> *table = Game.FloorTable;
  for (int x = 0; x < table->GetWidth(); ++x)
    for (int y = 0; y < table->GetHeight(); ++y) {
      MCell_st *start = FloorCellAt(x, y);
      uint32_t shape = GetFlag(start, CellFlag::runShape);
      if (shape != RunLeftEnd && shape != RunTopEnd)
        continue;
      const int dx = shape == RunLeftEnd ? 1 : 0;
      const uint32_t variant = GetFlag(start, CellFlag::runVariant);
      int i = 1;
      // Steps must be inside cells, shape + 1, until the end, shape + 2, stops the walk; any other
      // shape ends the test at that start.
      for (;; ++i) {
        MCell_st *cell = FloorCellAt(x + dx * i, y + (1 - dx) * i);
        EXPECT_EQ(GetFlag(cell, CellFlag::runVariant), variant);
        uint32_t next = GetFlag(cell, CellFlag::runShape);
        if (next == shape + 2)
          break;
        ASSERT_EQ(next, shape + 1) << x << "," << y;
      }
    }
}

TEST_F(Floor, EveryWallCellEndsInAWellFormedRunOrAlone) {
  autoTable<unsigned int> *pixels = NewPicture(50, 40);
  std::mt19937 maker(7);
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 40; ++y)
      if (maker() % 3 != 0)
        pixels->PutCell(x, y, ColourOfKind(WallKind));
  LoadFloor(pixels);
  expectWellFormedRuns();
  // Every solid cell must carry a run shape and no other cell one, so no wall is left ungrouped.
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 40; ++y) {
      MCell_st *cell = FloorCellAt(x, y);
      EXPECT_EQ(GetFlag(cell, CellFlag::runShape) != 0,
                GetFlag(cell, CellFlag::solid) == 1);
    }
}

bool referenceFree(int x, int y) {
  // Free means inside the table, solid and not yet in a run; a cell outside the table is never
  // free.
  MCell_st *cell = GetCellOrNull(Game.FloorTable, x, y);
  return cell != nullptr && GetFlag(cell, CellFlag::solid) == 1 &&
         GetFlag(cell, CellFlag::runShape) == 0;
}

void referenceMark(int x, int y, uint32_t shape, uint32_t variant) {
  SetFlag(FloorCellAt(x, y), CellFlag::runShape, shape);
  SetFlag(FloorCellAt(x, y), CellFlag::runVariant, variant);
}

uint32_t referenceHalf() {
  return rnd(1000000000, Game.FloorRandom) < 500000000 ? 1 : 0;
}

// One pass of the grouping as first written: chooseRnd walks the whole
// floor with the direction's test for the seeds.
bool referencePass(CellTest test, int dx, int dy, uint32_t first, int n) {
  autoList<i2D_st> *seeds =
      chooseRnd(Game.FloorTable, test, Game.FloorRandom, n);
  bool grew = false;
  while (seeds->count > 0) {
    i2D_st seed = seeds->UnaddElement();
    // Each seed is checked again when taken, because a run marked earlier in the same pass may
    // already hold it.
    if (!test(FloorCellAt(seed.x, seed.y), seed.x, seed.y))
      continue;
    // The variant is drawn before the walk, which goes back to the run's first free cell before
    // marking it as the start.
    uint32_t variant = referenceHalf();
    int x = seed.x;
    int y = seed.y;
    while (referenceFree(x - dx, y - dy)) {
      x -= dx;
      y -= dy;
    }
    referenceMark(x, y, first, variant);
    // Marks at least one cell after the start; the cell whose next neighbour is not free becomes
    // the end.
    for (bool more = true; more;) {
      x += dx;
      y += dy;
      more = referenceFree(x + dx, y + dy);
      referenceMark(x, y, more ? first + 1 : first + 2, variant);
    }
    grew = true;
  }
  delete seeds;
  return grew;
}

void referenceGrouping() {
  for (int round = 1;; ++round) {
    // n is round squared, 9 in round 3, but becomes 1000000000 once round * round would pass it;
    // the division tests this without overflowing.
    int n = 1000000000 / round < round ? 1000000000 : round * round;
    bool grew = referencePass(HasFreeSideNeighbor, 1, 0, RunLeftEnd, n);
    // The vertical pass is called first in the condition, so it runs every round; the loop stops
    // only when neither pass grew a run.
    if (!referencePass(HasFreeVertNeighbor, 0, 1, RunTopEnd, n) && !grew)
      break;
  }
  for (int x = 0; x < Game.FloorTable->GetWidth(); ++x)
    for (int y = 0; y < Game.FloorTable->GetHeight(); ++y) {
      // Free cells left after the passes become single blocks, each with its own variant, and
      // every cell gets its column and row.
      if (referenceFree(x, y))
        referenceMark(x, y, SingleBlock, referenceHalf());
      SetFlag(FloorCellAt(x, y), CellFlag::column, uint32_t(x));
      SetFlag(FloorCellAt(x, y), CellFlag::row, uint32_t(y));
    }
}

// maker is taken by value, so both groupings start from the same table; FloorRandom is seeded
// again, and one extra draw after the flags shows that both took the same number of draws.
std::vector<uint32_t> groupedFlags(void (*group)(), std::mt19937 maker,
                                   int width, int height, double chance,
                                   uint32_t seed) {
  fillRandomTable(maker, width, height, chance);
  memFree(Game.FloorRandom->state);
  createRnd(Game.FloorRandom, seed);
  group();
  std::vector<uint32_t> flags;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      flags.push_back(FloorCellAt(x, y)->flags);
  flags.push_back(uint32_t(rnd(1000000000, Game.FloorRandom)));
  return flags;
}

TEST_F(Floor, KeptCandidatesGroupAsWalkingTheFloorEveryPassDid) {
  std::mt19937 maker(99);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int width = std::uniform_int_distribution<int>(1, 70)(maker);
    int height = std::uniform_int_distribution<int>(1, 70)(maker);
    double chance = std::uniform_real_distribution<double>(0, 1)(maker);
    uint32_t seed = maker();
    std::mt19937 cells(maker());
    ASSERT_EQ(
        groupedFlags(GroupWallCells, cells, width, height, chance, seed),
        groupedFlags(referenceGrouping, cells, width, height, chance, seed));
  }
}

struct ProgressCase {
  const char *what;
  std::vector<std::string> walls;
  uint32_t msSinceLastFrame;
  int frames;
};

// The first walls hold a row of three and a column of three; #.# has only lone cells, so it has no
// runs and presents no frame.
const ProgressCase ProgressCases[] = {
    {"no time has passed", {"###", "...", "#", "#", "#"}, 0, 0},
    {"10 ms are not more than 10 ms", {"###", "...", "#", "#", "#"}, 10, 0},
    {"11 ms show one frame", {"###", "...", "#", "#", "#"}, 11, 1},
    {"a long wait still shows one frame",
     {"###", "...", "#", "#", "#"},
     5000,
     1},
    {"a floor without runs shows none", {"#.#"}, 11, 0},
};

class LoadingProgress : public PictureFolder, protected FloorState {
protected:
  void SetUp() override {
    PictureFolder::SetUp();
    makeFloorState();
  }
  void TearDown() override {
    releaseFloorState();
    PictureFolder::TearDown();
  }
};

TEST_F(LoadingProgress, FramesOnlyWhenMoreThan10MsHavePassed) {
  for (const ProgressCase &c : ProgressCases) {
    SCOPED_TRACE(c.what);
    // A tick step of 0 holds the clock, and the tick is set exactly msSinceLastFrame past
    // LastFrameTime: 10 ms presents nothing, 11 ms one frame, and 5000 ms still only one.
    KitScript::SetTickStep(0);
    const int framesBefore = KitScript::PresentedFrames();
    LastFrameTime = GetCurrTime();
    KitScript::SetTick(uint32_t(LastFrameTime) + c.msSinceLastFrame);
    KitScript::ClearCalls();
    LoadFloor(PictureOfRows(c.walls));
    EXPECT_EQ(KitScript::PresentedFrames() - framesBefore, c.frames);
    EXPECT_EQ(countCalls("KitDrawText(1,1,\"Initializing... lc:1 v:3 h:3\""),
              c.frames)
        << "outlined, once a frame";
  }
}

} // namespace
