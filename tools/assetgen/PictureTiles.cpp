// Tiles: the window frames of the menus, the water and forest autotile
// quarter sheets and the stone and earthquake wall blocks.
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TwoPi = 6.2831853f;
constexpr int Quarter = 16;
// The frame fills the right half of its 128 x 64 picture from x = 64, matching that layout's
// gridLeft of 64.
constexpr int WindowLeft = 64;
constexpr int WindowSide = 64;
// water() advances its phase by a third of a turn per frame, so a fourth frame would match frame 0
// and the three frames loop.
constexpr int WaterFrames = 3;

// Distance inward from the nearest edge of a box with rounded corners; inside a corner square it
// is measured to the arc and turns negative beyond it. With width 64 and radius 10, pixel centre
// (0.5, 0.5) gives 10 - 13.43 = -3.43, while (32.5, 1.5) gives 1.5.
float roundedEdgeDistance(float x, float y, float width, float height,
                          float radius) {
  const float dx = std::max({radius - x, x - (width - radius), 0.0f});
  const float dy = std::max({radius - y, y - (height - radius), 0.0f});
  if (dx > 0 && dy > 0)
    return radius - std::hypot(dx, dy);
  return std::min({x, y, width - x, height - y});
}

// A framed panel cut into 16-pixel tiles: rim, bevel and a dark fill.
void drawWindowFrame(Canvas &canvas, const Colour &rim) {
  for (int y = 0; y < WindowSide; ++y)
    for (int x = 0; x < WindowSide; ++x) {
      const float d =
          roundedEdgeDistance(x + 0.5f, y + 0.5f, WindowSide, WindowSide, 10);
      if (d <= 0)
        continue;
      Colour colour = withAlpha(mix(palette::Night, palette::Ink, 0.4f), 0.88f);
      // Bands by depth: a dark rim under 2.5, a lit bevel to 4.5, an inner shadow to 6, then the
      // translucent dark fill.
      if (d < 2.5f)
        colour = mix(rim, palette::Ink, 0.35f);
      else if (d < 4.5f)
        colour = mix(rim, palette::White, 0.35f);
      else if (d < 6)
        colour = withAlpha(mix(rim, palette::Night, 0.6f), 0.9f);
      // Using d as coverage fades the outermost pixels, where d is between 0 and 1, for a smooth
      // outline.
      canvas.blend(WindowLeft + x, y, colour, std::min(1.0f, d));
    }
}

// A material seen at a point of a wall block: d is the distance inward
// from the block's open edge.
using Material = Colour (*)(float x, float y, float d, int frame);

Colour water(float x, float y, float d, int frame) {
  const float phase = TwoPi * float(frame) / WaterFrames;
  // The product of two sines lies in [-1, 1], so wave lies in [0, 1]; only crests above 0.9 get
  // the cyan highlight.
  const float wave = 0.5f + 0.5f * std::sin(x * 0.39f + y * 0.2f + phase) *
                                std::sin(y * 0.39f - phase);
  Colour colour = mix(palette::Night, palette::Teal, 0.45f + 0.35f * wave);
  if (wave > 0.9f)
    colour = mix(colour, palette::Cyan, 0.5f);
  // The edge bands replace the wave colour, so the shore looks the same in every frame.
  if (d < 2)
    return mix(palette::Cyan, palette::White, 0.4f);
  if (d < 4)
    return mix(colour, palette::Cyan, 0.6f);
  return colour;
}

Colour forest(float x, float y, float d, int) {
  const float leaves = fractalNoise(37, x, y, 8, 64);
  Colour colour = mix(palette::Moss, palette::Leaf, leaves * 0.9f);
  // The hash is taken per 3 x 3 pixel block, so the amber flecks are small squares rather than
  // single pixels.
  if (hashUnit(5, int(x) / 3, int(y) / 3) > 0.93f)
    colour = mix(colour, palette::Amber, 0.3f);
  if (d < 2)
    return mix(palette::Moss, palette::Ink, 0.5f);
  if (d < 4)
    return mix(colour, palette::Leaf, 0.5f);
  return colour;
}

void paintPixel(Canvas &canvas, int x, int y, float d, Material material,
                int frame) {
  // A depth of zero or less is outside the shape, and the pixel is left untouched.
  if (d > 0)
    canvas.blend(x, y, material(float(x), float(y), d, frame),
                 std::min(1.0f, d));
}

