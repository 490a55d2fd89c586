/*
 * Tests the floor map. It covers the bit fields packed in a cell's flags, which kinds are solid or
 * blocking, and the colour legend between pixels and kinds. It also covers the seed hashed from a
 * picture, the sizing and memory of the floor table, loading pictures into cells, and saving them
 * back as pixel tables, BMP images and files. The Floor cases work on Game.FloorTable. SavedFloor
 * adds a temporary folder and floor state, with the clock stopped.
 */
#include "FloorTest.h"

#include "FileStream.h"
#include "MemAlloc.h"
#include "bmp.h"

#include <cstring>
#include <set>
#include <tuple>

namespace {

// The bits of a cell's flags that the field owns.
struct FieldCase {
  FlagField field;
  uint32_t mask;
};

const FieldCase FlagFields[] = {
    {CellFlag::solid, 0x00000001},      {CellFlag::runShape, 0x0000000E},
    {CellFlag::runVariant, 0x00000010}, {CellFlag::decorated, 0x00000020},
    {CellFlag::column, 0x0000FFC0},     {CellFlag::row, 0x03FF0000},
    {CellFlag::decoration, 0x1C000000},
};

// Setting all ones shows exactly the field's bits, and GetFlag returns them shifted down. For
// example, column gives 0xFFC0 >> 6 = 1023. Clearing the field in an all-ones word leaves every
// other bit set.
TEST(CellFlags, EachFieldHoldsItsOwnBits) {
  for (const FieldCase &c : FlagFields) {
    MCell_st cell{};
    SetFlag(&cell, c.field, 0xFFFFFFFF);
    EXPECT_EQ(cell.flags, c.mask) << "a value too wide is cut to the field";
    EXPECT_EQ(GetFlag(&cell, c.field), c.mask >> c.field.shift);
    cell.flags = 0xFFFFFFFF;
    SetFlag(&cell, c.field, 0);
    EXPECT_EQ(cell.flags, ~c.mask) << "the other fields stay";
  }
}

// The fields together cover bits 0 to 28.
TEST(CellFlags, TheTopThreeBitsAreNeverPartOfAField) {
  uint32_t all = 0;
  for (const FieldCase &c : FlagFields)
    all |= c.mask;
  EXPECT_EQ(all, 0x1FFFFFFFu);
}

// Kind 1 plus three runs of 16 kinds, starting at 19, 45 and 69: 49 kinds in all.
const std::set<int> SolidKindSet = [] {
  std::set<int> kinds = {1};
  for (int first : {19, 45, 69})
    for (int kind = first; kind < first + 16; ++kind)
      kinds.insert(kind);
  return kinds;
}();

TEST(CellKinds, SolidAndBlockingSets) {
  // Runs from -1 to KindCount so that a value past each end is checked too. Blocking kinds are the
  // solid ones plus 2 and 4.
  for (int kind = -1; kind <= KindCount; ++kind) {
    bool solid = SolidKindSet.count(kind) == 1;
    EXPECT_EQ(IsSolidKind(kind), solid) << kind;
    EXPECT_EQ(IsBlockingKind(kind), solid || kind == 2 || kind == 4) << kind;
  }
}

struct LegendCase {
  unsigned int colour;
  int kind;
};

// Each family's colours step by one from its first to its last. For example, 0x3F48CC to 0x3F48D3
// spans the eight kinds 5 to 12.
const LegendCase Legend[] = {
    {0xFFF200, 1},  {0xED1C24, 2},  {0xFFFFFF, 3},  {0x00A2E8, 4},
    {0x3F48CC, 5},  {0x3F48D3, 12}, {0xFFAEC9, 13}, {0xFFAECE, 18},
    {0x22B14C, 19}, {0x22B15B, 34}, {0x800000, 35}, {0x80003A, 93},
};

TEST(ColourLegend, FamiliesByTheirFirstAndLastColours) {
  for (const LegendCase &c : Legend) {
    EXPECT_EQ(KindOfColour(c.colour), c.kind) << std::hex << c.colour;
    EXPECT_EQ(ColourOfKind(c.kind), c.colour) << c.kind;
  }
}

// Colours are distinct across kinds, each reads back to its kind, and the empty kind is black.
TEST(ColourLegend, EveryKindHasOneColourThatReadsBack) {
  std::set<unsigned int> colours;
  for (int kind = 0; kind < KindCount; ++kind) {
    colours.insert(ColourOfKind(kind));
    EXPECT_EQ(KindOfColour(ColourOfKind(kind)), kind) << kind;
  }
  EXPECT_EQ(colours.size(), size_t(KindCount));
  EXPECT_EQ(ColourOfKind(EmptyKind), 0x000000u);
}

TEST(ColourLegend, UnknownColoursAreEmpty) {
  // Colours just past a family's end, or just below one, read as empty.
  for (unsigned int colour : {0x000000u, 0x80003Bu, 0xFFF201u, 0xFFFFFEu,
                              0x3F48D4u, 0xFFAECFu, 0x22B15Cu, 0x7FFFFFu})
    EXPECT_EQ(KindOfColour(colour), EmptyKind) << std::hex << colour;
}

struct SeedCase {
  std::vector<std::vector<unsigned int>> rows;
  uint32_t seed;
};

TEST(MapSeed, HashesThePixelsColumnByColumn) {
  const SeedCase cases[] = {
      {{{0x000000}}, 0xFFFE0000},
      {{{0xFFFFFF}}, 0x00000000},
      {{{0xFFF200, 0x000000}, {0xFFFFFF, 0x00A2E8}}, 0xA6912C8D},
  };
  // Row y of each case gives the picture's row y, and the seed is compared with the case's
  // expected value.
  for (const SeedCase &c : cases) {
    int width = int(c.rows[0].size());
    autoTable<unsigned int> *pixels = NewPicture(width, int(c.rows.size()));
    for (size_t y = 0; y < c.rows.size(); ++y)
      for (int x = 0; x < width; ++x)
        pixels->PutCell(x, int(y), c.rows[y][x]);
    EXPECT_EQ(GetMapSeed(pixels), c.seed);
    delete pixels;
  }
}

TEST_F(Floor, ANewTableHoldsOneEmptyCell) {
  ASSERT_EQ(Game.FloorTable->GetWidth(), 1);
  ASSERT_EQ(Game.FloorTable->GetHeight(), 1);
  MCell_st *cell = FloorCellAt(0, 0);
  EXPECT_EQ(cell->kind, 0);
  EXPECT_EQ(cell->shade, 0.0);
  EXPECT_EQ(cell->flags, 0u);
}

// Every cell is cleared even when the size does not change.
TEST_F(Floor, ResizingToTheSameSizeStillRenewsEveryCell) {
  ResizeFloorTable(Game.FloorTable, 3, 2);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y)
      *FloorCellAt(x, y) = {WallKind, 0.5, 0xFF};
  ResizeFloorTable(Game.FloorTable, 3, 2);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(FloorCellAt(x, y)->kind, 0);
      EXPECT_EQ(FloorCellAt(x, y)->shade, 0.0);
      EXPECT_EQ(FloorCellAt(x, y)->flags, 0u);
    }
}

