// The real game as a player starts it: one process, headless or in a
// window on a virtual X display.
#include "FileStream.h"
#include "GameFolder.h"
#include "Mutex.h"
#include "_ReplayData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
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
       "TMPDIR=" + folder}};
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

// A virtual X display, for the length of one case.
struct VirtualDisplay {
  std::string name;
  Process server;

  VirtualDisplay() {
    for (int number = 70; number < 100 && name.empty(); ++number) {
      if (taken(number))
        continue;
      name = ":" + std::to_string(number);
      server = Process::Start(
          "/usr/bin/Xvfb",
          {name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "/", {});
    }
  }
  // Ended so that it takes its lock and socket along.
  ~VirtualDisplay() {
    server.Signal(SIGTERM);
    server.WaitForExit(5000);
  }
  // A number is taken while the server its lock file names runs; a server
  // that was killed leaves lock and socket behind for the next one to take
  // over.
  static bool taken(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    pid_t owner = 0;
    return bool(lock >> owner) && owner > 0 &&
           (kill(owner, 0) == 0 || errno == EPERM);
  }
  static bool ready(const void *context) {
    const auto *display = static_cast<const VirtualDisplay *>(context);
    return CommandOutput("DISPLAY=" + display->name +
                         " xdotool getmouselocation >/dev/null 2>&1 "
                         "&& echo up") == "up";
  }
  std::string xdotool(const std::string &arguments) const {
    return CommandOutput("DISPLAY=" + name + " timeout 30 xdotool " +
                         arguments + " 2>/dev/null");
  }
};

// A game window on a virtual display, found by its title.
struct GameWindow {
  const VirtualDisplay &display;
  std::string id;

  explicit GameWindow(const VirtualDisplay &display)
      : display(display),
        id(display.xdotool("search --sync --name '^Tolvo 0\\.02$'")) {}
  // Held long enough for a frame to see it, let go before key repeat,
  // and followed by a pause long enough that two pushes never fall in one
  // frame of a game slowed down by a busy machine.
  void push(const std::string &key) const {
    display.xdotool("keydown --window " + id + " " + key);
    usleep(200000);
    display.xdotool("keyup --window " + id + " " + key);
    usleep(1000000);
  }
  static bool is1000x750(const void *context) {
    const auto *window = static_cast<const GameWindow *>(context);
    return window->display.xdotool("getwindowgeometry " + window->id)
               .find("Geometry: 1000x750") != std::string::npos;
  }
};

// The game in a window of its own display.
class GameInWindow : public GameProcess {
protected:
  void SetUp() override {
    GameProcess::SetUp();
    ASSERT_FALSE(display.name.empty()) << "no free display number";
    ASSERT_TRUE(WaitUntil(20000, VirtualDisplay::ready, &display))
        << "Xvfb did not start";
  }

  // Its standard error goes to errorFile when named.
  Process startInWindow(const std::string &errorFile = {}) const {
    return start({"SDL_VIDEODRIVER=x11", "DISPLAY=" + display.name}, errorFile);
  }

