// Placeholder floors until the real ones are laid out: one pixel per
// cell, an empty floor walled in, with a start cell and a goal cell, as
// 24-bit BMP files like the editor writes.
#include "AssetGen.h"

namespace {

constexpr int FloorColumns = 40;
constexpr int FloorRows = 30;
constexpr uint32_t EmptyColour = 0x000000;
constexpr uint32_t WallColour = 0xFFF200;
constexpr uint32_t StartColour = 0xFFFFFF;
constexpr uint32_t GoalColour = 0x00A2E8;
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t BitsPerPixel = 24;
constexpr uint32_t PixelsPerMetre = 2835;

struct Cell {
  int column;
  int row;
};

struct FloorPlan {
  const char *name;
  Cell start;
  Cell goal;
};

// The two built-in floors, then the template for new edited floors.
constexpr FloorPlan FloorPlans[] = {
    {"etcetera/floor1.bmp", {2, 27}, {37, 27}},
    {"etcetera/floor2.bmp", {2, 27}, {37, 2}},
    {"etcetera/template.bmp", {2, 27}, {37, 27}},
};

bool isBorder(int column, int row) {
  return column == 0 || row == 0 || column == FloorColumns - 1 ||
         row == FloorRows - 1;
}

bool isAt(const Cell &cell, int column, int row) {
  return cell.column == column && cell.row == row;
}

uint32_t cellColour(const FloorPlan &plan, int column, int row) {
  if (isBorder(column, row))
    return WallColour;
  if (isAt(plan.start, column, row))
    return StartColour;
  return isAt(plan.goal, column, row) ? GoalColour : EmptyColour;
}

// Rows are padded to whole words.
uint32_t rowBytes() {
  return (FloorColumns * 3 + 3) / 4 * 4;
}

void appendHeaders(Bytes &bmp) {
  const uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize;
  const uint32_t pixelBytes = rowBytes() * FloorRows;
  appendText(bmp, "BM");
  appendLittleEndian32(bmp, pixelOffset + pixelBytes);
  appendLittleEndian32(bmp, 0);
  appendLittleEndian32(bmp, pixelOffset);
  appendLittleEndian32(bmp, InfoHeaderSize);
  appendLittleEndian32(bmp, FloorColumns);
  appendLittleEndian32(bmp, FloorRows);
  appendLittleEndian16(bmp, 1);
  appendLittleEndian16(bmp, BitsPerPixel);
  appendLittleEndian32(bmp, 0);
  appendLittleEndian32(bmp, pixelBytes);
  appendLittleEndian32(bmp, PixelsPerMetre);
  appendLittleEndian32(bmp, PixelsPerMetre);
  appendLittleEndian32(bmp, 0);
  appendLittleEndian32(bmp, 0);
}

// Bottom row first, each pixel blue, green, red.
Bytes floorBmp(const FloorPlan &plan) {
  Bytes bmp;
  appendHeaders(bmp);
  for (int row = FloorRows - 1; row >= 0; --row) {
    for (int column = 0; column < FloorColumns; ++column) {
      uint32_t colour = cellColour(plan, column, row);
      bmp.insert(bmp.end(),
                 {(unsigned char)colour, (unsigned char)(colour >> 8),
                  (unsigned char)(colour >> 16)});
    }
    bmp.insert(bmp.end(), rowBytes() - FloorColumns * 3, 0);
  }
  return bmp;
}

} // namespace

ListLines writeFloors(const std::string &outputFolder) {
  ListLines lines;
  for (const FloorPlan &plan : FloorPlans)
    lines.push_back(writeAsset(outputFolder, plan.name, floorBmp(plan)));
  return lines;
}