// Both the largest and the smallest floors are resized twice, then shrunk. After the table is
// rebuilt, the number of held blocks must be back where it started.
TEST_F(Floor, ACellBlockIsGivenBackWithItsLastCell) {
  const int held = heldMemoryBlocks();
  for (auto [width, height] : {std::pair{1000, 1000}, std::pair{40, 30}}) {
    ResizeFloorTable(Game.FloorTable, width, height);
    ResizeFloorTable(Game.FloorTable, width, height);
    Game.FloorTable->Resize(20, 10);
    EXPECT_EQ(FloorCellAt(19, 9)->kind, 0) << "the kept cells stay usable";
  }
  delete Game.FloorTable;
  Game.FloorTable = NewFloorTable();
  EXPECT_EQ(heldMemoryBlocks(), held);
}

// The last cell's column and row fields hold its position, up to 999 in a 10-bit field.
TEST_F(Floor, PicturesFromTheSmallestToTheLargestLoad) {
  for (auto [width, height] : {std::pair{40, 30}, std::pair{1000, 1000}}) {
    LoadFloor(NewPicture(width, height));
    EXPECT_EQ(Game.FloorTable->GetWidth(), width);
    EXPECT_EQ(Game.FloorTable->GetHeight(), height);
    MCell_st *last = FloorCellAt(width - 1, height - 1);
    EXPECT_EQ(GetFlag(last, CellFlag::column), uint32_t(width - 1));
    EXPECT_EQ(GetFlag(last, CellFlag::row), uint32_t(height - 1));
  }
}

