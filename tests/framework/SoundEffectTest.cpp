// The sound effects: copies, the queue, its limit and its pacing with the
// music.
#include "SoundTest.h"

#include "Engine.h"
#include "Ground.h"

#include <ostream>

namespace {

// Helpers read the live effect cluster, so they are valid only after an SEPlay of that effect has
// loaded it; copyHandle gives the platform handle of one copy of the effect.
class SoundEffects : public SoundRunning {
protected:
  static SEInfo_st *effectInfo(int effect) {
    return getSECluster()->GetHandle(effect);
  }
  static int copyHandle(int effect, int copy) {
    return effectInfo(effect)->handle[copy];
  }
  // One play taken from the queue, then its idle turn.
  static void runPlayAndIdleTurn() {
    ASSERT_EQ(SEEachFrame(), 1);
    ASSERT_EQ(SEEachFrame(), 0);
  }
  // These are the calls a queued play makes when it starts: a check of whether the copy still
  // sounds, then a play of type 1 from the start.
  static std::vector<std::string> startOf(int handle) {
    return {playingCall(handle), playCall(handle, 1, 1)};
  }
};

// platformVolume is the value each copy of the effect is set to when it loads, on the same scale
// as volumeCall.
struct LoadCase {
  int effect;
  int platformVolume;
};

void PrintTo(const LoadCase &c, std::ostream *out) {
  *out << "effect " << c.effect;
}

class SoundEffectLoad : public SoundEffects,
                        public ::testing::WithParamInterface<LoadCase> {};

// The first request loads the effect: one load call, then SECopyCount-1 clones of copy 0, then one
// volume call for each copy, copy 0 included.
TEST_P(SoundEffectLoad, MakesSixtyFourCopiesAtTheEffectsVolume) {
  KitScript::ClearCalls();
  SEPlay(GetParam().effect, -1);
  const SEInfo_st *info = effectInfo(GetParam().effect);
  std::vector<std::string> expected;
  for (int copy = 1; copy < SECopyCount; ++copy)
    expected.push_back("KitCloneSound(" + std::to_string(info->handle[0]) +
                       ",3)");
  for (int copy = 0; copy < SECopyCount; ++copy)
    expected.push_back(
        volumeCall(GetParam().platformVolume, info->handle[copy]));
  std::vector<std::string> calls = soundCalls();
  ASSERT_FALSE(calls.empty());
  // rfind at position 0 tests only for the prefix, so the load call's arguments are not compared.
  EXPECT_EQ(calls.front().rfind("KitLoadSoundFromMemory(", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), expected);
  // Both slots hold -1 because the request gave no percent; next is 0 because no copy has played
  // yet.
  EXPECT_EQ(info->volume[0], -1) << "the slot of the waiting play";
  EXPECT_EQ(info->volume[1], -1);
  EXPECT_EQ(info->next, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectLoad,
                         ::testing::Values(LoadCase{0, 128}, LoadCase{3, 128},
                                           LoadCase{11, 153},
                                           LoadCase{13, 128}));

// Each request puts two entries on the queue: a play, which returns 1 and starts copy 0, and an
// idle entry, which returns 0 and makes no call. An empty queue also returns 0.
TEST_F(SoundEffects, AnEmptyQueueOrAnIdleTurnIsNoPlay) {
  EXPECT_EQ(SEEachFrame(), 0);
  SEPlay(2, -1);
  KitScript::ClearCalls();
  EXPECT_EQ(SEEachFrame(), 1);
  EXPECT_EQ(soundCalls(), startOf(copyHandle(2, 0)));
  KitScript::ClearCalls();
  EXPECT_EQ(SEEachFrame(), 0);
  EXPECT_EQ(SEEachFrame(), 0);
  EXPECT_TRUE(soundCalls().empty());
}

TEST_F(SoundEffects, ThreeRequestsOfOneEffectKeepTwo) {
  for (int i = 0; i < 3; ++i)
    SEPlay(2, -1);
  SEInfo_st *info = effectInfo(2);
  const fifoList<SEInfo_st *> *queue = getSEQueue();
  // Three requests make 4 entries, so the third request is dropped.
  EXPECT_EQ(queue->items->count, 4) << "two plays, each with its idle turn";
  ASSERT_EQ(SEEachFrame(), 1);
  SEPlay(2, -1);
  // One step has read 1 of the 4 entries, and the new request adds 2: 6 - 1 = 5.
  EXPECT_EQ(queue->items->count - queue->readPos, 5);
  KitScript::ClearCalls();
  // The five steps are idle, play, idle, play, idle. Copy 0 started before the calls were cleared,
  // so the recorded plays use copies 1 and 2.
  for (int i = 0; i < 5; ++i)
    SEEachFrame();
  EXPECT_EQ(soundCalls(),
            joined({startOf(info->handle[1]), startOf(info->handle[2])}));
}

// Alternating 4 and 5 keeps two plays of each, 4 plays with their idle entries giving 8, so the
// limit is counted per effect and not over the whole queue.
TEST_F(SoundEffects, TheLimitCountsTheWaitingPlaysOfEachEffectApart) {
  for (int effect : {4, 5, 4, 5, 4, 5})
    SEPlay(effect, -1);
  EXPECT_EQ(getSEQueue()->items->count, 8);
}

// Effects start every other frame step; music commands take the steps in
// between.
TEST_F(SoundEffects, EffectsAndMusicTakeTurnsAtTheFrameStep) {
  // Five steps start the track. The fade then gives the music volume commands to interleave with
  // the three effect plays.
  MusicPlay(1.0, 1);
  for (int i = 0; i < 5; ++i)
    EachFrame();
  MusicFade(10, 0.0);
  // This is the platform handle of track 1, the track MusicPlay started.
  int track = MusicCluster->handles[1]->handle;
  const int effects[] = {6, 7, 8};
  for (int effect : effects)
    SEPlay(effect, -1);
  std::vector<std::vector<std::string>> steps;
  for (int step = 0; step < 6; ++step) {
    KitScript::ClearCalls();
    EachFrame();
    steps.push_back(soundCalls());
  }
  // Even steps start effects 6, 7 and 8 in order on copy 0. Odd steps hold exactly one volume call
  // aimed at the track, so an effect's idle turn is a music step.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[2 * i], startOf(copyHandle(effects[i], 0)));
    ASSERT_EQ(steps[2 * i + 1].size(), 1u);
    EXPECT_EQ(steps[2 * i + 1][0].rfind("KitSetSoundVolume(", 0), 0u);
    // Only the handle argument, which ends the call, is matched; the faded volume is not checked.
    EXPECT_NE(steps[2 * i + 1][0].find("," + std::to_string(track) + ")"),
              std::string::npos);
  }
}

// expected builds the calls of the 65th play from copy 0's handle; firstPlayEnded chooses whether
// the clock moves before that play.
struct ReuseCase {
  const char *name;
  bool firstPlayEnded;
  std::vector<std::string> (*expected)(int copyZero);
};

void PrintTo(const ReuseCase &c, std::ostream *out) {
  *out << c.name;
}

class SoundEffectReuse : public SoundEffects,
                         public ::testing::WithParamInterface<ReuseCase> {};

// Each of the SECopyCount plays starts the next copy. The next play wraps to copy 0 and sends a
// play call only when copy 0 no longer sounds.
TEST_P(SoundEffectReuse, TheSixtyFifthPlayTakesCopyZero) {
  for (int copy = 0; copy < SECopyCount; ++copy) {
    SEPlay(9, -1);
    KitScript::ClearCalls();
    runPlayAndIdleTurn();
    ASSERT_EQ(soundCalls(), startOf(copyHandle(9, copy)));
  }
  if (GetParam().firstPlayEnded)
    KitScript::SetTick(60000);
  SEPlay(9, -1);
  KitScript::ClearCalls();
  runPlayAndIdleTurn();
  EXPECT_EQ(soundCalls(), GetParam().expected(copyHandle(9, 0)));
  // After the wrap, next points at copy 1.
  EXPECT_EQ(effectInfo(9)->next, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SoundEffectReuse,
    ::testing::Values(ReuseCase{"StillSounding", false,
                                [](int copy) {
                                  return std::vector<std::string>{
                                      playingCall(copy)};
                                }},
                      ReuseCase{"Ended", true,
                                [](int copy) {
                                  return std::vector<std::string>{
                                      playingCall(copy), playCall(copy, 1, 1)};
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

// percent is the argument of SEPlay.
struct PercentCase {
  int percent;
  // -1: the copy keeps its volume.
  int platformVolume;
};

void PrintTo(const PercentCase &c, std::ostream *out) {
  *out << c.percent << "%";
}

class SoundEffectPercent : public SoundEffects,
                           public ::testing::WithParamInterface<PercentCase> {};

// A percent gives one volume call before the start calls, taken as a share of effect 10's full
// 128: 50% gives 64. At -1 the copy keeps its loaded volume and no call is made.
TEST_P(SoundEffectPercent, SetsTheVolumeOfTheCopyThatPlays) {
  SEPlay(10, GetParam().percent);
  int copy = copyHandle(10, 0);
  KitScript::ClearCalls();
  ASSERT_EQ(SEEachFrame(), 1);
  std::vector<std::string> expected = startOf(copy);
  if (GetParam().platformVolume != -1)
    expected.insert(expected.begin(),
                    volumeCall(GetParam().platformVolume, copy));
  EXPECT_EQ(soundCalls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Percents, SoundEffectPercent,
                         ::testing::Values(PercentCase{-1, -1},
                                           PercentCase{0, 0},
                                           PercentCase{50, 64},
                                           PercentCase{100, 128}));

// A second waiting request overwrites the first play's percent rather than keeping its own. The
// first play goes out at 20% of 128, which is 25.6 and rounds to 26. The second play has slot -1,
// so it makes no volume call.
TEST_F(SoundEffects, ASecondWaitingPlaySetsThePercentOfTheFirst) {
  SEPlay(10, 50);
  SEPlay(10, 20);
  SEInfo_st *info = effectInfo(10);
  EXPECT_EQ(info->volume[0], 20);
  EXPECT_EQ(info->volume[1], -1);
  KitScript::ClearCalls();
  runPlayAndIdleTurn();
  runPlayAndIdleTurn();
  EXPECT_EQ(soundCalls(), joined({{volumeCall(26, info->handle[0])},
                                  startOf(info->handle[0]),
                                  startOf(info->handle[1])}));
}

// Only loaded effects are reset. The request for 12 loads it but is never run. With SEVolume at
// 1.0 every copy of 5 and 12 is set to 255, including copy 0 of effect 5, which played at 50%.
TEST_F(SoundEffects, ACopyKeepsItsPercentUntilTheVolumesAreReset) {
  SEPlay(5, 50);
  runPlayAndIdleTurn();
  SEPlay(12, -1);
  SEVolume = 1.0;
  KitScript::ClearCalls();
  ResetSEVolume(getSECluster());
  std::vector<std::string> expected;
  for (int effect : {5, 12})
    for (int copy = 0; copy < SECopyCount; ++copy)
      expected.push_back(volumeCall(255, copyHandle(effect, copy)));
  EXPECT_EQ(soundCalls(), expected);
  EXPECT_EQ(effectInfo(5)->volume[0], 50) << "the slot itself stays";
}

// line is the line in SoundEffect.cpp that the failure message must name.
struct RequestFailure {
  int effect;
  int percent;
  int line;
};

void PrintTo(const RequestFailure &c, std::ostream *out) {
  *out << "effect " << c.effect << " at " << c.percent << "%";
}

class SoundEffectRequest : public ::testing::TestWithParam<RequestFailure> {};

// Effect 14 and effect -1 fail on one check, while percents 101 and -2 fail on the next. The other
// cases use effects 0 to 13 and percents -1 to 100.
TEST_P(SoundEffectRequest, OutOfRangeFails) {
  EXPECT_FAILURE(SEPlay(GetParam().effect, GetParam().percent),
                 "SoundEffect.cpp", GetParam().line, "SEPlay");
}

INSTANTIATE_TEST_SUITE_P(Requests, SoundEffectRequest,
                         ::testing::Values(RequestFailure{14, -1, 85},
                                           RequestFailure{-1, -1, 85},
                                           RequestFailure{0, 101, 86},
                                           RequestFailure{0, -2, 86}));

TEST_F(SoundEffects, AnEffectThatCannotBeDecodedFails) {
  // The fixture's file for effect 7 is overwritten with a bare "RIFF" tag before the first request
  // loads it, so decoding fails inside LoadSound.
  writeLooseFile(effectFileName(7), {'R', 'I', 'F', 'F'});
  EXPECT_EXIT(SEPlay(7, -1), ::testing::ExitedWithCode(1),
              FailureMessage("Sound.cpp", 7, "LoadSound"));
}

} // namespace
