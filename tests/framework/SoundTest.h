// Shared helpers of the music and sound-effect cases: the tracks and the
// effects come as loose files named in the list files two folders above
// the working folder, as in development.
#pragma once

#include "FrameworkTest.h"
#include "Music.h"
#include "SoundEffect.h"

#include <string>
#include <vector>

// A running kit whose working folder lies two folders below the case's
// folder, where "Music.txt", "SoundEffect.txt" and their sounds are.
class SoundRunning : public KitRunning {
protected:
  void SetUp() override;
  void TearDown() override;
  // Releases the clusters while the kit still runs, which empties the
  // queues, so the next case starts as the program does.
  static void forgetSounds();
};

// Writes the loose file of a track or an effect.
void writeLooseFile(const std::string &name,
                    const std::vector<unsigned char> &bytes);

std::string trackFileName(int track);
std::string effectFileName(int effect);

// The parts one after the other.
std::vector<std::string>
joined(std::initializer_list<std::vector<std::string>> parts);

// The Kit calls made on sounds since the calls were last cleared.
std::vector<std::string> soundCalls();
// "KitSetSoundVolume(128,7)" and the like.
std::string volumeCall(int volume, int handle);
std::string playCall(int handle, int playType, int fromStart);
std::string playingCall(int handle);
