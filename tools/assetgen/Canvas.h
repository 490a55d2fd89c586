// Pictures being drawn: straight-alpha RGBA pixels in [0, 1], a few
// shapes with soft edges, and the PNG file of the result.
#pragma once

#include "AssetGen.h"

#include <cstdint>
#include <vector>

struct Colour {
  float r, g, b, a = 1.0f;
};

Colour mix(const Colour &from, const Colour &to, float amount);
Colour withAlpha(const Colour &colour, float alpha);

class Canvas {
public:
  Canvas(int width, int height, Colour fill = {0, 0, 0, 0});
  int width() const { return w; }
  int height() const { return h; }
  const Colour &at(int x, int y) const { return pixels[size_t(y) * w + x]; }
  void set(int x, int y, const Colour &colour);
  // Paints colour over the pixel with the colour's alpha times coverage.
  void blend(int x, int y, const Colour &colour, float coverage = 1.0f);
  // Adds light: brightens the colour and raises the alpha.
  void glow(int x, int y, const Colour &colour, float amount);
  void fillRect(int x, int y, int width, int height, const Colour &colour);
  void outlineRect(int x, int y, int width, int height, int thickness,
                   const Colour &colour);
  // A disc with a one-pixel soft rim.
  void disc(float cx, float cy, float radius, const Colour &colour);
  // A round glow fading with distance, clipped to the clip rectangle.
  void softGlow(float cx, float cy, float radius, const Colour &colour,
                float strength, int clipX, int clipY, int clipW, int clipH);
  void line(float x0, float y0, float x1, float y1, float thickness,
            const Colour &colour);
  // Copies the other canvas in with its top-left corner at (x, y).
  void paste(const Canvas &other, int x, int y);
  Bytes png() const;

private:
  bool inside(int x, int y) const;
  int w, h;
  std::vector<Colour> pixels;
};

// A fully transparent picture, made without drawing it.
Bytes clearPng(int width, int height);

// Seeded value noise in [0, 1], smooth over cells of the given size and
// repeating every period cells, so that tiles join seamlessly.
float valueNoise(uint32_t seed, float x, float y, float cell, int period);
// A few octaves of value noise, repeating over period pixels.
float fractalNoise(uint32_t seed, float x, float y, float cell, int period);
// A repeatable hash of integers in [0, 1).
float hashUnit(uint32_t seed, int x, int y);
