/*
 * Tests the kit's sounds on top of SDL_mixer. It covers decoding WAV and Ogg Vorbis bytes into
 * samples the kit owns, playing once or looped against the scripted clock, stopping and resuming,
 * and clones that share samples. It also covers a squared volume curve mapped onto the mixer,
 * channel growth, music on the mixer's single music stream, and the mixer starting and ending with
 * KitInit and KitShutdown. The KitSound fixture sets the clock to kStartTick so PlayingAfter can
 * place it at exact offsets. VoiceOf looks a handle up in the current session's table to inspect
 * its kit::Voice directly.
 */
#include "KitFixture.h"
#include "KitState.h"
#include "SoundFiles.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// 4410 samples at the mixer's rate.
constexpr uint32_t kSoundMs = 100;
// Every time in the cases below is an offset from this tick.
constexpr uint32_t kStartTick = 1000;

SoundBytes TenthOfASecond(bool ogg) {
  // Multiplying before dividing keeps the sample count exact for whole milliseconds.
  Samples samples = SquareWave(int(kSoundMs) * kTestSampleRate / 1000);
  return ogg ? OggFile(samples) : WavFile(samples);
}

int Load(const SoundBytes &bytes) {
  return KitLoadSoundFromMemory(bytes.data(), int(bytes.size()), -1);
}

kit::Voice &VoiceOf(int handle) {
  // Find's result is used unchecked, so only live sound handles may be passed.
  return *kit::CurrentSession()
              .handles.Find(handle, kit::HandleKind::Sound)
              ->voice;
}

int LoudestSample(const kit::Voice &voice) {
  // The buffer is read as signed 16-bit samples; alen counts bytes, hence the division by sizeof.
  const auto *samples = reinterpret_cast<const int16_t *>(voice.samples->abuf);
  int loudest = 0;
  for (size_t i = 0; i < voice.samples->alen / sizeof(int16_t); ++i)
    loudest = std::max(loudest, std::abs(int(samples[i])));
  return loudest;
}

class KitSound : public KitFixture {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    KitScript::SetTick(kStartTick);
  }
  // A sound of kSoundMs.
  static int LoadSound() { return Load(TenthOfASecond(false)); }
  // Sets an absolute tick instead of advancing it, so successive calls in a test measure from the
  // same start.
  static int PlayingAfter(int handle, uint32_t ms) {
    KitScript::SetTick(kStartTick + ms);
    return KitIsSoundPlaying(handle);
  }
};

struct Format {
  const char *name;
  bool ogg;
};

void PrintTo(const Format &format, std::ostream *out) {
  *out << format.name;
}

class KitSoundFormat : public KitSound,
                       public ::testing::WithParamInterface<Format> {};

TEST_P(KitSoundFormat, IsDecodedIntoSamplesOfItsOwn) {
  SoundBytes bytes = TenthOfASecond(GetParam().ogg);
  int handle = Load(bytes);
  ASSERT_GE(handle, 1);
  // Zeroing and then freeing the caller's bytes shows the loaded sound no longer reads from them.
  std::fill(bytes.begin(), bytes.end(), 0);
  SoundBytes().swap(bytes);
  const kit::Voice &voice = VoiceOf(handle);
  EXPECT_EQ(voice.lengthMs, kSoundMs);
  EXPECT_GT(LoudestSample(voice), 6000) << "the square wave is still there";
  // A new sound starts at full volume and not playing.
  EXPECT_EQ(voice.volume, 255);
  EXPECT_EQ(KitIsSoundPlaying(handle), 0) << "a new sound waits to be played";
}

TEST_P(KitSoundFormat, PlaysOnceForItsLengthOnTheKitsClock) {
  int handle = Load(TenthOfASecond(GetParam().ogg));
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_ONCE, 1), 0);
  // Playing from offset 0 through 99 ms and ended at exactly 100, so the end is exclusive.
  EXPECT_EQ(PlayingAfter(handle, 0), 1);
  EXPECT_EQ(PlayingAfter(handle, kSoundMs - 1), 1);
  EXPECT_EQ(PlayingAfter(handle, kSoundMs), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, KitSoundFormat,
                         ::testing::Values(Format{"Wav", false},
                                           Format{"OggVorbis", true}));

