// Cases on the game's own resource files, and plain file access beside the
// code under test.
#pragma once

#include "FrameworkTest.h"

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

Bytes ReadWholeFile(const std::string &path);
void WriteWholeFile(const std::string &path, const Bytes &bytes);

// Links the game's four resource files into the working folder.
void LinkGameResources();
// A case whose screens have not ended by the frame is ended there, with
// the name of what did not end: a stuck screen would otherwise run until
// the suite's time-out. A later call moves the frame, so that each case
// keeps it near what it needs.
void EndCaseAtFrame(int frame, const char *what);

// The kit running in a temporary folder that links the resource files.
class OnGameResources : public KitRunning {
protected:
  void SetUp() override;
  // The pictures, tracks and sounds hold the handles of this case's kit;
  // the next case starts another.
  void TearDown() override;
};
