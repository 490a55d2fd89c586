// The built-in floors and the template floor as the game loads them from
// the packed data: size limits, walls all round, one start, a goal, only
// colours the map loading knows, and the editor's own BMP layout.
#include "ResourceTest.h"

#include "bmp.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr unsigned int Wall = 0xFFF200;
constexpr unsigned int Start = 0xFFFFFF;
constexpr unsigned int Goal = 0x00A2E8;
constexpr unsigned int Empty = 0x000000;
// Floors are read from the packed cluster starting at entry FirstFloorEntry, so floor 0 is entry 2
// and floor 2 is entry 4.
constexpr int FirstFloorEntry = 2;
constexpr int FloorEntries = 3;

// The range is half-open: with first 0x3F48CC and count 8, colours 0x3F48CC to 0x3F48D3 are
// accepted and 0x3F48D4 is refused.
bool inFamily(unsigned int colour, unsigned int first, unsigned int count) {
  return colour >= first && colour < first + count;
}

// The last range, 0x800000 to 0x800000 + 58, takes in every EnemyFamilies entry from chasers (+1)
// through traps (+50 to +57).
bool isKnownColour(unsigned int colour) {
  return colour == Empty || colour == Wall || colour == 0xED1C24 ||
         colour == Start || colour == Goal || inFamily(colour, 0x3F48CC, 8) ||
         inFamily(colour, 0xFFAEC9, 6) || inFamily(colour, 0x22B14C, 16) ||
         inFamily(colour, 0x800000, 59);
}

using PixelTable = std::unique_ptr<autoTable<unsigned int>>;

class BuiltFloors : public DataResource {
protected:
  void SetUp() override {
    DataResource::SetUp();
    // Each case copies the packed data into its own working folder before any floor is read from
    // it.
    fs::copy_file(fs::path(TOLVO_RESOURCES) / "Etcetera.dat", "Etcetera.dat");
  }

  autoList<unsigned char> *floorBytes(int floor) {
    return GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor);
  }

  PixelTable pixelsOf(int floor) {
    // The PixelTable owns the table and frees it when it leaves scope, which happens once per loop
    // pass in the cases below.
    return PixelTable(readBmpFile(floorBytes(floor)));
  }
};

// Only exact matches are counted: in a 3 by 3 table with one Start pixel, this gives 1 for Start
// and 8 for the colour that fills the rest.
int countColour(autoTable<unsigned int> &pixels, unsigned int colour) {
  int count = 0;
  for (int y = 0; y < pixels.GetHeight(); ++y)
    for (int x = 0; x < pixels.GetWidth(); ++x)
      count += pixels.CellAt(x, y) == colour;
  return count;
}

// This is the outer ring: in a 40 by 30 floor, a pixel is on the border when x is 0 or 39, or y is
// 0 or 29.
bool isBorder(autoTable<unsigned int> &pixels, int x, int y) {
  return x == 0 || y == 0 || x == pixels.GetWidth() - 1 ||
         y == pixels.GetHeight() - 1;
}

// The bounds are inclusive: a floor 1000 wide and 30 high passes, while one 1001 wide or 29 high
// fails.
TEST_F(BuiltFloors, FloorSizesAreWithinTheLoadingLimits) {
  for (int floor = 0; floor < FloorEntries; ++floor) {
    PixelTable pixels = pixelsOf(floor);
    EXPECT_GE(pixels->GetWidth(), 40) << "floor " << floor;
    EXPECT_LE(pixels->GetWidth(), 1000) << "floor " << floor;
    EXPECT_GE(pixels->GetHeight(), 30) << "floor " << floor;
    EXPECT_LE(pixels->GetHeight(), 1000) << "floor " << floor;
  }
}

TEST_F(BuiltFloors, FloorsAreWalledInAndUseOnlyKnownColours) {
  for (int floor = 0; floor < FloorEntries; ++floor) {
    PixelTable pixels = pixelsOf(floor);
    for (int y = 0; y < pixels->GetHeight(); ++y)
      for (int x = 0; x < pixels->GetWidth(); ++x) {
        const unsigned int colour = pixels->CellAt(x, y);
        EXPECT_TRUE(isKnownColour(colour)) << floor << ": " << x << "," << y;
        // Besides being a known colour, every edge pixel must be Wall, so no other colour may sit
        // on the border.
        if (isBorder(*pixels, x, y)) {
          EXPECT_EQ(colour, Wall) << floor << ": " << x << "," << y;
        }
      }
  }
}

// There must be exactly one Start, but any number of Goal pixels from one upward.
TEST_F(BuiltFloors, FloorsHaveOneStartAndAGoal) {
  for (int floor = 0; floor < FloorEntries; ++floor) {
    PixelTable pixels = pixelsOf(floor);
    EXPECT_EQ(countColour(*pixels, Start), 1) << "floor " << floor;
    EXPECT_GE(countColour(*pixels, Goal), 1) << "floor " << floor;
  }
}

// A floor that is read and then written back must give exactly the stored bytes, so any change in
// the writer's header or row layout fails here.
TEST_F(BuiltFloors, FloorsAreLaidOutAsTheEditorWritesThem) {
  for (int floor = 0; floor < FloorEntries; ++floor) {
    PixelTable pixels = pixelsOf(floor);
    auto *written = new autoList<unsigned char>();
    writeBmpFile(written, pixels.get());
    EXPECT_EQ(bytesOf(written), bytesOf(floorBytes(floor))) << floor;
    delete written;
  }
}

// The colours of each enemy family: first colour and count.
struct Family {
  const char *name;
  unsigned int first;
  unsigned int count;
};

constexpr Family EnemyFamilies[] = {
    {"bouncers", 0x3F48CC, 8},       {"hoppers", 0xFFAEC9, 6},
    {"circlers", 0x22B14C, 16},      {"chasers", 0x800000 + 1, 9},
    {"cannons", 0x800000 + 10, 16},  {"placed bullets", 0x800000 + 26, 8},
    {"orbiters", 0x800000 + 34, 16}, {"traps", 0x800000 + 50, 8},
};

// The scan goes row by row and stops at the first pixel inside the family's range.
bool holdsFamily(autoTable<unsigned int> &pixels, const Family &family) {
  for (int y = 0; y < pixels.GetHeight(); ++y)
    for (int x = 0; x < pixels.GetWidth(); ++x)
      if (inFamily(pixels.CellAt(x, y), family.first, family.count))
        return true;
  return false;
}

// Only floors 0 and 1 are searched; floor 2 is not consulted for enemy families.
TEST_F(BuiltFloors, TheTwoFloorsMeetEveryEnemyFamily) {
  PixelTable first = pixelsOf(0);
  PixelTable second = pixelsOf(1);
  for (const Family &family : EnemyFamilies)
    EXPECT_TRUE(holdsFamily(*first, family) || holdsFamily(*second, family))
        << family.name;
}

// The stored bytes are compared pairwise, so all three pairs must differ.
TEST_F(BuiltFloors, FloorsDifferFromEachOther) {
  EXPECT_NE(bytesOf(floorBytes(0)), bytesOf(floorBytes(1)));
  EXPECT_NE(bytesOf(floorBytes(0)), bytesOf(floorBytes(2)));
  EXPECT_NE(bytesOf(floorBytes(1)), bytesOf(floorBytes(2)));
}

} // namespace
