// The music queue: requests, fades, stops and what reaches the kit.
#include "SoundTest.h"

#include "Ground.h"
#include "MemAlloc.h"

#include <cstdio>
#include <ostream>

namespace {

// Finds the loaded track whose handle is this music, or returns -1 when none matches.
int trackOf(const MusicInfo_st *music) {
  for (int track = 0; track < MusicFormat.count; ++track)
    if (MusicCluster->loaded->RefBit(track) &&
        MusicCluster->handles[track] == music)
      return track;
  return -1;
}

std::string volumeText(double volume) {
  char text[32];
  // %.4g prints 1.0 as "1", 0.0 as "0" and 0.75 as "0.75", matching the expected strings below.
  std::snprintf(text, sizeof text, "%.4g", volume);
  return text;
}

// "P1" play track 1, "V1:0.5" its volume to 0.5, "S1" its stop, "-" idle.
std::string describe(const PlayInfo_st *command) {
  if (command == nullptr)
    return "-";
  std::string text =
      char(command->kind) + std::to_string(trackOf(command->music));
  return command->kind == 'V' ? text + ":" + volumeText(command->volume) : text;
}

// The entries still to run, from the read position on.
std::vector<std::string> waitingCommands() {
  const fifoList<PlayInfo_st *> *queue = getMusicQueue();
  std::vector<std::string> commands;
  // Entries before readPos have already run and are left out.
  for (int i = queue->readPos; i < queue->items->count; ++i)
    commands.push_back(describe(queue->items->GetElement(i)));
  return commands;
}

// A start takes five entries: play, volume and three idle turns.
std::vector<std::string> startOf(int track, double volume) {
  std::string name = std::to_string(track);
  return {"P" + name, "V" + name + ":" + volumeText(volume), "-", "-", "-"};
}

// A stop takes eight entries: volume 0, three idle turns, the stop itself and three more idle
// turns.
std::vector<std::string> stopOf(int track) {
  std::string name = std::to_string(track);
  return {"V" + name + ":0", "-", "-", "-", "S" + name, "-", "-", "-"};
}

// A linear ramp that returns the target exactly on the last step. For example, from 1 to 0 over 30
// steps, step 15 gives 0.5.
double rampStep(double start, double target, int step, int frames) {
  return step == frames ? target : start + (target - start) * step / frames;
}

// Produces frames + 1 volume entries, starting at the start volume and ending at the target.
std::vector<std::string> fadeOf(int track, double start, double target,
                                int frames) {
  std::vector<std::string> commands;
  for (int step = 0; step <= frames; ++step)
    commands.push_back("V" + std::to_string(track) + ":" +
                       volumeText(rampStep(start, target, step, frames)));
  return commands;
}

void runMusic(int entries) {
  for (int i = 0; i < entries; ++i)
    MusicEachFrame();
}

int handleOf(int track) {
  // Looks the track up through the cluster, which loads it on first use, and returns its kit sound
  // handle.
  return getMusicCluster()->GetHandle(track)->handle;
}

class MusicQueue : public SoundRunning {};

TEST_F(MusicQueue, AStartQueuesPlayVolumeAndIdleTurns) {
  // The current track and volume are set at once, before any queued entry runs.
  MusicPlay(1.0, 1);
  EXPECT_EQ(waitingCommands(), startOf(1, 1.0));
  EXPECT_EQ(CurrMusic, MusicCluster->handles[1]);
  EXPECT_EQ(CurrMusicVolume, 1.0);
}

TEST_F(MusicQueue, ATrackLoadsSilentOnFirstUse) {
  // The first use loads the track from memory and sets its kit volume to 0. Track 2's base volume
  // is 0.5.
  MusicPlay(1.0, 2);
  int handle = handleOf(2);
  std::vector<std::string> calls = soundCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("KitLoadMusicFromMemory(", 0), 0u);
  EXPECT_EQ(calls[1], volumeCall(0, handle));
  EXPECT_EQ(MusicCluster->handles[2]->baseVolume, 0.5);
}

TEST_F(MusicQueue, TheCurrentTrackAskedAgainQueuesNothing) {
  MusicPlay(1.0, 1);
  // Asking again for the playing track queues nothing and leaves its volume at 1.0, whatever
  // volume is asked.
  for (double volume : {1.0, 0.3, 2.0}) {
    SCOPED_TRACE(volume);
    MusicPlay(volume, 1);
    EXPECT_EQ(waitingCommands(), startOf(1, 1.0));
    EXPECT_EQ(CurrMusicVolume, 1.0);
  }
}

