// The replay screens on the game's own resource files: the offer to save
// after a cleared floor, the list of replay files, and the playback or the
// screen that says why a replay cannot be played.
#include "MenuScreen.h"

#include "FloorTest.h"
#include "MapImages.h"

#include "Engine.h"
#include "File.h"
#include "GameTools.h"
#include "Ground.h"
#include "Music.h"
#include "Resource.h"
#include "SoundEffect.h"
#include "_FloorMaster.h"
#include "_MainMenu.h"
#include "_Replay.h"
#include "_ReplayData.h"
#include "bmp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Frames the closing fade takes after a screen is left; each expected frame count below is a
// screen's own frames plus these.
constexpr int LeavingFrames = 41;
// The list's heading, used to tell when the list is showing again.
constexpr char ListHeading[] = "SELECT REPLAY DATA FILE";

// A text printed on a frame, at its place; the outline's copies left out.
struct Printed {
  // The first two numbers of the KitDrawText call.
  int x, y;
  std::string text;
  bool operator==(const Printed &other) const {
    return x == other.x && y == other.y && text == other.text;
  }
};

// Lets gtest print Printed values in failure messages.
std::ostream &operator<<(std::ostream &out, const Printed &p) {
  return out << "(" << p.x << "," << p.y << ") " << p.text;
}

Bytes bytesOf(const autoList<unsigned char> *list) {
  return Bytes(list->elements, list->elements + list->count);
}

// Hashes a list the caller keeps, and frees the new hash list.
Bytes hashOf(autoList<unsigned char> *map) {
  autoList<unsigned char> *hash = GetMapHash(map);
  Bytes bytes = bytesOf(hash);
  delete hash;
  return bytes;
}

// Uses a stack list, so nothing is left to free.
Bytes hashOf(const Bytes &map) {
  autoList<unsigned char> list;
  for (unsigned char b : map)
    list.AddElement(b);
  return hashOf(&list);
}

// The hash a replay of this built-in floor would carry.
Bytes builtInHash(int floor) {
  return hashOf(GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor));
}

// A replay file of the hash and n frames of both streams.
Bytes replayImage(const Bytes &hash, int frames) {
  // The hash followed by 2 × frames zero bytes, e.g. 64 + 20 bytes for 10 frames; both streams
  // hold no buttons.
  Bytes image = hash;
  image.resize(hash.size() + 2 * size_t(frames), 0);
  return image;
}

// A one-corridor floor built from text rows and encoded as BMP bytes; holding right alone clears
// it, as AClearedAttemptIsSavedListedAndPlayedBackAlike relies on.
Bytes corridorBmp() {
  autoList<unsigned char> image;
  autoTable<unsigned int> *pixels =
      PictureOfRows({"        ", "  S   G ", "########"});
  writeBmpFile(&image, pixels);
  delete pixels;
  return Bytes(image.elements, image.elements + image.count);
}

// What a presented frame showed beyond its kit calls.
struct FrameState {
  // True while a floor table is loaded, i.e. while a floor is in play.
  bool playing;
  int replayMode;
  int playerX, playerY;
  int cleared;
  const MusicInfo_st *music;
  double curtain;
};

