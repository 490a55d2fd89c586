/*
 * This fixture runs each case inside a working folder two levels deep. It writes generated
 * square-wave tracks and effects, along with the list files that name them, two folders above. The
 * remaining helpers keep only the recorded Kit calls that act on sounds, and build the exact call
 * strings the cases compare against. SetUp writes the files after the kit is up, and TearDown
 * deletes the clusters before the kit is taken down.
 */
#include "SoundTest.h"

#include "SoundFiles.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

constexpr const char *WorkingFolder = "work/here";

// soundCalls keeps a call only if its name appears in this set; every other Kit call is dropped.
const std::set<std::string> SoundOperations = {
    "KitLoadSoundFromMemory", "KitLoadMusicFromMemory", "KitCloneSound",
    "KitDeleteHandle",        "KitIsSoundPlaying",      "KitPlaySound",
    "KitStopSound",           "KitSetSoundVolume"};

// Each name is followed by a newline, the last one included.
std::string listOf(const std::vector<std::string> &names) {
  std::string text;
  for (const std::string &name : names)
    text += name + "\n";
  return text;
}

// Files the loose-file mode reads: two folders above the working folder.
void writeUp(const std::string &name, const std::string &text) {
  std::ofstream("../../" + name, std::ios::binary) << text;
}

// Tracks of a quarter second and more, track 2 in Ogg Vorbis; effects of
// a tenth of a second.
void writeSounds() {
  std::vector<std::string> tracks;
  for (int track = 0; track < MusicFormat.count; ++track) {
    // Track n lasts (n + 1) quarter seconds, so track 0 runs a quarter second and track 1 a half.
    // Track 2 is Ogg, matching its ".ogg" name.
    Samples samples = SquareWave(kTestSampleRate / 4 * (track + 1));
    writeLooseFile(trackFileName(track),
                   track == 2 ? OggFile(samples) : WavFile(samples));
    tracks.push_back(trackFileName(track));
  }
  std::vector<std::string> effects;
  for (int effect = 0; effect < SoundEffectFormat.count; ++effect) {
    writeLooseFile(effectFileName(effect),
                   WavFile(SquareWave(kTestSampleRate / 10)));
    effects.push_back(effectFileName(effect));
  }
  // The list files name the sounds in index order, one per line.
  writeUp("Music.txt", listOf(tracks));
  writeUp("SoundEffect.txt", listOf(effects));
}

} // namespace

std::string trackFileName(int track) {
  return "track" + std::to_string(track) + (track == 2 ? ".ogg" : ".wav");
}

std::string effectFileName(int effect) {
  return "effect" + std::to_string(effect) + ".wav";
}

void SoundRunning::SetUp() {
  KitRunning::SetUp();
  std::filesystem::create_directories(WorkingFolder);
  // If chdir fails, the assertion returns from SetUp before any file is written.
  ASSERT_EQ(chdir(WorkingFolder), 0);
  writeSounds();
}

void SoundRunning::TearDown() {
  forgetSounds();
  KitRunning::TearDown();
}

void SoundRunning::forgetSounds() {
  delete MusicCluster;
  // The pointers are nulled so that a second call deletes nothing; SoundOnDisk calls this before
  // its TearDown calls it again.
  MusicCluster = nullptr;
  delete SECluster;
  SECluster = nullptr;
}

void writeLooseFile(const std::string &name,
                    const std::vector<unsigned char> &bytes) {
  writeUp(name, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string>
joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> whole;
  for (const std::vector<std::string> &part : parts)
    whole.insert(whole.end(), part.begin(), part.end());
  return whole;
}

std::vector<std::string> soundCalls() {
  std::vector<std::string> calls;
  for (const std::string &call : KitScript::Calls())
    if (SoundOperations.count(call.substr(0, call.find('('))))
      calls.push_back(call);
  return calls;
}

std::string volumeCall(int volume, int handle) {
  return "KitSetSoundVolume(" + std::to_string(volume) + "," +
         std::to_string(handle) + ")";
}

std::string playCall(int handle, int playType, int fromStart) {
  return "KitPlaySound(" + std::to_string(handle) + "," +
         std::to_string(playType) + "," + std::to_string(fromStart) + ")";
}

std::string playingCall(int handle) {
  return "KitIsSoundPlaying(" + std::to_string(handle) + ")";
}
