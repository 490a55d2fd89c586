/*
 * Wraps the kit's sound calls so that any failed result ends the program through errorExit, and
 * callers only ever hold handles the kit accepted. Volumes pass through clampVolume before they
 * are scaled to the kit's integer range. mixVolume is the one rule that combines a master volume
 * with a sound's base volume.
 */
#include "Sound.h"

#include "Kit.h"
#include "System.h"

#include <algorithm>

namespace {

// What the kit's buffer counts ask for: the file's own choice on loading,
// three buffers for a duplicate.
constexpr int LoadedBuffers = -1;
constexpr int DuplicateBuffers = 3;

} // namespace

int LoadSound(autoList<unsigned char> *fileImage, bool streamed) {
  int handle =
      streamed ? KitLoadMusicFromMemory(fileImage->elements, fileImage->count)
               : KitLoadSoundFromMemory(fileImage->elements, fileImage->count,
                                        LoadedBuffers);
  if (handle == KIT_NO_HANDLE)
    errorExit(__FILE__, 7, "LoadSound");
  return handle;
}

int DuplSound(int handle) {
  int duplicate = KitCloneSound(handle, DuplicateBuffers);
  if (duplicate == KIT_NO_HANDLE)
    errorExit(__FILE__, 14, "DuplSound");
  return duplicate;
}

void UnloadSound(int handle) {
  if (KitDeleteHandle(handle, 0) != 0)
    errorExit(__FILE__, 19, "UnloadSound");
}

void SoundPlay(int handle, int once, int keepPos) {
  // The kit answers -1 on error, 1 while playing and 0 when stopped; only 0 starts the sound, so a
  // playing handle keeps its position.
  switch (KitIsSoundPlaying(handle)) {
  case -1:
    errorExit(__FILE__, 33, "SoundPlay");
  case 1:
    return;
  case 0:
    // The last argument is 1, playing from the start, unless keepPos asks to resume where the
    // sound stands.
    if (KitPlaySound(handle, once ? KIT_PLAY_ONCE : KIT_PLAY_LOOP,
                     keepPos ? 0 : 1) != 0)
      errorExit(__FILE__, 38, "SoundPlay");
    return;
  default:
    errorExit(__FILE__, 36, "SoundPlay");
  }
}

void SetVolume(int handle, double volume) {
  // Adding 0.5 before the int() truncation rounds to the nearest step, so volume 1 lands on
  // KIT_SOUND_VOLUME_FULL and volume 0 on 0.
  double scaled = clampVolume(volume) * KIT_SOUND_VOLUME_FULL + 0.5;
  // Only a volume that is not a number escapes the clamp.
  if (!(scaled >= 0 && scaled < KIT_SOUND_VOLUME_FULL + 1))
    errorExit(__FILE__, 46, "SetVolume");
  if (KitSetSoundVolume(int(scaled), handle) != 0)
    errorExit(__FILE__, 47, "SetVolume");
}

void SoundStop(int handle) {
  if (KitStopSound(handle) != 0)
    errorExit(__FILE__, 51, "SoundStop");
}

double mixVolume(double master, double base) {
  // Master 0.5 with base 0.6 gives 0.5 * 0.6 * 2 = 0.6, the base itself; master 1 gives 1.2,
  // clamped to 1.
  return clampVolume(clampVolume(master) * clampVolume(base) * 2);
}

double clampVolume(double volume) {
  // std::clamp returns a NaN unchanged, because both of its comparisons fail.
  return std::clamp(volume, 0.0, 1.0);
}
