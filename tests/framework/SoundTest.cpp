// The checked sound handles and the volume rule.
#include "SoundTest.h"

#include "Sound.h"
#include "SoundFiles.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace {

// The bytes of a generated tenth-second WAV are copied into an autoList, loaded, and the list is
// deleted at once, so the cases use a handle that outlives its file image. Calls are then cleared,
// so each case sees only its own.
class SoundHandles : public KitRunning {
protected:
  void SetUp() override {
    KitRunning::SetUp();
    SoundBytes wav = WavFile(SquareWave(kTestSampleRate / 10));
    auto *fileImage = new autoList<unsigned char>();
    for (unsigned char byte : wav)
      fileImage->AddElement(byte);
    handle = LoadSound(fileImage);
    delete fileImage;
    KitScript::ClearCalls();
  }
  int handle = KIT_NO_HANDLE;
};

// After the unload, the deleted handle reports -1 and the clone still reports 0. The clone is made
// with argument 3, and the delete is recorded with argument 0.
TEST_F(SoundHandles, LoadDuplicateAndUnload) {
  EXPECT_GE(handle, 1);
  int duplicate = DuplSound(handle);
  EXPECT_NE(duplicate, handle);
  UnloadSound(handle);
  EXPECT_EQ(KitIsSoundPlaying(handle), -1);
  EXPECT_EQ(KitIsSoundPlaying(duplicate), 0) << "the duplicate stays";
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{
                "KitCloneSound(" + std::to_string(handle) + ",3)",
                "KitDeleteHandle(" + std::to_string(handle) + ",0)",
                playingCall(handle), playingCall(duplicate)}));
}

// once and keepPos are the arguments to SoundPlay; playType and fromStart are what the Kit play
// call must carry. once 1 gives type 1 and once 0 gives type 3, while keepPos 1 gives fromStart 0.
struct PlayCase {
  int once;
  int keepPos;
  int playType;
  int fromStart;
};

void PrintTo(const PlayCase &c, std::ostream *out) {
  *out << "once " << c.once << " keepPos " << c.keepPos;
}

class SoundPlayCase : public SoundHandles,
                      public ::testing::WithParamInterface<PlayCase> {};

// The second SoundPlay finds the sound already playing and so makes only the check.
TEST_P(SoundPlayCase, StartsAStoppedSoundAndLeavesAPlayingOneAlone) {
  const PlayCase &c = GetParam();
  SoundPlay(handle, c.once, c.keepPos);
  SoundPlay(handle, c.once, c.keepPos);
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{playingCall(handle),
                                      playCall(handle, c.playType, c.fromStart),
                                      playingCall(handle)}));
  EXPECT_EQ(KitIsSoundPlaying(handle), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundPlayCase,
                         ::testing::Values(PlayCase{1, 0, 1, 1},
                                           PlayCase{0, 0, 3, 1},
                                           PlayCase{1, 1, 1, 0},
                                           PlayCase{0, 1, 3, 0}));

TEST_F(SoundHandles, StopStopsAPlayingSound) {
  SoundPlay(handle, 0, 0);
  SoundStop(handle);
  EXPECT_EQ(KitIsSoundPlaying(handle), 0);
}

struct VolumeCase {
  double volume;
  int platform;
};

class SoundVolumeCase : public SoundHandles,
                        public ::testing::WithParamInterface<VolumeCase> {};

// The volume is clamped to 0..1 and then scaled by 255 with rounding: 0.5 gives 127.5 and becomes
// 128, and 0.25 gives 63.75 and becomes 64. 1.7 stays at 255 and -0.3 at 0.
TEST_P(SoundVolumeCase, IsClampedAndScaledTo255) {
  SetVolume(handle, GetParam().volume);
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{
                              volumeCall(GetParam().platform, handle)}));
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SoundVolumeCase,
    ::testing::Values(VolumeCase{0.5, 128}, VolumeCase{1.0, 255},
                      VolumeCase{0.0, 0}, VolumeCase{0.6, 153},
                      VolumeCase{0.25, 64}, VolumeCase{1.7, 255},
                      VolumeCase{-0.3, 0}));

