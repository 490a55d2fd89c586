#include "FloorTest.h"

#include "Engine.h"
#include "System.h"
#include "_ReplayData.h"
#include "bmp.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A run begins without a recording, a kept attempt or a replay's hash.
void forgetReplayData() {
  for (autoList<unsigned char> **list :
       {&HoldStream, &PushStream, &KeptHoldStream, &KeptPushStream,
        &ReplayMapHash}) {
    delete *list;
    *list = nullptr;
  }
}

// Cases share their process, but each is a run of its own: what the game
// settles once a run is forgotten before every case. A forked death test's
// child starts from what the cases before it left.
class FreshRun : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override {
    ReplayFolder = nullptr;
    forgetReplayData();
    // Made on first use and kept, in the list of picture clusters.
    GrayPicCluster = nullptr;
  }
};

[[maybe_unused]] const bool FreshRunListened =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun),
     true);

unsigned int colourOfSymbol(char symbol) {
  switch (symbol) {
  case '#':
    return ColourOfKind(WallKind);
  case 'D':
    return ColourOfKind(DeadlyKind);
  case 'G':
    return ColourOfKind(GoalKind);
  case 'S':
    return ColourOfKind(StartKind);
  default:
    return ColourOfKind(EmptyKind);
  }
}

} // namespace

void FloorState::makeFloorState() {
  Game = {};
  Game.FloorTable = NewFloorTable();
  Game.FloorRandom = new RandomState_st();
  createRnd(Game.FloorRandom, 0);
}

void FloorState::releaseFloorState() {
  delete Game.FloorTable;
  delete Game.EnemyCells;
  memFree(Game.FloorRandom->state);
  delete Game.FloorRandom;
  Game = {};
}

void StopTheClock() {
  KitScript::Reset();
  ResetCurrTime();
  LastFrameTime = 0;
}

void Floor::SetUp() {
  StopTheClock();
  makeFloorState();
}

autoTable<unsigned int> *NewPicture(int width, int height) {
  auto *pixels = new autoTable<unsigned int>(blackCell, noOperation);
  pixels->Resize(width, height);
  return pixels;
}

autoTable<unsigned int> *PictureOfRows(const std::vector<std::string> &rows,
                                       int left, int top) {
  autoTable<unsigned int> *pixels = NewPicture(FewestColumns, FewestRows);
  for (size_t j = 0; j < rows.size(); ++j)
    for (size_t i = 0; i < rows[j].size(); ++i)
      pixels->PutCell(left + int(i), top + int(j), colourOfSymbol(rows[j][i]));
  return pixels;
}

void LoadFloor(autoTable<unsigned int> *pixels) {
  memFree(Game.FloorRandom->state);
  createRnd(Game.FloorRandom, GetMapSeed(pixels));
  LoadMap(pixels);
  delete pixels;
}

MCell_st *FloorCellAt(int x, int y) {
  return Game.FloorTable->CellAt(x, y);
}

void ExpectFailure(const FailureCase &c) {
  SCOPED_TRACE(c.what);
  EXPECT_FAILURE(c.statement(), c.module, c.line, c.operation);
}

ino_t inodeOf(const char *path) {
  struct stat info = {};
  EXPECT_EQ(stat(path, &info), 0) << path;
  return info.st_ino;
}

std::set<std::string> namesIn(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &item : std::filesystem::directory_iterator(folder))
    names.insert(item.path().filename().string());
  return names;
}
