// The floor sequence as a player sees it: title cards, floors played with
// scripted keys, the progress saved, the ending, and the screen an edited
// floor's bad file shows instead of ending the program; on the game's own
// resource files.
#include "DrawingTest.h"
#include "FloorTest.h"
#include "GameResources.h"
#include "MapImages.h"

#include "Engine.h"
#include "FileStream.h"
#include "GameTools.h"
#include "Ground.h"
#include "Music.h"
#include "Picture.h"
#include "Resource.h"
#include "SoundEffect.h"
#include "SubScreen.h"
#include "_FloorMaster.h"
#include "_ReplayData.h"
#include "bmp.h"
#include "taskList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The frames a case's trace is kept for.
constexpr int MostFrames = 3000;
// A sequence still running after this many frames has gone wrong; the
// cases that need more move the limit.
constexpr int SequenceFrames = 1000;
constexpr int TitleCardFrames = 121;
// A floor, and the screen of a bad floor file, close over 41 frames.
constexpr int ClosingFrames = 41;
// 61 black, at least 60 more before a button counts, 231 closing.
constexpr int ShortestEnding = 61 + 60 + 231;
constexpr int TitlePicture = 55;
constexpr int EndingPicture = 35;
constexpr int EndingTrack = 3;
constexpr char SaveFile[] = "SaveData.dat";

// Flat ground, the goal five cells right of the start: RIGHT held clears it.
const std::vector<std::string> Corridor = {
    "                ",
    "    S    G      ",
    "################",
};
// A wall between the start and the goal: RIGHT held never clears it.
const std::vector<std::string> Walled = {
    "      #         ",
    "    S #  G      ",
    "################",
};

// What a presented frame left behind; the kit's calls only outside the
// floors, whose frames make thousands.
struct FrameTrace {
  bool playing;
  int floor;
  int editMode;
  std::string mapPath;
  const autoList<unsigned char> *mapData;
  int floorsCleared;
  bool saveData;
  const MusicInfo_st *music;
  double curtain;
  std::vector<std::string> calls;
};

// The working folder is two below the case's folder, where "../../Map"
// leads.
class FloorMaster : public OnGameResources {
protected:
  void SetUp() override {
    OnGameResources::SetUp();
    fs::create_directories("work/here");
    ASSERT_EQ(chdir("work/here"), 0);
    LinkGameResources();
    EndCaseAtFrame(SequenceFrames, "the floor sequence");
    for (int frame = 1; frame < MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] { step(); });
  }

  void step() {
    trace.push_back(traceFrame());
    KitScript::ClearCalls();
    for (Watch &watch : watches)
      if (!watch.done && watch.test(trace.back())) {
        watch.done = true;
        watch.action();
      }
  }

  static FrameTrace traceFrame() {
    const bool playing = Game.FloorTable != nullptr;
    return {playing,
            Game.Floor,
            Game.EditMode,
            Game.MapPath == nullptr ? "" : Game.MapPath,
            Game.MapData,
            FloorsCleared,
            fs::exists(SaveFile),
            CurrMusic,
            CurtainLevel,
            playing ? std::vector<std::string>() : KitScript::Calls()};
  }

  // Runs the action once, after the first frame that passes the test.
  void when(std::function<bool(const FrameTrace &)> test,
            std::function<void()> action) {
    watches.push_back({std::move(test), std::move(action), false});
  }

  static void holdKey(int scanCode, int fromFrame, int toFrame = MostFrames) {
    KitScript::AtFrame(fromFrame,
                       [scanCode] { KitScript::SetKey(scanCode, true); });
    KitScript::AtFrame(toFrame,
                       [scanCode] { KitScript::SetKey(scanCode, false); });
  }

  // BACK TO TITLE on the pause menu, two steps down outside edit mode.
  static void quitSoon() {
    const int base = KitScript::PresentedFrames() + 40;
    for (auto [key, frame] : {std::pair{KIT_KEY_SPACE, 0},
                              {KIT_KEY_DOWN, 5},
                              {KIT_KEY_DOWN, 9},
                              {KIT_KEY_Z, 13}})
      holdKey(key, base + frame, base + frame + 1);
  }

  static void putFloor(const std::string &path,
                       const std::vector<std::string> &rows) {
    fs::create_directories(fs::path(path).parent_path());
    WriteWholeFile(path, BmpBytes(PictureOfRows(rows)));
  }

  // Frames of the trace, from its first, that pass the test.
  template <typename Test> int countFrames(Test test) const {
    int count = 0;
    for (const FrameTrace &frame : trace)
      count += test(frame) ? 1 : 0;
    return count;
  }

  // The first frame of the floor's play, -1 when it never played.
  int firstPlayed(int floor) const {
    for (int i = 0; i < int(trace.size()); ++i)
      if (trace[i].playing && trace[i].floor == floor)
        return i;
    return -1;
  }

  int lastPlayed() const {
    for (int i = int(trace.size()) - 1; i >= 0; --i)
      if (trace[i].playing)
        return i;
    return -1;
  }

  struct Watch {
    std::function<bool(const FrameTrace &)> test;
    std::function<void()> action;
    bool done;
  };

  std::vector<FrameTrace> trace;
  std::vector<Watch> watches;
};