class ReplayScreens : public MenuScreen {
protected:
  void SetUp() override {
    MenuScreen::SetUp();
    // Every presented frame up to MostFrames runs step, so states holds one entry per presented
    // frame.
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] { step(); });
  }

  void TearDown() override {
    // Clears the hash so the next case starts without one.
    SetReplayMapHash(nullptr);
    MenuScreen::TearDown();
  }

  void step() {
    // Records what the frame showed, then runs each pending watch whose test passes on this frame.
    states.push_back({Game.FloorTable != nullptr, Game.ReplayMode, Game.PlayerX,
                      Game.PlayerY, Game.Cleared, CurrMusic, CurtainLevel});
    for (Watch &watch : watches)
      if (!watch.done && watch.test()) {
        // Marked done before its action runs, so each watch fires at most once.
        watch.done = true;
        watch.action();
      }
  }

  // Runs the action once, after the first frame that passes the test.
  void when(std::function<bool()> test, std::function<void()> action) {
    watches.push_back({std::move(test), std::move(action), false});
  }

  // Taps the key on the frame after the first one that printed the text.
  void tapWhenPrinted(const std::string &text, int key) {
    when([this, text] { return printedOnLast(text); },
         [key] { tap(key, KitScript::PresentedFrames() + 1); });
  }

  bool printedOnLast(const std::string &text) const {
    // Before any frame is presented there is nothing to search.
    if (frames.empty())
      return false;
    const std::vector<Printed> last = printedOn(presented());
    return std::any_of(last.begin(), last.end(),
                       [&text](const Printed &p) { return p.text == text; });
  }

  // The white texts of a presented frame (1-based), in printing order.
  std::vector<Printed> printedOn(int frame) const {
    std::vector<Printed> texts;
    for (const std::string &call :
         callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1)))) {
      // The text lies between the first and the last quote.
      const size_t open = call.find('"');
      const size_t close = call.rfind('"');
      // After the closing quote and its comma comes the colour. Only white texts are kept, which
      // leaves out the outline's copies.
      if (std::stoi(call.substr(close + 2)) != White)
        continue;
      Printed p{0, 0, call.substr(open + 1, close - open - 1)};
      // x and y are the call's first two numbers.
      std::sscanf(call.c_str(), "KitDrawText(%d,%d,", &p.x, &p.y);
      texts.push_back(p);
    }
    return texts;
  }

  std::vector<std::string> textsOn(int frame) const {
    std::vector<std::string> texts;
    for (const Printed &p : printedOn(frame))
      texts.push_back(p.text);
    return texts;
  }

  // Hands a new hash list to SetReplayMapHash and fills fresh streams; push must be at least as
  // long as hold.
  static void useRecording(const Bytes &hash, const Bytes &hold,
                           const Bytes &push) {
    autoList<unsigned char> *list = new autoList<unsigned char>();
    for (unsigned char b : hash)
      list->AddElement(b);
    SetReplayMapHash(list);
    ResetReplayStreams();
    for (size_t i = 0; i < hold.size(); ++i) {
      GetHoldStream()->AddElement(hold[i]);
      GetPushStream()->AddElement(push[i]);
    }
  }

  // The working folder two below the case's, where "../../Map" and
  // "../../Replay" lead.
  static void workTwoBelow() {
    fs::create_directories("work/here");
    ASSERT_EQ(chdir("work/here"), 0);
    LinkGameResources();
  }

  bool playedBack() const {
    // True once any recorded frame had a floor loaded in replay mode.
    return std::any_of(states.begin(), states.end(), [](const FrameState &s) {
      return s.playing && s.replayMode;
    });
  }

  static int effectPlays() {
    // The replay-saved effect handle's next counter; the cases expect 1 after a save and 0
    // otherwise.
    return getSECluster()->GetHandle(ReplaySavedEffect)->next;
  }

  struct Watch {
    std::function<bool()> test;
    std::function<void()> action;
    bool done;
  };

  const int White = KitMakeColor(255, 255, 255);
  std::vector<FrameState> states;
  std::vector<Watch> watches;
};

std::vector<std::string> replayFiles(const std::string &folder) {
  // Sorted file names in the folder, or empty if it isn't a folder.
  std::vector<std::string> names;
  if (fs::is_directory(folder))
    for (const fs::path &path : fs::directory_iterator(folder))
      names.push_back(path.filename());
  std::sort(names.begin(), names.end());
  return names;
}

// --- the background ------------------------------------------------------

TEST_F(ReplayScreens, TheBackgroundDriftsRightAndUpInFourShadesOfCyan) {
  // Frames 0 and 24 both give drift 0, which checks the wrap after 24.
  for (int frame : {0, 5, 23, 24}) {
    SCOPED_TRACE(frame);
    FrameCount = frame;
    const int drift = frame % 24;
    KitScript::ClearCalls();
    DrawReplayBack();
    const std::vector<std::string> squares =
        callsStartingWith("KitBlitStretchedF(");
    // Each square's brightness is set, then put back to full.
    std::vector<std::string> shades;
    for (const std::string &call : callsStartingWith("KitSetBrightness("))
      if (call != "KitSetBrightness(255,255,255)")
        shades.push_back(call);
    // Squares start at x = drift - 24 and y = -drift, stepping 24. For drift 5 there are (800 + 19
    // + 23) / 24 = 35 columns and (600 + 5 + 23) / 24 = 26 rows.
    const int columns = (800 - (drift - 24) + 23) / 24;
    const int rows = (600 + drift + 23) / 24;
    ASSERT_EQ(int(squares.size()), columns * rows);
    ASSERT_EQ(shades.size(), squares.size());
    std::vector<std::string> shadeOf(4);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        // Squares are drawn column by column, top to bottom within each column.
        const size_t i = size_t(c * rows + r);
        const std::vector<double> n = numbersOf(squares[i]);
        ASSERT_EQ(n[0], drift - 24 + 24 * c) << squares[i];
        ASSERT_EQ(n[1], 24 * r - drift) << squares[i];
        ASSERT_EQ(n[2], n[0] + 24);
        ASSERT_EQ(n[3], n[1] + 24);
        // Squares with equal (c + r) mod 4 lie on one diagonal and must share one brightness call.
        std::string &shade = shadeOf[size_t((c + r) % 4)];
        if (shade.empty())
          shade = shades[i];
        ASSERT_EQ(shades[i], shade) << "the diagonals share their shade";
      }
    std::vector<double> greens;
    for (const std::string &shade : shadeOf) {
      const std::vector<double> rgb = numbersOf(shade);
      EXPECT_EQ(rgb[0], 0);
      EXPECT_EQ(rgb[1], rgb[2]);
      greens.push_back(rgb[1]);
    }
    // Green and blue rise from about 0.08 to about 0.11 of full across the four groups, with red
    // at zero.
    EXPECT_NEAR(greens[0], 0.08 * 255, 1);
    EXPECT_NEAR(greens[3], 0.11 * 255, 1);
    EXPECT_TRUE(std::is_sorted(greens.begin(), greens.end()));
  }
}

