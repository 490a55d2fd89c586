/*
 * Makes each case a new folder under /tmp holding copies of the resource files, removes it whole
 * at teardown, and starts the game there.
 */
#include "GameFolder.h"

#include <cstdlib>

void GameFolder::SetUp() {
  char pattern[] = "/tmp/tolvo-game-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern names the new folder afterwards; if the call
  // fails, the case stops.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  CopyResourceFiles(folder);
}

void GameFolder::TearDown() {
  CommandOutput("rm -rf '" + folder + "'");
}

Process GameFolder::start(const std::vector<std::string> &extra,
                          const std::string &errorFile) const {
  std::vector<std::string> environment = GameEnvironment(folder);
  environment.insert(environment.end(), extra.begin(), extra.end());
  return Process::Start(TOLVO_EXECUTABLE, {}, folder, environment, errorFile);
}