// The quads of the picture's graphic a frame drew, as their centre and
// size.
struct Quad {
  double x, y, width, height;
};

std::vector<Quad> quadsOf(int graphic, const std::vector<std::string> &calls,
                          bool other = false) {
  std::vector<Quad> quads;
  for (const std::string &call : callsStartingWith("KitBlitQuadF(", calls)) {
    const std::vector<double> c = numbersOf(call);
    if ((int(c[8]) == graphic) != other)
      quads.push_back({(c[0] + c[4]) / 2 + 0.5, (c[1] + c[5]) / 2 + 0.5,
                       c[2] - c[0], c[7] - c[1]});
  }
  return quads;
}

bool printed(const std::string &text, const std::vector<std::string> &calls) {
  for (const std::string &call : callsStartingWith("KitDrawText(", calls))
    if (call.find("\"" + text + "\"") != std::string::npos)
      return true;
  return false;
}

TEST_F(FloorMaster, AClearedFloorRaisesAndSavesTheProgressBeforeTheNext) {
  putFloor("Map/0001.bmp", Corridor);
  putFloor("Map/0002.bmp", Walled);
  const Bytes secondFloor = ReadWholeFile("Map/0002.bmp");
  holdKey(KIT_KEY_RIGHT, 1);
  Bytes savedAtSecond;
  when([](const FrameTrace &f) { return f.playing && f.floor == 1; },
       [&savedAtSecond] {
         savedAtSecond = ReadWholeFile(SaveFile);
         quitSoon();
       });
  FloorMasterMain(0, 1, 0);

  const int first = firstPlayed(0);
  const int second = firstPlayed(1);
  ASSERT_EQ(first, TitleCardFrames);
  ASSERT_GT(second, first);
  for (int i = 0; i < second; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trace[i].saveData, trace[i].floorsCleared == 1);
    if (trace[i].playing) {
      EXPECT_EQ(trace[i].floor, 0);
      EXPECT_EQ(trace[i].mapPath, "Map/0001.bmp");
      EXPECT_EQ(trace[i].editMode, 0);
    }
  }
  EXPECT_EQ(trace[first].floorsCleared, 0);
  // Raised and saved as floor 1 ended, before floor 2's title card.
  EXPECT_EQ(countFrames([](const FrameTrace &f) {
              return !f.playing && f.floorsCleared == 1;
            }),
            TitleCardFrames);
  EXPECT_TRUE(trace[second].saveData);
  EXPECT_EQ(trace[second].mapPath, "Map/0002.bmp");
  // Left through the pause menu: no ending, nothing saved again.
  EXPECT_EQ(lastPlayed(), int(trace.size()) - 1);
  EXPECT_EQ(FloorsCleared, 1);
  EXPECT_EQ(ReadWholeFile(SaveFile), savedAtSecond);
  FloorsCleared = 0;
  ImportSaveData();
  EXPECT_EQ(FloorsCleared, 1);
  EXPECT_EQ(ReadWholeFile("Map/0002.bmp"), secondFloor);
}

TEST_F(FloorMaster, TheProgressNeverFallsAndTheNextFloorIsCheckedInTurn) {
  putFloor("Map/0001.bmp", Corridor);
  FloorsCleared = 2;
  holdKey(KIT_KEY_RIGHT, 1);
  // Floor 2's file is missing: its screen shows once floor 1 is cleared.
  when([](const FrameTrace &f) { return printed("[>] OK", f.calls); },
       [] {
         const int next = KitScript::PresentedFrames() + 1;
         holdKey(KIT_KEY_Z, next, next + 1);
       });
  FloorMasterMain(0, 1, 0);

  ASSERT_EQ(firstPlayed(0), TitleCardFrames);
  EXPECT_EQ(firstPlayed(1), -1);
  EXPECT_EQ(int(trace.size()) - lastPlayed() - 1, 2 + ClosingFrames)
      << "the screen alone";
  EXPECT_TRUE(printed("MAP DATA FILE NOT FOUND !", trace.back().calls));
  EXPECT_EQ(FloorsCleared, 2);
  FloorsCleared = 0;
  ImportSaveData();
  EXPECT_EQ(FloorsCleared, 2) << "saved as floor 1 was cleared";
}

