// The floor backdrops against the cells drawn over them in the standard
// graphic mode: each backdrop, darkened as its floor region draws it, must
// leave the region's lit cell boxes readable at a glance.
#include "Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Light {
  double alpha, red, green, blue;
};

struct Brightness {
  double red, green, blue;
};

struct ThemeRegion {
  const char *name;
  int picture;
  Brightness backdrop;
  Light cells;
};

// What a floor region draws: its backdrop picture at its brightness and
// the light its cell boxes are tinted with.
const ThemeRegion Regions[] = {
    {"floor 1 top", 60, {0.45, 0.45, 0.45}, {0.8, 0.1, 0.15, 0.2}},
    {"floor 1 middle", 59, {0.2, 0.2, 0.2}, {1.0, 0.8, 1.0, 0.6}},
    {"floor 1 bottom", 58, {0, 0.3, 0}, {1.0, 1.0, 0.7, 0.1}},
    {"floor 2", 61, {0.4, 0.4, 0.4}, {1.0, 0.1, 0.2, 0.3}},
};

// The darkest, middle and brightest shade of a cell box.
const double CellShades[] = {0.3, 0.45, 0.6};

double linear(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double luminance(double red, double green, double blue) {
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double contrast(double luminanceA, double luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05) /
         (std::min(luminanceA, luminanceB) + 0.05);
}

// The contrast of a box of every shade to every backdrop pixel under it.
std::vector<double> boxContrasts(const ThemeRegion &region) {
  const Canvas backdrop = drawnPicture(region.picture);
  const Light &light = region.cells;
  std::vector<double> contrasts;
  contrasts.reserve(size_t(backdrop.width()) * backdrop.height() *
                    std::size(CellShades));
  for (int y = 0; y < backdrop.height(); ++y)
    for (int x = 0; x < backdrop.width(); ++x) {
      const Colour &pixel = backdrop.at(x, y);
      const double red = pixel.r * region.backdrop.red;
      const double green = pixel.g * region.backdrop.green;
      const double blue = pixel.b * region.backdrop.blue;
      const double under = luminance(red, green, blue);
      for (double shade : CellShades) {
        const auto over = [&](double box, double back) {
          return light.alpha * box * shade + (1 - light.alpha) * back;
        };
        contrasts.push_back(
            contrast(luminance(over(light.red, red), over(light.green, green),
                               over(light.blue, blue)),
                     under));
      }
    }
  return contrasts;
}

double percentile(std::vector<double> values, double fraction) {
  const auto at =
      values.begin() + std::ptrdiff_t(fraction * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

TEST(FloorBackdrops, LeaveTheCellBoxesReadableInEveryThemeRegion) {
  for (const ThemeRegion &region : Regions) {
    const std::vector<double> contrasts = boxContrasts(region);
    const double median = percentile(contrasts, 0.5);
    const double lowest = percentile(contrasts, 0.1);
    EXPECT_GE(median, 2.4) << region.name << ": median " << median
                           << ", 10th percentile " << lowest;
    EXPECT_GE(lowest, 1.6) << region.name << ": median " << median
                           << ", 10th percentile " << lowest;
  }
}

} // namespace
