// The 62 pictures of the picture file, each at least as large as its cuts
// need, and a contact sheet of all of them with their cut grids for
// looking the set over.
#include "Palette.h"

#include <algorithm>
#include <cstdio>

namespace {

// Cells: the grid of equal cuts, starting gridLeft pixels from the left.
struct PictureLayout {
  int index;
  int width;
  int height;
  void (*draw)(Canvas &picture, int index);
  int cellWidth = 0;
  int cellHeight = 0;
  int gridLeft = 0;
};

constexpr int PictureCount = 62;
constexpr int PlaceholderSide = 8;
constexpr int ThumbSide = 200;
constexpr int SheetColumns = 8;

// Pictures drawn by a maker; all the others are blank, as large as their
// cut grids need.
const std::vector<PictureLayout> &drawnPictures() {
  static const std::vector<PictureLayout> layouts = {
      {0, 64, 64, drawScene, 25, 25},
      {1, 32, 32, drawScene},
      {3, 600, 360, drawEffect, 120, 120},
      {14, 1200, 120, drawEffect, 120, 120},
      {25, 16, 14, drawScene},
      {26, 1680, 120, drawEffect, 120, 120},
      {29, 128, 64, drawTiles, 16, 16, 64},
      {30, 128, 64, drawTiles, 16, 16, 64},
      {31, 128, 64, drawTiles, 16, 16, 64},
      {32, 640, 1680, drawEffect, 640, 240},
      {35, 800, 600, drawScene},
      {36, 512, 384, drawTiles, 16, 16},
      {37, 512, 512, drawTiles, 16, 16},
      {38, 256, 512, drawTiles, 32, 32},
      {39, 512, 512, drawSprites, 32, 32},
      {40, 512, 512, drawSprites, 32, 32},
      {41, 512, 512, drawSprites, 32, 32},
      {51, 640, 480, drawScene},
      // The menu's box: a hundred of them are blended over the whole
      // screen every frame at up to five times this size (ten as the menu
      // opens), so it stays smaller than a cell.
      {53, 24, 24, drawScene},
      {54, 1000, 750, drawScene},
      {55, 800, 660, drawScene},
      {56, 300, 400, drawScene},
      {57, 1000, 400, drawEffect, 200, 200},
      {58, 800, 640, drawScene},
      {59, 800, 640, drawScene},
      {60, 800, 640, drawScene},
      {61, 900, 600, drawScene},
  };
  return layouts;
}

// Blank sheets that only need to hold their cut grids.
const std::vector<PictureLayout> &blankSheets() {
  static const std::vector<PictureLayout> layouts = {
      {4, 600, 360, nullptr, 120, 120},
      {13, 1200, 120, nullptr, 120, 120},
      {22, 600, 120, nullptr, 60, 60},
  };
  return layouts;
}

PictureLayout layoutOf(int index) {
  for (const PictureLayout &layout : drawnPictures())
    if (layout.index == index)
      return layout;
  static const int sheetEnds[] = {13, 22, 25};
  for (size_t i = 0; i < blankSheets().size(); ++i)
    if (index >= blankSheets()[i].index && index < sheetEnds[i]) {
      PictureLayout sheet = blankSheets()[i];
      sheet.index = index;
      return sheet;
    }
  const bool isMeteor = index >= 42 && index <= 50;
  if (isMeteor)
    return {index, 600, 480, drawEffect, 120, 120};
  return {index, PlaceholderSide, PlaceholderSide, nullptr};
}

// Checkerboard behind the picture, so that transparency shows.
void drawThumbBackground(Canvas &sheet, int left, int top) {
  for (int y = 0; y < ThumbSide; ++y)
    for (int x = 0; x < ThumbSide; ++x)
      sheet.set(left + x, top + y,
                ((x / 10 + y / 10) % 2) ? Colour{0.35f, 0.35f, 0.38f}
                                        : Colour{0.5f, 0.5f, 0.53f});
}

void drawThumbGrid(Canvas &sheet, const PictureLayout &layout, int left,
                   int top, float scale) {
  const Colour gridColour{1.0f, 0.1f, 0.2f, 0.8f};
  if (layout.cellWidth == 0)
    return;
  for (int x = layout.gridLeft; x <= layout.width; x += layout.cellWidth)
    sheet.fillRect(left + int(x * scale), top, 1, int(layout.height * scale),
                   gridColour);
  for (int y = 0; y <= layout.height; y += layout.cellHeight)
    sheet.fillRect(left + int(layout.gridLeft * scale), top + int(y * scale),
                   int((layout.width - layout.gridLeft) * scale), 1,
                   gridColour);
}

// Nearest sampling keeps small sprites crisp in the overview; a clear
// picture shows only its grid.
void drawThumb(Canvas &sheet, const Canvas *picture,
               const PictureLayout &layout, int slot) {
  const int left = (slot % SheetColumns) * ThumbSide;
  const int top = (slot / SheetColumns) * ThumbSide;
  drawThumbBackground(sheet, left, top);
  const float scale =
      std::min(1.0f, float(ThumbSide - 4) /
                         float(std::max(layout.width, layout.height)));
  for (int y = 0; picture != nullptr && y < int(layout.height * scale); ++y)
    for (int x = 0; x < int(layout.width * scale); ++x)
      sheet.blend(left + 2 + x, top + 2 + y,
                  picture->at(int(x / scale), int(y / scale)));
  drawThumbGrid(sheet, layout, left + 2, top + 2, scale);
}

Bytes pictureFile(const PictureLayout &layout, Canvas &sheet) {
  if (layout.draw == nullptr) {
    drawThumb(sheet, nullptr, layout, layout.index);
    return clearPng(layout.width, layout.height);
  }
  const Canvas picture = drawnPicture(layout.index);
  drawThumb(sheet, &picture, layout, layout.index);
  return picture.png();
}

} // namespace

Canvas drawnPicture(int index) {
  const PictureLayout layout = layoutOf(index);
  Canvas picture(layout.width, layout.height);
  if (layout.draw != nullptr)
    layout.draw(picture, index);
  return picture;
}

ListLines writePictures(const std::string &outputFolder) {
  ListLines lines;
  const int sheetRows = (PictureCount + SheetColumns - 1) / SheetColumns;
  Canvas sheet(SheetColumns * ThumbSide, sheetRows * ThumbSide,
               {0.1f, 0.1f, 0.1f});
  for (int i = 0; i < PictureCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "picture/%02d.png", i);
    lines.push_back(
        writeAsset(outputFolder, name, pictureFile(layoutOf(i), sheet)));
  }
  writeAsset(outputFolder, "contact-sheet.png", sheet.png());
  return lines;
}
