// The benchmarks that run the game on the scripted kit, as they are run by
// hand: SIGTERM closes the window, and the run fails at its orderly end,
// naming the game that ended before its script had run.
#include "GameFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

// A benchmark, and how it names its game.
struct BenchCase {
  const char *program;
  const char *game;
};

void PrintTo(const BenchCase &c, std::ostream *out) {
  *out << c.program;
}

const BenchCase kBenchCases[] = {
    {"floor_bench", "floor 1 in STANDARD"},
    {"menu_bench", "the game"},
    {"startup_bench", "the game"},
};

class BenchProcess : public GameFolder,
                     public ::testing::WithParamInterface<BenchCase> {};

TEST_P(BenchProcess, EndsFailedOnSigtermNamingItsGame) {
  const std::string errors = folder + "/errors.txt";
  Process bench =
      Process::Start(TOLVO_BENCHES "/" + std::string(GetParam().program), {},
                     folder, GameEnvironment(folder), errors);
  ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &bench))
      << "the kit did not start";
  bench.Signal(SIGTERM);
  EXPECT_EQ(bench.WaitForExit(60000), 1);
  EXPECT_NE(BytesOfFile(errors).find(std::string(GetParam().game) +
                                     " ended at its frame "),
            std::string::npos)
      << BytesOfFile(errors);
}

INSTANTIATE_TEST_SUITE_P(Benches, BenchProcess,
                         ::testing::ValuesIn(kBenchCases),
                         [](const auto &info) {
                           return std::string(info.param.program);
                         });

} // namespace