TEST_F(FloorMaster, ClearingTheLastFloorShowsTheEnding) {
  // Only floor 2 plays; floor 1's file is never asked for.
  putFloor("Map/0002.bmp", Corridor);
  FloorsCleared = 1;
  holdKey(KIT_KEY_RIGHT, 1);
  when([](const FrameTrace &f) { return !f.playing && f.floorsCleared == 2; },
       [] { KitScript::SetKey(KIT_KEY_Z, true); });
  FloorMasterMain(1, 1, 0);

  EXPECT_EQ(firstPlayed(0), -1);
  ASSERT_EQ(firstPlayed(1), TitleCardFrames);
  EXPECT_EQ(FloorsCleared, 2);
  const int ending = lastPlayed() + 1;
  ASSERT_EQ(int(trace.size()) - ending, ShortestEnding);
  const int graphic = GetPicHandle(EndingPicture);
  const double width = GetPicWidth(EndingPicture);
  const double height = GetPicHeight(EndingPicture);
  int withTrack = 0;
  const MusicInfo_st *track = getMusicCluster()->GetHandle(EndingTrack);
  for (int i = ending; i < int(trace.size()); ++i) {
    SCOPED_TRACE(i - ending);
    const std::vector<Quad> quads = quadsOf(graphic, trace[i].calls);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x, 400, 1e-3);
    EXPECT_NEAR(quads[0].y, 300, 1e-3);
    EXPECT_NEAR(quads[0].width, width, 1e-3);
    EXPECT_NEAR(quads[0].height, height, 1e-3);
    withTrack += trace[i].music == track ? 1 : 0;
  }
  EXPECT_GT(withTrack, 0);
  EXPECT_EQ(MainTaskList->tasks->count, 0);
}

TEST_F(FloorMaster, EditModeRaisesTheProgressWithoutTheEnding) {
  // Without a "Map" folder of its own the game plays the one two above.
  putFloor("../../Map/0002.bmp", Corridor);
  FloorsCleared = 1;
  holdKey(KIT_KEY_RIGHT, 1);
  FloorMasterMain(1, 1, 1);

  const int second = firstPlayed(1);
  ASSERT_EQ(second, TitleCardFrames);
  EXPECT_EQ(trace[second].editMode, 1);
  EXPECT_EQ(trace[second].mapPath, "../../Map/0002.bmp");
  EXPECT_EQ(FloorsCleared, 2);
  EXPECT_EQ(lastPlayed(), int(trace.size()) - 1);
  FloorsCleared = 0;
  ImportSaveData();
  EXPECT_EQ(FloorsCleared, 2);
}

TEST_F(FloorMaster, BuiltInFloorsPlayFromTheDataClusterUnchecked) {
  // No "Map" folder anywhere: an edited floor would have no file.
  holdKey(KIT_KEY_RIGHT, 1);
  when([](const FrameTrace &f) { return f.playing; }, quitSoon);
  FloorMasterMain(0, 0, 0);

  const int first = firstPlayed(0);
  ASSERT_EQ(first, TitleCardFrames);
  EXPECT_EQ(trace[first].mapPath, "");
  EXPECT_EQ(trace[first].mapData, GetEtceteraCluster()->GetHandle(2));
  EXPECT_EQ(firstPlayed(1), -1);
  EXPECT_EQ(lastPlayed(), int(trace.size()) - 1);
  EXPECT_EQ(FloorsCleared, 0);
  EXPECT_FALSE(fs::exists(SaveFile));
}

