// The real game as a player starts it: one process, headless, or where
// no display can be reached.
#include "FileStream.h"
#include "GameFolder.h"
#include "GameWindow.h"
#include "Mutex.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

bool lockedByOther(const std::string &path) {
  int handle = open(path.c_str(), O_RDWR);
  if (handle == -1)
    return false;
  bool taken = flock(handle, LOCK_EX | LOCK_NB) != 0;
  close(handle);
  return taken;
}

class GameProcess : public GameFolder {
protected:
  // True once a running instance holds the single-instance guard, in the
  // folder as its runtime folder or as the shared temporary one.
  static bool guardTaken(const void *context) {
    const std::string &folder =
        static_cast<const GameProcess *>(context)->folder;
    return lockedByOther(LockFilePath(folder.c_str(), false)) ||
           lockedByOther(LockFilePath(folder.c_str(), true));
  }
};

TEST_F(GameProcess, HeadlessGameRunsAsSingleInstanceAndEndsOnClose) {
  // A runtime folder that is gone leaves the guard to the temporary one.
  const std::vector<std::string> environments[] = {
      {"SDL_VIDEODRIVER=offscreen"},
      {"SDL_VIDEODRIVER=offscreen", "XDG_RUNTIME_DIR=" + folder + "/missing",
       "TMPDIR=" + folder},
      // SDL reads driver names without regard to case.
      {"DISPLAY", "SDL_VIDEODRIVER=OFFSCREEN"}};
  for (const std::vector<std::string> &environment : environments) {
    SCOPED_TRACE(environment.back());
    Process game = start(environment);
    ASSERT_TRUE(WaitUntil(20000, guardTaken, this)) << "the game did not start";
    ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &game));

    Process second = start(environment);
    EXPECT_EQ(second.WaitForExit(10000), 0) << "a second instance leaves";
    EXPECT_TRUE(game.Running()) << "the first is undisturbed";

    // SIGTERM reaches the game as a closed window.
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitForExit(20000), 0);
  }
}

// The game makes no folder itself, so the run folder comes with the ones
// the R key and the editor write into; what the player has there stays.
TEST_F(GameProcess, TheRunFolderHoldsTheGameItsResourcesAndThePlayersFolders) {
  std::ofstream(folder + "/SaveData.dat") << "the player's";
  std::string run = "bash " TOLVO_SOURCE "/scripts/prepare-run-folder " +
                    std::string(TOLVO_BUILD) + " " + folder + " && echo done";
  ASSERT_EQ(CommandOutput(run), "done");
  EXPECT_TRUE(isFolder((folder + "/Map").c_str()));
  EXPECT_TRUE(isFolder((folder + "/Replay").c_str()));
  EXPECT_EQ(access((folder + "/tolvo").c_str(), X_OK), 0);
  for (const char *name :
       {"Picture.dat", "Music.dat", "SoundEffect.dat", "Etcetera.dat"})
    EXPECT_EQ(access((folder + "/" + name).c_str(), R_OK), 0) << name;
  std::string kept;
  std::getline(std::ifstream(folder + "/SaveData.dat"), kept);
  EXPECT_EQ(kept, "the player's");
}

// Whether the raw 16-bit audio written so far (at a std::string path) holds
// a quarter of a second of sound that is not near silence.
bool soundIsHeard(const void *path) {
  std::ifstream file(*static_cast<const std::string *>(path), std::ios::binary);
  constexpr int Loud = 1000;
  constexpr int QuarterSecond = 44100 * 2 / 4;
  int loud = 0;
  for (int16_t sample; file.read(reinterpret_cast<char *>(&sample), 2);)
    loud += sample >= Loud || sample <= -Loud;
  return loud >= QuarterSecond;
}

// The floor's music and effects reach the audio device: SDL's disk driver
// writes what the mixer plays into a file.
TEST_F(GameProcess, TheFloorIsHeard) {
  std::string audio = folder + "/audio.raw";
  Process game = start({"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk",
                        "SDL_DISKAUDIOFILE=" + audio});
  ASSERT_TRUE(WaitUntil(20000, HandlesSigterm, &game));
  EXPECT_TRUE(WaitUntil(30000, soundIsHeard, &audio));
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(20000), 0);
}

// Without a display to reach, as over a plain ssh session or with a
// display that has gone, the game would run unseen for ever: it says why
// in one line and ends before it writes anything. Nor may the desktop's
// other display system stand in.
TEST_F(GameProcess, WithoutADisplayTheGameSaysWhyAndEnds) {
  const std::string unused = VirtualDisplay::unusedName();
  const std::string failure =
      "Sorry! An error has occurred @ Main.cpp 73 WinMain: no display could "
      "be opened";
  const std::string notSet =
      failure + ": DISPLAY is not set; set it to a running X server, as "
                "DISPLAY=:0\n";
  const std::string x11Named =
      failure + " through SDL_VIDEODRIVER=x11: x11 not available\n";
  const struct {
    const char *driver;
    std::string display;
    std::string told;
  } cases[] = {{"SDL_VIDEODRIVER", "DISPLAY", notSet},
               {"SDL_VIDEODRIVER", "DISPLAY=", notSet},
               {"SDL_VIDEODRIVER", "DISPLAY=" + unused,
                failure + " at DISPLAY=" + unused +
                    "; set DISPLAY to a running X server\n"},
               {"SDL_VIDEODRIVER=x11", "DISPLAY", x11Named},
               {"SDL_VIDEODRIVER=x11", "DISPLAY=" + unused, x11Named}};
  for (const auto &[driver, display, told] : cases) {
    SCOPED_TRACE(std::string(driver) + " " + display);
    const std::string errors = folder + "/errors.txt";
    Process game = start({driver, "WAYLAND_DISPLAY", display}, errors);
    EXPECT_EQ(game.WaitForExit(20000), 1);
    EXPECT_EQ(BytesOfFile(errors), told);
    EXPECT_FALSE(nameTaken((folder + "/SaveData.dat").c_str()));
  }
}

} // namespace
