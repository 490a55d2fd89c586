// The save data through the real game: written at its orderly end, read
// back at its next start.
#include "GameFolder.h"

#include "Jammer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char DefaultSaveText[] =
    "Tolvo_SaveData\n800\n600\n500000000\n500000000\n"
    "0\n1\n2\n3\n4\n7\n5\n8\n6\n9\n10\n11\n13\n12\n"
    "0\n0\n0\n";

// Settings a player could have chosen: pads swapped, other volumes, both
// floors cleared, the meteor graphic mode and replay saving on.
const char ChosenSaveText[] = "Tolvo_SaveData\n800\n600\n250000000\n750000000\n"
                              "1\n0\n2\n3\n4\n7\n5\n8\n6\n9\n10\n11\n13\n-1\n"
                              "2\n7\n1\n";

std::string scrambled(const std::string &text, int encode) {
  autoList<unsigned char> bytes;
  for (char c : text)
    bytes.AddElement((unsigned char)c);
  EXPECT_EQ(Jammer(&bytes, encode), 1);
  return std::string(reinterpret_cast<char *>(bytes.elements),
                     size_t(bytes.count));
}

class GameProcessSaveData : public GameFolder {
protected:
  // One headless run, from start to an orderly end.
  void runGame() const {
    Process game = start({"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &game))
        << "the game did not start";
    game.Signal(SIGTERM);
    ASSERT_EQ(game.WaitForExit(20000), 0);
  }

  std::string fileText(const std::string &name) const {
    return BytesOfFile(folder + "/" + name);
  }
  std::string saveFile() const { return fileText("SaveData.dat"); }
  void putSaveFile(const std::string &contents) const {
    std::ofstream(folder + "/SaveData.dat", std::ios::binary) << contents;
  }
  bool leftoverTemporaryFile() const {
    return access((folder + "/SaveData.dat.tmp").c_str(), F_OK) == 0;
  }
};

TEST_F(GameProcessSaveData, AFirstRunSavesTheDefaults) {
  runGame();
  EXPECT_EQ(scrambled(saveFile(), 0), DefaultSaveText);
  EXPECT_FALSE(leftoverTemporaryFile());
}

TEST_F(GameProcessSaveData, TheNextRunReadsTheSettingsAndSavesThemAgain) {
  const std::string chosen = scrambled(ChosenSaveText, 1);
  putSaveFile(chosen);
  runGame();
  EXPECT_EQ(saveFile(), chosen) << "read at the start, written at the end";
  runGame();
  EXPECT_EQ(saveFile(), chosen);
}

// A save that cannot be written, here for a folder in its place: the
// window is closing, so the message reaches the player on standard error.
TEST_F(GameProcessSaveData, ASaveThatFailsAtTheEndIsReportedOnStandardError) {
  ASSERT_EQ(mkdir((folder + "/SaveData.dat").c_str(), 0755), 0);
  Process game = start({"SDL_VIDEODRIVER=offscreen"}, folder + "/errors.txt");
  ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &game))
      << "the game did not start";
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(20000), 1);
  EXPECT_EQ(fileText("errors.txt"),
            "Sorry! An error has occurred @ FileStream.cpp 17 fileOpen\n");
}

struct DamagedSave {
  const char *name;
  std::string contents;
};

TEST_F(GameProcessSaveData, DamagedOrForeignSaveDataGivesTheDefaults) {
  const std::string chosen = scrambled(ChosenSaveText, 1);
  const DamagedSave cases[] = {
      {"plain text", std::string(ChosenSaveText)},
      {"another program's header",
       scrambled(std::string("Other_SaveData\n") + (ChosenSaveText + 15), 1)},
      {"cut short", chosen.substr(0, chosen.size() / 2)},
      {"one byte changed",
       chosen.substr(0, 10) + char(chosen[10] ^ 0x40) + chosen.substr(11)},
      {"empty", ""},
  };
  for (const DamagedSave &c : cases) {
    SCOPED_TRACE(c.name);
    putSaveFile(c.contents);
    runGame();
    EXPECT_EQ(scrambled(saveFile(), 0), DefaultSaveText)
        << "replaced by the defaults at the end";
  }
}

} // namespace