// --- the offer to save -----------------------------------------------------

struct ConfirmCase {
  const char *name;
  // Key and frame pairs to tap.
  std::vector<std::pair<int, int>> taps;
  // The item under the cursor on some frames.
  std::vector<std::pair<int, const char *>> cursor;
  // The dialogue's frames before the closing fade.
  int dialogueFrames;
  bool saved;
};

class SaveOffer : public ReplayScreens,
                  public ::testing::WithParamInterface<ConfirmCase> {};

// The clock moves on while the offer shows: the name is the one it opened
// with.
TEST_P(SaveOffer, SavesOnlyOnYesUnderTheNameItOpenedWith) {
  const ConfirmCase &c = GetParam();
  fs::create_directory("Replay");
  // A hash of 64 sevens with three frames in each stream, so a saved file is 70 bytes.
  useRecording(Bytes(64, 7), {1, 2, 3}, {4, 5, 6});
  // The calendar jumps an hour on frame 3; both the path shown and the saved file must keep the
  // name from the opening frame.
  KitScript::AtFrame(
      3, [] { KitScript::SetCalendarSeconds(MenuStartSecond + 3600); });
  for (const auto &[key, frame] : c.taps)
    tap(key, frame);
  SaveReplayConfirm(0, 1);

  const std::vector<Printed> first = printedOn(1);
  ASSERT_EQ(first.size(), 4u);
  // The second line reads "PATH : " followed by the path; 7 skips that prefix.
  const std::string path = first[1].text.substr(7);
  // All four lines start at one x, centring the path line at 9 pixels a character. A 34-character
  // path gives 400 - 9 × 41 / 2 = 216.
  const int left = 400 - (9 * (int(path.size()) + 7)) / 2;
  EXPECT_EQ(first,
            (std::vector<Printed>{{left, 236, "DO YOU WANT TO SAVE A REPLAY ?"},
                                  {left, 276, "PATH : " + path},
                                  {left, 316, "[>] YES"},
                                  {left, 356, "[ ] NO"}}));
  // With arguments (0, 1) the name has no EDIT label and floor 02.
  EXPECT_EQ(path.rfind("Replay/Tolvo_02_", 0), 0u) << path;
  for (const auto &[frame, item] : c.cursor)
    EXPECT_EQ(cursorItem(frame), item) << "frame " << frame;
  // The dialogue's own frames, then the closing fade.
  EXPECT_EQ(presented(), c.dialogueFrames + LeavingFrames);
  // The curtain ends fully closed.
  EXPECT_LT(CurtainLevel, -0.99);
  if (c.saved) {
    EXPECT_EQ(replayFiles("Replay"), std::vector<std::string>{path.substr(7)});
    Bytes image(64, 7);
    image.insert(image.end(), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ReadWholeFile(path), image);
  } else {
    EXPECT_TRUE(replayFiles("Replay").empty());
  }
  EXPECT_EQ(effectPlays(), c.saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SaveOffer,
    ::testing::Values(
        ConfirmCase{"CancelMovesToNoThenLeaves",
                    {{KIT_KEY_X, 5}, {KIT_KEY_X, 8}},
                    {{5, "YES"}, {6, "NO"}, {8, "NO"}},
                    8,
                    false},
        ConfirmCase{"DecideOnNo",
                    {{KIT_KEY_DOWN, 5}, {KIT_KEY_DOWN, 8}, {KIT_KEY_Z, 11}},
                    {{6, "NO"}, {9, "NO"}},
                    11,
                    false},
        ConfirmCase{"DecideOnYes",
                    {{KIT_KEY_UP, 5}, {KIT_KEY_Z, 8}},
                    {{6, "YES"}},
                    8,
                    true},
        ConfirmCase{"DecideAndCancelTogetherOnNo",
                    {{KIT_KEY_DOWN, 5}, {KIT_KEY_X, 8}, {KIT_KEY_Z, 8}},
                    {{6, "NO"}},
                    8,
                    false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReplayScreens, AFileThatTookTheOfferedNameIsLeftAlone) {
  fs::create_directory("Replay");
  useRecording(Bytes(64, 7), {1}, {2});
  std::string offered;
  // On frame 3, after the dialogue has shown the name, a one-byte file is written under that name.
  KitScript::AtFrame(3, [this, &offered] {
    offered = printedOn(1).at(1).text.substr(7);
    WriteWholeFile(offered, {9});
  });
  tap(KIT_KEY_Z, 5);
  SaveReplayConfirm(1, 0);

  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(ReadWholeFile(offered), Bytes{9});
  const std::vector<std::string> files = replayFiles("Replay");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], offered.substr(7));
  // The save takes the next name instead: 64 hash bytes plus one frame of each stream.
  EXPECT_EQ(ReadWholeFile("Replay/" + files[1]).size(), 66u);
  EXPECT_EQ(files[1].rfind("Tolvo_EDIT_01_", 0), 0u);
}

// No folder here nor two up, where "../../Replay" leads.
TEST_F(ReplayScreens, WithoutAReplayFolderYesSaysSoAndWritesNothing) {
  workTwoBelow();
  useRecording(Bytes(64, 7), {1}, {2});
  tap(KIT_KEY_Z, 5);
  tap(KIT_KEY_Z, 20);
  SaveReplayConfirm(0, 0);

  // Yes on frame 5 doesn't close the dialogue: the caption appears from frame 6 and the cursor
  // moves to NO, so the Z on frame 20 closes it without saving.
  EXPECT_EQ(presented(), 20 + LeavingFrames);
  const Printed caption{2, 1, "REPLAY FOLDER NOT FOUND"};
  for (int frame : {6, 20}) {
    SCOPED_TRACE(frame);
    const std::vector<Printed> shown = printedOn(frame);
    EXPECT_NE(std::find(shown.begin(), shown.end(), caption), shown.end());
    EXPECT_EQ(cursorItem(frame), "NO");
  }
  const std::vector<Printed> before = printedOn(5);
  EXPECT_EQ(std::find(before.begin(), before.end(), caption), before.end());
  EXPECT_EQ(effectPlays(), 0);
  ASSERT_EQ(chdir("../.."), 0);
  // Nothing named Replay and no replay file was made anywhere under the case's folder.
  for (const fs::path &path : fs::recursive_directory_iterator(".")) {
    EXPECT_NE(path.filename(), "Replay");
    EXPECT_NE(path.extension(), ".rpy") << path;
  }
}

// --- the list --------------------------------------------------------------

// The files' names, each holding the given bytes.
void putReplays(const std::vector<std::string> &names,
                const Bytes &bytes = {}) {
  fs::create_directory("Replay");
  for (const std::string &name : names)
    WriteWholeFile("Replay/" + name, bytes);
}

std::string lineOf(const std::string &name, bool cursor) {
  return std::string(cursor ? "[>] " : "[ ] ") + name;
}

class ReplayList : public ReplayScreens {
protected:
  // The 25 lines of a frame's page, after the title, the heading and the
  // page number, before RETURN.
  std::vector<std::string> pageLines(int frame) const {
    const std::vector<std::string> texts = textsOn(frame);
    // Title, heading, page number, 25 lines and RETURN make 29 texts.
    EXPECT_EQ(texts.size(), 29u) << "frame " << frame;
    if (texts.size() != 29u)
      return {};
    return std::vector<std::string>(texts.begin() + 3, texts.end() - 1);
  }

  std::string pageNumber(int frame) const { return textsOn(frame).at(2); }

  // What the page of the sorted names should show, the cursor on a line.
  static std::vector<std::string>
  expectedPage(const std::vector<std::string> &sorted, int page, int cursor) {
    std::vector<std::string> lines;
    for (int j = 0; j < 25; ++j) {
      const size_t entry = size_t(page * 25 + j);
      // Lines past the last entry show "*".
      lines.push_back(
          lineOf(entry < sorted.size() ? sorted[entry] : "*", j == cursor));
    }
    return lines;
  }
};

TEST_F(ReplayList, ShowsTwentyFiveLinesAPageAtItsPlaces) {
  // Names sort without regard to case, so A.RPY comes before b.rpy.
  putReplays({"b.rpy", "A.RPY", "c.rpy"});
  tap(KIT_KEY_X, 5);
  tap(KIT_KEY_X, 8);
  ReplayMenu();

  std::vector<Printed> expected = {{40, 40, "**** REPLAY ****"},
                                   {40, 80, "SELECT REPLAY DATA FILE"},
                                   {640, 80, "[ PAGE 01 ]"}};
  const std::vector<std::string> lines =
      expectedPage({"A.RPY", "b.rpy", "c.rpy"}, 0, 0);
  for (int j = 0; j < 25; ++j)
    expected.push_back({40, 120 + 16 * j, lines[size_t(j)]});
  expected.push_back({40, 120 + 16 * 26, "[ ] RETURN"});
  EXPECT_EQ(printedOn(1), expected);
  // The first X moves the cursor to RETURN and the second leaves.
  EXPECT_EQ(cursorItem(6), "RETURN");
  EXPECT_EQ(presented(), 8 + LeavingFrames);
  // The file list is released on leaving.
  EXPECT_EQ(ReplayFileList, nullptr);
}

TEST_F(ReplayList, WithoutFilesEveryLineIsAStarAndDecidingOnOneDoesNothing) {
  fs::create_directory("Replay");
  tap(KIT_KEY_DOWN, 5);
  tap(KIT_KEY_Z, 8);
  tap(KIT_KEY_RIGHT, 11);
  tap(KIT_KEY_Z, 14);
  tap(KIT_KEY_X, 17);
  tap(KIT_KEY_X, 20);
  ReplayMenu();

  // Deciding on a star line leaves the list showing. Right turns to page 2, keeping the cursor on
  // the second line.
  EXPECT_EQ(pageLines(9), expectedPage({}, 0, 1));
  EXPECT_EQ(pageNumber(12), "[ PAGE 02 ]");
  EXPECT_EQ(pageLines(15), expectedPage({}, 1, 1));
  EXPECT_EQ(cursorItem(18), "RETURN");
  EXPECT_EQ(presented(), 20 + LeavingFrames) << "no playback in between";
}

// Names in mixed case, listed without regard to it.
std::vector<std::string> mixedNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[32];
    // Odd indices get an upper-case stem and even ones an upper-case extension, so a
    // case-sensitive sort would order them differently.
    std::snprintf(name, sizeof name, i % 2 ? "R%04d.rpy" : "r%04d.RPY", i);
    names.push_back(name);
  }
  return names;
}

