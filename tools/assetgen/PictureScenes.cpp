// Whole pictures: the placeholder, the white box, the warning sign, the
// menu, title-card and ending pictures, the floor backdrops and the
// forest overlay.
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265f;

// Top to bottom through evenly spaced colours.
void verticalGradient(Canvas &canvas, std::initializer_list<Colour> stops) {
  // Needs at least two stops and a canvas at least two rows tall, since the last row index is used
  // as a divisor.
  const std::vector<Colour> colours(stops);
  const int spans = int(colours.size()) - 1;
  for (int y = 0; y < canvas.height(); ++y) {
    const float at = float(y) / float(canvas.height() - 1) * float(spans);
    // Clamping keeps the last row in the final span with a fraction of 1. With three stops and 601
    // rows, row 300 gives at 1.0, which is span 1 at fraction 0 (the middle stop). Row 600 gives
    // at 2.0, which is span 1 at fraction 1 (the last stop).
    const int span = std::min(spans - 1, int(at));
    const Colour colour = mix(colours[span], colours[span + 1], at - span);
    for (int x = 0; x < canvas.width(); ++x)
      canvas.set(x, y, colour);
  }
}

// Only rows above bottom are scanned. A pixel gets a star when its hash falls below density.
void stars(Canvas &canvas, uint32_t seed, float density, int bottom) {
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const float chance = hashUnit(seed, x, y);
      if (chance < density)
        canvas.glow(x, y, palette::White,
                    0.4f + 0.6f * chance / density * (1 - float(y) / bottom));
    }
}

// A ridge line from noise, filled below with the colour.
void silhouette(Canvas &canvas, uint32_t seed, float base, float amplitude,
                float roughness, const Colour &colour) {
  for (int x = 0; x < canvas.width(); ++x) {
    // Each column's ridge height is the base raised by amplitude times the noise value.
    const float ridge =
        base - amplitude * fractalNoise(seed, float(x), 0, roughness, 100000);
    for (int y = std::max(0, int(ridge)); y < canvas.height(); ++y)
      canvas.blend(x, y, colour,
                   std::min(1.0f, ridge > y - 1 ? y + 1 - ridge : 1.0f));
  }
}

// Places one tree every 18 pixels, pushed right by up to 8 pixels of hash. The loop runs one slot
// past the right edge so trees straddling it are drawn. Each tree is a solid triangle whose
// half-width grows 0.35 per row below its top, capped at 14. Twenty rows below the top it is 15
// pixels wide.
void treeLine(Canvas &canvas, uint32_t seed, float base, float height,
              const Colour &colour) {
  for (int i = 0; i * 18 < canvas.width() + 18; ++i) {
    const float x = float(i * 18) + 8 * hashUnit(seed, i, 0);
    const float top = base - height * (0.6f + 0.4f * hashUnit(seed, i, 1));
    for (int y = int(top); y < canvas.height(); ++y) {
      const float half = std::min(14.0f, (float(y) - top) * 0.35f);
      for (int dx = int(-half); dx <= int(half); ++dx)
        canvas.set(int(x) + dx, y, colour);
    }
  }
}

// A checkerboard of 8-pixel squares alternating Rose and Ink.
void missingCut(Canvas &canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      canvas.set(x, y, (x / 8 + y / 8) % 2 ? palette::Rose : palette::Ink);
}

// The table is 16 columns by 14 rows and is indexed by the canvas size, so the canvas must be no
// larger. A '.' leaves the pixel as it was, '#' sets Ink and any other character sets Amber.
void warningSign(Canvas &canvas) {
  static const char *rows[] = {
      ".......##.......", "......#AA#......", "......#AA#......",
      ".....#A##A#.....", ".....#A##A#.....", "....#AA##AA#....",
      "....#AA##AA#....", "...#AAA##AAA#...", "...#AAA##AAA#...",
      "..#AAAAAAAAAA#..", "..#AAAA##AAAA#..", ".#AAAAA##AAAAA#.",
      ".#AAAAAAAAAAAA#.", "################",
  };
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const char pixel = rows[y][x];
      if (pixel != '.')
        canvas.set(x, y, pixel == '#' ? palette::Ink : palette::Amber);
    }
}

