// The mixer and the voices on its channels.
#include "KitAudio.h"

#include "KitSeam.h"
#include "KitState.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>

namespace kit {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44100 Hz, so an effect is heard with its frame.
constexpr int kChunkSamples = 1024;
constexpr const char *kSilentDriver = "dummy";

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels,
                    kChunkSamples) == 0)
    return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// A machine without a usable sound device still runs the game, silently.
bool OpenSilentMixer() {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver,
                          SDL_HINT_OVERRIDE);
  bool opened = OpenMixer();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return opened;
}

int MixerBytesPerSecond() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

Audio &CurrentAudio() {
  return CurrentSession().audio;
}

// Rounded up, so a sound counts as playing until its last sample is out.
uint32_t LengthMs(const Mix_Chunk &chunk) {
  uint64_t bytesPerSecond = uint64_t(CurrentAudio().bytesPerSecond);
  return uint32_t((uint64_t(chunk.alen) * 1000 + bytesPerSecond - 1) /
                  bytesPerSecond);
}

uint32_t LengthMs(const MusicStream &stream) {
  double seconds = Mix_MusicDuration(stream.music);
  return seconds > 0 ? uint32_t(std::ceil(seconds * 1000)) : 0;
}

// Whether the channel, or for music the stream, is still the voice's own.
bool OwnsOutput(const Voice &voice) {
  const Audio &audio = CurrentAudio();
  if (voice.stream)
    return audio.musicOwner == &voice;
  const std::vector<Voice *> &owners = audio.channelOwners;
  return voice.channel >= 0 && voice.channel < int(owners.size()) &&
         owners[voice.channel] == &voice;
}

// A channel the mixer has nothing on, paused ones being busy; when every
// channel is busy there are twice as many. -1 only when memory runs out.
int FreeChannel() {
  std::vector<Voice *> &owners = CurrentAudio().channelOwners;
  int count = int(owners.size());
  for (int channel = 0; channel < count; ++channel)
    if (!Mix_Playing(channel))
      return channel;
  owners.resize(Mix_AllocateChannels(count * 2), nullptr);
  return int(owners.size()) > count ? count : -1;
}

// The kit's volume n, 0 to 255, is logarithmic: the gain in decibels is
// 40 log10(n / 255), an amplitude of (n / 255) squared. 255 is full, 128
// about -12 dB, 64 about -24 dB, and 0 silent.
int MixerVolume(int volume) {
  double amplitude = double(volume) / KIT_SOUND_VOLUME_FULL;
  return int(std::lround(MIX_MAX_VOLUME * amplitude * amplitude));
}

void ReleaseVoice(Voice *voice) {
  if (OwnsOutput(*voice) && voice->stream) {
    Mix_HaltMusic();
    CurrentAudio().musicOwner = nullptr;
  } else if (OwnsOutput(*voice)) {
    Mix_HaltChannel(voice->channel);
    CurrentAudio().channelOwners[voice->channel] = nullptr;
  }
  delete voice;
}

bool StartMusic(Voice &voice, bool looping) {
  Mix_VolumeMusic(MixerVolume(voice.volume));
  if (Mix_PlayMusic(voice.stream->music, looping ? -1 : 1) < 0)
    return false;
  CurrentAudio().musicOwner = &voice;
  return true;
}

bool StartOnChannel(Voice &voice, bool looping) {
  int channel = OwnsOutput(voice) ? voice.channel : FreeChannel();
  if (channel < 0)
    return false;
  Mix_Volume(channel, MixerVolume(voice.volume));
  if (Mix_PlayChannel(channel, voice.samples.get(), looping ? -1 : 0) < 0)
    return false;
  CurrentAudio().channelOwners[channel] = &voice;
  voice.channel = channel;
  return true;
}

std::shared_ptr<Voice> ShareVoice(const Voice &voice) {
  return std::shared_ptr<Voice>(new Voice(voice), ReleaseVoice);
}

uint32_t MsSinceStart(const Voice &voice) {
  return seam::Tick() - voice.startTick;
}

} // namespace

bool StartAudio(Audio &audio) {
  // Ogg Vorbis is decoded by a library loaded here; WAV needs none.
  Mix_Init(MIX_INIT_OGG);
  if (!OpenMixer() && !OpenSilentMixer())
    return false;
  audio.open = true;
  audio.bytesPerSecond = MixerBytesPerSecond();
  audio.channelOwners.assign(Mix_AllocateChannels(-1), nullptr);
  return true;
}

void StopAudio(Audio &audio) {
  if (audio.open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  audio = Audio();
}

std::shared_ptr<Voice> NewVoice(Mix_Chunk *chunk) {
  Voice voice;
  voice.samples.reset(chunk, Mix_FreeChunk);
  voice.lengthMs = LengthMs(*chunk);
  return ShareVoice(voice);
}

std::shared_ptr<Voice> NewMusicVoice(const void *bytes, int size) {
  auto stream = std::make_shared<MusicStream>();
  const auto *first = static_cast<const unsigned char *>(bytes);
  stream->bytes.assign(first, first + size);
  stream->music =
      Mix_LoadMUS_RW(SDL_RWFromConstMem(stream->bytes.data(), size), 1);
  if (!stream->music)
    return nullptr;
  Voice voice;
  voice.stream = stream;
  voice.lengthMs = LengthMs(*stream);
  return ShareVoice(voice);
}

MusicStream::~MusicStream() {
  if (music)
    Mix_FreeMusic(music);
}

std::shared_ptr<Voice> CloneVoice(const Voice &original) {
  Voice clone;
  clone.samples = original.samples;
  clone.stream = original.stream;
  clone.lengthMs = original.lengthMs;
  clone.volume = original.volume;
  return ShareVoice(clone);
}

bool Sounding(const Voice &voice) {
  return voice.state == VoiceState::Playing &&
         (voice.looping || MsSinceStart(voice) < voice.lengthMs);
}

bool StartVoice(Voice &voice, bool looping) {
  if (!(voice.stream ? StartMusic(voice, looping)
                     : StartOnChannel(voice, looping)))
    return false;
  voice.state = VoiceState::Playing;
  voice.looping = looping;
  voice.startTick = seam::Tick();
  return true;
}

void PauseVoice(Voice &voice) {
  if (!Sounding(voice))
    return;
  voice.pausedAtMs = MsSinceStart(voice);
  voice.state = VoiceState::Paused;
  if (OwnsOutput(voice) && voice.stream)
    Mix_PauseMusic();
  else if (OwnsOutput(voice))
    Mix_Pause(voice.channel);
}

void ResumeVoice(Voice &voice) {
  voice.startTick = seam::Tick() - voice.pausedAtMs;
  voice.state = VoiceState::Playing;
  if (OwnsOutput(voice) && voice.stream)
    Mix_ResumeMusic();
  else if (OwnsOutput(voice))
    Mix_Resume(voice.channel);
}

void SetVoiceVolume(Voice &voice, int volume) {
  voice.volume = volume;
  if (OwnsOutput(voice) && voice.stream)
    Mix_VolumeMusic(MixerVolume(volume));
  else if (OwnsOutput(voice))
    Mix_Volume(voice.channel, MixerVolume(volume));
}

} // namespace kit