TEST_F(ReplayList, TwentySixFilesFillPageOneAndStartPageTwo) {
  const std::vector<std::string> sorted = mixedNames(26);
  std::vector<std::string> shuffled = sorted;
  std::reverse(shuffled.begin(), shuffled.end());
  putReplays(shuffled);
  // Up on the first line leaves the cursor there. Right twice passes the last file's page to page
  // 3, and Left brings back page 2's lines.
  tap(KIT_KEY_UP, 5);
  tap(KIT_KEY_RIGHT, 8);
  tap(KIT_KEY_RIGHT, 11);
  tap(KIT_KEY_LEFT, 14);
  tap(KIT_KEY_X, 17);
  tap(KIT_KEY_X, 20);
  ReplayMenu();

  EXPECT_EQ(pageLines(6), expectedPage(sorted, 0, 0));
  EXPECT_EQ(pageNumber(9), "[ PAGE 02 ]");
  EXPECT_EQ(pageLines(9), expectedPage(sorted, 1, 0));
  EXPECT_EQ(pageNumber(12), "[ PAGE 03 ]");
  EXPECT_EQ(pageLines(15), expectedPage(sorted, 1, 0));
}

TEST_F(ReplayList, ThePageStopsAtOneHundredSoTheLastFilesCannotBeReached) {
  EndCaseAtFrame(1000, "the list");
  const std::vector<std::string> sorted = mixedNames(2501);
  putReplays(sorted);
  // Held: the first push, then from the 18th frame every 4th.
  hold(KIT_KEY_RIGHT, 5, 18 + 4 * 100);
  const int end = 18 + 4 * 100;
  tap(KIT_KEY_LEFT, end + 3);
  tap(KIT_KEY_X, end + 6);
  tap(KIT_KEY_X, end + 9);
  ReplayMenu();

  EXPECT_EQ(pageNumber(end), "[ PAGE 100 ]");
  // Page 100 holds entries 2475 to 2499, so the 2501st file appears on no page.
  EXPECT_EQ(pageLines(end), expectedPage(sorted, 99, 0));
  EXPECT_EQ(pageLines(end).back(), lineOf(sorted[2499], false));
  // Left from page 100 goes to page 99, so the page stopped at 100 while Right was held.
  EXPECT_EQ(pageNumber(end + 4), "[ PAGE 99 ]");
}