// A soft-edged white tile for the floating menu boxes.
void whiteShape(Canvas &canvas) {
  const float half = canvas.width() / 2.0f;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      // Uses the larger of the two offsets from the centre, so the contours are squares. The
      // centre comes from the width for both axes.
      const float d =
          std::max(std::fabs(x + 0.5f - half), std::fabs(y + 0.5f - half)) /
          half;
      // Fully opaque out to 0.8 of the half-width, then fading linearly to 0 at the edge. With a
      // width of 64, column 60 gives d of about 0.89 and alpha of about 0.55.
      const float alpha = d < 0.8f ? 1.0f : std::max(0.0f, (1 - d) / 0.2f);
      canvas.set(x, y, withAlpha(palette::White, alpha));
    }
}

void auroraBand(Canvas &canvas, uint32_t seed, float centre, float width) {
  for (int x = 0; x < canvas.width(); ++x) {
    // The band's centre line wanders up and down by 60 times the noise offset from 0.5.
    const float wave =
        centre + 60 * (fractalNoise(seed, float(x), 0, 300, 100000) - 0.5f);
    for (int y = std::max(0, int(wave - width)); y < int(wave + width); ++y) {
      // Strength falls off with the square of the distance from the centre line and reaches zero
      // at ±width.
      const float d = std::fabs(y - wave) / width;
      canvas.glow(x, y, mix(palette::Teal, palette::Leaf, 0.3f),
                  0.35f * (1 - d) * (1 - d));
    }
  }
}

// The gradient overwrites every pixel, so it must come first. Each later layer paints over the one
// before, and the tree line, drawn last, covers the ridge. The stars stop at row 560, above the
// ridge base of 620.
void menuBackdrop(Canvas &canvas) {
  verticalGradient(canvas, {palette::Ink, palette::Night, palette::Dusk});
  stars(canvas, 54, 0.004f, 560);
  auroraBand(canvas, 55, 230, 90);
  silhouette(canvas, 56, 620, 120, 160,
             mix(palette::Night, palette::Ink, 0.5f));
  treeLine(canvas, 57, 700, 80, palette::Ink);
}

// Soft slanted rays over a dark band, brightest along the middle where
// the floor's caption rises.
void titleCard(Canvas &canvas) {
  verticalGradient(canvas, {palette::Ink, palette::Night, palette::Ink});
  const float cy = canvas.height() / 2.0f;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      // Stripes slanted by 0.35 pixels per row, with a period of 2π × 37, about 232 pixels.
      // Squaring the stripe value sharpens them.
      const float ray = 0.5f + 0.5f * std::sin((x - 0.35f * y) / 37.0f);
      // A Gaussian band across the middle, down to e^-1 at 150 rows from the centre.
      const float band = std::exp(-std::pow((y - cy) / 150.0f, 2.0f));
      canvas.glow(x, y, palette::Teal, 0.25f * ray * ray * band);
    }
  stars(canvas, 55, 0.002f, canvas.height());
  // Seven one-pixel rows around the middle, at 0.5 alpha on the centre row and 0.05 at ±3.
  for (int y = -3; y <= 3; ++y)
    canvas.fillRect(
        0, int(cy) + y, canvas.width(), 1,
        withAlpha(palette::Cyan, 0.5f - 0.15f * float(std::abs(y))));
}

