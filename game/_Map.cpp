#include "_Map.h"

#include "Engine.h"
#include "FileStream.h"
#include "GameTools.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Random.h"
#include "Resource.h"
#include "System.h"
#include "_GameMain.h"
#include "bitList.h"
#include "bmp.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

autoList<unsigned char> *EditedMapData;

namespace {

struct KindRange {
  int first;
  int last;
};

constexpr KindRange SolidKinds[] = {{1, 1}, {19, 34}, {45, 60}, {69, 84}};
constexpr KindRange EnemyKinds = {5, 93};

// A family of kinds told apart by the blue byte of their colour.
struct ColourFamily {
  unsigned int firstColour;
  int firstKind;
  int count;
};

constexpr ColourFamily ColourFamilies[] = {
    {0xFFF200, 1, 1}, {0xED1C24, 2, 1},  {0xFFFFFF, 3, 1},   {0x00A2E8, 4, 1},
    {0x3F48CC, 5, 8}, {0xFFAEC9, 13, 6}, {0x22B14C, 19, 16}, {0x800000, 35, 59},
};

constexpr unsigned int EmptyColour = 0x000000;

constexpr int DrawRange = 1000000000;
constexpr int HalfDrawRange = 500000000;
// One cell in twenty is decorated.
constexpr int DecoratedBelow = 50000000;
constexpr int DecorationCount = 8;

// Seeds grow with the square of the round, up to this many.
constexpr int SeedLimit = 1000000000;
// A grouping that has not shown a frame for this long shows one.
constexpr int64_t KeepAliveMs = 10;
constexpr int ProgressLineHeight = 16;
constexpr int WordBits = 32;

// Visits every cell by column, and by row within a column.
template <typename Visit>
void forEachCell(autoTable<MCell_st *> *table, Visit visit) {
  for (int x = 0; x < table->GetWidth(); ++x)
    for (int y = 0; y < table->GetHeight(); ++y)
      visit(table->CellAt(x, y), x, y);
}

// Null off the floor. The grouping asks for millions of neighbours, so
// the bounds are tested once and the row is read directly.
MCell_st *floorCell(int x, int y) {
  autoTable<MCell_st *> *table = Game.FloorTable;
  if (x < 0 || x >= table->GetWidth() || y < 0 || y >= table->GetHeight())
    return nullptr;
  return table->RowCells(y)[x];
}

bool isFreeSolid(const MCell_st *cell) {
  return cell != nullptr && GetFlag(cell, CellFlag::solid) == 1 &&
         GetFlag(cell, CellFlag::runShape) == NotGrouped;
}

int hasFreeNeighbor(MCell_st *cell, int x, int y, int dx, int dy) {
  if (!isFreeSolid(cell))
    return 0;
  return isFreeSolid(floorCell(x - dx, y - dy)) ||
                 isFreeSolid(floorCell(x + dx, y + dy))
             ? 1
             : 0;
}

uint32_t drawHalf() {
  return rnd(DrawRange, Game.FloorRandom) < HalfDrawRange ? 1 : 0;
}

// The cells that pass a direction's test, numbered by column; kept up to
// date as runs form, so that no round walks the whole floor.
struct Candidates {
  bitList *cells;
  int count;
};

struct Grouping {
  Candidates across;
  Candidates down;
};

struct RunDirection {
  int dx;
  int dy;
  RunShape first;
  RunShape inside;
  RunShape last;
  CellTest test;
  Candidates Grouping::*candidates;
};

constexpr RunDirection Across = {1,
                                 0,
                                 RunLeftEnd,
                                 RunInsideAcross,
                                 RunRightEnd,
                                 HasFreeSideNeighbor,
                                 &Grouping::across};
constexpr RunDirection Down = {0,
                               1,
                               RunTopEnd,
                               RunInsideDown,
                               RunBottomEnd,
                               HasFreeVertNeighbor,
                               &Grouping::down};

Candidates findCandidates(CellTest test) {
  Candidates candidates = {nullptr, 0};
  candidates.cells = markPassingCells(Game.FloorTable, test, candidates.count);
  return candidates;
}

void setCandidate(Candidates &candidates, int place, bool passes) {
  if (candidates.cells->RefBit(place) == int(passes))
    return;
  autoList<uint32_t> *words = candidates.cells->words;
  if (passes)
    candidates.cells->PutBit(place);
  else
    words->SetElement(place / WordBits,
                      words->GetElement(place / WordBits) &
                          ~(uint32_t(1) << (place % WordBits)));
  candidates.count += passes ? 1 : -1;
}

void recheckCandidate(Candidates &candidates, CellTest test, int x, int y) {
  MCell_st *cell = floorCell(x, y);
  if (cell != nullptr)
    setCandidate(candidates, x * Game.FloorTable->GetHeight() + y,
                 test(cell, x, y) == 1);
}

// A cell that joins a run passes neither test any more. Of its
// neighbours only those beside the run can change their answer, and only
// to the test across the run: the cells beyond the run's ends are not
// free solid, or the run would have taken them.
void markRunCell(Grouping &grouping, int x, int y, const RunDirection &side,
                 RunShape shape, uint32_t variant) {
  MCell_st *cell = floorCell(x, y);
  SetFlag(cell, CellFlag::runShape, shape);
  SetFlag(cell, CellFlag::runVariant, variant);
  const int place = x * Game.FloorTable->GetHeight() + y;
  setCandidate(grouping.across, place, false);
  setCandidate(grouping.down, place, false);
  Candidates &beside = grouping.*side.candidates;
  recheckCandidate(beside, side.test, x - side.dx, y - side.dy);
  recheckCandidate(beside, side.test, x + side.dx, y + side.dy);
}

// The run is the whole stretch of free solid cells through (x, y).
void formRun(Grouping &grouping, int x, int y, const RunDirection &direction) {
  uint32_t variant = drawHalf();
  const int dx = direction.dx;
  const int dy = direction.dy;
  while (isFreeSolid(floorCell(x - dx, y - dy))) {
    x -= dx;
    y -= dy;
  }
  const RunDirection &side = dx == 1 ? Down : Across;
  markRunCell(grouping, x, y, side, direction.first, variant);
  for (bool more = true; more;) {
    x += dx;
    y += dy;
    more = isFreeSolid(floorCell(x + dx, y + dy));
    markRunCell(grouping, x, y, side, more ? direction.inside : direction.last,
                variant);
  }
}

// Grows runs from up to n random seeds, the last seed first; a seed that
// an earlier run of the pass has taken grows nothing. The seeds are the
// ones chooseRnd would pick with the direction's test.
bool groupPass(Grouping &grouping, const RunDirection &direction, int n,
               int &candidateCount) {
  const Candidates &candidates = grouping.*direction.candidates;
  candidateCount = candidates.count;
  autoList<i2D_st> *seeds =
      chooseMarked(candidates.cells, candidates.count,
                   Game.FloorTable->GetHeight(), Game.FloorRandom, n);
  bool changed = false;
  while (seeds->count > 0) {
    i2D_st seed = seeds->UnaddElement();
    if (!direction.test(floorCell(seed.x, seed.y), seed.x, seed.y))
      continue;
    formRun(grouping, seed.x, seed.y, direction);
    changed = true;
  }
  delete seeds;
  return changed;
}

int seedCount(int round) {
  return SeedLimit / round < round ? SeedLimit : round * round;
}

bool progressDue() {
  return GetCurrTime() - LastFrameTime > KeepAliveMs;
}

void showProgress(int round, int across, int down) {
  DrawCurtain(-1);
  SetPrint(0, 0, ProgressLineHeight);
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = KitMakeColor(30, 60, 90);
  char *line = xcout("Initializing... lc:%d v:%d h:%d", round, across, down);
  Print(line);
  memFree(line);
  ResetPrint();
  EachFrame();
}

// Solid cells left out of every run become singles.
void finishCell(MCell_st *cell, int x, int y) {
  if (isFreeSolid(cell)) {
    SetFlag(cell, CellFlag::runShape, SingleBlock);
    SetFlag(cell, CellFlag::runVariant, drawHalf());
  }
  SetFlag(cell, CellFlag::column, uint32_t(x));
  SetFlag(cell, CellFlag::row, uint32_t(y));
}

void fillCellFromPixel(MCell_st *cell, unsigned int colour) {
  cell->kind = KindOfColour(colour);
  cell->shade = rndReal(Game.FloorRandom);
  SetFlag(cell, CellFlag::solid, IsSolidKind(cell->kind) ? 1 : 0);
}

void decorateCell(MCell_st *cell) {
  bool decorated = rnd(DrawRange, Game.FloorRandom) < DecoratedBelow;
  SetFlag(cell, CellFlag::decorated, decorated ? 1 : 0);
  SetFlag(cell, CellFlag::decoration, rnd(DecorationCount, Game.FloorRandom));
}

bool inSizeRange(int value, int fewest) {
  return value >= fewest && value <= MostCells;
}

bool fitsFloorLimits(BmpSize size) {
  return inSizeRange(size.width, FewestColumns) &&
         inSizeRange(size.height, FewestRows);
}

void checkFloorSize(int width, int height) {
  if (!inSizeRange(width, FewestColumns))
    errorExit(__FILE__, 124, "LoadMap");
  if (!inSizeRange(height, FewestRows))
    errorExit(__FILE__, 126, "LoadMap");
}

constexpr char MapFolder[] = "Map";
constexpr int EditedFloorCount = 2;

char *editedFloorPath(int number) {
  return xcout("Map/%04d.bmp", number);
}

autoList<unsigned char> *clusterEntry(int index) {
  return GetEtceteraCluster()->GetHandle(index);
}

// writeFile frees the list it is given, and the cluster keeps its entries.
void writeCopy(const char *path, const autoList<unsigned char> *bytes) {
  auto *copy = new autoList<unsigned char>();
  appendBytes(copy, bytes->elements, bytes->count);
  writeFile(path, copy);
}

void releaseEditedMapData() {
  delete EditedMapData;
  EditedMapData = nullptr;
}

// The floor loop reads map files whole, up to this size.
constexpr int MostMapFileBytes = 1000000000;

bool holdsStartCell(autoTable<unsigned int> *pixels) {
  for (int x = 0; x < pixels->GetWidth(); ++x)
    for (int y = 0; y < pixels->GetHeight(); ++y)
      if (KindOfColour(pixels->CellAt(x, y)) == StartKind)
        return true;
  return false;
}

autoList<i2D_st> *emptiedEnemyCells() {
  if (Game.EnemyCells == nullptr)
    Game.EnemyCells = new autoList<i2D_st>();
  Game.EnemyCells->count = 0;
  return Game.EnemyCells;
}

void listEnemyCell(autoList<i2D_st> *list, const MCell_st *cell, int x, int y) {
  if (IsEnemyKind(cell->kind))
    list->AddElement({x, y});
}

// A loaded floor's cells lie in one block: a million pool blocks
// cost far more to take, touch and give back. ReleaseCell counts the
// block's cells down and frees it with the last one.
struct CellBlock {
  MCell_st *cells;
  int count;
  int live;
};

std::vector<CellBlock> CellBlocks;

MCell_st *newCellBlock(int count) {
  // A request beyond the memory layer's limit fails there.
  const int64_t bytes = int64_t(count) * int64_t(sizeof(MCell_st));
  auto *cells = static_cast<MCell_st *>(
      memAlloc(int(std::min<int64_t>(bytes, INT32_MAX))));
  CellBlocks.push_back({cells, count, count});
  return cells;
}

} // namespace