// --- finding the floor ------------------------------------------------------

using ReplayMap = ReplayScreens;

// Folders in the place of the edited floors' files: reading either would
// end the program.
TEST_F(ReplayMap, ABuiltInFloorIsFoundWithoutReadingTheEditedFloors) {
  // Folders stand where the edited floors' files would be, so reading either one fails the case.
  fs::create_directories("Map/0001.bmp");
  fs::create_directories("Map/0002.bmp");
  for (int floor : {0, 1}) {
    SCOPED_TRACE(floor);
    autoList<unsigned char> hash;
    for (unsigned char b : builtInHash(floor))
      hash.AddElement(b);
    // The built-in handle itself comes back, and ReplayFloor is set to its index.
    EXPECT_EQ(FindReplayMap(&hash),
              GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor));
    EXPECT_EQ(ReplayFloor, floor);
  }
}

TEST_F(ReplayMap, AnEditedFloorIsFoundInTheMapFolderAlone) {
  // The Map folder two levels up holds edited floor 1's file and the local Map holds floor 2's;
  // only the local one is searched.
  workTwoBelow();
  const Bytes corridor = corridorBmp();
  fs::create_directories("Map");
  fs::create_directories("../../Map");
  WriteWholeFile("../../Map/0001.bmp", corridor);
  WriteWholeFile("Map/0002.bmp", corridor);
  autoList<unsigned char> map;
  for (unsigned char b : corridor)
    map.AddElement(b);
  autoList<unsigned char> *hash = GetMapHash(&map);
  autoList<unsigned char> *found = FindReplayMap(hash);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, EditedMapData);
  EXPECT_EQ(bytesOf(found), corridor);
  EXPECT_EQ(ReplayFloor, 1) << "edited floor 1 has no file in Map";
  fs::remove("Map/0002.bmp");
  EXPECT_EQ(FindReplayMap(hash), nullptr);
  // With no match found, ReplayFloor becomes -1.
  EXPECT_EQ(ReplayFloor, -1);
  delete hash;
}

