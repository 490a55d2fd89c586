// The real game in a window of its own virtual X display, played with
// keys. Each key waits for a frame that shows the one before it was taken,
// so a slow or busy machine only makes a case slower.
#include "GameWindow.h"
#include "FileStream.h"
#include "GameFolder.h"
#include "_ReplayData.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// A generous guard for an orderly end.
constexpr int LongestEndMs = 20000;

struct Push {
  const char *key;
  // What the window shows once the game has taken the key.
  MenuLayout menu;
  int item;
};

class GameInWindow : public GameFolder {
protected:
  void SetUp() override {
    GameFolder::SetUp();
    ASSERT_FALSE(display.name.empty()) << display.trouble;
    map = folder + "/Map";
    ASSERT_EQ(mkdir(map.c_str(), 0755), 0);
  }

  // As a player starts it: no video driver named, nor the desktop's other
  // display system there to stand in; a case may name one. Its standard
  // error goes to errorFile when named.
  Process startInWindow(const std::string &errorFile = {},
                        const std::string &driver = "SDL_VIDEODRIVER") const {
    return start({driver, "WAYLAND_DISPLAY", "DISPLAY=" + display.name},
                 errorFile);
  }

  VirtualDisplay display;
  // Empty unless a case puts floors there.
  std::string map;
};

bool editedFloorsWritten(const void *context) {
  const std::string &map = *static_cast<const std::string *>(context);
  return nameTaken((map + "/0001.bmp").c_str()) &&
         nameTaken((map + "/0002.bmp").c_str());
}

// The main menu fills the map folder before its first frame; the opening's
// moving letters could look like its cursor before that.
::testing::AssertionResult mainMenuTakesKeys(const GameWindow &window,
                                             const std::string &map) {
  if (auto found = window.seen(); !found)
    return found;
  if (!WaitUntil(LongestWaitMs, editedFloorsWritten, &map))
    return ::testing::AssertionFailure()
           << "no main menu: " << map << " was not filled";
  if (auto menu = window.showsCursor(MainMenuItems, 0); !menu)
    return ::testing::AssertionFailure() << "no main menu: " << menu.message();
  return ::testing::AssertionSuccess();
}

// Each key once the last one shows.
::testing::AssertionResult play(const GameWindow &window,
                                const std::vector<Push> &pushes) {
  for (const Push &push : pushes) {
    if (auto pushed = window.push(push.key); !pushed)
      return pushed;
    if (auto shown = window.showsCursor(push.menu, push.item); !shown)
      return ::testing::AssertionFailure()
             << "after " << push.key << ", " << shown.message();
  }
  return ::testing::AssertionSuccess();
}

const std::vector<Push> ToSetting = {{"Down", MainMenuItems, 1},
                                     {"Down", MainMenuItems, 2},
                                     {"Down", MainMenuItems, 3},
                                     {"z", SettingItems, 0}};

// As a player starts it, and with the driver named as SDL reads names.
TEST_F(GameInWindow, ShowsTitleAndSizeAndEscapeEndsTheGame) {
  for (const char *driver : {"SDL_VIDEODRIVER", "SDL_VIDEODRIVER=X11"}) {
    SCOPED_TRACE(driver);
    Process game = startInWindow({}, driver);
    const GameWindow window(display);
    ASSERT_TRUE(window.seen());
    EXPECT_EQ(window.size(), "800x600");

    ASSERT_TRUE(window.holdDown("Escape"));
    EXPECT_EQ(game.WaitForExit(LongestEndMs), 0);
  }
}

// The opening hands over to the main menu, which fills an empty map folder
// with the template; CANCEL twice leaves the menu and the program.
TEST_F(GameInWindow, TheMainMenuFillsAnEmptyMapFolderAndCancelTwiceEnds) {
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  ASSERT_TRUE(play(window, {{"x", MainMenuItems, 5}}));
  ASSERT_TRUE(window.holdDown("x"));
  EXPECT_EQ(game.WaitForExit(LongestWaitMs), 0);
  const std::string floorTemplate =
      BytesOfFile(TOLVO_BUILD "/assets/generated/etcetera/template.bmp");
  ASSERT_FALSE(floorTemplate.empty());
  EXPECT_EQ(BytesOfFile(map + "/0001.bmp"), floorTemplate);
  EXPECT_EQ(BytesOfFile(map + "/0002.bmp"), floorTemplate);
}

// A display that goes away under the game, as when the desktop's session
// ends, ends it with a line, instead of leaving it waiting on the lost
// display for ever.
TEST_F(GameInWindow, ADisplayThatGoesAwayEndsTheGame) {
  const std::string errors = folder + "/errors.txt";
  Process game = startInWindow(errors);
  ASSERT_TRUE(mainMenuTakesKeys(GameWindow(display), map));
  display.end();
  EXPECT_EQ(game.WaitForExit(LongestWaitMs), 1);
  EXPECT_EQ(BytesOfFile(errors),
            "Sorry! The display at DISPLAY=" + display.name +
                " went away; the game has ended.\n");
}