void endingPicture(Canvas &canvas) {
  verticalGradient(
      canvas, {palette::Dusk, palette::Rose, palette::Amber, palette::Amber});
  stars(canvas, 35, 0.002f, 200);
  // The glow is clipped to 0,0 to 800,600, and all positions here are fixed coordinates for that
  // size.
  canvas.softGlow(400, 420, 260, palette::Amber, 0.8f, 0, 0, 800, 600);
  canvas.disc(400, 420, 46, mix(palette::Amber, palette::White, 0.6f));
  // Three ridges are drawn from far to near, each lower and darker than the one before, so the
  // nearer ones overlap the farther.
  silhouette(canvas, 36, 470, 90, 200, mix(palette::Dusk, palette::Rose, 0.3f));
  silhouette(canvas, 37, 520, 70, 150, mix(palette::Moss, palette::Dusk, 0.4f));
  silhouette(canvas, 38, 575, 40, 120, palette::Moss);
  // A small Ink disc with two Amber dots, sitting on the nearest ridge.
  canvas.disc(560, 515, 10, palette::Ink);
  canvas.disc(556, 512, 2, palette::Amber);
  canvas.disc(564, 512, 2, palette::Amber);
}

// Seamless lattice of diamonds, 50 pixels across, with faint circuitry.
void backTile(Canvas &canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      // Each pixel is measured from the centre of its own 50-pixel cell.
      const int dx = std::abs((x % 50) - 25), dy = std::abs((y % 50) - 25);
      // Pixels whose summed offsets are 23 to 25 form a diamond outline with its corners at the
      // cell's edge midpoints. For example, (0, 25) is on the edge and (25, 25) is not.
      const bool edge = std::abs(dx + dy - 24) <= 1;
      const float shade =
          0.25f + 0.35f * fractalNoise(56, float(x), float(y), 50, 50);
      canvas.set(x, y,
                 edge ? palette::White
                      : mix(palette::Ink, palette::White, shade));
    }
}

// Soft clouds where the noise runs high, stretched wide and thinning
// towards the top and bottom of their band.
void clouds(Canvas &canvas, uint32_t seed, float top, float bottom, float cell,
            const Colour &colour) {
  for (int y = std::max(0, int(top));
       y < std::min(canvas.height(), int(bottom)); ++y) {
    // Band weight is 0 at the top and bottom rows and 1 halfway between, which thins the clouds
    // toward both edges.
    const float band = std::sin(Pi * (float(y) - top) / (bottom - top));
    for (int x = 0; x < canvas.width(); ++x) {
      const float puff =
          fractalNoise(seed, float(x), 2.5f * float(y), cell, 100000);
      canvas.blend(x, y, colour,
                   std::clamp((puff - 0.5f) * 5 * band, 0.0f, 1.0f));
    }
  }
}

// Haze that thickens from nothing at the top row down to the bottom.
void mist(Canvas &canvas, float top, const Colour &colour, float thickest) {
  // Alpha grows linearly from 0 at row top to thickest at the bottom row, so a row halfway down
  // gets half of thickest.
  for (int y = std::max(0, int(top)); y < canvas.height(); ++y)
    canvas.fillRect(0, y, canvas.width(), 1,
                    withAlpha(colour, thickest * (float(y) - top) /
                                          (float(canvas.height()) - top)));
}

// A white sun in a warm haze that whitens the sky around it rather than
// adding light, so no colour of the sky runs out before another.
void paleSun(Canvas &canvas, float x, float y, float radius) {
  // The haze reaches four times the sun's radius, and the scan is limited to that square clipped
  // to the canvas.
  const float haze = radius * 4;
  for (int py = std::max(0, int(y - haze));
       py < std::min(canvas.height(), int(y + haze)); ++py)
    for (int px = std::max(0, int(x - haze));
         px < std::min(canvas.width(), int(x + haze)); ++px) {
      const float d = std::hypot(px + 0.5f - x, py + 0.5f - y) / haze;
      if (d < 1)
        canvas.blend(px, py, mix(palette::White, palette::Amber, 0.15f),
                     0.8f * (1 - d) * (1 - d));
    }
  // The disc is drawn after the haze so the sun stays solid white.
  canvas.disc(x, y, radius, palette::White);
}

