/*
 * Turns play, fade and stop requests into a queue of commands, and MusicEachFrame executes one
 * entry a frame, so a change of track unfolds over many frames. CurrMusic and CurrMusicVolume
 * change as soon as a request is queued. Null entries are idle turns that only use up a frame.
 * Each command is a pool block that MusicEachFrame frees after running it. Releasing a track frees
 * and clears every command still queued.
 */
#include "Music.h"

#include "Ground.h"
#include "MemAlloc.h"
#include "Sound.h"
#include "System.h"

#include <algorithm>

resCluster<MusicInfo_st *> *MusicCluster;
MusicInfo_st *CurrMusic;
double CurrMusicVolume;

namespace {

constexpr int PlayCommand = 'P';
constexpr int VolumeCommand = 'V';
constexpr int StopCommand = 'S';
constexpr double TrackBaseVolume = 0.5;
constexpr int LastTrack = 3;
constexpr int TrackChangeFrames = 30;
constexpr int LongestFade = 3600;
constexpr int IdleTurns = 3;

fifoList<PlayInfo_st *> *MusicQueue;

// The block is not zeroed, but every field is assigned: Play commands loop from the start, and
// only Volume commands use the volume.
void queueCommand(int kind, MusicInfo_st *music, double volume) {
  auto *command =
      static_cast<PlayInfo_st *>(memAlloc_NC(int(sizeof(PlayInfo_st))));
  *command = PlayInfo_st{kind, music, 0, 0, volume};
  getMusicQueue()->Enqueue(command);
}

// Turns without a command between the steps of a change of track.
void queueIdleTurns() {
  for (int i = 0; i < IdleTurns; ++i)
    getMusicQueue()->Enqueue(nullptr);
}

// Both ends are returned exactly rather than computed. Example: from 0.8 to 0 over 4 frames gives
// 0.8, 0.6, 0.4, 0.2 and 0.
double fadeStep(double start, double target, int step, int frames) {
  if (step == 0)
    return start;
  if (step == frames)
    return target;
  return start + (target - start) * step / frames;
}

void runCommand(const PlayInfo_st &command) {
  MusicInfo_st *music = command.music;
  switch (command.kind) {
  case PlayCommand:
    SoundPlay(music->handle, command.once, command.keepPos);
    break;
  case StopCommand:
    SoundStop(music->handle);
    break;
  case VolumeCommand:
    // The master volume as it is now, not as it was when queued.
    SetVolume(music->handle,
              mixVolume(MusicVolume, music->baseVolume) * command.volume);
    break;
  default:
    errorExit(__FILE__, 99, "MusicEachFrame");
  }
}

} // namespace

resCluster<MusicInfo_st *> *getMusicCluster() {
  if (MusicCluster == nullptr)
    MusicCluster = new resCluster<MusicInfo_st *>(MusicFormat, loadMusicInfo,
                                                  releaseMusicInfo);
  return MusicCluster;
}

fifoList<PlayInfo_st *> *getMusicQueue() {
  if (MusicQueue == nullptr)
    MusicQueue = new fifoList<PlayInfo_st *>();
  return MusicQueue;
}

// A change of track queues, in order: the 31-step fade of the current track, its stop with idle
// turns, then Play, the volume command and three idle turns.
void MusicPlay(double volume, int track) {
  if (track > LastTrack)
    errorExit(__FILE__, 106, "MusicPlay");
  MusicInfo_st *music = getMusicCluster()->GetHandle(track);
  // The same track returns here even when the volume asked for differs.
  if (music == CurrMusic)
    return;
  if (CurrMusic != nullptr)
    MusicFade(TrackChangeFrames, 0.0);
  queueCommand(PlayCommand, music, 0.0);
  queueCommand(VolumeCommand, music, volume);
  queueIdleTurns();
  CurrMusic = music;
  CurrMusicVolume = volume;
}

void MusicFade(int frames, double target) {
  if (CurrMusic == nullptr)
    return;
  // Frames are clamped to 1..3600, so a ramp queues 2 to 3601 volume commands, one per frame.
  frames = std::clamp(frames, 1, LongestFade);
  target = clampVolume(target);
  double start = clampVolume(CurrMusicVolume);
  for (int step = 0; step <= frames; ++step)
    queueCommand(VolumeCommand, CurrMusic,
                 fadeStep(start, target, step, frames));
  CurrMusicVolume = target;
  // A ramp that ends at 0 also clears CurrMusic, through MusicStop.
  if (target == 0.0)
    MusicStop();
}

// The track is silenced before it stops, so the next start, from the
// start at volume 0, is silent until its own volume command.
void MusicStop() {
  if (CurrMusic == nullptr)
    return;
  queueCommand(VolumeCommand, CurrMusic, 0.0);
  queueIdleTurns();
  queueCommand(StopCommand, CurrMusic, 0.0);
  queueIdleTurns();
  CurrMusic = nullptr;
  CurrMusicVolume = 0.0;
}

void MusicEachFrame() {
  fifoList<PlayInfo_st *> *queue = getMusicQueue();
  if (queue->IsEmpty())
    return;
  PlayInfo_st *command = queue->Dequeue();
  // An idle turn is taken off the queue, and nothing runs this frame.
  if (command == nullptr)
    return;
  runCommand(*command);
  // The command is freed only after it has run.
  memFree(command);
}

MusicInfo_st *loadMusicInfo(autoList<unsigned char> *fileImage) {
  auto *music =
      static_cast<MusicInfo_st *>(memAlloc(int(sizeof(MusicInfo_st))));
  // Decoded as it plays: decoding a whole track would stall the frame.
  music->handle = LoadSound(fileImage, true);
  music->baseVolume = TrackBaseVolume;
  // Silent until the first volume command.
  SetVolume(music->handle, 0.0);
  return music;
}

void releaseMusicInfo(MusicInfo_st *music) {
  fifoList<PlayInfo_st *> *queue = getMusicQueue();
  // Every command still queued is freed and the queue is emptied, since a queued command may name
  // the track being released; the current-track state is cleared along with it.
  queue->DropRead();
  for (int i = 0; i < queue->items->count; ++i)
    memFree(queue->items->GetElement(i));
  queue->Clear();
  CurrMusic = nullptr;
  CurrMusicVolume = 0.0;
  UnloadSound(music->handle);
  memFree(music);
}
