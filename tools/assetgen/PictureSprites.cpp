// The map-chip sheets: wood beam pieces, forest decorations and ground,
// the player in each graphic mode and the bouncer, hopper and circler
// sprites, each in the 32 x 32 cell the cell drawing reads.
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Cell = 32;
constexpr float Pi = 3.14159265f;

// A cell position in the sheet. For example, {8, 2} has its left edge at 256, its top at 64 and
// its centre at (272, 80).
struct Spot {
  int column, row;
  int left() const { return column * Cell; }
  int top() const { return row * Cell; }
  float cx() const { return left() + Cell / 2.0f; }
  float cy() const { return top() + Cell / 2.0f; }
};

// How a wood piece joins its run: which ends are open, and its axis.
struct Piece {
  Spot spot;
  bool horizontal;
  bool startCap;
  bool endCap;
  bool decorated;
};

Colour woodTone(bool lightSet) {
  return lightSet ? mix(palette::Wood, palette::Amber, 0.3f)
                  : mix(palette::Wood, palette::Bark, 0.35f);
}

void drawPiece(Canvas &canvas, const Piece &piece, bool lightSet) {
  const Colour tone = woodTone(lightSet);
  // Works in run coordinates, a along and b across, which the line below maps to x and y so one
  // loop serves both axes.
  for (int a = 0; a < Cell; ++a)     // along the run
    for (int b = 0; b < Cell; ++b) { // across it
      const float grain =
          0.5f + 0.5f * std::sin(b * 1.3f + 0.15f * a + 2 * std::sin(a * 0.2f));
      Colour colour = mix(tone, palette::Bark, 0.25f * grain);
      const bool side = b < 2 || b > Cell - 3;
      const bool cap =
          (piece.startCap && a < 2) || (piece.endCap && a > Cell - 3);
      // Sides and caps win over the highlight. The highlight lies on the third pixel across and,
      // when capped, on the third pixel from the start.
      if (side || cap)
        colour = mix(palette::Bark, palette::Ink, 0.4f);
      else if (b == 2 || (piece.startCap && a == 2))
        colour = mix(colour, palette::Amber, 0.35f);
      const int x = piece.horizontal ? a : b, y = piece.horizontal ? b : a;
      canvas.set(piece.spot.left() + x, piece.spot.top() + y, colour);
    }
  if (!piece.decorated)
    return;
  const float bandX = piece.spot.cx(), bandY = piece.spot.cy();
  const Colour iron = mix(palette::Stone, palette::Ink, 0.4f);
  // A 6-pixel iron band crosses the run at the cell's centre, with a stone rivet on top.
  if (piece.horizontal)
    canvas.fillRect(int(bandX) - 3, piece.spot.top(), 6, Cell, iron);
  else
    canvas.fillRect(piece.spot.left(), int(bandY) - 3, Cell, 6, iron);
  canvas.disc(bandX, bandY, 1.8f, palette::Stone);
}

// A lone block: a crate with a diagonal brace.
void drawCrate(Canvas &canvas, Spot spot, bool lightSet) {
  // A horizontal piece capped at both ends gives a closed box under the outline. The brace runs
  // from the lower left to the upper right.
  drawPiece(canvas, {spot, true, true, true, false}, lightSet);
  canvas.outlineRect(spot.left(), spot.top(), Cell, Cell, 2,
                     mix(palette::Bark, palette::Ink, 0.4f));
  canvas.line(spot.left() + 4.0f, spot.top() + 28.0f, spot.left() + 28.0f,
              spot.top() + 4.0f, 4, mix(palette::Bark, palette::Ink, 0.2f));
}

// Left, Inside and Right make horizontal runs; Top, Middle and Bottom make vertical ones.
enum class Shape { Single, Left, Inside, Right, Top, Middle, Bottom };

// The pieces by their place in the sheet (column + 16 x row), as the wood
// mode picks them by run shape, run variant and decoration.
struct WoodPiece {
  int number;
  Shape shape;
  bool lightSet;
  bool decorated;
};

// A number maps to column number % 16 and row number / 16, so 54 is column 6, row 3.
constexpr WoodPiece WoodPieces[] = {
    {21, Shape::Single, true, false},  {35, Shape::Left, true, false},
    {36, Shape::Inside, true, false},  {37, Shape::Right, true, false},
    {6, Shape::Top, true, false},      {22, Shape::Middle, true, false},
    {38, Shape::Bottom, true, false},  {5, Shape::Single, false, false},
    {51, Shape::Left, false, false},   {52, Shape::Inside, false, false},
    {53, Shape::Right, false, false},  {54, Shape::Inside, false, true},
    {7, Shape::Top, false, false},     {23, Shape::Middle, false, false},
    {39, Shape::Bottom, false, false}, {55, Shape::Middle, false, true},
};