// A bright day over hills fading into haze: the high floor's cells stand
// against it as dark shapes, so nothing in it is dark or hard-edged.
void daySkyOverHills(Canvas &canvas) {
  // Layering runs far to near, with a mist laid after each hill. The far hill is more veiled
  // toward its foot than the near one, which only the second mist, starting at row 480, covers.
  verticalGradient(canvas, {palette::Sky, palette::Haze,
                            mix(palette::Haze, palette::Amber, 0.15f)});
  paleSun(canvas, 600, 150, 32);
  clouds(canvas, 60, 30, 330, 140, withAlpha(palette::White, 0.9f));
  silhouette(canvas, 61, 440, 130, 260,
             mix(palette::Sky, palette::Lilac, 0.5f));
  mist(canvas, 300, palette::Haze, 0.6f);
  silhouette(canvas, 62, 540, 80, 180,
             mix(palette::Haze, palette::Lilac, 0.6f));
  mist(canvas, 480, palette::White, 0.5f);
}

// A sea of clouds with billowing tops, shaded lilac in its hollows.
void cloudSea(Canvas &canvas, uint32_t seed, float top) {
  for (int x = 0; x < canvas.width(); ++x) {
    // The crest lies up to 50 rows above top, set by the noise.
    const float ridge = top - 50 * fractalNoise(seed, float(x), 0, 90, 100000);
    for (int y = std::max(0, int(ridge)); y < canvas.height(); ++y) {
      const float shade =
          fractalNoise(seed + 1, float(x), 2 * float(y), 70, 100000);
      // Sunlit is 1 on the crest and 0 after 25 rows. Ten rows down it is 0.6, which mixes in 0.3
      // of Blush.
      const float sunlit = std::max(0.0f, 1 - (float(y) - ridge) / 25);
      canvas.blend(x, y,
                   mix(mix(palette::Lilac, palette::White, shade),
                       palette::Blush, 0.5f * sunlit),
                   std::min(1.0f, float(y) + 1 - ridge));
    }
  }
}

// Dawn above the clouds: the last floor lies high in a bright sky.
void dawnAboveClouds(Canvas &canvas) {
  verticalGradient(canvas, {palette::Lilac, palette::Blush,
                            mix(palette::Blush, palette::Amber, 0.25f)});
  paleSun(canvas, 450, 330, 36);
  clouds(canvas, 63, 20, 220, 110, withAlpha(palette::White, 0.8f));
  cloudSea(canvas, 64, 380);
}

// Leaves hanging from the top edge, a ragged dark band.
void canopy(Canvas &canvas) {
  // Each column gets a solid Ink strip from row 0 down 70 plus 90 times the noise.
  for (int x = 0; x < canvas.width(); ++x) {
    const float depth = 70 + 90 * fractalNoise(65, float(x), 0, 40, 100000);
    canvas.fillRect(x, 0, 1, int(depth), palette::Ink);
  }
}

// Three depths of trunks, each farther one paler in the mist.
void mistyForest(Canvas &canvas) {
  verticalGradient(canvas, {palette::Moss, palette::Teal, palette::Moss});
  // Depth 0 is farthest. Nearness goes 0, 0.5, 1, trunk counts 14, 9, 4, and width factors 1,
  // 1.75, 2.5, with trunks darkening toward Ink as they come nearer.
  for (int depth = 0; depth < 3; ++depth) {
    const float nearness = float(depth) / 2;
    const Colour trunk =
        mix(mix(palette::Teal, palette::Moss, 0.5f), palette::Ink, nearness);
    const int count = 14 - 5 * depth;
    for (int i = 0; i < count; ++i) {
      // Each trunk sits in its own 1/count slice of the width, shifted within it by a hash.
      const float x = canvas.width() * (float(i) + hashUnit(59 + depth, i, 0)) /
                      float(count);
      const float width =
          (3 + 6 * hashUnit(59 + depth, i, 1)) * (1 + 1.5f * nearness);
      canvas.fillRect(int(x), 0, int(width), canvas.height(), trunk);
    }
    // The cyan haze is laid over the whole canvas after each depth, so the farthest trunks get
    // three passes and the nearest only one.
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        canvas.glow(
            x, y, palette::Cyan,
            0.12f * fractalNoise(58 + depth, float(x), float(y), 160, 100000));
  }
  // The canopy and the dark ground ridge are drawn last, over every trunk and haze pass.
  canopy(canvas);
  silhouette(canvas, 64, 600, 40, 100, palette::Ink);
}