bool IsSolidKind(int kind) {
  for (const KindRange &range : SolidKinds)
    if (kind >= range.first && kind <= range.last)
      return true;
  return false;
}

bool IsEnemyKind(int kind) {
  return KindWithin(kind, EnemyKinds.first, EnemyKinds.last);
}

bool IsBlockingKind(int kind) {
  return kind == DeadlyKind || kind == GoalKind || IsSolidKind(kind);
}

MCell_st *CreateCell() {
  auto *cell = static_cast<MCell_st *>(memAlloc_NC(sizeof(MCell_st)));
  *cell = {};
  return cell;
}

void ReleaseCell(MCell_st *cell) {
  for (auto block = CellBlocks.begin(); block != CellBlocks.end(); ++block)
    if (cell >= block->cells && cell < block->cells + block->count) {
      if (--block->live == 0) {
        memFree(block->cells);
        CellBlocks.erase(block);
      }
      return;
    }
  memFree(cell);
}

autoTable<MCell_st *> *NewFloorTable() {
  return new autoTable<MCell_st *>(CreateCell, ReleaseCell);
}

void ResizeFloorTable(autoTable<MCell_st *> *table, int width, int height) {
  // The block is taken once the old cells are gone, so that two floors'
  // blocks are never held at once. The cells lie column by column, the
  // order in which the loading walks them.
  MCell_st *cells = nullptr;
  table->Refill(width, height, [&cells, width, height](int x, int y) {
    if (cells == nullptr)
      cells = newCellBlock(width * height);
    return cells + x * height + y;
  });
}