void drawWoodPieces(Canvas &canvas) {
  for (const WoodPiece &wood : WoodPieces) {
    const Spot spot{wood.number % 16, wood.number / 16};
    if (wood.shape == Shape::Single) {
      drawCrate(canvas, spot, wood.lightSet);
      continue;
    }
    const bool horizontal = wood.shape == Shape::Left ||
                            wood.shape == Shape::Inside ||
                            wood.shape == Shape::Right;
    // Only the ends of a run get caps; Inside and Middle stay open at both ends so they join their
    // neighbours.
    const bool startCap = wood.shape == Shape::Left || wood.shape == Shape::Top;
    const bool endCap =
        wood.shape == Shape::Right || wood.shape == Shape::Bottom;
    drawPiece(canvas, {spot, horizontal, startCap, endCap, wood.decorated},
              wood.lightSet);
  }
}

// Eyes looking a little ahead, used by every creature.
void drawEyes(Canvas &canvas, float cx, float cy, float spread, float size) {
  for (float side : {-1.0f, 1.0f}) {
    canvas.disc(cx + side * spread, cy, size, palette::White);
    // The pupil, half the size of the white, is drawn after it and nudged 1 pixel right and half a
    // pixel down.
    canvas.disc(cx + side * spread + 1, cy + 0.5f, size * 0.5f, palette::Ink);
  }
}

void drawPlayer(Canvas &canvas, Spot spot, const Colour &body) {
  // An Ink disc 2 pixels wider than the body gives the outline; the pale disc up and left is the
  // highlight.
  canvas.disc(spot.cx(), spot.cy() + 1, 14, palette::Ink);
  canvas.disc(spot.cx(), spot.cy() + 1, 12, body);
  canvas.disc(spot.cx() - 4, spot.cy() - 4, 4, mix(body, palette::White, 0.6f));
  drawEyes(canvas, spot.cx(), spot.cy(), 5, 3.2f);
}

void drawBouncer(Canvas &canvas, Spot spot, const Colour &body) {
  // Eight spokes 45° apart are drawn before the body, which covers their inner ends.
  for (int i = 0; i < 8; ++i) {
    const float angle = Pi / 4 * float(i);
    canvas.line(spot.cx(), spot.cy(), spot.cx() + 14 * std::cos(angle),
                spot.cy() + 14 * std::sin(angle), 3, palette::Cyan);
  }
  canvas.disc(spot.cx(), spot.cy(), 10, palette::Ink);
  canvas.disc(spot.cx(), spot.cy(), 8.5f, body);
  drawEyes(canvas, spot.cx(), spot.cy(), 3.5f, 2.5f);
}

void drawHopper(Canvas &canvas, Spot spot, const Colour &body) {
  // The feet are drawn before the body, whose outline covers their tops.
  for (float side : {-1.0f, 1.0f})
    canvas.disc(spot.cx() + side * 8, spot.cy() + 11, 4, palette::Ink);
  canvas.disc(spot.cx(), spot.cy() + 2, 13, palette::Ink);
  canvas.disc(spot.cx(), spot.cy() + 2, 11, body);
  drawEyes(canvas, spot.cx(), spot.cy() - 2, 5, 3.5f);
}

void drawCircler(Canvas &canvas, Spot spot, const Colour &body) {
  // All five lobe outlines go down before any fill, so no outline cuts across a neighbouring lobe.
  // The first lobe points straight up.
  for (int i = 0; i < 5; ++i) {
    const float angle = 2 * Pi * float(i) / 5 - Pi / 2;
    canvas.disc(spot.cx() + 9 * std::cos(angle),
                spot.cy() + 9 * std::sin(angle), 5.5f, palette::Ink);
  }
  for (int i = 0; i < 5; ++i) {
    const float angle = 2 * Pi * float(i) / 5 - Pi / 2;
    canvas.disc(spot.cx() + 9 * std::cos(angle),
                spot.cy() + 9 * std::sin(angle), 4, body);
  }
  canvas.disc(spot.cx(), spot.cy(), 8, body);
  drawEyes(canvas, spot.cx(), spot.cy(), 3.5f, 2.3f);
}

// The circler's mark on its own wall cell.
void drawCirclerMark(Canvas &canvas, Spot spot) {
  canvas.disc(spot.cx(), spot.cy(), 11, palette::Ink);
  canvas.disc(spot.cx(), spot.cy(), 9, palette::Leaf);
  canvas.disc(spot.cx(), spot.cy(), 5, mix(palette::Leaf, palette::Ink, 0.6f));
}

void drawFlower(Canvas &canvas, Spot spot, const Colour &petals) {
  for (int i = 0; i < 5; ++i) {
    const float angle = 2 * Pi * float(i) / 5;
    canvas.disc(spot.cx() + 5 * std::cos(angle),
                spot.cy() + 5 * std::sin(angle), 3.5f, petals);
  }
  canvas.disc(spot.cx(), spot.cy(), 2.5f, palette::Amber);
}