void glowingCave(Canvas &canvas) {
  verticalGradient(canvas, {palette::Ink, palette::Moss, palette::Ink});
  // Thirty shapes hang from the top every 27 pixels, each tapering from a half-width of 12 at row
  // 0 to nothing at its hashed length of 60 to 220 rows.
  for (int i = 0; i < 30; ++i) {
    const float x = 27.0f * float(i) + 10 * hashUnit(58, i, 0);
    const float length = 60 + 160 * hashUnit(58, i, 1);
    for (int y = 0; y < int(length); ++y) {
      const float half = 12 * (1 - float(y) / length);
      canvas.fillRect(int(x - half), y, int(2 * half) + 1, 1, palette::Ink);
    }
  }
  // 120 Leaf glows placed in the lower 60 percent of the height, each with a hashed radius between
  // 10 and 40.
  for (int i = 0; i < 120; ++i)
    canvas.softGlow(canvas.width() * hashUnit(57, i, 0),
                    canvas.height() * (0.4f + 0.6f * hashUnit(57, i, 1)),
                    10 + 30 * hashUnit(57, i, 2), palette::Leaf, 0.8f, 0, 0,
                    canvas.width(), canvas.height());
}

// Falling leaves and pollen over a clear ground, repeating every 640 x 480
// pixels, so every element is also drawn at its wrapped places.
void forestOverlay(Canvas &canvas) {
  const int width = canvas.width(), height = canvas.height();
  for (int i = 0; i < 70; ++i) {
    const float x = width * hashUnit(51, i, 0), y = height * hashUnit(51, i, 1);
    // Two of every three elements are leaves: i=1 is Leaf, i=2 Amber, and i=0, 3, 6 and so on are
    // White pollen glows.
    const bool leaf = i % 3 != 0;
    const Colour colour =
        leaf ? (i % 2 ? palette::Leaf : palette::Amber) : palette::White;
    // Each element is drawn at nine offsets, so any part crossing an edge reappears at the
    // opposite edge.
    for (int wrapX = -1; wrapX <= 1; ++wrapX)
      for (int wrapY = -1; wrapY <= 1; ++wrapY) {
        const float px = x + float(wrapX * width),
                    py = y + float(wrapY * height);
        if (leaf) {
          // The angle uses only i, so all nine copies of a leaf share one direction.
          const float angle = 2 * Pi * hashUnit(51, i, 2);
          canvas.line(px, py, px + 6 * std::cos(angle),
                      py + 6 * std::sin(angle), 3.5f, withAlpha(colour, 0.8f));
        } else {
          canvas.softGlow(px, py, 6, colour, 0.6f, 0, 0, width, height);
        }
      }
  }
}

} // namespace

void drawScene(Canvas &picture, int index) {
  // Any index not listed falls to the dawn picture.
  switch (index) {
  case 0:
    return missingCut(picture);
  case 1:
    return picture.fillRect(0, 0, picture.width(), picture.height(),
                            palette::White);
  case 25:
    return warningSign(picture);
  case 35:
    return endingPicture(picture);
  case 51:
    return forestOverlay(picture);
  case 53:
    return whiteShape(picture);
  case 54:
    return menuBackdrop(picture);
  case 55:
    return titleCard(picture);
  case 56:
    return backTile(picture);
  case 58:
    return glowingCave(picture);
  case 59:
    return mistyForest(picture);
  case 60:
    return daySkyOverHills(picture);
  default:
    return dawnAboveClouds(picture);
  }
}