int HasFreeSideNeighbor(MCell_st *cell, int x, int y) {
  return hasFreeNeighbor(cell, x, y, Across.dx, Across.dy);
}

int HasFreeVertNeighbor(MCell_st *cell, int x, int y) {
  return hasFreeNeighbor(cell, x, y, Down.dx, Down.dy);
}

void GroupWallCells() {
  FadeCurtain(0, 0);
  Grouping grouping = {findCandidates(Across.test), findCandidates(Down.test)};
  for (int round = 1;; ++round) {
    int across = 0;
    int down = 0;
    bool grewAcross = groupPass(grouping, Across, seedCount(round), across);
    bool grewDown = groupPass(grouping, Down, seedCount(round), down);
    if (!grewAcross && !grewDown)
      break;
    if (progressDue())
      showProgress(round, across, down);
  }
  delete grouping.across.cells;
  delete grouping.down.cells;
  forEachCell(Game.FloorTable, finishCell);
}

void ListEnemyCells() {
  autoList<i2D_st> *list = emptiedEnemyCells();
  forEachCell(Game.FloorTable, [list](MCell_st *cell, int x, int y) {
    listEnemyCell(list, cell, x, y);
  });
}

int KindOfColour(unsigned int colour) {
  for (const ColourFamily &family : ColourFamilies)
    if (colour - family.firstColour < unsigned(family.count))
      return family.firstKind + int(colour - family.firstColour);
  return EmptyKind;
}

