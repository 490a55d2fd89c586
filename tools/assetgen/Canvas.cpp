/*
 * Draws pictures for the asset generator and encodes them as PNG. A Canvas holds float
 * straight-alpha pixels. Shapes build on blend, which composites a colour over one pixel, or on
 * glow, which adds light instead. png turns the pixels into sub-filtered 8-bit RGBA rows, and
 * pngFile wraps those rows in IHDR, a zlib-compressed IDAT and an IEND chunk. The noise functions
 * depend only on seed and position, so drawings that use them are repeatable.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <zlib.h>

namespace {

constexpr unsigned char PngSignature[] = {0x89, 'P',  'N',  'G',
                                          '\r', '\n', 0x1A, '\n'};
constexpr unsigned char BitDepth = 8;
constexpr unsigned char TrueColourWithAlpha = 6;
constexpr unsigned char SubFilter = 1;

void appendChunk(Bytes &png, const char *type, const Bytes &data) {
  appendBigEndian32(png, uint32_t(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  // The CRC covers the chunk type and data but not the length field, hence the separate typed
  // buffer.
  appendBigEndian32(png, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

Bytes compressed(const Bytes &raw) {
  // compressBound gives the worst-case size, so the buffer is always large enough. It is cut down
  // to the real size after compression.
  uLongf size = compressBound(uLong(raw.size()));
  Bytes packed(size);
  if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress a picture");
  packed.resize(size);
  return packed;
}

unsigned char toByte(float value) {
  // Clamps to [0, 1], then rounds to the nearest byte: 0.5 becomes 128.
  return (unsigned char)(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float smooth(float t) {
  // Smoothstep: 0 and 1 map to themselves with flat ends, and 0.5 stays 0.5.
  return t * t * (3 - 2 * t);
}

Bytes pngFile(int width, int height, const Bytes &scanlines) {
  Bytes header;
  appendBigEndian32(header, uint32_t(width));
  appendBigEndian32(header, uint32_t(height));
  // Bit depth 8 and colour type 6, followed by zero compression, filter and interlace methods.
  header.insert(header.end(), {BitDepth, TrueColourWithAlpha, 0, 0, 0});
  Bytes png(std::begin(PngSignature), std::end(PngSignature));
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", compressed(scanlines));
  appendChunk(png, "IEND", {});
  return png;
}

} // namespace

Colour mix(const Colour &from, const Colour &to, float amount) {
  return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
          from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

Colour withAlpha(const Colour &colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

Canvas::Canvas(int width, int height, Colour fill)
    : w(width), h(height), pixels(size_t(width) * height, fill) {}

bool Canvas::inside(int x, int y) const {
  return x >= 0 && y >= 0 && x < w && y < h;
}

void Canvas::set(int x, int y, const Colour &colour) {
  if (inside(x, y))
    pixels[size_t(y) * w + x] = colour;
}

void Canvas::blend(int x, int y, const Colour &colour, float coverage) {
  if (!inside(x, y))
    return;
  Colour &under = pixels[size_t(y) * w + x];
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  // Straight-alpha "over" compositing. Half-transparent red over opaque blue gives outA = 0.5 + 1
  // × 0.5 = 1, with channels of 0.5 red and 0.5 blue.
  const float outA = a + under.a * (1 - a);
  // Skipping this case avoids dividing by zero when both colours are fully clear.
  if (outA <= 0)
    return;
  auto channel = [&](float top, float bottom) {
    return (top * a + bottom * under.a * (1 - a)) / outA;
  };
  under = {channel(colour.r, under.r), channel(colour.g, under.g),
           channel(colour.b, under.b), outA};
}

void Canvas::glow(int x, int y, const Colour &colour, float amount) {
  if (!inside(x, y) || amount <= 0)
    return;
  Colour &under = pixels[size_t(y) * w + x];
  const float lit = std::min(1.0f, amount);
  // Light adds to alpha rather than covering. Each channel is the base weighted by its alpha plus
  // the light weighted by lit, divided by the new alpha and capped at 1.
  const float outA = std::min(1.0f, under.a + lit);
  auto channel = [&](float light, float base) {
    return std::min(1.0f, (base * under.a + light * lit) / outA);
  };
  under = {channel(colour.r, under.r), channel(colour.g, under.g),
           channel(colour.b, under.b), outA};
}

void Canvas::fillRect(int x, int y, int width, int height,
                      const Colour &colour) {
  // The loop bounds are clipped to the canvas, so parts off the canvas are never visited.
  for (int j = std::max(0, y); j < std::min(h, y + height); ++j)
    for (int i = std::max(0, x); i < std::min(w, x + width); ++i)
      blend(i, j, colour);
}

void Canvas::outlineRect(int x, int y, int width, int height, int thickness,
                         const Colour &colour) {
  fillRect(x, y, width, thickness, colour);
  fillRect(x, y + height - thickness, width, thickness, colour);
  // The side bars run between the top and bottom bands, so no corner pixel is blended twice and
  // translucent outlines stay even.
  fillRect(x, y + thickness, thickness, height - 2 * thickness, colour);
  fillRect(x + width - thickness, y + thickness, thickness,
           height - 2 * thickness, colour);
}

void Canvas::disc(float cx, float cy, float radius, const Colour &colour) {
  for (int y = int(cy - radius - 1); y <= int(cy + radius + 1); ++y)
    for (int x = int(cx - radius - 1); x <= int(cx + radius + 1); ++x) {
      // Distance is measured from pixel centres, hence the 0.5 offsets.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage falls from 1 to 0 across a one-pixel rim: with radius 3, a pixel centre at
      // distance 3 gets 0.5.
      blend(x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
    }
}

void Canvas::softGlow(float cx, float cy, float radius, const Colour &colour,
                      float strength, int clipX, int clipY, int clipW,
                      int clipH) {
  const int left = std::max(clipX, int(cx - radius));
  const int right = std::min(clipX + clipW, int(cx + radius + 1));
  const int top = std::max(clipY, int(cy - radius));
  const int bottom = std::min(clipY + clipH, int(cy + radius + 1));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // d is the distance as a fraction of the radius. Pixels at or beyond the radius get no
      // light.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d < 1)
        glow(x, y, colour, strength * smooth(1 - d) * smooth(1 - d));
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness,
                  const Colour &colour) {
  // The length is at least one pixel, so steps is at least 2 and the division below never sees
  // zero when both ends coincide.
  const float length = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
  // Two discs per pixel of length overlap heavily, so each disc is drawn at half the colour's
  // alpha.
  const int steps = int(length * 2);
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2,
         withAlpha(colour, colour.a * 0.5f));
  }
}

void Canvas::paste(const Canvas &other, int x, int y) {
  for (int j = 0; j < other.height(); ++j)
    for (int i = 0; i < other.width(); ++i)
      blend(x + i, y + j, other.at(i, j));
}

// Each row is stored with the "sub" filter, which packs smooth pictures
// far better than no filter.
Bytes Canvas::png() const {
  Bytes scanlines;
  // Each row takes four bytes per pixel plus its filter-type byte.
  scanlines.reserve(size_t(w * 4 + 1) * h);
  for (int y = 0; y < h; ++y) {
    scanlines.push_back(SubFilter);
    unsigned char previous[4] = {0, 0, 0, 0};
    for (int x = 0; x < w; ++x) {
      const Colour &c = at(x, y);
      const unsigned char bytes[4] = {toByte(c.r), toByte(c.g), toByte(c.b),
                                      toByte(c.a)};
      for (int k = 0; k < 4; ++k) {
        // The sub filter stores each byte minus the same channel of the pixel to its left, modulo
        // 256. The first pixel of a row subtracts zero.
        scanlines.push_back((unsigned char)(bytes[k] - previous[k]));
        previous[k] = bytes[k];
      }
    }
  }
  return pngFile(w, h, scanlines);
}

// All zero: every row unfiltered, every pixel clear.
Bytes clearPng(int width, int height) {
  // Zero filter bytes mean no filter, and zero pixels are clear, so no drawing or filtering is
  // needed.
  return pngFile(width, height, Bytes(size_t(width * 4 + 1) * height, 0));
}

float hashUnit(uint32_t seed, int x, int y) {
  uint32_t h =
      seed * 374761393u + uint32_t(x) * 668265263u + uint32_t(y) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24, which gives a value in [0, 1) that a float holds
  // exactly.
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float valueNoise(uint32_t seed, float x, float y, float cell, int period) {
  const float fx = x / cell, fy = y / cell;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  // The fraction within the cell is eased by smoothstep so that cell borders show no creases.
  const float tx = smooth(fx - x0), ty = smooth(fy - y0);
  auto corner = [&](int i, int j) {
    const int wrap = std::max(1, period);
    // Wraps corner indices into [0, period) even when negative: i = -1 with period 4 gives 3, so
    // the noise repeats every period cells.
    return hashUnit(seed, ((i % wrap) + wrap) % wrap,
                    ((j % wrap) + wrap) % wrap);
  };
  const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * tx;
  const float bottom =
      corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise(uint32_t seed, float x, float y, float cell, int period) {
  float total = 0, weight = 1, sum = 0;
  for (int octave = 0; octave < 4 && cell >= 1; ++octave) {
    // The cells per period at this octave, so each octave repeats over the same span of pixels:
    // period 64 with cell 16 gives 4, then 8 at cell 8.
    const int cells = std::max(1, int(std::lround(period / cell)));
    // seed + octave gives each octave its own pattern. Each later octave has half the cell size
    // and half the weight.
    total += weight * valueNoise(seed + octave, x, y, cell, cells);
    sum += weight;
    weight *= 0.5f;
    cell /= 2;
  }
  // Dividing by the summed weights keeps the result in [0, 1].
  return total / sum;
}
