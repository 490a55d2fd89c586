// Shared helpers of the floor cases: a floor table and generator in the
// game state, and map pictures drawn from rows of characters.
#pragma once

#include "FrameworkTest.h"
#include "_GameMain.h"
#include "_Map.h"

#include <sys/types.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The floor's table and generator, made as a floor begins and freed as
// it ends.
class FloorState {
protected:
  void makeFloorState();
  void releaseFloorState();
};

// Before the kit runs: its clock stands still at the start of a run, so
// loading shows no progress.
void StopTheClock();

class Floor : public ::testing::Test, protected FloorState {
protected:
  void SetUp() override;
  void TearDown() override { releaseFloorState(); }
};

// A black picture of the size; the caller deletes it.
autoTable<unsigned int> *NewPicture(int width, int height);
// A 40 x 30 black picture with the rows drawn at (left, top): '#' a wall,
// 'D' a deadly cell, 'G' a goal, 'S' the start, any other character empty.
autoTable<unsigned int> *PictureOfRows(const std::vector<std::string> &rows,
                                       int left = 5, int top = 5);
// Seeds the floor's generator from the pixels and loads them, as the
// floor loop does; the picture is deleted.
void LoadFloor(autoTable<unsigned int> *pixels);
MCell_st *FloorCellAt(int x, int y);

// A statement that must fail before the kit runs, and the failure it
// must report.
struct FailureCase {
  const char *what;
  std::function<void()> statement;
  const char *module;
  int line;
  const char *operation;
};
void ExpectFailure(const FailureCase &c);

// The floor files as the cases see them: the file's
// inode (a replaced file has a new one) and the names in a folder.
ino_t inodeOf(const char *path);
std::set<std::string> namesIn(const std::string &folder);