// Every cell's fields, to tell two loads apart.
std::vector<std::tuple<int, double, uint32_t>> floorSnapshot() {
  std::vector<std::tuple<int, double, uint32_t>> cells;
  for (int x = 0; x < Game.FloorTable->GetWidth(); ++x)
    for (int y = 0; y < Game.FloorTable->GetHeight(); ++y) {
      MCell_st *cell = FloorCellAt(x, y);
      cells.emplace_back(cell->kind, cell->shade, cell->flags);
    }
  return cells;
}

// Walls in three cells of every five, in a pattern that runs both ways.
autoTable<unsigned int> *mixedPicture() {
  autoTable<unsigned int> *pixels = NewPicture(60, 45);
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 45; ++y)
      if ((x * 7 + y * 3 + x * y) % 5 < 3)
        pixels->PutCell(x, y, ColourOfKind((x + y) % 4 == 0 ? 19 : WallKind));
  return pixels;
}

// Equal snapshots show that shades, runs and decorations come from the picture alone, not from
// anything left by the first load.
TEST_F(Floor, AMapLoadedTwiceGetsTheSameShadesRunsAndDecorations) {
  LoadFloor(mixedPicture());
  auto first = floorSnapshot();
  LoadFloor(mixedPicture());
  EXPECT_EQ(floorSnapshot(), first);
}

// All 8 values of the 3-bit decoration field must occur. The decorated count must lie between 2700
// / 40 = 67 and 2700 / 10 = 270.
TEST_F(Floor, DecorationsAndShadesVaryFromCellToCell) {
  LoadFloor(mixedPicture());
  std::set<uint32_t> decorations;
  int decorated = 0;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 45; ++y) {
      MCell_st *cell = FloorCellAt(x, y);
      EXPECT_GE(cell->shade, 0.0);
      EXPECT_LE(cell->shade, 1.0);
      decorations.insert(GetFlag(cell, CellFlag::decoration));
      decorated += int(GetFlag(cell, CellFlag::decorated));
    }
  EXPECT_EQ(decorations.size(), 8u);
  EXPECT_GT(decorated, 60 * 45 / 40) << "about one cell in twenty";
  EXPECT_LT(decorated, 60 * 45 / 10);
}

TEST_F(Floor, OnlySolidKindsAreGrouped) {
  // Kinds go 40 to a row, on every other row, so cells of different rows never touch.
  autoTable<unsigned int> *pixels = NewPicture(FewestColumns, FewestRows);
  for (int kind = 0; kind < KindCount; ++kind)
    pixels->PutCell(kind % 40, kind / 40 * 2, ColourOfKind(kind));
  LoadFloor(pixels);
  // Solid kinds get a run shape from 1 to 7. Every other kind gets shape 0 and no variant.
  for (int kind = 0; kind < KindCount; ++kind) {
    MCell_st *cell = FloorCellAt(kind % 40, kind / 40 * 2);
    EXPECT_EQ(cell->kind, kind);
    uint32_t shape = GetFlag(cell, CellFlag::runShape);
    EXPECT_EQ(GetFlag(cell, CellFlag::solid), IsSolidKind(kind) ? 1u : 0u);
    if (IsSolidKind(kind)) {
      EXPECT_GE(shape, 1u) << kind;
      EXPECT_LE(shape, 7u) << kind;
    } else {
      EXPECT_EQ(shape, 0u) << kind;
      EXPECT_EQ(GetFlag(cell, CellFlag::runVariant), 0u) << kind;
    }
  }
}

// Every kind in one picture, the rest empty.
autoTable<unsigned int> *everyKindPicture() {
  autoTable<unsigned int> *pixels = NewPicture(47, 33);
  for (int kind = 0; kind < KindCount; ++kind)
    pixels->PutCell(kind % 47, kind / 47 + 30, ColourOfKind(kind));
  return pixels;
}

std::vector<int> floorKinds() {
  std::vector<int> kinds;
  for (const auto &cell : floorSnapshot())
    kinds.push_back(std::get<0>(cell));
  return kinds;
}