TEST_F(FloorMaster, TheTitleCardLasts121FramesAndReleasesItsCaption) {
  const int screens = getSubScreenList()->count;
  CurtainLevel = -1;
  ShowFloorTitle(2);

  ASSERT_EQ(int(trace.size()), TitleCardFrames);
  EXPECT_EQ(getSubScreenList()->count, screens);
  // "FLOOR 2": 9 pixels a letter and 10 either side, 36 high.
  EXPECT_EQ(countCalls("KitCreateRenderTarget(83,36,1)", trace[0].calls), 1);
  EXPECT_TRUE(printed("FLOOR 2", trace[0].calls));
  const int graphic = GetPicHandle(TitlePicture);
  for (int i = 0; i < TitleCardFrames; ++i) {
    SCOPED_TRACE(i);
    const std::vector<Quad> title = quadsOf(graphic, trace[i].calls);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].x, 400, 1e-3);
    EXPECT_NEAR(title[0].y, 270 + i * 0.5, 1e-3);
    EXPECT_NEAR(title[0].width, GetPicWidth(TitlePicture), 1e-3);
    const std::vector<Quad> caption = quadsOf(graphic, trace[i].calls, true);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].x, 400, 1e-3);
    EXPECT_NEAR(caption[0].y, 360 - i, 1e-3);
    EXPECT_NEAR(caption[0].width, 7 * 83, 1e-3);
    EXPECT_NEAR(caption[0].height, 7 * 36, 1e-3);
    EXPECT_EQ(countCalls("KitSetSamplingMode(0)", trace[i].calls), 1);
    // In from black over 30 frames, out again from frame 90.
    const double curtain = i < 30   ? -1 + i / 30.0
                           : i < 90 ? 0
                                    : (90 - i) / 30.0;
    EXPECT_NEAR(trace[i].curtain, curtain, 1e-9);
  }
}

// The backgrounds a floor's theme loads on its first frame are loaded by its
// title card instead, one a frame after the card's own first frame, so that
// no frame decodes them all; the floor then finds them loaded.
TEST_F(FloorMaster, TheTitleCardLoadsTheThemeBackgroundsOneAFrame) {
  struct Card {
    int n;
    std::vector<int> pictures;
  };
  for (const Card &card : {Card{1, {58, 59, 60}}, Card{2, {61}}}) {
    SCOPED_TRACE(card.n);
    UnloadAllPictureCluster();
    const int start = int(trace.size());
    ShowFloorTitle(card.n);

    ASSERT_EQ(int(trace.size()) - start, TitleCardFrames);
    const int pictures = int(card.pictures.size());
    for (int i = 1; i <= pictures + 1; ++i)
      EXPECT_EQ(
          countCalls("KitLoadSoftImageFromMemory(", trace[start + i].calls),
          i <= pictures ? 1 : 0)
          << "frame " << i;
    for (int picture : card.pictures)
      EXPECT_EQ(GetPictureCluster()->loaded->RefBit(picture), 1) << picture;
  }
}

// The ending's last wait: the button held, or the press, and the frame of
// the ending (from 1) whose input counts.
struct EndingCase {
  const char *name;
  std::function<void(int base)> script;
  int frames;
};

const EndingCase EndingCases[] = {
    {"JUMP held from the start",
     [](int) { KitScript::SetKey(KIT_KEY_Z, true); }, ShortestEnding},
    {"SLOW held from the start",
     [](int) { KitScript::SetKey(KIT_KEY_X, true); }, ShortestEnding},
    // Released on the first frame that may end the wait; pressed again
    // later for an ending that missed it.
    {"JUMP released on frame 121",
     [](int base) {
       KitScript::SetKey(KIT_KEY_Z, true);
       KitScript::AtFrame(base + 121,
                          [] { KitScript::SetKey(KIT_KEY_Z, false); });
       KitScript::AtFrame(base + 200,
                          [] { KitScript::SetKey(KIT_KEY_Z, true); });
     },
     ShortestEnding},
    {"JUMP tapped early, pressed on frame 200",
     [](int base) {
       KitScript::AtFrame(base + 50,
                          [] { KitScript::SetKey(KIT_KEY_Z, true); });
       KitScript::AtFrame(base + 52,
                          [] { KitScript::SetKey(KIT_KEY_Z, false); });
       KitScript::AtFrame(base + 200,
                          [] { KitScript::SetKey(KIT_KEY_Z, true); });
     },
     200 + 231},
};

int releases[2];
int releaseCount;

void recordRelease(void *data) {
  releases[releaseCount++] = *static_cast<int *>(data);
}

int keepRunning(void *) {
  return 1;
}

