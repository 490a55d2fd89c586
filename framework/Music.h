// The background music: four tracks and the queue of commands that starts,
// fades and stops them, one command a frame.
#pragma once

#include "Resource.h"
#include "autoList.h"

struct MusicInfo_st {
  int handle;
  double baseVolume;
};

struct PlayInfo_st {
  // 'P' play, 'V' set volume, 'S' stop.
  int kind;
  MusicInfo_st *music;
  // For 'P': play once (else loop) and go on from where the track stands
  // (else from the start).
  int once;
  int keepPos;
  // For 'V': the command volume, which the master volume scales.
  double volume;
};

TOLVO_TYPE_NAME(MusicInfo_st, "struct MusicInfo_st");
TOLVO_TYPE_NAME(PlayInfo_st, "struct PlayInfo_st");

// Made on first use; the tracks stay loaded once loaded.
extern resCluster<MusicInfo_st *> *MusicCluster;
// The track the queue will leave playing, and its command volume: the
// state the queue is heading for, not what is heard now.
extern MusicInfo_st *CurrMusic;
extern double CurrMusicVolume;

resCluster<MusicInfo_st *> *getMusicCluster();
// A null entry is an idle turn.
fifoList<PlayInfo_st *> *getMusicQueue();

// Queues the start of track 0..3, looped from the start, after a fade of
// the current one; nothing when the track is already current.
void MusicPlay(double volume, int track);
// Queues a straight ramp of the current track over 1..3600 frames to the
// target volume; a ramp to 0 also stops the track.
void MusicFade(int frames, double target);
void MusicStop();
// Executes the next entry of the music queue.
void MusicEachFrame();

MusicInfo_st *loadMusicInfo(autoList<unsigned char> *fileImage);
void releaseMusicInfo(MusicInfo_st *music);
