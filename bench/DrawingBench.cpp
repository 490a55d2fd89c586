// Frames per second of the kit's drawing, headless unless SDL_VIDEODRIVER
// says otherwise:
//   build/.../bench/drawing_bench
// SIGTERM and SIGINT close the kit's window as they close the game's: the
// benchmark running fails, the rest are skipped, and the run fails.
#include "Kit.h"
#include "KitPixelMath.h"
#include "PaintedPicture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kCell = 32;
constexpr int kSheetCells = 16;
constexpr int kCutsPerFrame = 2000;

// Round cells that fade out towards their rims, each of its own colour.
uint32_t SheetPixel(int x, int y) {
  int dx = x % kCell - kCell / 2, dy = y % kCell - kCell / 2;
  int alpha = std::max(0, 255 - (dx * dx + dy * dy));
  uint32_t cell = uint32_t(x / kCell + y / kCell * kSheetCells);
  return uint32_t(alpha) << 24 | (cell * 37 & 0xFF) << 16 |
         (cell * 91 & 0xFF) << 8 | 0x80;
}

struct Scene {
  int backdrop = KIT_NO_HANDLE;
  std::vector<int> cuts;
  std::vector<std::pair<float, float>> places;
};

Scene MakeScene(bool fractional) {
  Scene scene;
  scene.backdrop = PaintedPicture(256, 192, [](int x, int y) {
    return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40;
  });
  int sheet =
      PaintedPicture(kCell * kSheetCells, kCell * kSheetCells, SheetPixel);
  for (int row = 0; row < kSheetCells; ++row)
    for (int column = 0; column < kSheetCells; ++column)
      scene.cuts.push_back(KitCreateSubPicture(column * kCell, row * kCell,
                                               kCell, kCell, sheet));
  KitDeleteHandle(sheet, 0);
  std::srand(1);
  const float fraction = fractional ? 0.37f : 0.f;
  for (int i = 0; i < kCutsPerFrame; ++i)
    scene.places.emplace_back(
        float(std::rand() % (kScreenWidth - kCell)) + fraction,
        float(std::rand() % (kScreenHeight - kCell)) + fraction);
  return scene;
}

// The benchmark during which SIGTERM, SIGINT or the window's close button
// closed the window, as they close the game's; the benchmarks left are
// skipped, and the run fails.
const char *ClosedDuring = nullptr;

// False, with the benchmark skipped, once the window has closed.
bool RunGoesOn(benchmark::State &state) {
  if (ClosedDuring != nullptr)
    state.SkipWithError("the window was closed");
  return ClosedDuring == nullptr;
}

class KitSession {
public:
  explicit KitSession(const char *benchmark) : benchmark_(benchmark) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Headless, the kit keeps Mesa's rasteriser on one thread for the sake
    // of forking tests; a benchmark wants it as a display would run it.
    setenv("LP_NUM_THREADS",
           std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
    ok_ = ClosedDuring == nullptr && KitInit() == 0;
    KitSetSamplingMode(1);
  }
  ~KitSession() { KitShutdown(); }
  // False, with the benchmark skipped, when it cannot run.
  bool Started(benchmark::State &state) const {
    if (!RunGoesOn(state))
      return false;
    if (!ok_)
      state.SkipWithError("the kit did not start");
    return ok_;
  }
  // Takes the window's messages once a frame, as the game does; false, with
  // the benchmark failed, once the window has closed.
  bool WindowOpen(benchmark::State &state) {
    if (KitPumpMessages() == 0)
      return true;
    ClosedDuring = benchmark_;
    state.SkipWithError("the window was closed");
    return false;
  }

private:
  const char *benchmark_;
  bool ok_ = false;
};

// Frames a second of wall-clock time: the rasteriser works on threads of
// its own.
void ReportFrames(benchmark::State &state) {
  state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

// The backdrop stretched over the screen, then 2000 cuts with alpha.
void BM_FrameOfCuts(benchmark::State &state) {
  KitSession kit(__func__);
  if (!kit.Started(state))
    return;
  Scene scene = MakeScene(state.range(0) != 0);
  for (auto _ : state) {
    if (!kit.WindowOpen(state))
      break;
    KitBlitStretchedF(0, 0, kScreenWidth, kScreenHeight, scene.backdrop, 1);
    for (int i = 0; i < kCutsPerFrame; ++i)
      KitBlitAtF(scene.places[i].first, scene.places[i].second,
                 scene.cuts[i % scene.cuts.size()], 1);
    KitPresentFrame();
  }
  ReportFrames(state);
}
BENCHMARK(BM_FrameOfCuts)
    ->ArgName("fractional")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same cuts turned a little, as quads, with alpha blending.
void BM_FrameOfTurnedCuts(benchmark::State &state) {
  KitSession kit(__func__);
  if (!kit.Started(state))
    return;
  Scene scene = MakeScene(false);
  const float c = 0.9f * kCell / 2, s = 0.436f * kCell / 2;
  for (auto _ : state) {
    if (!kit.WindowOpen(state))
      break;
    KitSetBlend(0, 0);
    KitBlitStretchedF(0, 0, kScreenWidth, kScreenHeight, scene.backdrop, 1);
    KitSetBlend(1, 200);
    for (int i = 0; i < kCutsPerFrame; ++i) {
      auto [x, y] = scene.places[i];
      KitBlitQuadF(x - c + s, y - s - c, x + c + s, y + s - c, x + c - s,
                   y + s + c, x - c - s, y - s + c,
                   scene.cuts[i % scene.cuts.size()], 1);
    }
    KitPresentFrame();
  }
  KitSetBlend(0, 0);
  ReportFrames(state);
}
BENCHMARK(BM_FrameOfTurnedCuts)->UseRealTime()->Unit(benchmark::kMillisecond);

// Blurring an 800 x 600 target, then giving a shape its colours.
void BM_BlurAndChannelBlend(benchmark::State &state) {
  KitSession kit(__func__);
  if (!kit.Started(state))
    return;
  int field = KitCreateRenderTarget(kScreenWidth, kScreenHeight, 1);
  int blur = KitCreateRenderTarget(kScreenWidth, kScreenHeight, 0);
  for (auto _ : state) {
    if (!kit.WindowOpen(state))
      break;
    KitFilterPicture(blur, 1, 16, 1000);
    KitBlendPictures(field, blur, 255, 1, 4, 5, 6, 3);
  }
  ReportFrames(state);
}
BENCHMARK(BM_BlurAndChannelBlend)->UseRealTime()->Unit(benchmark::kMillisecond);

// The blur alone, without reading back or writing the target.
void BM_BlurOnly(benchmark::State &state) {
  if (!RunGoesOn(state))
    return;
  std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(i * 2654435761u);
  for (auto _ : state) {
    kit::GaussianBlur(pixels.data(), kScreenWidth, kScreenHeight, 8, 4.0);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_BlurOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ClosedDuring == nullptr)
    return 0;
  std::fprintf(stderr, "%s ended early: the window was closed\n", ClosedDuring);
  return 1;
}