  VirtualDisplay display;
};

TEST_F(GameInWindow, ShowsTitleAndSizeAndEscapeEndsTheGame) {
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_FALSE(window.id.empty()) << "no window titled \"Tolvo 0.02\"";
  EXPECT_NE(display.xdotool("getwindowgeometry " + window.id)
                .find("Geometry: 800x600"),
            std::string::npos);

  display.xdotool("keydown --window " + window.id + " Escape");
  EXPECT_EQ(game.WaitForExit(20000), 0);
}

// The main menu fills the map folder just before its first frame, which
// ignores the keys and, on a loaded machine, may take seconds to draw.
void waitForTheMenusFirstFrame() {
  usleep(3000000);
}

bool editedFloorsWritten(const void *context) {
  const std::string &map = *static_cast<const std::string *>(context);
  return nameTaken((map + "/0001.bmp").c_str()) &&
         nameTaken((map + "/0002.bmp").c_str());
}

// The game's window shows the main menu, which filled the map folder, past
// its first frame.
::testing::AssertionResult mainMenuTakesKeys(const GameWindow &window,
                                             const std::string &map) {
  if (window.id.empty())
    return ::testing::AssertionFailure() << "no window";
  if (!WaitUntil(60000, editedFloorsWritten, &map))
    return ::testing::AssertionFailure() << "no main menu";
  waitForTheMenusFirstFrame();
  return ::testing::AssertionSuccess();
}

// The opening hands over to the main menu, which fills an empty map folder
// with the template; CANCEL twice leaves the menu and the program.
TEST_F(GameInWindow, TheMainMenuFillsAnEmptyMapFolderAndCancelTwiceEnds) {
  const std::string map = folder + "/Map";
  ASSERT_EQ(mkdir(map.c_str(), 0755), 0);
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  window.push("x");
  window.push("x");
  EXPECT_EQ(game.WaitForExit(30000), 0);
  const std::string floorTemplate =
      BytesOfFile(TOLVO_BUILD "/assets/generated/etcetera/template.bmp");
  ASSERT_FALSE(floorTemplate.empty());
  EXPECT_EQ(BytesOfFile(map + "/0001.bmp"), floorTemplate);
  EXPECT_EQ(BytesOfFile(map + "/0002.bmp"), floorTemplate);
}

// SETTING, RESIZE WINDOW, 1000 x 750: the window changes at once, and the
// size saved at the orderly end opens the next start. The wait for the new
// size is as long as the one for the menu: a loaded machine may take many
// seconds over the frames between the last key and the change.
TEST_F(GameInWindow, AWindowSizeChosenInTheSettingsOpensTheNextStart) {
  const std::string map = folder + "/Map";
  ASSERT_EQ(mkdir(map.c_str(), 0755), 0);
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  for (const char *key :
       {"Down", "Down", "Down", "z", "Down", "z", "Down", "Down", "z"})
    window.push(key);
  EXPECT_TRUE(WaitUntil(60000, GameWindow::is1000x750, &window));
  window.push("Escape");
  ASSERT_EQ(game.WaitForExit(20000), 0);

  Process next = startInWindow();
  const GameWindow nextWindow(display);
  ASSERT_FALSE(nextWindow.id.empty());
  EXPECT_TRUE(GameWindow::is1000x750(&nextWindow));
  nextWindow.push("Escape");
  EXPECT_EQ(next.WaitForExit(20000), 0);
}

bool saveDataWritten(const void *context) {
  const std::string &folder = *static_cast<const std::string *>(context);
  return nameTaken((folder + "/SaveData.dat").c_str());
}

// A folder where the save data's temporary file goes, which the player may
// have made by mistake: leaving SETTING still saves, the game goes on, and
// the folder stays.
TEST_F(GameInWindow, AFolderAtTheSaveDatasTemporaryNameDoesNotStopASave) {
  const std::string map = folder + "/Map";
  const std::string blocking = folder + "/SaveData.dat.tmp";
  ASSERT_EQ(mkdir(map.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(blocking.c_str(), 0755), 0);
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  for (const char *key : {"Down", "Down", "Down", "z", "x", "x"})
    window.push(key);
  EXPECT_TRUE(WaitUntil(60000, saveDataWritten, &folder));
  window.push("Escape");
  EXPECT_EQ(game.WaitForExit(20000), 0);
  EXPECT_TRUE(isFolder(blocking.c_str()));
}

// A replay made on the floor, as the game hashes floors: three frames.
std::string replayOn(const std::string &floor) {
  autoList<unsigned char> map;
  for (char c : floor)
    map.AddElement((unsigned char)c);
  autoList<unsigned char> *hash = GetMapHash(&map);
  std::string replay(hash->elements, hash->elements + hash->count);
  delete hash;
  return replay + std::string(2 * 3, '\0');
}

// The file's last reading is forgotten: the next one marks it again.
void markUnread(const std::string &path) {
  const timespec times[2] = {{0, 0}, {0, UTIME_OMIT}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool readSinceMarked(const void *path) {
  struct stat info = {};
  return stat(static_cast<const std::string *>(path)->c_str(), &info) == 0 &&
         info.st_atim.tv_sec != 0;
}

// Long enough for the floor that the replay would play to begin, and end
// the program, on a loaded machine.
void waitForAFloorToBegin() {
  usleep(5000000);
}

// A replay passed around with a text as its edited floor: the list names
// the fault instead of playing the floor, which would end the program,
// and Escape then ends it in an orderly way.
TEST_F(GameInWindow, ABadFloorOfAReplayIsNamedAndEscapeEndsTheGame) {
  const std::string map = folder + "/Map";
  const std::string floorFile = map + "/0001.bmp";
  const std::string floor = "floor";
  ASSERT_EQ(mkdir(map.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/Replay").c_str(), 0755), 0);
  std::ofstream(floorFile, std::ios::binary) << floor;
  std::ofstream(folder + "/Replay/a.rpy", std::ios::binary) << replayOn(floor);
  markUnread(floorFile);
  const std::string errors = folder + "/errors.txt";
  Process game = startInWindow(errors);
  const GameWindow window(display);
  // The menu writes the missing edited floor 2.
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  for (const char *key : {"Down", "Down", "z", "z"})
    window.push(key);
  ASSERT_TRUE(WaitUntil(60000, readSinceMarked, &floorFile))
      << "the replay's floor was never looked for";
  waitForAFloorToBegin();
  window.push("Escape");
  EXPECT_EQ(game.WaitForExit(20000), 0);
  EXPECT_EQ(BytesOfFile(errors), "");
  EXPECT_EQ(BytesOfFile(floorFile), floor);
}

} // namespace
