// Floor cells, the floor table, the wall runs and the map pictures that
// floors are stored as: one pixel per cell, its colour giving the kind.
#pragma once

#include "Tools.h"
#include "autoTable.h"

#include <cstdint>

struct MCell_st {
  int32_t kind;
  // Random in [0, 1], drawn when the floor loads.
  double shade;
  uint32_t flags;
};

// A field of the flag word.
struct FlagField {
  int shift;
  int width;
};

namespace CellFlag {
constexpr FlagField solid{0, 1};
constexpr FlagField runShape{1, 3};
constexpr FlagField runVariant{4, 1};
constexpr FlagField decorated{5, 1};
constexpr FlagField column{6, 10};
constexpr FlagField row{16, 10};
constexpr FlagField decoration{26, 3};
} // namespace CellFlag

constexpr uint32_t flagMask(FlagField field) {
  return ((uint32_t(1) << field.width) - 1) << field.shift;
}

inline uint32_t GetFlag(const MCell_st *cell, FlagField field) {
  return (cell->flags & flagMask(field)) >> field.shift;
}

// The value is cut to the field's width; the other fields stay.
inline void SetFlag(MCell_st *cell, FlagField field, uint32_t value) {
  cell->flags = (cell->flags & ~flagMask(field)) |
                ((value << field.shift) & flagMask(field));
}

// The runShape codes: how a solid cell belongs to a wall run.
enum RunShape {
  NotGrouped = 0,
  SingleBlock = 1,
  RunLeftEnd = 2,
  RunInsideAcross = 3,
  RunRightEnd = 4,
  RunTopEnd = 5,
  RunInsideDown = 6,
  RunBottomEnd = 7,
};

constexpr int EmptyKind = 0;
constexpr int WallKind = 1;
constexpr int DeadlyKind = 2;
constexpr int StartKind = 3;
constexpr int GoalKind = 4;
constexpr int KindCount = 94;

// Kinds 5 to 93: each such cell gives an enemy.
bool IsEnemyKind(int kind);
// Walls and the cells of circling, cannon and orbiting enemies: the player
// collides with them.
bool IsSolidKind(int kind);
// The solid kinds, deadly and goal cells: they stop enemies.
bool IsBlockingKind(int kind);

// Floors are 40 to 1000 cells wide and 30 to 1000 high.
constexpr int FewestColumns = 40;
constexpr int FewestRows = 30;
constexpr int MostCells = 1000;

// The floor table's callbacks: an all-zero cell from the memory pools,
// and the release of a pool cell or of a cell of a sized table's block.
MCell_st *CreateCell();
void ReleaseCell(MCell_st *cell);
// A new 1 x 1 floor table with one empty cell.
autoTable<MCell_st *> *NewFloorTable();
// The table gets the size, and every cell is a new zero cell; the new
// cells share one block, freed with the last of them.
void ResizeFloorTable(autoTable<MCell_st *> *table, int width, int height);

// Whether the cell of Game.FloorTable at (x, y) is solid and not yet in a
// run, and so is its neighbour on one side across (or up and down).
int HasFreeSideNeighbor(MCell_st *cell, int x, int y);
int HasFreeVertNeighbor(MCell_st *cell, int x, int y);
// Cuts the solid cells of Game.FloorTable into runs and singles, drawing
// from Game.FloorRandom, and gives every cell its column and row. A long
// grouping shows its progress and keeps the window alive.
void GroupWallCells();

// Game.EnemyCells anew from the cells of Game.FloorTable; the list is
// made on first use.
void ListEnemyCells();

// The colour legend of map pictures, 0xRRGGBB; unknown colours are empty.
int KindOfColour(unsigned int colour);
// For kinds 0 to 93; empty cells are black.
unsigned int ColourOfKind(int kind);

// The seed of a floor's generator: a hash of every pixel.
uint32_t GetMapSeed(autoTable<unsigned int> *pixels);
// Sizes and fills Game.FloorTable from the pixels, drawing the cells'
// random fields from Game.FloorRandom, and lists its enemy cells.
void LoadMap(autoTable<unsigned int> *pixels);
// The pixels of a map picture's file image, refused as LoadMap refuses
// them when the size its header states is outside the floor limits,
// before any pixel is read.
autoTable<unsigned int> *ReadMapPicture(autoList<unsigned char> *image);
// The floor as a map picture: into a pixel table, as a 24-bit BMP image
// into a byte list, or into a file.
void SaveMap(autoTable<unsigned int> *pixels);
void SaveMap(autoList<unsigned char> *image);
void SaveMap(const char *path);

// The map pictures in the data cluster follow its texts and sine table:
// the built-in floors, then the template of new edited floors.
constexpr int FirstFloorEntry = 2;
constexpr int TemplateFloorEntry = 4;

// The player's own floors, "Map/0001.bmp" and "Map/0002.bmp", as read
// last by GetFloorMapData; freed by the next edited read.
extern autoList<unsigned char> *EditedMapData;

// Writes the template for each edited floor without a file, when the
// folder "Map" exists; the program never makes the folder.
void PrepareMapFolder();
// Each edited floor file still byte for byte the template becomes the
// built-in floor of the same number.
void ExportEditFloors();
// The file of edited floor 1 or 2 as the floor sequence plays it: in the
// folder "Map" when it exists, else in "../../Map"; free with memFree.
char *EditedFloorFile(int number);

// What keeps a map file from being played, found without a failure: the
// faults that end the program when the floor loop reads the file.
enum MapFileFault {
  MapFileFine,
  MapFileMissing,
  MapFileUnreadable,
  MapFileNotBmp,
  MapFileOutsideLimits,
  MapFileBadColourIndex,
  MapFileNoStart,
};
// The first fault of the file, checked in the order the floor loop meets
// them; the file is only read.
MapFileFault CheckMapFile(const char *path);
// The same for a map file's bytes already read.
MapFileFault CheckMapImage(autoList<unsigned char> *image);
// What the player is told of a fault; null for none.
const char *MapFaultText(MapFileFault fault);

// The map file bytes of floor 0 or 1, built-in or edited. The caller does
// not own them: built-in floors are the cluster's, an edited floor's are
// EditedMapData's until the next edited read. Null for an edited floor
// whose file is there but cannot be read: a folder, a pipe, a file without
// read permission or over a billion bytes.
autoList<unsigned char> *GetFloorMapData(int floor, int edited);
// Whether the folder "Map" holds a file for edited floor 0 or 1, the one
// GetFloorMapData reads.
bool HasEditedMapData(int floor);
// Whether the two byte lists hold the same bytes.
bool SameBytes(const autoList<unsigned char> *a,
               const autoList<unsigned char> *b);
