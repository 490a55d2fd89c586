// Helpers of the picture and drawing cases: pictures made from pixels and
// render targets read back.
#pragma once

#include "ColourMatch.h"
#include "KitFixture.h"
#include "KitMesh.h"
#include "PictureFiles.h"

#include <cstdint>
#include <ostream>
#include <vector>

constexpr uint32_t kOpaqueRed = 0xFFFF0000;
constexpr uint32_t kOpaqueGreen = 0xFF00FF00;
constexpr uint32_t kOpaqueBlue = 0xFF0000FF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// A picture with these pixels, made through a PNG file image.
int MakePicture(const TestPicture &picture);
// A soft image decoded from the picture in that format.
int MakeSoftImage(const TestPicture &picture, ImageFormat format);
// The pixels of a render target, 0xAARRGGBB row after row.
std::vector<uint32_t> ReadTarget(int handle);
// A render target of the size holding a copy of the picture at its corner;
// the kit knows nothing of where a target's pixels are lit or opaque.
int TargetHolding(int picture, int width, int height, int alpha);
// Two reads of a target `width` pixels wide match pixel by pixel, within
// what blending rounds.
void ExpectSamePixels(const std::vector<uint32_t> &drawn,
                      const std::vector<uint32_t> &expected, int width);
// Paints a rectangle of a target with the colour's own alpha, unblended.
void PaintArgb(int handle, SDL_Rect area, uint32_t argb);

// A case of a picture drawn as a quad: its corners and the sampling mode.
struct QuadCase {
  const char *name;
  int sampling;
  kit::Corners corners;
};
void PrintTo(const QuadCase &c, std::ostream *out);
// Draws the picture onto the current target at the case's corners, with
// its sampling mode.
void BlitQuad(const QuadCase &c, int picture);
