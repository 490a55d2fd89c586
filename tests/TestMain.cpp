#include <gtest/gtest.h>

#include <cstring>

namespace {

bool RunsADeathTest = false;

bool isDeathTestChild(int argc, char **argv) {
  const char flag[] = "--gtest_internal_run_death_test";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0)
      return true;
  return false;
}

} // namespace

// A death test's child ends from deep inside the kit on purpose, and on a
// loaded two-core machine the leak checker's walk over its threads has
// crashed there (the tracer's signal 11), failing a case that did die
// as expected. The leaks worth finding are the parent's.
extern "C" __attribute__((visibility("default"))) int __lsan_is_turned_off() {
  return RunsADeathTest;
}

int main(int argc, char **argv) {
  RunsADeathTest = isDeathTestChild(argc, argv);
  // The kit runs threads of its own (the GL rasterizer's among them), and
  // a forked child must not inherit them half-way: death tests re-run the
  // test binary instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
