#include "_MainMenu.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Music.h"
#include "Random.h"
#include "SoundEffect.h"
#include "Tools.h"

#include <algorithm>

namespace {

constexpr int FullPercent = 100;
constexpr int SmallStep = 1;
constexpr int LargeStep = 10;
constexpr int LineHeight = 40;
// The effects screen plays a sample once a second.
constexpr int SampleFrames = 60;
constexpr int SampleSoundA = 5;
constexpr int SampleSoundB = 6;

double &masterVolume(int kind) {
  return kind == SEVolumeKind ? SEVolume : MusicVolume;
}

// Every button pushed on the frame counts: LEFT and UP together give +9.
int volumeStep() {
  int step = 0;
  if (IsButtonPushed(VB_LEFT))
    step -= SmallStep;
  if (IsButtonPushed(VB_RIGHT))
    step += SmallStep;
  if (IsButtonPushed(VB_DOWN))
    step -= LargeStep;
  if (IsButtonPushed(VB_UP))
    step += LargeStep;
  return step;
}

// Heard at once: loaded effects from their next play, the current track
// on its next idle queue turn.
void applyVolume(int kind, int percent) {
  masterVolume(kind) = double(percent) / FullPercent;
  if (kind == SEVolumeKind)
    ResetSEVolume(getSECluster());
  else
    MusicFade(0, 1.0);
}

void playSample() {
  SEPlay(rndReal(MenuRandom) < 0.5 ? SampleSoundA : SampleSoundB, KeepVolume);
}

void drawVolume(int kind, int shown) {
  char *title =
      xcout("**** %s VOLUME ****", kind == SEVolumeKind ? "SE" : "BGM");
  BeginSettingPage(title, LineHeight);
  memFree(title);
  PrintMenuLine_x(xcout("[ %3d ]", shown));
  PrintCursorY += PrintLineHeight;
  PrintMenuLine("# [LEFT], [DOWN] KEY TO VOLUME DOWN");
  PrintMenuLine("# [RIGHT], [UP] KEY TO VOLUME UP");
  EndMenuFrame();
}

} // namespace

// No cursor: the first CANCEL undoes every change, the next leaves, and
// DECIDE leaves with what was last applied.
void VolumeConfig(int kind) {
  const int onEntry = int(masterVolume(kind) * FullPercent + 0.5);
  int applied = onEntry;
  InputLock = 1;
  for (int shown = onEntry;;) {
    shown += volumeStep();
    if (IsButtonPushed(VB_X)) {
      if (shown == onEntry)
        break;
      shown = onEntry;
    }
    shown = std::clamp(shown, 0, FullPercent);
    if (MenuDecided())
      break;
    if (shown != applied) {
      applyVolume(kind, shown);
      applied = shown;
    }
    if (kind == SEVolumeKind && FrameCount % SampleFrames == 0)
      playSample();
    drawVolume(kind, shown);
  }
  InputLock = 1;
}