// --- playing -----------------------------------------------------------------

struct NotFoundCase {
  const char *name;
  std::function<void()> make;
  // The line between the heading and OK, empty for none.
  const char *reason;
};

const NotFoundCase NotFoundCases[] = {
    {"a map among none of the floors",
     [] { WriteWholeFile("case.rpy", replayImage(Bytes(64, 1), 10)); }, ""},
    {"missing", [] {}, "REPLAY FILE CANNOT BE READ !"},
    {"a folder", [] { fs::create_directory("case.rpy"); },
     "REPLAY FILE CANNOT BE READ !"},
    {"a pipe", [] { ASSERT_EQ(mkfifo("case.rpy", 0644), 0); },
     "REPLAY FILE CANNOT BE READ !"},
    {"ten bytes", [] { WriteWholeFile("case.rpy", Bytes(10, 1)); },
     "REPLAY FILE IS SHORTER THAN ITS HASH !"},
    {"one extra byte",
     [] {
       Bytes image = replayImage(builtInHash(0), 10);
       image.push_back(0);
       WriteWholeFile("case.rpy", image);
     },
     "REPLAY FILE HAS AN ODD STREAM LENGTH !"},
    {"an hour and a frame",
     [] {
       // One frame over the limit in each stream.
       WriteWholeFile("case.rpy",
                      replayImage(builtInHash(0), ReplayFrameLimit + 1));
     },
     "REPLAY FILE IS LONGER THAN THE RECORDING LIMIT !"},
};

