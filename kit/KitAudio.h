// The kit's sounds on SDL_mixer: the mixer opened with the session, its
// channels grown on demand, and one voice behind every sound handle.
#pragma once

#include "Kit.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace kit {

// A track played from its compressed bytes, decoded by the mixer as it
// plays; the bytes stay with it.
struct MusicStream {
  std::vector<unsigned char> bytes;
  _Mix_Music *music = nullptr;
  ~MusicStream();
};

} // namespace kit

namespace kit {

enum class VoiceState { Stopped, Playing, Paused };

// One sound handle: decoded samples, shared with its clones, and a volume
// and playing state of its own. Whether a voice still sounds is reckoned
// from the kit's clock and the sound's length, never asked of the mixer's
// thread, so it reads the same wherever the frames are stepped.
struct Voice {
  std::shared_ptr<Mix_Chunk> samples;
  // Set instead of the samples for music, which plays on the mixer's one
  // music stream: a voice that starts there silences the one before it.
  std::shared_ptr<MusicStream> stream;
  uint32_t lengthMs = 0;
  int volume = KIT_SOUND_VOLUME_FULL;
  VoiceState state = VoiceState::Stopped;
  bool looping = false;
  // Kit clock at the start of the play, moved on by the time spent paused.
  uint32_t startTick = 0;
  uint32_t pausedAtMs = 0;
  // The mixer channel the voice last started on; it is the voice's own
  // only while the channel's owner is still this voice.
  int channel = -1;
};

struct Audio {
  bool open = false;
  // Bytes of decoded sound per second, in the mixer's format.
  int bytesPerSecond = 0;
  // The voice that last started on each mixer channel.
  std::vector<Voice *> channelOwners;
  // The voice that last started on the music stream.
  Voice *musicOwner = nullptr;
};

bool StartAudio(Audio &audio);
void StopAudio(Audio &audio);

// A stopped voice of the decoded chunk, at full volume. When the last
// holder lets it go, it is silenced if it still holds its channel; the
// samples go with their last voice.
std::shared_ptr<Voice> NewVoice(Mix_Chunk *chunk);
// The same for music read from a copy of the bytes; null when the mixer
// cannot read them.
std::shared_ptr<Voice> NewMusicVoice(const void *bytes, int size);
// A stopped voice of the same samples or stream, at the original's volume.
std::shared_ptr<Voice> CloneVoice(const Voice &original);

bool Sounding(const Voice &voice);
// From the start, once or looped; false when the mixer refuses.
bool StartVoice(Voice &voice, bool looping);
// A sounding voice stops where it stands and can go on from there.
void PauseVoice(Voice &voice);
void ResumeVoice(Voice &voice);
void SetVoiceVolume(Voice &voice, int volume);

} // namespace kit