struct BadFile {
  const char *name;
  SoundBytes bytes;
};

TEST_F(KitSound, RefusesWhatItCannotDecode) {
  const std::string text = "not a sound file at all";
  SoundBytes wav = TenthOfASecond(false);
  SoundBytes ogg = TenthOfASecond(true);
  // Truncated files: the first 20 bytes of a WAV and the first 60 of an Ogg.
  const BadFile cases[] = {
      {"Text", SoundBytes(text.begin(), text.end())},
      {"WavHeaderOnly", SoundBytes(wav.begin(), wav.begin() + 20)},
      {"OggHeadersOnly", SoundBytes(ogg.begin(), ogg.begin() + 60)},
  };
  for (const BadFile &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.bytes), KIT_NO_HANDLE);
  }
  // A zero size and a null pointer are refused as well.
  EXPECT_EQ(KitLoadSoundFromMemory(wav.data(), 0, -1), KIT_NO_HANDLE);
  EXPECT_EQ(KitLoadSoundFromMemory(nullptr, 100, -1), KIT_NO_HANDLE);
}

TEST_F(KitSound, LoopsUntilStopped) {
  int handle = LoadSound();
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(PlayingAfter(handle, kSoundMs), 1);
  // 3600000 ms is an hour, and a looped sound still plays.
  EXPECT_EQ(PlayingAfter(handle, 3600000), 1);
  EXPECT_EQ(KitStopSound(handle), 0);
  EXPECT_EQ(KitIsSoundPlaying(handle), 0);
}

struct Replay {
  const char *name;
  // Offset at which the sound is stopped.
  uint32_t stopAt; // 0: not stopped
  // Offset at which it is played again.
  uint32_t playAt;
  // Passed as the third argument of that second KitPlaySound.
  int fromStart;
  // First offset at which it no longer plays.
  uint32_t endsAt;
};

void PrintTo(const Replay &replay, std::ostream *out) {
  *out << replay.name;
}

class KitSoundReplay : public KitSound,
                       public ::testing::WithParamInterface<Replay> {};

// A sound played at 0 and played again later ends where the case says.
TEST_P(KitSoundReplay, EndsWhereItsPositionSays) {
  const Replay &c = GetParam();
  int handle = LoadSound();
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_ONCE, 1), 0);
  if (c.stopAt != 0) {
    PlayingAfter(handle, c.stopAt);
    ASSERT_EQ(KitStopSound(handle), 0);
  }
  PlayingAfter(handle, c.playAt);
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_ONCE, c.fromStart), 0);
  EXPECT_EQ(PlayingAfter(handle, c.endsAt - 1), 1);
  EXPECT_EQ(PlayingAfter(handle, c.endsAt), 0);
}

