// The sound effects: fourteen effects, each held as 64 copies played in
// turn, and the queue that starts at most one of them a frame.
#pragma once

#include "Resource.h"
#include "autoList.h"

constexpr int SECopyCount = 64;

struct SEInfo_st {
  // Copy 0 is the sound as loaded, the others duplicates of it.
  int handle[SECopyCount];
  // Per copy, the volume percent to set before its next play, or -1 to
  // play at the copy's present volume.
  int volume[SECopyCount];
  // The copy the next play uses.
  int next;
  double baseVolume;
};

TOLVO_TYPE_NAME(SEInfo_st, "struct SEInfo_st");

// Made on first use; the effects stay loaded once loaded.
extern resCluster<SEInfo_st *> *SECluster;

resCluster<SEInfo_st *> *getSECluster();
// Each play is followed by a null entry, an idle turn.
fifoList<SEInfo_st *> *getSEQueue();

// The percent that plays a copy at the volume it already has.
constexpr int KeepVolume = -1;

// Queues one play of effect 0..13 at percent 0..100 of its volume, or
// KeepVolume; dropped while two plays of the effect wait.
void SEPlay(int effect, int percent);
// Takes the next entry of the queue; 1 when it was a play.
int SEEachFrame();
// Every copy of every loaded effect to the volume SEVolume gives.
void ResetSEVolume(resCluster<SEInfo_st *> *cluster);
// All 64 copies of the effect to its full volume.
void applySEVolume(SEInfo_st *effect);

SEInfo_st *loadSEInfo(autoList<unsigned char> *fileImage);
void releaseSEInfo(SEInfo_st *effect);
