// The sound operations: decoding, clones, plays, stops and volumes.
#include "KitAudio.h"
#include "KitSeam.h"
#include "KitState.h"

#include <SDL_mixer.h>

#include <utility>

namespace kit {
namespace {

// Null when the session has stopped or the handle is missing or not a sound. The public calls turn
// that into -1 or KIT_NO_HANDLE.
Voice *FindVoice(int handle) {
  Session &session = CurrentSession();
  if (!session.running)
    return nullptr;
  HandleRecord *record = session.handles.Find(handle, HandleKind::Sound);
  return record ? record->voice.get() : nullptr;
}

// Chunks and music both register as HandleKind::Sound, so every call below takes either kind.
int AddVoice(std::shared_ptr<Voice> voice) {
  HandleRecord record;
  record.kind = HandleKind::Sound;
  record.voice = std::move(voice);
  return CurrentSession().handles.Add(record);
}

bool IsPlayType(int playType) {
  return playType == KIT_PLAY_ONCE || playType == KIT_PLAY_LOOP;
}

// A paused voice resumes where it stopped, and a sounding one is left alone, keeping its own
// looping. Any other voice starts afresh with the looping asked for.
bool GoOnFromWhereItStands(Voice &voice, bool looping) {
  if (voice.state == VoiceState::Paused) {
    ResumeVoice(voice);
    return true;
  }
  return Sounding(voice) || StartVoice(voice, looping);
}

} // namespace
} // namespace kit

using namespace kit;

int KitLoadSoundFromMemory(const void *bytes, int size, int buffers) {
  seam::Trace("KitLoadSoundFromMemory", {size, buffers});
  // A null pointer or a size below 1 gives KIT_NO_HANDLE before anything is decoded.
  if (!CurrentSession().running || bytes == nullptr || size <= 0)
    return KIT_NO_HANDLE;
  // Decoded whole into samples of the mixer's own.
  Mix_Chunk *chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, size), 1);
  return chunk ? AddVoice(NewVoice(chunk)) : KIT_NO_HANDLE;
}

int KitLoadMusicFromMemory(const void *bytes, int size) {
  seam::Trace("KitLoadMusicFromMemory", {size});
  if (!CurrentSession().running || bytes == nullptr || size <= 0)
    return KIT_NO_HANDLE;
  std::shared_ptr<Voice> voice = NewMusicVoice(bytes, size);
  // A null voice from a failed decode gives KIT_NO_HANDLE.
  return voice ? AddVoice(std::move(voice)) : KIT_NO_HANDLE;
}

int KitCloneSound(int handle, int buffers) {
  seam::Trace("KitCloneSound", {handle, buffers});
  Voice *original = FindVoice(handle);
  // The clone gets a handle of its own.
  return original ? AddVoice(CloneVoice(*original)) : KIT_NO_HANDLE;
}

int KitIsSoundPlaying(int handle) {
  seam::Trace("KitIsSoundPlaying", {handle});
  Voice *voice = FindVoice(handle);
  if (!voice)
    return -1;
  // -1 marks a bad handle, so a silent sound (0) is told apart from it.
  return Sounding(*voice) ? 1 : 0;
}

int KitPlaySound(int handle, int playType, int fromStart) {
  seam::Trace("KitPlaySound", {handle, playType, fromStart});
  Voice *voice = FindVoice(handle);
  if (!voice || !IsPlayType(playType))
    return -1;
  bool looping = playType == KIT_PLAY_LOOP;
  // A nonzero fromStart restarts the voice even if it is playing or paused.
  bool started = fromStart ? StartVoice(*voice, looping)
                           : GoOnFromWhereItStands(*voice, looping);
  return started ? 0 : -1;
}

int KitStopSound(int handle) {
  seam::Trace("KitStopSound", {handle});
  Voice *voice = FindVoice(handle);
  if (!voice)
    return -1;
  // Stopping pauses, so a later KitPlaySound with fromStart 0 resumes from the same place.
  PauseVoice(*voice);
  return 0;
}

int KitSetSoundVolume(int volume, int handle) {
  seam::Trace("KitSetSoundVolume", {volume, handle});
  Voice *voice = FindVoice(handle);
  // The volume must lie from 0 to KIT_SOUND_VOLUME_FULL inclusive; other values are refused, not
  // clamped.
  if (!voice || volume < 0 || volume > KIT_SOUND_VOLUME_FULL)
    return -1;
  SetVoiceVolume(*voice, volume);
  return 0;
}
