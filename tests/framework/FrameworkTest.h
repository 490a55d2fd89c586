// Shared helpers of the framework suites.
#pragma once

#include "Kit.h"
#include "KitScript.h"

#include <gtest/gtest.h>

#include <string>

// The message the error routine shows, as a pattern for death tests.
std::string FailureMessage(const char *module, int line,
                           const char *operation);

// A failure before the kit has started: exit code 1 and the message on
// standard error. Without the kit no thread of its own exists, so the
// dying child is forked, which is far cheaper than running the case again.
#define EXPECT_FAILURE(statement, module, line, operation)                     \
  do {                                                                         \
    ForkedDeathTests forked;                                                   \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(1),                       \
                FailureMessage(module, line, operation));                      \
  } while (0)

// Death tests fork their child while one of these lives.
class ForkedDeathTests {
public:
  ForkedDeathTests();
  ~ForkedDeathTests();

private:
  std::string previous;
};

// For failures while the kit runs: on a later presented frame (the next
// one unless told), copies the on-screen log to standard error and
// presses Escape, which ends the error routine's wait.
void DismissErrorOnNextFrame(int framesAhead = 1);

// A fresh, empty working folder for one case; the orderly end writes the
// save data there.
class InTemporaryFolder : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder;

private:
  std::string previous;
};

// A running kit with fresh settings and frame state, as after start-up.
class KitRunning : public InTemporaryFolder {
protected:
  void SetUp() override;
  void TearDown() override;
};