// Stopped at 40, 60 ms remain, so going on at 5000 ends at 5060, and restarting ends at 5100.
// Still playing at 50, going on keeps the end at 100, while restarting ends at 150. Already ended
// at 200, even going on plays the full 100 ms again, ending at 300.
INSTANTIATE_TEST_SUITE_P(
    Positions, KitSoundReplay,
    ::testing::Values(Replay{"StoppedGoesOnWhereItStood", 40, 5000, 0, 5060},
                      Replay{"StoppedStartsAgainFromTheStart", 40, 5000, 1,
                             5100},
                      Replay{"PlayingGoesOnUndisturbed", 0, 50, 0, 100},
                      Replay{"PlayingStartsAgainFromTheStart", 0, 50, 1, 150},
                      Replay{"EndedStartsAfresh", 0, 200, 0, 300}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KitSound, StoppingPausesTheChannelAndGoingOnResumesIt) {
  int handle = LoadSound();
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 1), 0);
  // Remembered so the same channel can be checked after the stop and the replay.
  int channel = VoiceOf(handle).channel;
  ASSERT_EQ(KitStopSound(handle), 0);
  // Stopping pauses the channel instead of halting it, and playing again with a third argument of
  // 0 resumes that channel.
  EXPECT_EQ(Mix_Paused(channel), 1);
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 0), 0);
  EXPECT_EQ(Mix_Paused(channel), 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(KitSound, OnlyOnceAndLoopArePlayTypes) {
  int handle = LoadSound();
  // Neither of these play types is accepted, and a refused play leaves the sound silent.
  for (int playType : {-1, 0, 2, 4}) {
    SCOPED_TRACE(playType);
    EXPECT_EQ(KitPlaySound(handle, playType, 1), -1);
    EXPECT_EQ(KitIsSoundPlaying(handle), 0);
  }
}

TEST_F(KitSound, ClonesShareTheSamplesButNotVolumeOrPlaying) {
  int original = LoadSound();
  ASSERT_EQ(KitSetSoundVolume(100, original), 0);
  // The clone copies the volume of 100 it had at cloning, then keeps its own volume and playing
  // state.
  int clone = KitCloneSound(original, 3);
  ASSERT_GE(clone, 1);
  EXPECT_NE(clone, original);
  EXPECT_EQ(VoiceOf(clone).samples, VoiceOf(original).samples);
  EXPECT_EQ(VoiceOf(clone).volume, 100);
  ASSERT_EQ(KitSetSoundVolume(200, clone), 0);
  EXPECT_EQ(VoiceOf(original).volume, 100);
  ASSERT_EQ(KitPlaySound(clone, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(KitIsSoundPlaying(original), 0);
  EXPECT_EQ(KitIsSoundPlaying(clone), 1);
}

TEST_F(KitSound, AClonePlaysOnAfterItsOriginalIsDeleted) {
  int original = LoadSound();
  int clone = KitCloneSound(original, 3);
  ASSERT_EQ(KitDeleteHandle(original, 0), 0);
  ASSERT_EQ(KitPlaySound(clone, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(KitIsSoundPlaying(clone), 1);
  // The channel plays the shared samples, which are still alive after the original's handle is
  // gone.
  EXPECT_EQ(Mix_GetChunk(VoiceOf(clone).channel), VoiceOf(clone).samples.get());
}

struct Volume {
  // The kit's volume on its 0 to 255 scale.
  int kit;
  // The channel volume the mixer should report for it.
  int mixer;
};

void PrintTo(const Volume &volume, std::ostream *out) {
  *out << volume.kit;
}

class KitSoundVolume : public KitSound,
                       public ::testing::WithParamInterface<Volume> {};

// The mixer's 0..128 is an amplitude: 128 x (n / 255) squared.
TEST_P(KitSoundVolume, FollowsTheLogarithmicCurveBeforeAndDuringPlay) {
  int before = LoadSound();
  int during = LoadSound();
  // One volume is set before playing and one while playing, and both must reach the channel.
  ASSERT_EQ(KitSetSoundVolume(GetParam().kit, before), 0);
  ASSERT_EQ(KitPlaySound(before, KIT_PLAY_LOOP, 1), 0);
  ASSERT_EQ(KitPlaySound(during, KIT_PLAY_LOOP, 1), 0);
  ASSERT_EQ(KitSetSoundVolume(GetParam().kit, during), 0);
  EXPECT_EQ(Mix_Volume(VoiceOf(before).channel, -1), GetParam().mixer);
  EXPECT_EQ(Mix_Volume(VoiceOf(during).channel, -1), GetParam().mixer);
}

// For example 153 of 255 is 0.6, which squares to 0.36 and gives 46.08, so 46. Sixteen gives about
// 0.504, which rounds up to 1.
INSTANTIATE_TEST_SUITE_P(Curve, KitSoundVolume,
                         ::testing::Values(Volume{255, 128}, Volume{153, 46},
                                           Volume{128, 32}, Volume{64, 8},
                                           Volume{16, 1}, Volume{0, 0}));

TEST_F(KitSound, VolumesOutsideTheScaleAreRefused) {
  int handle = LoadSound();
  ASSERT_EQ(KitSetSoundVolume(40, handle), 0);
  for (int volume : {-1, 256, 1000}) {
    SCOPED_TRACE(volume);
    EXPECT_EQ(KitSetSoundVolume(volume, handle), -1);
    // A refused volume leaves the earlier 40 in place.
    EXPECT_EQ(VoiceOf(handle).volume, 40);
  }
}

TEST_F(KitSound, UnknownHandlesAreRefused) {
  int deleted = LoadSound();
  ASSERT_EQ(KitDeleteHandle(deleted, 0), 0);
  int target = KitCreateRenderTarget(4, 4, 0);
  // No handle, 0, a handle never issued, a deleted sound and a render target are all refused by
  // every sound call.
  for (int unknown : {KIT_NO_HANDLE, 0, 4242, deleted, target}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(KitIsSoundPlaying(unknown), -1);
    EXPECT_EQ(KitPlaySound(unknown, KIT_PLAY_ONCE, 1), -1);
    EXPECT_EQ(KitStopSound(unknown), -1);
    EXPECT_EQ(KitSetSoundVolume(255, unknown), -1);
    EXPECT_EQ(KitCloneSound(unknown, 3), KIT_NO_HANDLE);
  }
  EXPECT_NE(KitDeleteHandle(deleted, 0), 0);
}

TEST_F(KitSound, ASoundIsNoDrawingTarget) {
  int handle = LoadSound();
  // A sound cannot become the render target, and the failed attempt leaves it still not playing.
  EXPECT_NE(KitSetRenderTarget(handle), 0);
  EXPECT_EQ(KitIsSoundPlaying(handle), 0);
}

TEST_F(KitSound, DeletingAPlayingSoundSilencesItsChannel) {
  int handle = LoadSound();
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 1), 0);
  int channel = VoiceOf(handle).channel;
  ASSERT_EQ(Mix_Playing(channel), 1);
  ASSERT_EQ(KitDeleteHandle(handle, 0), 0);
  // Deleting halts the channel, and the handle then reads as unknown.
  EXPECT_EQ(Mix_Playing(channel), 0);
  EXPECT_EQ(KitIsSoundPlaying(handle), -1);
}

TEST_F(KitSound, ChannelsGrowWhenEveryOneIsBusy) {
  constexpr int kSounds = 40;
  int original = LoadSound();
  std::set<int> channels;
  // Forty clones looping at once each need a channel of their own.
  for (int i = 0; i < kSounds; ++i) {
    int clone = KitCloneSound(original, 3);
    ASSERT_EQ(KitPlaySound(clone, KIT_PLAY_LOOP, 1), 0) << "sound " << i;
    channels.insert(VoiceOf(clone).channel);
  }
  EXPECT_EQ(int(channels.size()), kSounds);
  // Called with -1, Mix_AllocateChannels only reports the count, which has grown to at least
  // forty.
  EXPECT_GE(Mix_AllocateChannels(-1), kSounds);
}

TEST_F(KitSound, CallsAreTraced) {
  SoundBytes bytes = TenthOfASecond(false);
  KitScript::ClearCalls();
  int handle = Load(bytes);
  int clone = KitCloneSound(handle, 3);
  KitSetSoundVolume(128, clone);
  KitIsSoundPlaying(clone);
  KitPlaySound(clone, KIT_PLAY_LOOP, 0);
  KitStopSound(clone);
  const std::string size = std::to_string(bytes.size());
  const std::string h = std::to_string(handle);
  const std::string c = std::to_string(clone);
  // A load logs its byte count rather than the data, and the play type is logged as its number.
  EXPECT_EQ(KitScript::Calls(),
            (std::vector<std::string>{"KitLoadSoundFromMemory(" + size + ",-1)",
                                      "KitCloneSound(" + h + ",3)",
                                      "KitSetSoundVolume(128," + c + ")",
                                      "KitIsSoundPlaying(" + c + ")",
                                      "KitPlaySound(" + c + ",3,0)",
                                      "KitStopSound(" + c + ")"}));
}

int LoadMusic(const SoundBytes &bytes) {
  return KitLoadMusicFromMemory(bytes.data(), int(bytes.size()));
}

// Zeroing the caller's bytes after loading checks that music keeps its own copy, while no samples
// are decoded ahead. A volume of 128 gives 32 on the music stream, the same curve as for channels.
TEST_P(KitSoundFormat, MusicKeepsACopyOfItsBytesAndPlaysOnTheMusicStream) {
  SoundBytes bytes = TenthOfASecond(GetParam().ogg);
  int handle = LoadMusic(bytes);
  ASSERT_GE(handle, 1);
  std::fill(bytes.begin(), bytes.end(), 0);
  const kit::Voice &voice = VoiceOf(handle);
  EXPECT_EQ(voice.samples, nullptr) << "nothing decoded ahead";
  EXPECT_EQ(voice.lengthMs, kSoundMs);
  ASSERT_EQ(KitSetSoundVolume(128, handle), 0);
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  EXPECT_EQ(PlayingAfter(handle, kSoundMs - 1), 1);
  EXPECT_EQ(PlayingAfter(handle, kSoundMs), 0);
}

TEST_F(KitSound, MusicPausesAndGoesOnWhereItStood) {
  int handle = LoadMusic(TenthOfASecond(true));
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 1), 0);
  ASSERT_EQ(KitStopSound(handle), 0);
  // Stopping music pauses the stream, and playing again with a third argument of 0 resumes it.
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(KitIsSoundPlaying(handle), 0);
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 0), 0);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(KitIsSoundPlaying(handle), 1);
}