// No folder "Map": the edited floors are never asked for.
TEST_F(ReplayScreens, AReplayThatCannotBePlayedSaysWhyAndReturns) {
  for (const NotFoundCase &c : NotFoundCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("case.rpy");
    c.make();
    // Frames are counted from this case's start, because the screens run one after another in one
    // case.
    const int base = presented();
    tap(KIT_KEY_Z, base + 5);
    PlayReplay("case.rpy");

    ASSERT_EQ(presented() - base, 5) << "the screen's frames alone";
    std::vector<Printed> expected = {{290, 270, "MAP DATA FILE NOT FOUND !"}};
    if (*c.reason != '\0')
      expected.push_back({290, 314, c.reason});
    // The reason sits 44 pixels below the heading, and OK 44 below the last line.
    expected.push_back({290, 270 + 44 * int(expected.size()), "[>] OK"});
    EXPECT_EQ(printedOn(presented()), expected);
    // InputLock is still set on return.
    EXPECT_EQ(InputLock, 1);
  }
  EXPECT_EQ(ReplayFloor, -1);
}

TEST_F(ReplayScreens, TheNotFoundScreenIsLeftByEitherButtonAndTheListGoesOn) {
  // Both files carry a hash no floor matches. Z opens the screen and X closes it, then b.rpy is
  // opened with Z and closed with Z.
  putReplays({"a.rpy", "b.rpy"}, replayImage(Bytes(64, 1), 3));
  tap(KIT_KEY_Z, 5);
  tap(KIT_KEY_X, 8);
  tap(KIT_KEY_DOWN, 11);
  tap(KIT_KEY_Z, 14);
  tap(KIT_KEY_Z, 17);
  tap(KIT_KEY_X, 20);
  tap(KIT_KEY_X, 23);
  ReplayMenu();

  EXPECT_EQ(textsOn(7).front(), "MAP DATA FILE NOT FOUND !");
  EXPECT_EQ(textsOn(9).front(), "**** REPLAY ****");
  EXPECT_EQ(cursorItem(9), "a.rpy");
  EXPECT_EQ(textsOn(16).front(), "MAP DATA FILE NOT FOUND !");
  EXPECT_EQ(cursorItem(18), "b.rpy");
  EXPECT_EQ(presented(), 23 + LeavingFrames);
}

// A replay travels with its edited floor, which may be one the floor select
// refuses: the fault is named instead of the floor played, whichever slot
// it is in, and the list goes on.
TEST_F(ReplayScreens, ABadFloorFoundForAReplayIsNamedAndLeftAlone) {
  // Each bad image takes 14 frames plus the fade, with 50 to spare.
  EndCaseAtFrame(int(BadMapImages.size()) * (14 + LeavingFrames) + 50,
                 "the list or the fault screen");
  for (size_t i = 0; i < BadMapImages.size(); ++i) {
    const BadMapImage &c = BadMapImages[i];
    SCOPED_TRACE(c.name);
    fs::remove_all("Map");
    fs::remove_all("Replay");
    fs::create_directory("Map");
    // Alternating slots check both edited floor files.
    const std::string floorFile = i % 2 ? "Map/0002.bmp" : "Map/0001.bmp";
    const Bytes floor = c.make();
    WriteWholeFile(floorFile, floor);
    const Bytes replay = replayImage(hashOf(floor), 3);
    putReplays({"a.rpy"}, replay);
    const int base = presented();
    tap(KIT_KEY_Z, base + 5);
    tap(KIT_KEY_Z, base + 8);
    tap(KIT_KEY_X, base + 11);
    tap(KIT_KEY_X, base + 14);
    ReplayMenu();

    EXPECT_EQ(printedOn(base + 7),
              (std::vector<Printed>{{290, 270, "MAP DATA FILE NOT FOUND !"},
                                    {290, 314, c.fault},
                                    {290, 358, "[>] OK"}}));
    EXPECT_EQ(cursorItem(base + 9), "a.rpy") << "the list goes on";
    EXPECT_EQ(presented() - base, 14 + LeavingFrames);
    // The fault screen shows instead; the floor is never played.
    EXPECT_FALSE(playedBack());
    EXPECT_EQ(ReadWholeFile(floorFile), floor);
    EXPECT_EQ(ReadWholeFile("Replay/a.rpy"), replay);
    // Nothing is added to Map beside the one file.
    EXPECT_EQ(namesIn("Map"), std::set<std::string>{floorFile.substr(4)});
  }
}