unsigned int ColourOfKind(int kind) {
  for (const ColourFamily &family : ColourFamilies)
    if (kind >= family.firstKind && kind < family.firstKind + family.count)
      return family.firstColour + unsigned(kind - family.firstKind);
  return EmptyColour;
}

// A middle-square hash, column by column.
uint32_t GetMapSeed(autoTable<unsigned int> *pixels) {
  uint32_t hash = 0xFFFFFFFF;
  for (int x = 0; x < pixels->GetWidth(); ++x)
    for (int y = 0; y < pixels->GetHeight(); ++y) {
      hash ^= pixels->CellAt(x, y);
      hash = uint32_t((uint64_t(hash) * hash) >> 16);
    }
  return hash;
}

void LoadMap(autoTable<unsigned int> *pixels) {
  if (pixels == nullptr)
    errorExit(__FILE__, 120, "LoadMap");
  const int width = pixels->GetWidth();
  const int height = pixels->GetHeight();
  checkFloorSize(width, height);
  ResizeFloorTable(Game.FloorTable, width, height);
  autoList<i2D_st> *enemyCells = emptiedEnemyCells();
  forEachCell(Game.FloorTable,
              [pixels, enemyCells](MCell_st *cell, int x, int y) {
                fillCellFromPixel(cell, pixels->CellAt(x, y));
                listEnemyCell(enemyCells, cell, x, y);
              });
  GroupWallCells();
  forEachCell(Game.FloorTable,
              [](MCell_st *cell, int, int) { decorateCell(cell); });
}

autoTable<unsigned int> *ReadMapPicture(autoList<unsigned char> *image) {
  // An edited floor may state a size far beyond the limits; its table
  // would take gigabytes before LoadMap could refuse it.
  BmpSize stated = readBmpSize(image);
  checkFloorSize(stated.width, stated.height);
  return readBmpFile(image);
}

void SaveMap(autoTable<unsigned int> *pixels) {
  if (pixels == nullptr)
    errorExit(__FILE__, 160, "SaveMap");
  autoTable<MCell_st *> *table = Game.FloorTable;
  pixels->Resize(table->GetWidth(), table->GetHeight());
  forEachCell(table, [pixels](MCell_st *cell, int x, int y) {
    if (cell->kind < EmptyKind || cell->kind >= KindCount)
      errorExit(__FILE__, 166, "SaveMap");
    pixels->PutCell(x, y, ColourOfKind(cell->kind));
  });
}

void SaveMap(autoList<unsigned char> *image) {
  if (image == nullptr)
    errorExit(__FILE__, 180, "SaveMap");
  auto *pixels = new autoTable<unsigned int>(blackCell, noOperation);
  SaveMap(pixels);
  writeBmpFile(image, pixels);
  delete pixels;
}