TEST_F(Floor, SavingIntoAPixelTableWritesEveryKindsColour) {
  LoadFloor(everyKindPicture());
  autoTable<unsigned int> *pixels = NewPicture(1, 1);
  // SaveMap sizes the 1 by 1 table to the floor, here 47 by 33.
  SaveMap(pixels);
  autoTable<unsigned int> *expected = everyKindPicture();
  ASSERT_EQ(pixels->GetWidth(), 47);
  ASSERT_EQ(pixels->GetHeight(), 33);
  for (int x = 0; x < 47; ++x)
    for (int y = 0; y < 33; ++y)
      EXPECT_EQ(pixels->CellAt(x, y), expected->CellAt(x, y)) << x << "," << y;
  delete expected;
  delete pixels;
}

// Writes a little-endian field into the list in place.
void putField(autoList<unsigned char> *image, int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    image->SetElement(offset + i, (unsigned char)(value >> (8 * i)));
}

// A 24-bit map picture whose header states the size; the file holds one
// pixel, or every row of the stated size.
autoList<unsigned char> *statedImage(int width, int height, bool everyRow) {
  auto *image = new autoList<unsigned char>();
  autoTable<unsigned int> *pixel = NewPicture(1, 1);
  writeBmpFile(image, pixel);
  delete pixel;
  putField(image, 18, uint32_t(width));
  putField(image, 22, uint32_t(height));
  // 24-bit rows are padded to 4 bytes. Width 1 takes 4 bytes, and width 40 takes 120.
  const int stride = (3 * width + 3) / 4 * 4;
  // Appends zeros until the image holds the 54-byte header plus every stated row, for example 54 +
  // 70000 * 4 bytes.
  while (everyRow && image->count < 54 + height * stride)
    image->AddElement(0);
  return image;
}

struct StatedSizeCase {
  const char *what;
  int width;
  int height;
  bool everyRow;
  // Where in _Map.cpp the failure is expected.
  int line;
};

const StatedSizeCase StatedSizesOutOfLimits[] = {
    {"20000 x 20000, one pixel held", 20000, 20000, false, 124},
    {"40 x 20000, one pixel held", 40, 20000, false, 126},
    {"1 x 70000, every row held", 1, 70000, true, 124},
};

// The memory layer's table of system blocks is filled first, so a pixel
// table of the stated size could not be made without failing there.
TEST(MapPicture, SizeOutsideTheFloorLimitsFailsBeforeAnyPixelTable) {
  for (const StatedSizeCase &c : StatedSizesOutOfLimits) {
    SCOPED_TRACE(c.what);
    autoList<unsigned char> *image = statedImage(c.width, c.height, c.everyRow);
    // Filling the system-block table inside the check makes any large allocation fail elsewhere,
    // so a failure in LoadMap shows the size was refused first.
    EXPECT_FAILURE(
        {
          LargeBlockCount = LargeBlockLimit;
          ReadMapPicture(image);
        },
        "_Map.cpp", c.line, "LoadMap");
    delete image;
  }
}

class SavedFloor : public InTemporaryFolder, protected FloorState {
protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    StopTheClock();
    makeFloorState();
  }
  void TearDown() override {
    releaseFloorState();
    InTemporaryFolder::TearDown();
  }
};

// Kinds survive a save to an image and a read back.
TEST_F(SavedFloor, AMapSavedAndLoadedAgainKeepsEveryKind) {
  LoadFloor(everyKindPicture());
  const std::vector<int> kinds = floorKinds();
  auto *image = new autoList<unsigned char>();
  SaveMap(image);
  LoadFloor(ReadMapPicture(image));
  delete image;
  EXPECT_EQ(floorKinds(), kinds);
}

// Saving to a file and to an image gives identical bytes.
TEST_F(SavedFloor, AMapFileHoldsTheSameImage) {
  LoadFloor(everyKindPicture());
  auto *image = new autoList<unsigned char>();
  SaveMap(image);
  SaveMap("floor.bmp");
  autoList<unsigned char> *file = readFile("floor.bmp");
  ASSERT_EQ(file->count, image->count);
  EXPECT_EQ(std::memcmp(file->elements, image->elements, size_t(file->count)),
            0);
  delete file;
  delete image;
}

} // namespace