TEST_F(MusicQueue, TheCurrentTrackAskedAgainWhileFadingQueuesNothing) {
  MusicPlay(1.0, 1);
  // The fade to 0.4 stays queued, and the current volume already reads as the fade target.
  MusicFade(10, 0.4);
  size_t queued = waitingCommands().size();
  MusicPlay(1.0, 1);
  EXPECT_EQ(waitingCommands().size(), queued);
  EXPECT_DOUBLE_EQ(CurrMusicVolume, 0.4);
}

TEST_F(MusicQueue, AChangeOfTrackFadesStopsThenStarts) {
  MusicPlay(1.0, 1);
  // Changing track queues, in order, a 30-frame fade to zero, a stop of the old track and a start
  // of the new one.
  MusicPlay(1.0, 3);
  EXPECT_EQ(waitingCommands(), joined({startOf(1, 1.0), fadeOf(1, 1.0, 0.0, 30),
                                       stopOf(1), startOf(3, 1.0)}));
  EXPECT_EQ(CurrMusic, MusicCluster->handles[3]);
}

TEST_F(MusicQueue, AChangeOfTrackReachesTheKitInOrder) {
  MusicPlay(1.0, 1);
  // Five turns run track 1's start, so the next calls come only from the change: 31 fade entries,
  // 8 stop entries and 5 start entries.
  runMusic(5);
  MusicPlay(1.0, 3);
  int old = handleOf(1);
  int next = handleOf(3);
  KitScript::ClearCalls();
  runMusic(31 + 8 + 5);
  // At the default master volume a track plays at half its command volume.
  std::vector<std::string> expected;
  for (int step = 0; step <= 30; ++step)
    expected.push_back(
        volumeCall(int(0.5 * rampStep(1.0, 0.0, step, 30) * 255 + 0.5), old));
  EXPECT_EQ(soundCalls(), joined({expected,
                                  {volumeCall(0, old),
                                   "KitStopSound(" + std::to_string(old) + ")",
                                   playingCall(next), playCall(next, 3, 1),
                                   volumeCall(128, next)}}));
  EXPECT_EQ(KitIsSoundPlaying(old), 0);
  EXPECT_EQ(KitIsSoundPlaying(next), 1);
}

TEST_F(MusicQueue, AStartAfterAStopStartsTheTrackAgain) {
  MusicPlay(1.0, 1);
  // The stop clears the current track, so asking for track 1 again queues a full start.
  MusicStop();
  MusicPlay(1.0, 1);
  EXPECT_EQ(waitingCommands(),
            joined({startOf(1, 1.0), stopOf(1), startOf(1, 1.0)}));
}

struct FadeCase {
  const char *name;
  int frames;
  double target;
  std::vector<std::string> queued;
};

void PrintTo(const FadeCase &c, std::ostream *out) {
  *out << c.name;
}

class MusicFadeCase : public MusicQueue,
                      public ::testing::WithParamInterface<FadeCase> {};

// Every case fades track 1 started at 0.5.
TEST_P(MusicFadeCase, QueuesOneVolumeAFrameAndOneMore) {
  MusicPlay(0.5, 1);
  // Only the entries added after the start are compared with the case.
  size_t started = waitingCommands().size();
  MusicFade(GetParam().frames, GetParam().target);
  std::vector<std::string> commands = waitingCommands();
  EXPECT_EQ(
      std::vector<std::string>(commands.begin() + started, commands.end()),
      GetParam().queued);
}

std::vector<std::string> fadeThenStop(int frames) {
  return joined({fadeOf(1, 0.5, 0.0, frames), stopOf(1)});
}