struct MixCase {
  double master;
  double base;
  double mixed;
};

// Each input is clamped to 0..1 before doubling, and the result is capped at 1. With 2.0 x 0.3,
// the master clamps to 1, giving 2 x 1 x 0.3 = 0.6. With 0.5 x 1.5, the base clamps to 1, giving
// 1.0.
TEST(SoundMix, IsTwiceTheProductOfTheClampedVolumesAtMostOne) {
  const MixCase cases[] = {
      {0.5, 0.5, 0.5},  {1.0, 0.5, 1.0}, {0.0, 0.5, 0.0},
      {1.0, 1.0, 1.0},  {0.5, 0.6, 0.6}, {0.25, 0.5, 0.25},
      {-1.0, 0.5, 0.0}, {2.0, 0.3, 0.6}, {0.5, 1.5, 1.0},
  };
  for (const MixCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.master << " x " << c.base);
    EXPECT_DOUBLE_EQ(mixVolume(c.master, c.base), c.mixed);
  }
}

struct SoundFailure {
  const char *name;
  // call receives the fixture's loaded handle; line and operation are what the failure message
  // must name in Sound.cpp.
  std::function<void(int handle)> call;
  int line;
  const char *operation;
};

void PrintTo(const SoundFailure &failure, std::ostream *out) {
  *out << failure.name;
}

class SoundFailureCase : public SoundHandles,
                         public ::testing::WithParamInterface<SoundFailure> {};

TEST_P(SoundFailureCase, EndsTheProgramWithItsLine) {
  const SoundFailure &failure = GetParam();
  // EXPECT_EXIT runs the call in a child process, so each case's exit leaves the parent's kit
  // running for the next case.
  EXPECT_EXIT(failure.call(handle), ::testing::ExitedWithCode(1),
              FailureMessage("Sound.cpp", failure.line, failure.operation));
}

// This number is used as a handle that no case loads.
constexpr int Unknown = 4242;

// Plain text is not a sound, so the load ends the program. The unused int lets the function fill
// the call field.
void loadText(int) {
  autoList<unsigned char> fileImage;
  for (char c : std::string("no sound in here"))
    fileImage.AddElement((unsigned char)c);
  LoadSound(&fileImage);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SoundFailureCase,
    ::testing::Values(
        SoundFailure{"Undecodable", loadText, 7, "LoadSound"},
        SoundFailure{"DuplicateUnknown", [](int) { DuplSound(Unknown); }, 14,
                     "DuplSound"},
        SoundFailure{"UnloadUnknown", [](int) { UnloadSound(Unknown); }, 19,
                     "UnloadSound"},
        SoundFailure{"PlayUnknown", [](int) { SoundPlay(Unknown, 1, 0); }, 33,
                     "SoundPlay"},
        SoundFailure{"VolumeNotANumber",
                     [](int handle) {
                       // NaN is refused rather than clamped, unlike -0.3 and 1.7, and it fails on
                       // a different line from an unknown handle.
                       SetVolume(handle,
                                 std::numeric_limits<double>::quiet_NaN());
                     },
                     46, "SetVolume"},
        SoundFailure{"VolumeOfUnknown", [](int) { SetVolume(Unknown, 0.5); },
                     47, "SetVolume"},
        SoundFailure{"StopUnknown", [](int) { SoundStop(Unknown); }, 51,
                     "SoundStop"},
        // The kit ends with the sound still on a mixer channel.
        SoundFailure{"UnloadUnknownWhileASoundPlays",
                     [](int handle) {
                       SoundPlay(handle, 0, 0);
                       UnloadSound(Unknown);
                     },
                     19, "UnloadSound"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