// The music started last owns the stream, so the first one's volume and stop no longer affect it.
// Its volume of 64 gives 8 on the stream.
TEST_F(KitSound, TheMusicThatStartsLastOwnsTheStream) {
  int first = LoadMusic(TenthOfASecond(true));
  int second = LoadMusic(TenthOfASecond(false));
  ASSERT_EQ(KitPlaySound(first, KIT_PLAY_LOOP, 1), 0);
  ASSERT_EQ(KitPlaySound(second, KIT_PLAY_LOOP, 1), 0);
  ASSERT_EQ(KitSetSoundVolume(64, second), 0);
  ASSERT_EQ(KitSetSoundVolume(255, first), 0);
  ASSERT_EQ(KitStopSound(first), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 8) << "the first no longer sets it";
  EXPECT_EQ(Mix_PausedMusic(), 0) << "nor pauses it";
  ASSERT_EQ(KitDeleteHandle(first, 0), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Deleting the first leaves the stream playing, and only deleting its owner halts it.
  ASSERT_EQ(KitDeleteHandle(second, 0), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "deleting the owner silences it";
}

TEST_F(KitSound, MusicRefusesWhatItCannotRead) {
  const std::string text = "not a sound file at all";
  SoundBytes bytes(text.begin(), text.end());
  // Text, a zero size and a null pointer all fail to load as music.
  EXPECT_EQ(LoadMusic(bytes), KIT_NO_HANDLE);
  EXPECT_EQ(KitLoadMusicFromMemory(bytes.data(), 0), KIT_NO_HANDLE);
  EXPECT_EQ(KitLoadMusicFromMemory(nullptr, 100), KIT_NO_HANDLE);
}

TEST(KitSoundLifecycle, TheMixerRunsWithTheKit) {
  // Without the fixture the kit is not started, so loading fails until KitInit opens the mixer.
  KitScript::Reset();
  SoundBytes bytes = TenthOfASecond(false);
  EXPECT_EQ(Load(bytes), KIT_NO_HANDLE);
  ASSERT_EQ(KitInit(), 0);
  int frequency = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 1);
  EXPECT_EQ(frequency, kTestSampleRate);
  int handle = Load(bytes);
  ASSERT_EQ(KitPlaySound(handle, KIT_PLAY_LOOP, 1), 0);
  // Shutdown closes the mixer and SDL's audio and invalidates every sound, and starting the kit
  // again does not revive them.
  KitShutdown();
  EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(KitIsSoundPlaying(handle), -1);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(KitIsSoundPlaying(handle), -1) << "sounds end with the kit";
  KitShutdown();
}

// However the process ends while a sound plays, the kit ends in its one
// order: the sounds before the mixer's channels that they hold.
TEST_F(KitSound, AProcessEndingWhileASoundPlaysEndsTheKitInOrder) {
  // EXPECT_EXIT runs the block in a child process, which must exit with code 0 and write nothing
  // to standard error, as "^$" demands.
  EXPECT_EXIT(
      {
        KitPlaySound(LoadSound(), KIT_PLAY_LOOP, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^$");
}

} // namespace
