// Shared helpers of the framework suites.
#pragma once

#include "Kit.h"
#include "KitScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// The line the error routine shows, as a piece of a pattern; a start that
// failed for a reason the kit gave shows it after the operation.
std::string FailureLine(const char *module, int line, const char *operation,
                        const std::string &reason = "");
// A death test's whole standard error when it holds that line alone, so
// that a sanitizer's report beside it fails the case.
std::string FailureMessage(const char *module, int line, const char *operation,
                           const std::string &reason = "");

// A failure before the kit has started: exit code 1 and the message on
// standard error. Without the kit no thread of its own exists, so the
// dying child is forked, which is far cheaper than running the case again.
#define EXPECT_FAILURE(statement, module, line, operation)                     \
  do {                                                                         \
    ForkedDeathTests forked;                                                   \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(1),                       \
                FailureMessage(module, line, operation));                      \
  } while (0)

// The condition, before the kit has started, in a forked child that an
// alarm ends after ten seconds: a call that waits on a named pipe fails
// the case instead of hanging it. What the child did to the files stays
// for the case to check.
#define EXPECT_TRUE_IN_CHILD(condition)                                        \
  do {                                                                         \
    ForkedDeathTests forked;                                                   \
    EXPECT_EXIT(                                                               \
        {                                                                      \
          alarm(10);                                                           \
          std::_Exit((condition) ? 0 : 2);                                     \
        },                                                                     \
        ::testing::ExitedWithCode(0), "");                                     \
  } while (0)

// A step of a case, by name, for tables of cases.
struct NamedStep {
  const char *name;
  void (*run)();
};

// The player's two ways to end the program on the scripted seam: Escape
// down and the window closed.
extern const NamedStep PlayerEnds[2];

// A full disk: every file written from now on takes at most this many
// bytes, the failure message's capture included.
constexpr int DiskRoom = 1024;
void fillDisk();
// The same room under a file-size limit alone, whose signal ends the
// process unless something ignores it.
void limitFileSize();

// Blocks handed out by the memory layer: the large ones, and those of
// each pool's first stock.
int heldMemoryBlocks();

// Death tests fork their child while one of these lives.
class ForkedDeathTests {
public:
  ForkedDeathTests();
  ~ForkedDeathTests();

private:
  std::string previous;
};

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