// Quarter sheet laid out for the autotile drawing: rows 0-1, columns 2-3
// the inner corners (a notch at each corner of that 32 x 32 block), rows
// 2-5 a whole 2 x 2-cell island with its edges and outer corners.
void drawAutotileSet(Canvas &canvas, int left, int top, Material material,
                     int frame) {
  // Depth here is the distance to the nearest of the block's four corners less the notch, so a
  // quarter disc of radius 6 stays empty at each corner: the centre (0.5, 0.5) gives about 0.71 -
  // 6, which is below zero, while (16.5, 16.5) is deep inside.
  const float notch = 6;
  const int innerLeft = left + 2 * Quarter;
  for (int y = 0; y < 2 * Quarter; ++y)
    for (int x = 0; x < 2 * Quarter; ++x) {
      float d = 1e9f;
      for (float cornerX : {0.0f, 32.0f})
        for (float cornerY : {0.0f, 32.0f})
          d = std::min(d, std::hypot(x + 0.5f - cornerX, y + 0.5f - cornerY) -
                              notch);
      paintPixel(canvas, innerLeft + x, top + y, d, material, frame);
    }
  const int islandTop = top + 2 * Quarter;
  // The island is four quarters square, 64 x 64, directly below the inner corners, with a corner
  // radius of 7.
  for (int y = 0; y < 4 * Quarter; ++y)
    for (int x = 0; x < 4 * Quarter; ++x)
      paintPixel(canvas, left + x, islandTop + y,
                 roundedEdgeDistance(x + 0.5f, y + 0.5f, 64, 64, 7), material,
                 frame);
}

// Stone blocks: two courses of bricks with dark mortar.
void drawStoneBlock(Canvas &canvas, int left, int top) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int course = y / 16;
      // The second course is shifted 8 pixels, half a brick, so its joints fall midway along the
      // bricks above.
      const int brickX = (x + course * 8) % 16;
      const bool mortar = y % 16 == 0 || brickX == 0;
      const float grain =
          fractalNoise(71, float(left + x), float(top + y), 6, 1000);
      Colour colour = mix(palette::Stone, palette::White, 0.25f * grain);
      // The row and column just after a mortar line are lightened as a bevel.
      if (y % 16 == 1 || brickX == 1)
        colour = mix(colour, palette::White, 0.25f);
      canvas.set(left + x, top + y,
                 mortar ? mix(palette::Stone, palette::Ink, 0.6f) : colour);
    }
}

// Cracked earth; the decorated block carries a glowing crystal.
void drawQuakeBlock(Canvas &canvas, int left, int top, bool crystal) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float rock = fractalNoise(83, float(x), float(y), 8, 32);
      Colour colour = mix(palette::Bark, palette::Wood, rock);
      // Noise within 0.03 of the middle traces thin winding cracks.
      if (std::fabs(rock - 0.5f) < 0.03f)
        colour = mix(colour, palette::Ink, 0.7f);
      // The top and left edges are warmed and the bottom and right darkened, so the block looks
      // lit from the upper left.
      if (x == 0 || y == 0)
        colour = mix(colour, palette::Amber, 0.3f);
      if (x == 31 || y == 31)
        colour = mix(colour, palette::Ink, 0.5f);
      canvas.set(left + x, top + y, colour);
    }
  if (!crystal)
    return;
  canvas.softGlow(left + 16, top + 16, 14, palette::Cyan, 0.6f, left, top, 32,
                  32);
  canvas.line(float(left + 12), float(top + 22), float(left + 18),
              float(top + 8), 5, palette::Cyan);
  canvas.line(float(left + 18), float(top + 24), float(left + 22),
              float(top + 14), 4, palette::White);
}

} // namespace

void drawTiles(Canvas &picture, int index) {
  switch (index) {
  case 29:
    drawWindowFrame(picture, palette::Dusk);
    return;
  case 30:
    drawWindowFrame(picture, palette::Teal);
    return;
  case 31:
    drawWindowFrame(picture, palette::Amber);
    return;
  case 36:
    for (int frame = 0; frame < WaterFrames; ++frame)
      drawAutotileSet(picture, (16 + 4 * frame) * Quarter, 12 * Quarter, water,
                      frame);
    return;
  case 37:
    drawAutotileSet(picture, 0, 0, forest, 0);
    return;
  // In the shown layouts, picture 38 lands here: a stone block at (96, 128) and plain and crystal
  // earthquake blocks at (224, 128) and (224, 160).
  default:
    drawStoneBlock(picture, 3 * 32, 4 * 32);
    drawQuakeBlock(picture, 7 * 32, 4 * 32, false);
    drawQuakeBlock(picture, 7 * 32, 5 * 32, true);
  }
}