// An attempt at an edited floor is recorded, offered after the clear,
// saved, listed and played back: the replay moves as the attempt did.
TEST_F(ReplayScreens, AClearedAttemptIsSavedListedAndPlayedBackAlike) {
  EndCaseAtFrame(1400, "the floor, the offer, the list or the playback");
  fs::create_directories("Map");
  fs::create_directories("Replay");
  WriteWholeFile("Map/0001.bmp", corridorBmp());
  // With SaveReplayFlag set, the cleared floor leads to the save offer.
  SaveReplayFlag = 1;
  // Right is held from the start until the offer appears, which is enough to cross the corridor.
  KitScript::SetKey(KIT_KEY_RIGHT, true);
  when([this] { return printedOnLast("DO YOU WANT TO SAVE A REPLAY ?"); },
       [] { KitScript::SetKey(KIT_KEY_RIGHT, false); });
  tapWhenPrinted("[>] YES", KIT_KEY_Z);
  // Floor 2 has no file: its screen ends the sequence.
  tapWhenPrinted("MAP DATA FILE NOT FOUND !", KIT_KEY_Z);
  // Floor 2 follows, and its not-found screen, closed by Z, ends the sequence.
  FloorMasterMain(0, 1, 0);
  const std::vector<std::string> saved = replayFiles("Replay");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].rfind("Tolvo_EDIT_01_", 0), 0u) << saved[0];

  const int base = presented();
  tap(KIT_KEY_Z, base + 5);
  int listAgain = 0;
  // Once the list shows again after playback, X twice moves to RETURN and leaves.
  when([this] { return printedOnLast(ListHeading) && playedBack(); },
       [this, &listAgain] {
         listAgain = presented();
         tap(KIT_KEY_X, presented() + 2);
         tap(KIT_KEY_X, presented() + 5);
       });
  ReplayMenu();

  EXPECT_EQ(textsOn(base + 1).at(3), lineOf(saved[0], true));
  std::vector<FrameState> recorded, played;
  // Floor frames before base belong to the attempt, and those after it to the playback.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].playing)
      (int(i) < base ? recorded : played).push_back(states[i]);
  ASSERT_GT(recorded.size(), 100u);
  // The playback has as many floor frames as the attempt, with the player at the same place on
  // each.
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(played[i].replayMode, 1);
    ASSERT_EQ(played[i].playerX, recorded[i].playerX);
    ASSERT_EQ(played[i].playerY, recorded[i].playerY);
  }
  EXPECT_EQ(played.back().cleared, 1);
  EXPECT_EQ(cursorItem(listAgain), saved[0]) << "the list goes on";
  // From black, with the menu music again.
  const FrameState &back = states.at(size_t(listAgain - 1));
  // The frame before the list returns still plays the menu track, with the curtain at -1, fully
  // closed.
  EXPECT_EQ(back.music, getMusicCluster()->GetHandle(MenuTrack));
  EXPECT_EQ(back.curtain, -1);
  EXPECT_GT(states.at(size_t(listAgain)).curtain, -1) << "fading in";
}

// The menu music plays on from the main menu through the list and back.
TEST_F(ReplayScreens, ReplayInTheMainMenuOpensTheListAndComesBack) {
  EndCaseAtFrame(400, "the menu or the list");
  // Down twice moves the cursor to REPLAY, then Z chooses it.
  tap(KIT_KEY_DOWN, 5);
  tap(KIT_KEY_DOWN, 8);
  tap(KIT_KEY_Z, 11);
  int listShown = 0, menuBack = 0;
  when([this] { return printedOnLast("**** REPLAY ****"); },
       [this, &listShown] {
         listShown = presented();
         tap(KIT_KEY_X, listShown + 40);
         tap(KIT_KEY_X, listShown + 43);
       });
  when(
      [this, &listShown] {
        return listShown != 0 && cursorItem(presented()) == "REPLAY";
      },
      [this, &menuBack] {
        menuBack = presented();
        tap(KIT_KEY_X, menuBack + 1);
        tap(KIT_KEY_X, menuBack + 4);
      });
  MainMenu();

  // The menu fades out over 41 frames, the list fades in.
  EXPECT_EQ(listShown, 12 + LeavingFrames);
  // The second X, 43 frames after the list appeared, starts the fade, so the list is still drawn
  // on that frame.
  EXPECT_EQ(textsOn(listShown + 43).at(0), "**** REPLAY ****");
  // The list fades out over 41 frames, the menu fades in.
  EXPECT_EQ(menuBack, listShown + 43 + LeavingFrames + 1);
  EXPECT_EQ(cursorItem(menuBack + 1), "REPLAY");
  const MusicInfo_st *menuTrack = getMusicCluster()->GetHandle(MenuTrack);
  // From frame 3 until the menu returns, every frame plays the menu track.
  for (int frame = 3; frame < menuBack; ++frame)
    ASSERT_EQ(states[size_t(frame - 1)].music, menuTrack) << frame;
}

} // namespace
