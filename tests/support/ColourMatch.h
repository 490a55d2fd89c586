// Comparing colours read back from frames and targets, with a tolerance
// for what blending rounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Every channel within the tolerance; the alpha byte too, so colours
// without alpha compare with colours without alpha.
inline bool IsNear(uint32_t colour, uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int((colour >> shift) & 0xFF) -
                 int((expected >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

inline std::string Hex(uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", colour);
  return text;
}

#define EXPECT_NEAR_COLOUR(colour, expected, tolerance)                        \
  EXPECT_TRUE(IsNear(colour, expected, tolerance))                             \
      << Hex(colour) << " is not near " << Hex(expected)
#define ASSERT_NEAR_COLOUR(colour, expected, tolerance)                        \
  ASSERT_TRUE(IsNear(colour, expected, tolerance))                             \
      << Hex(colour) << " is not near " << Hex(expected)