void SaveMap(const char *path) {
  if (path == nullptr)
    errorExit(__FILE__, 190, "SaveMap");
  auto *image = new autoList<unsigned char>();
  SaveMap(image);
  writeFile(path, image);
}

void PrepareMapFolder() {
  if (!isFolder(MapFolder))
    return;
  autoList<unsigned char> *floorTemplate = clusterEntry(TemplateFloorEntry);
  for (int number = 1; number <= EditedFloorCount; ++number) {
    char *path = editedFloorPath(number);
    if (!nameTaken(path))
      writeCopy(path, floorTemplate);
    memFree(path);
  }
}

// An edited floor the player never touched is still the template; it
// becomes the built-in floor of its number. A file that cannot be read (a
// folder, a pipe, no read permission) or is longer than the template is
// not the template: it stays, for the floor select to show as bad.
void ExportEditFloors() {
  autoList<unsigned char> *floorTemplate = clusterEntry(TemplateFloorEntry);
  for (int number = 1; number <= EditedFloorCount; ++number) {
    char *path = editedFloorPath(number);
    autoList<unsigned char> *bytes = tryReadFile(path, floorTemplate->count);
    if (bytes != nullptr && SameBytes(bytes, floorTemplate))
      writeCopy(path, clusterEntry(FirstFloorEntry + number - 1));
    delete bytes;
    memFree(path);
  }
}

char *EditedFloorFile(int number) {
  char *path = editedFloorPath(number);
  if (isFolder(MapFolder))
    return path;
  char *above = xcout("../../%s", path);
  memFree(path);
  return above;
}

MapFileFault CheckMapFile(const char *path) {
  if (!nameTaken(path))
    return MapFileMissing;
  autoList<unsigned char> *image = tryReadFile(path, MostMapFileBytes);
  if (image == nullptr)
    return MapFileUnreadable;
  const MapFileFault fault = CheckMapImage(image);
  delete image;
  return fault;
}

// The stated size is judged before any pixel is read, as ReadMapPicture
// judges it.
MapFileFault CheckMapImage(autoList<unsigned char> *image) {
  BmpSize stated;
  if (!tryReadBmpSize(image, stated))
    return MapFileNotBmp;
  if (!fitsFloorLimits(stated))
    return MapFileOutsideLimits;
  BmpRefusal refusal;
  autoTable<unsigned int> *pixels = tryReadBmpFile(image, &refusal);
  if (pixels == nullptr)
    return refusal == BmpRefusal::ColourIndexBeyondTable ? MapFileBadColourIndex
                                                         : MapFileNotBmp;
  const bool started = holdsStartCell(pixels);
  delete pixels;
  return started ? MapFileFine : MapFileNoStart;
}

const char *MapFaultText(MapFileFault fault) {
  static const char *const texts[] = {
      nullptr,
      "MAP DATA FILE NOT FOUND !",
      "MAP DATA FILE CANNOT BE READ !",
      "MAP DATA FILE IS NOT A BMP PICTURE !",
      "MAP DATA IS OUTSIDE THE SIZE LIMITS !",
      "MAP DATA HAS A BAD COLOUR INDEX !",
      "MAP DATA HAS NO START CELL !",
  };
  static_assert(std::size(texts) == MapFileNoStart + 1,
                "a text for every fault");
  return texts[fault];
}

bool SameBytes(const autoList<unsigned char> *a,
               const autoList<unsigned char> *b) {
  return a->count == b->count &&
         std::equal(a->elements, a->elements + a->count, b->elements);
}

bool HasEditedMapData(int floor) {
  char *path = editedFloorPath(floor + 1);
  const bool present = nameTaken(path);
  memFree(path);
  return present;
}

autoList<unsigned char> *GetFloorMapData(int floor, int edited) {
  if (!edited)
    return clusterEntry(FirstFloorEntry + floor);
  // Given back at the end of the program, so a leak check sees nothing.
  addFinalizerOnce(releaseEditedMapData);
  releaseEditedMapData();
  char *path = editedFloorPath(floor + 1);
  // Its callers look for the file first, so a missing one fails to open;
  // one there that cannot be read is no floor.
  EditedMapData =
      nameTaken(path) ? tryReadFile(path, MostMapFileBytes) : readFile(path);
  memFree(path);
  return EditedMapData;
}