TEST_F(FloorMaster, TheEndingLastsAtLeast352FramesAndClearsTheTaskList) {
  // Four endings of 352 to 431 frames.
  EndCaseAtFrame(2000, "the ending");
  for (const EndingCase &c : EndingCases) {
    SCOPED_TRACE(c.name);
    static int first = 1, second = 2;
    releaseCount = 0;
    taskList *tasks = MainTaskList;
    AddTask(tasks, keepRunning, &first, recordRelease);
    AddTask(tasks, keepRunning, &second, recordRelease);
    const int base = KitScript::PresentedFrames();
    c.script(base);
    EndingMain();
    KitScript::SetKey(KIT_KEY_Z, false);
    KitScript::SetKey(KIT_KEY_X, false);
    EXPECT_EQ(KitScript::PresentedFrames() - base, c.frames);
    EXPECT_EQ(MainTaskList, tasks);
    EXPECT_EQ(tasks->tasks->count, 0);
    ASSERT_EQ(releaseCount, 2) << "never run to their end";
    EXPECT_EQ(releases[0], 2) << "the last added first";
    EXPECT_EQ(releases[1], 1);
    EXPECT_EQ(CurtainLevel, -1) << "black at the end";
  }
}

TEST_F(FloorMaster, AStartBeyondTheFirstTwoFloorsFails) {
  for (int start : {2, -1}) {
    SCOPED_TRACE(start);
    EXPECT_FAILURE_RUNNING(FloorMasterMain(start, 1, 0), "_FloorMaster.cpp", 77,
                           "FloorMasterMain");
  }
}

// What is at a path: nothing, a folder, or a file of that size and, when
// small, those bytes.
struct PathState {
  bool exists;
  bool folder;
  uintmax_t size;
  Bytes bytes;
  bool operator==(const PathState &other) const {
    return exists == other.exists && folder == other.folder &&
           size == other.size && bytes == other.bytes;
  }
};

PathState stateOf(const std::string &path) {
  PathState state{fs::exists(path), fs::is_directory(path), 0, {}};
  if (state.exists && !state.folder) {
    state.size = fs::file_size(path);
    if (state.size < 1000000)
      state.bytes = ReadWholeFile(path);
  }
  return state;
}

// A bad file for floor 1, the screen's first line and the file it names.
struct BadFloorCase {
  const char *name;
  std::function<void()> make;
  const char *fault;
  const char *path;
  int leaveKey;
};

void mapFolder() {
  fs::create_directory("Map");
}

void putFirst(const Bytes &bytes) {
  mapFolder();
  WriteWholeFile("Map/0001.bmp", bytes);
}

// What keeps a file from being read at all; the damaged pictures follow.
const BadFloorCase UnreadableFloorCases[] = {
    {"missing", mapFolder, "MAP DATA FILE NOT FOUND !", "Map/0001.bmp",
     KIT_KEY_Z},
    {"missing without a Map folder", [] {}, "MAP DATA FILE NOT FOUND !",
     "../../Map/0001.bmp", KIT_KEY_X},
    {"a folder", [] { fs::create_directories("Map/0001.bmp"); },
     "MAP DATA FILE CANNOT BE READ !", "Map/0001.bmp", KIT_KEY_Z},
    {"over a billion bytes",
     [] {
       putFirst({});
       fs::resize_file("Map/0001.bmp", 1000000001);
     },
     "MAP DATA FILE CANNOT BE READ !", "Map/0001.bmp", KIT_KEY_X},
};

// Either key leaves the screen: the damaged pictures take them in turn.
std::vector<BadFloorCase> badFloorCases() {
  std::vector<BadFloorCase> cases(std::begin(UnreadableFloorCases),
                                  std::end(UnreadableFloorCases));
  for (size_t i = 0; i < BadMapImages.size(); ++i) {
    const BadMapImage &image = BadMapImages[i];
    cases.push_back({image.name, [&image] { putFirst(image.make()); },
                     image.fault, "Map/0001.bmp",
                     i % 2 ? KIT_KEY_X : KIT_KEY_Z});
  }
  return cases;
}

TEST_F(FloorMaster, ABadEditedFloorFileIsNamedAndLeftAlone) {
  FloorsCleared = 1;
  for (const BadFloorCase &c : badFloorCases()) {
    SCOPED_TRACE(c.name);
    fs::remove_all("Map");
    c.make();
    const PathState before = stateOf(c.path);
    trace.clear();
    const int base = KitScript::PresentedFrames();
    holdKey(c.leaveKey, base + 10, base + 11);
    FloorMasterMain(0, 1, 0);

    // Ten frames of the screen, left on OK: no title card, no floor.
    ASSERT_EQ(int(trace.size()), 10 + ClosingFrames);
    EXPECT_EQ(lastPlayed(), -1);
    const std::vector<std::string> &calls = trace.back().calls;
    EXPECT_TRUE(printed(c.fault, calls));
    EXPECT_TRUE(printed(c.path, calls));
    EXPECT_TRUE(printed("[>] OK", calls));
    EXPECT_EQ(FloorsCleared, 1);
    EXPECT_FALSE(fs::exists(SaveFile));
    EXPECT_EQ(stateOf(c.path), before);
  }
}

