// Whole-picture pixel work done on the CPU, so that it gives the same
// result with any renderer. Pixels are 32-bit ARGB, row after row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kit {

// Blurs every channel in place with a Gaussian of `radius` texels either
// side (2 radius + 1 taps) and the given spread; pixels beyond the edges
// repeat the edge. One pass across, one pass down.
void GaussianBlur(uint32_t *pixels, int width, int height, int radius,
                  double sigma);

// Channel numbers of ChannelSources: 0..3 red, green, blue, alpha of the
// first image, 4..7 those of the second.
constexpr int kChannelSourceCount = 8;
// For the result's red, green, blue and alpha, in this order.
using ChannelSources = std::array<int, 4>;

// Every pixel of `first` takes the channels named, mixed into its own by
// ratio / 255.
void SelectChannels(uint32_t *first, const uint32_t *second, size_t count,
                    const ChannelSources &sources, int ratio);

} // namespace kit
