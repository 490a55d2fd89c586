// Loading a large floor: 1000 x 1000 cells, every other row a line of
// two-cell walls, which is the most wall runs a floor can ask for. The
// scripted kit's clock stands still, so the time is the loading alone,
// without progress frames.
#include "MemAlloc.h"
#include "Random.h"
#include "_GameMain.h"
#include "_Map.h"
#include "bmp.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Side = MostCells;

autoTable<unsigned int> *shortRunPicture() {
  auto *pixels = new autoTable<unsigned int>(blackCell, noOperation);
  pixels->Resize(Side, Side);
  for (int y = 0; y < Side; y += 2)
    for (int x = 0; x < Side; ++x)
      if (x % 3 != 2)
        pixels->PutCell(x, y, ColourOfKind(WallKind));
  return pixels;
}

int countRuns() {
  int runs = 0;
  for (int x = 0; x < Side; ++x)
    for (int y = 0; y < Side; ++y)
      runs += GetFlag(Game.FloorTable->CellAt(x, y), CellFlag::runShape) ==
              RunLeftEnd;
  return runs;
}

void LoadShortRunFloor(benchmark::State &state) {
  autoTable<unsigned int> *pixels = shortRunPicture();
  Game.FloorTable = NewFloorTable();
  Game.FloorRandom = new RandomState_st();
  for (auto _ : state) {
    createRnd(Game.FloorRandom, GetMapSeed(pixels));
    LoadMap(pixels);
    state.PauseTiming();
    memFree(Game.FloorRandom->state);
    state.ResumeTiming();
  }
  state.counters["runs"] = countRuns();
  delete Game.FloorRandom;
  delete Game.FloorTable;
  delete Game.EnemyCells;
  delete pixels;
  Game = {};
}

BENCHMARK(LoadShortRunFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  InitMemAlloc();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