// The screen fades in from the black the menu left, and is left through
// black like a floor, so that the menu fades in again after it.
TEST_F(FloorMaster, TheBadFloorScreenIsLeftThroughBlack) {
  CurtainLevel = -1;
  holdKey(KIT_KEY_Z, 40, 41);
  FloorMasterMain(0, 1, 0);

  ASSERT_EQ(int(trace.size()), 40 + ClosingFrames);
  for (int i = 0; i < int(trace.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(printed("MAP DATA FILE NOT FOUND !", trace[i].calls));
    const double curtain =
        i < 40 ? std::min(-1 + i / 30.0, 0.0) : -std::min((i - 40) / 30.0, 1.0);
    EXPECT_NEAR(trace[i].curtain, curtain, 1e-9);
  }
  EXPECT_EQ(CurtainLevel, -1);
}

// Floor 1 cleared with SAVE REPLAY DATA on; floor 2 has no file.
struct OfferCase {
  const char *name;
  int edit;
  // C and then QUICK RESPAWN before the clearing attempt.
  bool fromRespawn;
  // The recording's length as the floor ends; 0 for as played.
  int recordedFrames;
  bool offered;
};

class ReplayOffer : public FloorMaster,
                    public ::testing::WithParamInterface<OfferCase> {
protected:
  // RIGHT held from the 50th frame of the floor, after the respawn point.
  void playTheCase() {
    const OfferCase &c = GetParam();
    when([](const FrameTrace &f) { return f.playing; },
         [fromRespawn = c.fromRespawn] {
           const int now = KitScript::PresentedFrames();
           if (fromRespawn) {
             holdKey(KIT_KEY_C, now + 40, now + 41);
             holdKey(KIT_KEY_S, now + 45, now + 46);
           }
           holdKey(KIT_KEY_RIGHT, now + 50);
         });
    // The floor's closing frames record nothing more.
    when([](const FrameTrace &f) { return f.playing && Game.Cleared != 0; },
         [this, frames = c.recordedFrames] {
           clearedFromRespawn = Game.FromRespawn != 0;
           if (frames != 0) {
             GetHoldStream()->PutElement(frames - 1, 0);
             GetPushStream()->PutElement(frames - 1, 0);
           }
         });
    when([](const FrameTrace &f) { return printed(OfferText, f.calls); },
         [] {
           const int next = KitScript::PresentedFrames() + 1;
           holdKey(KIT_KEY_X, next, next + 1);
           holdKey(KIT_KEY_X, next + 3, next + 4);
         });
    when([](const FrameTrace &f) { return printed("[>] OK", f.calls); },
         [] {
           const int next = KitScript::PresentedFrames() + 1;
           holdKey(KIT_KEY_Z, next, next + 1);
         });
    FloorMasterMain(0, 1, c.edit);
  }

  static constexpr const char *OfferText = "DO YOU WANT TO SAVE A REPLAY ?";
  bool clearedFromRespawn = false;
};

TEST_P(ReplayOffer, OnlyAWholeAttemptWithinAnHourOutsideEditModeIsOffered) {
  const OfferCase &c = GetParam();
  putFloor("Map/0001.bmp", Corridor);
  SaveReplayFlag = 1;
  playTheCase();

  EXPECT_EQ(FloorsCleared, 1);
  EXPECT_EQ(clearedFromRespawn, c.fromRespawn);
  EXPECT_EQ(countFrames([](const FrameTrace &f) {
              return printed(OfferText, f.calls);
            }) > 0,
            c.offered)
      << "offered";
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, ReplayOffer,
    ::testing::Values(OfferCase{"WholeAttempt", 0, false, 0, true},
                      OfferCase{"BegunAtTheRespawnPoint", 0, true, 0, false},
                      OfferCase{"AFrameShortOfAnHour", 0, false,
                                ReplayFrameLimit - 1, true},
                      OfferCase{"AnHour", 0, false, ReplayFrameLimit, false},
                      OfferCase{"EditMode", 1, false, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
