// A case that runs the real game in a fresh working folder of its own,
// holding the resource files; the folder is also the runtime folder of the
// single-instance guard, so cases never meet a running game of the player.
#pragma once

#include "Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameFolder : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the game there with these further environment entries; its
  // standard error goes to errorFile when named.
  Process start(const std::vector<std::string> &extra,
                const std::string &errorFile = {}) const;

  std::string folder;
};