void drawMushroom(Canvas &canvas, Spot spot) {
  canvas.fillRect(int(spot.cx()) - 2, int(spot.cy()), 4, 9, palette::White);
  canvas.disc(spot.cx(), spot.cy(), 8, palette::Rose);
  canvas.disc(spot.cx() - 3, spot.cy() - 3, 1.5f, palette::White);
  canvas.disc(spot.cx() + 3, spot.cy() - 1, 1.5f, palette::White);
}

void drawPebbles(Canvas &canvas, Spot spot) {
  canvas.disc(spot.cx() - 5, spot.cy() + 4, 5, palette::Stone);
  canvas.disc(spot.cx() + 5, spot.cy() + 6, 3.5f,
              mix(palette::Stone, palette::Ink, 0.3f));
}

void drawFern(Canvas &canvas, Spot spot) {
  for (int i = 0; i < 5; ++i) {
    const float y = spot.top() + 6.0f + 4 * float(i);
    canvas.line(spot.cx(), y, spot.cx() - 8 + float(i), y - 4, 2.5f,
                palette::Leaf);
    canvas.line(spot.cx(), y, spot.cx() + 8 - float(i), y - 4, 2.5f,
                palette::Leaf);
  }
  canvas.line(spot.cx(), spot.top() + 4.0f, spot.cx(), spot.top() + 28.0f, 2,
              palette::Moss);
}

void drawFirefly(Canvas &canvas, Spot spot) {
  // The glow is clipped to its own cell, so it never bleeds into neighbouring chips.
  canvas.softGlow(spot.cx(), spot.cy(), 12, palette::Amber, 0.8f, spot.left(),
                  spot.top(), Cell, Cell);
  canvas.disc(spot.cx(), spot.cy(), 2, palette::White);
}

void drawBerries(Canvas &canvas, Spot spot) {
  // i % 2 picks the left or right berry and i / 2 the row, giving offsets (−5, −2), (−1, −2), (−3,
  // 3) and (1, 3) from the centre.
  for (int i = 0; i < 4; ++i)
    canvas.disc(spot.cx() - 5 + 4 * float(i % 2) + 2 * float(i / 2),
                spot.cy() - 2 + 5 * float(i / 2), 3, palette::Dusk);
}

void drawForestDecorations(Canvas &canvas) {
  drawFlower(canvas, {1, 4}, palette::Rose);
  drawMushroom(canvas, {4, 4});
  drawPebbles(canvas, {5, 4});
  drawFern(canvas, {2, 5});
  drawFirefly(canvas, {3, 6});
  drawFlower(canvas, {5, 9}, palette::White);
  drawBerries(canvas, {5, 13});
  drawFlower(canvas, {7, 13}, palette::Cyan);
}

// Four tiles that repeat as a 2 x 2 block under the forest modes.
void drawForestGround(Canvas &canvas) {
  // Fills the 64 × 64 pixels of cells (6, 6) to (7, 7). The last noise argument equals that block
  // size.
  const Spot corner{6, 6};
  for (int y = 0; y < 2 * Cell; ++y)
    for (int x = 0; x < 2 * Cell; ++x) {
      const float soil = fractalNoise(91, float(x), float(y), 16, 64);
      canvas.set(
          corner.left() + x, corner.top() + y,
          mix(mix(palette::Ink, palette::Moss, 0.5f), palette::Moss, soil));
    }
}

// Moves the colour 45 percent of the way toward Stone.
Colour stoneTint(const Colour &colour) {
  return mix(colour, palette::Stone, 0.45f);
}

} // namespace

void drawSprites(Canvas &picture, int index) {
  switch (index) {
  // Index 39 is the full sheet; wood pieces are drawn first and the creatures last.
  case 39:
    drawWoodPieces(picture);
    drawForestDecorations(picture);
    drawForestGround(picture);
    drawPlayer(picture, {8, 2}, mix(palette::Cyan, palette::White, 0.3f));
    drawPlayer(picture, {8, 3}, palette::Amber);
    drawHopper(picture, {10, 2}, palette::Rose);
    drawBouncer(picture, {9, 3}, mix(palette::Night, palette::Cyan, 0.4f));
    drawCircler(picture, {10, 3}, palette::Leaf);
    return;
  case 40:
    drawPlayer(picture, {8, 10}, palette::Rose); // mid grey when greyed
    drawHopper(picture, {10, 10}, stoneTint(palette::Rose));
    drawBouncer(picture, {10, 11}, stoneTint(palette::Teal));
    drawCirclerMark(picture, {15, 11});
    return;
  default:
    // Any other index draws only a stone-tinted circler at cell (1, 13).
    drawCircler(picture, {1, 13}, stoneTint(palette::Leaf));
  }
}
