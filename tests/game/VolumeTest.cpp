// The music and sound-effect volume screens, driven frame by frame by
// scripted keys.
#include "MenuScreen.h"

#include "Ground.h"
#include "Music.h"
#include "Random.h"
#include "SoundEffect.h"
#include "_MainMenu.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Taps = std::vector<std::pair<int, int>>;

// Any kind other than SEVolumeKind gives MusicVolume; the reference lets a case both set and read
// its screen's volume.
double &volumeOf(int kind) {
  return kind == SEVolumeKind ? SEVolume : MusicVolume;
}

// The kit volume a sound gets for a master volume: full mixing volume is
// twice the base volume of 0.5.
std::string kitVolume(double master) {
  // Adding 0.5 before truncating rounds to the nearest whole number, which can be compared with
  // the first argument of a recorded KitSetSoundVolume call.
  return std::to_string(int(master * KIT_SOUND_VOLUME_FULL + 0.5));
}

class Volume : public SettingScreen {
protected:
  bool printedOn(int frame, const std::string &text) const {
    const std::vector<std::string> texts = printed(frame);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The volumes the kit set on the frame.
  std::vector<std::string> volumesSet(int frame) const {
    // frames holds frame 1 at index 0; the 18 skipped characters are the call's name and its
    // opening bracket, and the first argument runs up to the first comma.
    std::vector<std::string> volumes;
    for (const std::string &call :
         callsStartingWith("KitSetSoundVolume(", frames.at(size_t(frame - 1))))
      volumes.push_back(call.substr(18, call.find(',') - 18));
    return volumes;
  }
};

// The first CANCEL undoes every change at once, the second leaves.
TEST_F(Volume, FiftyAndThreeRightsPlayAtFiftyThreeUntilCancelled) {
  // Three RIGHTs from the default 50 make 53 by frame 12, where SEVolume is captured; after
  // leaveAt(14), frame 15 shows 50 again, and 17 frames are presented in all.
  tapInTurn({KIT_KEY_RIGHT, KIT_KEY_RIGHT, KIT_KEY_RIGHT}, 5);
  double at12 = 0;
  KitScript::AtFrame(12, [&at12] { at12 = SEVolume; });
  leaveAt(14);
  VolumeConfig(SEVolumeKind);
  EXPECT_EQ(presented(), 17);
  EXPECT_EQ(printed(1).at(0), "**** SE VOLUME ****");
  EXPECT_TRUE(printedOn(1, "[  50 ]"));
  EXPECT_TRUE(printedOn(1, "# [LEFT], [DOWN] KEY TO VOLUME DOWN"));
  EXPECT_TRUE(printedOn(1, "# [RIGHT], [UP] KEY TO VOLUME UP"));
  EXPECT_TRUE(printedOn(12, "[  53 ]"));
  EXPECT_DOUBLE_EQ(at12, 0.53);
  // Every copy of the loaded sample effect.
  const std::vector<std::string> louder = volumesSet(12);
  // There are at least SECopyCount calls, and every one of them carries 0.53.
  EXPECT_GE(louder.size(), size_t(SECopyCount));
  EXPECT_EQ(std::count(louder.begin(), louder.end(), kitVolume(0.53)),
            long(louder.size()));
  EXPECT_TRUE(printedOn(15, "[  50 ]"));
  EXPECT_EQ(volumesSet(15).at(0), kitVolume(0.5));
  EXPECT_DOUBLE_EQ(SEVolume, 0.5);
}

struct StepCase {
  const char *name;
  int kind;
  double start;
  Taps taps;
  // Shown on frame 6, after the first push, unless empty.
  const char *shown;
  double end;
  int frames;
};

class VolumeSteps : public Volume,
                    public ::testing::WithParamInterface<StepCase> {};

TEST_P(VolumeSteps, StayWithinNoneToAHundred) {
  const StepCase &c = GetParam();
  volumeOf(c.kind) = c.start;
  for (const auto &[key, frame] : c.taps)
    tap(key, frame);
  VolumeConfig(c.kind);
  // An empty shown skips the frame 6 check, for cases that leave on frame 5.
  if (*c.shown != 0) {
    EXPECT_TRUE(printedOn(6, c.shown));
  }
  EXPECT_DOUBLE_EQ(volumeOf(c.kind), c.end);
  EXPECT_EQ(presented(), c.frames);
}

// The first two cases stop at 100 and 0; a LEFT with a Z on the same frame leaves on frame 5 with
// the volume unchanged, as does a lone CANCEL.
INSTANTIATE_TEST_SUITE_P(
    Pushes, VolumeSteps,
    ::testing::Values(
        StepCase{"UpAt95", MusicVolumeKind, 0.95,
                 Taps{{KIT_KEY_UP, 5}, {KIT_KEY_Z, 8}}, "[ 100 ]", 1.0, 8},
        StepCase{"DownAt5", SEVolumeKind, 0.05,
                 Taps{{KIT_KEY_DOWN, 5}, {KIT_KEY_Z, 8}}, "[   0 ]", 0.0, 8},
        StepCase{"LeftAndUpTogether", SEVolumeKind, 0.5,
                 Taps{{KIT_KEY_LEFT, 5}, {KIT_KEY_UP, 5}, {KIT_KEY_Z, 8}},
                 "[  59 ]", 0.59, 8},
        StepCase{"LeftWithDecideLeavesWithoutIt", MusicVolumeKind, 0.5,
                 Taps{{KIT_KEY_LEFT, 5}, {KIT_KEY_Z, 5}}, "", 0.5, 5},
        StepCase{"OneCancelWithoutChangeLeaves", SEVolumeKind, 0.5,
                 Taps{{KIT_KEY_X, 5}}, "", 0.5, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Volume, TheMusicIsHeardAtItsNewVolumeAtOnce) {
  // The music plays at 1.0 before the screen opens. A RIGHT on frame 40 raises MusicVolume to 0.51
  // while CurrMusicVolume stays 1.0, and frames.at(40), which is frame 41, holds exactly one
  // volume call for the menu track's handle.
  MusicPlay(1.0, MenuTrack);
  tap(KIT_KEY_RIGHT, 40);
  tap(KIT_KEY_Z, 43);
  VolumeConfig(MusicVolumeKind);
  EXPECT_EQ(printed(1).at(0), "**** BGM VOLUME ****");
  EXPECT_DOUBLE_EQ(MusicVolume, 0.51);
  EXPECT_DOUBLE_EQ(CurrMusicVolume, 1.0);
  const std::string music =
      std::to_string(getMusicCluster()->GetHandle(MenuTrack)->handle);
  EXPECT_EQ(
      countCalls("KitSetSoundVolume(" + kitVolume(0.51) + "," + music + ")",
                 frames.at(40)),
      1);
}

struct SampleCase {
  const char *name;
  int kind;
  int samples;
};

class VolumeSamples : public Volume,
                      public ::testing::WithParamInterface<SampleCase> {};

// On frames 0, 60 and 120, also while nothing is pushed; the choice draws
// on the menu's generator and leaves the global one alone.
TEST_P(VolumeSamples, OnlyTheEffectsScreenPlaysOneEverySecond) {
  // The global generator is seeded with 7 and its first draw kept, then seeded again, so the draw
  // after the screen matches only if the screen took none from it.
  initGenrand(7);
  const uint32_t firstDraw = genrand();
  initGenrand(7);
  tap(KIT_KEY_X, 130);
  VolumeConfig(GetParam().kind);
  EXPECT_EQ(plays(5) + plays(6), GetParam().samples);
  EXPECT_EQ(genrand(), firstDraw);
}

// Sounds 5 and 6 are counted together; the music screen plays neither.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VolumeSamples,
    ::testing::Values(SampleCase{"Effects", SEVolumeKind, 3},
                      SampleCase{"Music", MusicVolumeKind, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