// SETTING, RESIZE WINDOW, 1000 x 750: the window changes at once, and the
// size saved at the orderly end opens the next start.
TEST_F(GameInWindow, AWindowSizeChosenInTheSettingsOpensTheNextStart) {
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  ASSERT_TRUE(play(window, ToSetting));
  ASSERT_TRUE(play(window, {{"Down", SettingItems, 1},
                            {"z", WindowSizeItems, 0},
                            {"Down", WindowSizeItems, 1},
                            {"Down", WindowSizeItems, 2}}));
  ASSERT_TRUE(window.push("z"));
  EXPECT_TRUE(WaitUntil(LongestWaitMs, GameWindow::is1000x750, &window))
      << "the window is " << window.size();
  ASSERT_TRUE(window.holdDown("Escape"));
  ASSERT_EQ(game.WaitForExit(LongestEndMs), 0);

  Process next = startInWindow();
  const GameWindow nextWindow(display);
  ASSERT_TRUE(nextWindow.seen());
  EXPECT_EQ(nextWindow.size(), "1000x750");
  ASSERT_TRUE(nextWindow.holdDown("Escape"));
  EXPECT_EQ(next.WaitForExit(LongestEndMs), 0);
}

bool saveDataWritten(const void *context) {
  const std::string &folder = *static_cast<const std::string *>(context);
  return nameTaken((folder + "/SaveData.dat").c_str());
}

// A folder where the save data's temporary file goes, which the player may
// have made by mistake: leaving SETTING still saves, the game goes on, and
// the folder stays.
TEST_F(GameInWindow, AFolderAtTheSaveDatasTemporaryNameDoesNotStopASave) {
  const std::string blocking = folder + "/SaveData.dat.tmp";
  ASSERT_EQ(mkdir(blocking.c_str(), 0755), 0);
  Process game = startInWindow();
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  ASSERT_TRUE(play(window, ToSetting));
  ASSERT_TRUE(play(window, {{"x", SettingItems, 7}, {"x", MainMenuItems, 3}}));
  EXPECT_TRUE(saveDataWritten(&folder));
  ASSERT_TRUE(window.holdDown("Escape"));
  EXPECT_EQ(game.WaitForExit(LongestEndMs), 0);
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

bool readSinceMarked(const std::string &path) {
  struct stat info = {};
  return stat(path.c_str(), &info) == 0 && info.st_atim.tv_sec != 0;
}

// A replay passed around with a text as its edited floor: the list names
// the fault instead of playing the floor, which would end the program,
// and Escape then ends it in an orderly way.
TEST_F(GameInWindow, ABadFloorOfAReplayIsNamedAndEscapeEndsTheGame) {
  const std::string floorFile = map + "/0001.bmp";
  const std::string floor = "floor";
  ASSERT_EQ(mkdir((folder + "/Replay").c_str(), 0755), 0);
  std::ofstream(floorFile, std::ios::binary) << floor;
  std::ofstream(folder + "/Replay/a.rpy", std::ios::binary) << replayOn(floor);
  markUnread(floorFile);
  const std::string errors = folder + "/errors.txt";
  Process game = startInWindow(errors);
  const GameWindow window(display);
  ASSERT_TRUE(mainMenuTakesKeys(window, map));
  ASSERT_TRUE(play(window, {{"Down", MainMenuItems, 1},
                            {"Down", MainMenuItems, 2},
                            {"z", ReplayListLines, 0},
                            {"z", ReplayNotFoundOk, 0}}));
  EXPECT_TRUE(readSinceMarked(floorFile));
  ASSERT_TRUE(window.holdDown("Escape"));
  EXPECT_EQ(game.WaitForExit(LongestEndMs), 0);
  EXPECT_EQ(BytesOfFile(errors), "");
  EXPECT_EQ(BytesOfFile(floorFile), floor);
}

// Two displays started at the same moment, as by two shards of a suite,
// are two: a case's game never runs on another case's server.
TEST(VirtualDisplays, TwoStartedAtOnceAreTwo) {
  std::unique_ptr<VirtualDisplay> first;
  std::unique_ptr<VirtualDisplay> second;
  std::thread other([&second] { second = std::make_unique<VirtualDisplay>(); });
  first = std::make_unique<VirtualDisplay>();
  other.join();
  ASSERT_FALSE(first->name.empty()) << first->trouble;
  ASSERT_FALSE(second->name.empty()) << second->trouble;
  EXPECT_NE(first->name, second->name);
}

// A look at a display whose server has ended fails at once and says so,
// instead of waiting out its guard and then blaming the game.
TEST(VirtualDisplays, ALookAtADisplayWithoutItsServerSaysSo) {
  VirtualDisplay display;
  ASSERT_FALSE(display.name.empty()) << display.trouble;
  display.end();
  const GameWindow window(display);
  const std::string told =
      "no X connection to " + display.name + ": its Xvfb has ended";
  EXPECT_EQ(window.seen().message(), told);
  EXPECT_EQ(window.showsCursor(MainMenuItems, 0).message(), told);
  EXPECT_EQ(window.push("Down").message(), told);
  EXPECT_EQ(window.size(), "unreadable");
}

} // namespace
