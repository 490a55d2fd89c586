// The whole road of a sound, from the list files to the audio device:
// SDL's disk driver writes what the mixer plays into a file.
#include "SoundTest.h"

#include "Engine.h"
#include "SoundFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// 16-bit stereo at the mixer's rate.
constexpr int BytesPerSampleFrame = 4;
constexpr uintmax_t HalfASecond = kTestSampleRate * BytesPerSampleFrame / 2;
// The loose files' square waves at platform volume 128: a quarter of
// their amplitude each.
constexpr int HeardAmplitude = 12000 / 4;

class SoundOnDisk : public SoundRunning {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/tolvo-audio-XXXXXX";
    int descriptor = mkstemp(pattern);
    ASSERT_NE(descriptor, -1);
    close(descriptor);
    audioFile = pattern;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
    SoundRunning::SetUp();
  }
  void TearDown() override {
    SoundRunning::TearDown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(audioFile);
  }
  std::string audioFile;
};

// The driver writes in real time; the frame steps never wait for it.
void waitForAudio(const std::string &path, uintmax_t bytes) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::filesystem::file_size(path) < bytes &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

Samples readSamples(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  Samples samples(std::filesystem::file_size(path) / sizeof(int16_t));
  file.read(reinterpret_cast<char *>(samples.data()),
            std::streamsize(samples.size() * sizeof(int16_t)));
  return samples;
}

TEST_F(SoundOnDisk, AnEffectAndATrackAreHeard) {
  SEPlay(3, -1);
  MusicPlay(1.0, 1);
  for (int frame = 0; frame < 8; ++frame)
    EachFrame();
  waitForAudio(audioFile, HalfASecond);
  forgetSounds();
  KitShutdown();
  Samples written = readSamples(audioFile);
  ASSERT_GE(written.size() * sizeof(int16_t), HalfASecond);
  int loud = 0;
  int peak = 0;
  for (int16_t sample : written) {
    peak = std::max(peak, std::abs(int(sample)));
    loud += std::abs(int(sample)) >= HeardAmplitude * 9 / 10;
  }
  EXPECT_GT(loud, kTestSampleRate / 8) << "a looping track sounds on";
  EXPECT_GE(peak, HeardAmplitude);
  EXPECT_LE(peak, 2 * HeardAmplitude) << "at most effect and track at once";
}

} // namespace
