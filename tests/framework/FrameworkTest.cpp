/*
 * Provides the suites' shared helpers. They build the escaped pattern of the error routine's line,
 * fake a full disk with a file-size limit, count the memory layer's held blocks, and make death
 * tests fork for as long as a scope lasts. InTemporaryFolder gives each case a fresh folder under
 * /tmp, which SetUp enters and TearDown leaves and removes; removal at exit covers the owning
 * process if TearDown never runs. KitRunning builds on that folder, starts the kit, zeroes the
 * frame, input and curtain globals that cases share within one process, and tears down in reverse
 * order.
 */
#include "FrameworkTest.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "MemAlloc.h"
#include "Mouse.h"
#include "Pad.h"
#include "SubScreen.h"
#include "System.h"
#include "taskList.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// A backslash is put before each pattern metacharacter, so "FileStream.cpp" becomes
// "FileStream\.cpp" and the dot matches only itself.
std::string escapeRegex(const std::string &text) {
  std::string escaped;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A death test's child that re-runs its case ends without a tear-down, so
// its folder is removed when the process exits; a forked child shares its
// parent's folder and leaves it alone.
struct OwnedFolder {
  pid_t owner;
  std::string path;
};

std::vector<OwnedFolder> &foldersToRemove() {
  // The list is allocated and never freed, so it still exists when removeFoldersAtExit runs during
  // process exit.
  static auto *folders = new std::vector<OwnedFolder>();
  return *folders;
}

void removeFoldersAtExit() {
  // A forked child inherits this list but has a different pid, so only the process that created a
  // folder removes it.
  for (const OwnedFolder &folder : foldersToRemove())
    if (folder.owner == getpid())
      std::filesystem::remove_all(folder.path);
}

// Counters as at the start of a run; cases share their process, and the
// pads are counted once a run.
void resetInputCounters() {
  std::memset(KeyCounters, 0, sizeof KeyCounters);
  std::memset(PadCounters, 0, sizeof PadCounters);
  std::memset(PadLastMasks, 0, sizeof PadLastMasks);
  std::memset(VirtualButtonCounters, 0, sizeof VirtualButtonCounters);
  PadCount = -1;
  MouseLeftCounter = MouseMiddleCounter = MouseRightCounter = 0;
}

// The curtain as at the start of a run: it steps once a frame number, and
// every case counts its frames from 0.
void resetCurtain() {
  CurtainLevel = 0;
  CurtainFrame = -1;
  getCurtainQueue()->Clear();
}

void removeAtExit(const std::string &folder) {
  // The exit handler is registered once per process, on the first folder recorded.
  static const bool registered = std::atexit(removeFoldersAtExit) == 0;
  (void)registered;
  foldersToRemove().push_back({getpid(), folder});
}

} // namespace

std::string FailureLine(const char *module, int line, const char *operation,
                        const std::string &reason) {
  return escapeRegex(std::string("Sorry! An error has occurred @ ") + module +
                     " " + std::to_string(line) + " " + operation +
                     (reason.empty() ? "" : ": " + reason) + "\n");
}

std::string FailureMessage(const char *module, int line, const char *operation,
                           const std::string &reason) {
  return "^" + FailureLine(module, line, operation, reason) + "$";
}

const NamedStep PlayerEnds[2] = {
    {"Escape", [] { KitScript::SetKey(KIT_KEY_ESCAPE, true); }},
    {"the window closed", KitScript::CloseWindow},
};

void fillDisk() {
  // The signal is ignored first, so a write past the limit fails with an error that the code under
  // test reports, rather than the signal killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  limitFileSize();
}

void limitFileSize() {
  // Soft and hard limits are set alike, and an unprivileged process cannot raise the hard limit
  // again, so the room holds for the rest of that process.
  struct rlimit limit = {DiskRoom, DiskRoom};
  setrlimit(RLIMIT_FSIZE, &limit);
}

int heldMemoryBlocks() {
  int held = LargeBlockCount;
  // For each pool, the blocks taken minus the blocks still free.
  for (MBStock *pool : BlockPools)
    held += pool->BlockCount() - pool->FreeCount();
  return held;
}

ForkedDeathTests::ForkedDeathTests()
    : previous(GTEST_FLAG_GET(death_test_style)) {
  // The previous style is saved in the initializer and restored by the destructor, so "fast" holds
  // only while this object lives.
  GTEST_FLAG_SET(death_test_style, "fast");
}

ForkedDeathTests::~ForkedDeathTests() {
  GTEST_FLAG_SET(death_test_style, previous);
}

void InTemporaryFolder::SetUp() {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The current folder is kept before moving, so TearDown can return to it.
  previous = here;
  char pattern[] = "/tmp/tolvo-case-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  // The folder is recorded before it is entered, so a process that ends without TearDown still
  // removes it.
  removeAtExit(folder);
  ASSERT_EQ(chdir(pattern), 0);
}

void InTemporaryFolder::TearDown() {
  // The process leaves the folder before removing it.
  ASSERT_EQ(chdir(previous.c_str()), 0);
  std::filesystem::remove_all(folder);
}

void KitRunning::SetUp() {
  InTemporaryFolder::SetUp();
  // Scripted input is cleared before KitInit, and KitStarted is set only once init has returned 0.
  KitScript::Reset();
  ASSERT_EQ(KitInit(), 0);
  KitStarted = 1;
  KitSetRenderTarget(KIT_BACK_BUFFER);
  InitGround();
  CurrDrawScreen = KIT_BACK_BUFFER;
  // Cases share one process, so the frame counters and input lock left by an earlier case are
  // zeroed here.
  FrameCount = SceneFrameCount = InputLock = 0;
  LastFrameTime = 0;
  WindowActive = 1;
  resetInputCounters();
  resetCurtain();
  ResetCurrTime();
}

void KitRunning::TearDown() {
  // This undoes SetUp in reverse: the tasks and screen go before the kit shuts down, and the kit
  // shuts down before the folder is removed.
  deleteTaskList(MainTaskList);
  MainTaskList = nullptr;
  ReleaseSubScreen(MainScreen);
  MainScreen = nullptr;
  KitStarted = 0;
  KitShutdown();
  InTemporaryFolder::TearDown();
}