INSTANTIATE_TEST_SUITE_P(
    Fades, MusicFadeCase,
    ::testing::Values(
        FadeCase{"NoFrames", 0, 1.0, {"V1:0.5", "V1:1"}},
        FadeCase{"OneFrame", 1, 1.0, {"V1:0.5", "V1:1"}},
        FadeCase{"FourFrames", 4, 1.0, fadeOf(1, 0.5, 1.0, 4)},
        FadeCase{"AboveOne", 2, 1.7, {"V1:0.5", "V1:0.75", "V1:1"}},
        FadeCase{"LongerThanAMinute", 5000, 1.0, fadeOf(1, 0.5, 1.0, 3600)},
        FadeCase{"ToZero", 30, 0.0, fadeThenStop(30)},
        FadeCase{"BelowZero", 2, -0.5, fadeThenStop(2)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MusicQueue, AFadeToZeroEndsTheTrackAndASecondFadeDoesNothing) {
  MusicPlay(1.0, 1);
  MusicFade(30, 0.0);
  EXPECT_EQ(CurrMusic, nullptr);
  EXPECT_EQ(CurrMusicVolume, 0.0);
  size_t queued = waitingCommands().size();
  // Five start entries, 31 fade entries and 8 stop entries. With no current track left, the later
  // fade and stop queue nothing.
  EXPECT_EQ(queued, 5u + 31 + 8);
  MusicFade(30, 1.0);
  MusicStop();
  EXPECT_EQ(waitingCommands().size(), queued);
}

TEST_F(MusicQueue, AFadeStartsFromTheClampedCurrentVolume) {
  // 1.8 is stored clamped to 1, so the fade runs 1, 0.75, 0.5.
  MusicPlay(1.8, 1);
  MusicFade(2, 0.5);
  std::vector<std::string> commands = waitingCommands();
  EXPECT_EQ(std::vector<std::string>(commands.end() - 3, commands.end()),
            (std::vector<std::string>{"V1:1", "V1:0.75", "V1:0.5"}));
}

// platform is the expected kit volume, from 0 to 255, for the given master volume.
struct MasterCase {
  double master;
  int platform;
};

class MusicMasterVolume : public MusicQueue,
                          public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MusicMasterVolume, ScalesTheCommandVolumeWhenItRuns) {
  MusicPlay(1.0, 1);
  int handle = handleOf(1);
  // The master volume is changed after queuing and still applies, because it is read when the
  // volume entry runs: 0.5 × 1 × 255 + 0.5 gives 128.
  MusicVolume = GetParam().master;
  KitScript::ClearCalls();
  runMusic(5);
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{
                              playingCall(handle), playCall(handle, 3, 1),
                              volumeCall(GetParam().platform, handle)}));
}

INSTANTIATE_TEST_SUITE_P(Masters, MusicMasterVolume,
                         ::testing::Values(MasterCase{0.5, 128},
                                           MasterCase{1.0, 255},
                                           MasterCase{0.0, 0}));

TEST_F(MusicQueue, EachFrameRunsOneEntryAndFreesItsCommand) {
  MusicPlay(1.0, 1);
  // Each frame runs one entry, so the five start entries are used up after five frames.
  for (size_t left = 5; left > 0; --left) {
    ASSERT_EQ(waitingCommands().size(), left);
    MusicEachFrame();
  }
  EXPECT_TRUE(getMusicQueue()->IsEmpty());
  KitScript::ClearCalls();
  MusicEachFrame();
  EXPECT_TRUE(soundCalls().empty()) << "an empty queue does nothing";
}

TEST_F(MusicQueue, AnOggTrackPlays) {
  MusicPlay(1.0, 2);
  runMusic(2);
  EXPECT_EQ(KitIsSoundPlaying(handleOf(2)), 1);
}

TEST(MusicFailure, TrackAboveThree) {
  // Tracks 0 to 3 are valid. Track 4 fails in MusicPlay's own check, while -1 gets past it and
  // fails in the cluster's GetHandle.
  EXPECT_FAILURE(MusicPlay(1.0, 4), "Music.cpp", 106, "MusicPlay");
}

TEST(MusicFailure, NegativeTrackFailsInTheCluster) {
  EXPECT_FAILURE(MusicPlay(1.0, -1), "Resource.h", 104,
                 "resCluster<struct MusicInfo_st *>::GetHandle");
}

TEST(MusicFailure, ACommandOfAnotherKind) {
  // A command of a kind MusicEachFrame does not handle stops it. The queue is then cleared and the
  // command freed.
  auto *command =
      static_cast<PlayInfo_st *>(memAlloc(int(sizeof(PlayInfo_st))));
  command->kind = 'X';
  getMusicQueue()->Enqueue(command);
  EXPECT_FAILURE(MusicEachFrame(), "Music.cpp", 99, "MusicEachFrame");
  getMusicQueue()->Clear();
  memFree(command);
}

TEST_F(MusicQueue, ATrackThatCannotBeDecodedFails) {
  // Replacing track 3's loose file with four bytes that cannot be decoded makes LoadSound fail,
  // and the process exits with code 1.
  writeLooseFile(trackFileName(3), {'n', 'o', 'p', 'e'});
  EXPECT_EXIT(MusicPlay(1.0, 3), ::testing::ExitedWithCode(1),
              FailureMessage("Sound.cpp", 7, "LoadSound"));
}

} // namespace
