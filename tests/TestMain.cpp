#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // The kit runs threads of its own (the GL rasterizer's among them), and
  // a forked child must not inherit them half-way: death tests re-run the
  // test binary instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
