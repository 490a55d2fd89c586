/*
 * Holds each effect as 64 kit handles played in turn, and spaces their starts through a queue.
 * SEPlay loads the effect on first use, records the percent for the copy that plays next, and
 * enqueues the effect followed by a null. SEEachFrame takes one entry a frame and plays the next
 * copy only for a non-null entry, so starts are at least two frames apart. Each copy's volume
 * comes from SEVolume mixed with the effect's base volume; ResetSEVolume applies it again to every
 * loaded effect.
 */
#include "SoundEffect.h"

#include "Ground.h"
#include "MemAlloc.h"
#include "Sound.h"
#include "System.h"

resCluster<SEInfo_st *> *SECluster;

namespace {

constexpr int LastEffect = 13;
constexpr int FullPercent = 100;
constexpr int WaitingPlaysLimit = 2;
constexpr double EffectBaseVolume = 0.5;
// The respawn point's effect is louder than the others.
constexpr int LouderEffect = 11;
constexpr double LouderBaseVolume = 0.6;

fifoList<SEInfo_st *> *SEQueue;

// Counts the entries still waiting, from readPos on. A queue of A, null, A, null already holds two
// plays of A, so a third is dropped.
bool twoPlaysWaiting(const SEInfo_st *effect) {
  const fifoList<SEInfo_st *> *queue = getSEQueue();
  int waiting = 0;
  for (int i = queue->readPos; i < queue->items->count; ++i)
    if (queue->items->GetElement(i) == effect && ++waiting == WaitingPlaysLimit)
      return true;
  return false;
}

void playNextCopy(SEInfo_st *effect) {
  int copy = effect->next;
  int percent = effect->volume[copy];
  // A percent scales the mixed volume: SEVolume 0.5 and base 0.5 mix to 0.5, and percent 40 sets
  // 0.2. The copy keeps that volume for later plays until it is set again.
  if (percent != KeepVolume)
    SetVolume(effect->handle[copy],
              mixVolume(SEVolume, effect->baseVolume) * percent / FullPercent);
  SoundPlay(effect->handle[copy], /*once=*/1, /*keepPos=*/0);
  // Copy 63 wraps to 0, so each copy comes round again every 64 plays.
  effect->next = (copy + 1) % SECopyCount;
}

} // namespace

resCluster<SEInfo_st *> *getSECluster() {
  if (SECluster == nullptr)
    SECluster = new resCluster<SEInfo_st *>(SoundEffectFormat, loadSEInfo,
                                            releaseSEInfo);
  return SECluster;
}

fifoList<SEInfo_st *> *getSEQueue() {
  if (SEQueue == nullptr)
    SEQueue = new fifoList<SEInfo_st *>();
  return SEQueue;
}

void SEPlay(int effect, int percent) {
  if (effect < 0 || effect > LastEffect)
    errorExit(__FILE__, 85, "SEPlay");
  if (percent < KeepVolume || percent > FullPercent)
    errorExit(__FILE__, 86, "SEPlay");
  // GetHandle sets LoadingResIndex to the effect before it calls loadSEInfo, which gives the
  // louder effect its base volume.
  SEInfo_st *info = getSECluster()->GetHandle(effect);
  if (twoPlaysWaiting(info))
    return;
  info->volume[info->next] = percent;
  getSEQueue()->Enqueue(info);
  // Effects start at most every other frame; music runs in between.
  getSEQueue()->Enqueue(nullptr);
}

int SEEachFrame() {
  fifoList<SEInfo_st *> *queue = getSEQueue();
  if (queue->IsEmpty())
    return 0;
  SEInfo_st *effect = queue->Dequeue();
  if (effect == nullptr)
    return 0;
  // A copy still sounding from 64 plays ago is left alone, but the play
  // takes its turn all the same.
  playNextCopy(effect);
  return 1;
}

// Effects not loaded yet get their volume from applySEVolume when they are loaded.
void ResetSEVolume(resCluster<SEInfo_st *> *cluster) {
  for (int i = 0; i < cluster->count; ++i)
    if (cluster->loaded->RefBit(i))
      applySEVolume(cluster->handles[i]);
}

void applySEVolume(SEInfo_st *effect) {
  double volume = mixVolume(SEVolume, effect->baseVolume);
  for (int copy = 0; copy < SECopyCount; ++copy)
    SetVolume(effect->handle[copy], volume);
}

SEInfo_st *loadSEInfo(autoList<unsigned char> *fileImage) {
  auto *effect = static_cast<SEInfo_st *>(memAlloc(int(sizeof(SEInfo_st))));
  effect->handle[0] = LoadSound(fileImage);
  for (int copy = 1; copy < SECopyCount; ++copy) {
    effect->handle[copy] = DuplSound(effect->handle[0]);
    effect->volume[copy] = KeepVolume;
  }
  // Effect 11 gets base 0.6, every other effect 0.5.
  effect->baseVolume =
      LoadingResIndex == LouderEffect ? LouderBaseVolume : EffectBaseVolume;
  applySEVolume(effect);
  return effect;
}

void releaseSEInfo(SEInfo_st *effect) {
  // The queue does not own its entries.
  getSEQueue()->Clear();
  for (int copy = 0; copy < SECopyCount; ++copy)
    UnloadSound(effect->handle[copy]);
  memFree(effect);
}
