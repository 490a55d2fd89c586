// The benchmarks that run the game on the scripted kit, as they are run by
// hand: a game that ends before its script has run, on SIGTERM or on its
// own, fails the run, named.
#include "GameFolder.h"
#include "Pack.h"
#include "ResourceFormat.h"
#include "Tools.h"
#include "_Map.h"
#include "bmp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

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

// What a benchmark says of a game that ended before its script had run,
// after the game's name.
const std::string EndedEarly = " ended at its frame ";

// A benchmark run from the folder, its standard error going to errors.
Process startBench(const char *program,
                   const std::vector<std::string> &arguments,
                   const std::string &folder, const std::string &errors) {
  return Process::Start(TOLVO_BENCHES "/" + std::string(program), arguments,
                        folder, GameEnvironment(folder), errors);
}

class BenchProcess : public GameFolder,
                     public ::testing::WithParamInterface<BenchCase> {};

TEST_P(BenchProcess, EndsFailedOnSigtermNamingItsGame) {
  const std::string errors = folder + "/errors.txt";
  Process bench = startBench(GetParam().program, {}, folder, errors);
  ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &bench))
      << "the kit did not start";
  bench.Signal(SIGTERM);
  EXPECT_EQ(bench.WaitForExit(60000), 1);
  EXPECT_NE(BytesOfFile(errors).find(GetParam().game + EndedEarly),
            std::string::npos)
      << BytesOfFile(errors);
}

INSTANTIATE_TEST_SUITE_P(Benches, BenchProcess,
                         ::testing::ValuesIn(kBenchCases),
                         [](const auto &info) {
                           return std::string(info.param.program);
                         });

// Floor 1 made as short as a floor can be: the goal beside the start.
Bytes floorClearedAtOnce() {
  auto *pixels = new autoTable<unsigned int>(blackCell, noOperation);
  pixels->Resize(FewestColumns, FewestRows);
  const int ground = FewestRows - 1;
  for (int column = 0; column < FewestColumns; ++column)
    pixels->PutCell(column, ground, ColourOfKind(WallKind));
  pixels->PutCell(1, ground - 1, ColourOfKind(StartKind));
  pixels->PutCell(2, ground - 1, ColourOfKind(GoalKind));
  autoList<unsigned char> image;
  writeBmpFile(&image, pixels);
  delete pixels;
  return Bytes(image.elements, image.elements + image.count);
}

// The floor bench on resource files whose floor 1 the player clears as
// soon as it runs right.
class FloorBenchOnAShortFloor : public GameFolder {
protected:
  void SetUp() override {
    GameFolder::SetUp();
    std::vector<Bytes> entries;
    for (const std::string &path :
         readEntryList(TOLVO_BUILD "/assets/generated/Etcetera.txt"))
      entries.push_back(readWholeFile(path));
    entries.at(FirstFloorEntry) = floorClearedAtOnce();
    writeFileAtomically(folder + "/" + EtceteraFormat.clusterPath,
                        packCluster(entries, EtceteraFormat.tagBase));
  }
};

// A mode whose game returns before its minute fails the run, named, and
// no mode after it is played: every mode in turn, and one mode asked for
// by its number.
TEST_F(FloorBenchOnAShortFloor, AModeEndedBeforeItsMinuteFailsTheRun) {
  const struct {
    std::vector<std::string> arguments;
    std::string game;
  } cases[] = {{{folder}, "floor 1 in STANDARD"},
               {{folder, "8"}, "floor 1 in METEOR SHOWER EX"}};
  for (const auto &[arguments, game] : cases) {
    SCOPED_TRACE(game);
    const std::string errors = folder + "/errors.txt";
    Process bench = startBench("floor_bench", arguments, folder, errors);
    EXPECT_EQ(bench.WaitForExit(120000), 1);
    const std::string told = BytesOfFile(errors);
    const size_t named = told.find(game + EndedEarly);
    EXPECT_NE(named, std::string::npos) << told;
    EXPECT_EQ(told.find(EndedEarly, named + game.size() + EndedEarly.size()),
              std::string::npos)
        << "a later mode was played: " << told;
  }
}

} // namespace
