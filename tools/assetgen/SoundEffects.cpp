// The fourteen sound effects, in entry order, each a short synthesized
// sound that fits the moment the game plays it.
#include "Synth.h"

#include <cstdio>
#include <functional>

namespace {

constexpr int EffectRate = 22050;
constexpr float EffectPeak = 0.8f;

using Effect = std::function<void(Synth &, Samples &)>;

// Notes one after another, each ringing on past the next.
void arpeggio(Synth &synth, Samples &sound, Wave wave,
              std::initializer_list<int> notes, double step, double ring) {
  // Each note starts step seconds after the one before and lasts ring seconds, so they overlap: in
  // appearSparkle five notes start at 0 to 0.18 s and the last ends at 0.48 s.
  double at = 0;
  for (int note : notes) {
    synth.add(sound, at, {wave, noteHz(note), noteHz(note), ring, 0.5});
    at += step;
  }
}

void tick(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Sine, 1200, 900, 0.04, 0.6});
}

void deathBurst(Synth &synth, Samples &sound) {
  // Tone fields in order are wave, start and end frequency, length, volume, then the optional
  // attack and decay; this noise is low-passed with a cut-off sweeping from 6000 down to 150 Hz.
  synth.add(sound, 0, {Wave::Noise, 6000, 150, 0.7, 1.0, 0.002, 5});
  synth.add(sound, 0, {Wave::Square, 260, 40, 0.45, 0.4});
}

void jumpBlip(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Square, 330, 760, 0.12, 0.5, 0.003, 2.5});
}

void hit(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Noise, 4000, 400, 0.18, 0.9, 0.001, 5});
  synth.add(sound, 0, {Wave::Sine, 220, 70, 0.22, 0.8});
}

void appearSparkle(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Triangle, {84, 88, 91, 96, 100}, 0.045, 0.3);
}

void pauseOpen(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Sine, {76, 83}, 0.07, 0.16);
}

void pauseClose(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Sine, {83, 76}, 0.07, 0.16);
}

void respawnWhoosh(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Noise, 300, 5000, 0.4, 1.0, 0.25, 6});
  synth.add(sound, 0.1, {Wave::Sine, 300, 900, 0.3, 0.3, 0.05, 3});
}

void clearFanfare(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Square, {72, 76, 79}, 0.11, 0.2);
  // The closing chord starts at 0.33 s, where a fourth arpeggio step of 0.11 s would fall.
  synth.add(sound, 0.33,
            {Wave::Square, noteHz(84), noteHz(84), 0.8, 0.5, 0.01, 3});
  synth.add(sound, 0.33,
            {Wave::Triangle, noteHz(60), noteHz(60), 0.8, 0.6, 0.01, 3});
}

void savedChime(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Sine, {91, 96}, 0.09, 0.7);
}

void earthquakeThud(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Sine, 95, 32, 0.5, 1.0, 0.002, 4});
  synth.add(sound, 0, {Wave::Noise, 600, 60, 0.45, 0.9, 0.002, 4});
}

void respawnSetChime(Synth &synth, Samples &sound) {
  arpeggio(synth, sound, Wave::Triangle, {81, 86, 93}, 0.06, 0.45);
}

void refusedBuzz(Synth &synth, Samples &sound) {
  // Two square tones about 6 Hz apart beat against each other into a rough buzz.
  synth.add(sound, 0, {Wave::Square, 110, 104, 0.28, 0.5, 0.005, 1.5});
  synth.add(sound, 0, {Wave::Square, 117, 110, 0.28, 0.4, 0.005, 1.5});
}

void erase(Synth &synth, Samples &sound) {
  synth.add(sound, 0, {Wave::Saw, 900, 120, 0.28, 0.6, 0.003, 3});
  synth.add(sound, 0, {Wave::Noise, 3000, 300, 0.2, 0.3});
}

// By the moment the game plays each: see the callers of SEPlay.
const Effect Effects[] = {
    tick,           deathBurst,      jumpBlip,      hit,          appearSparkle,
    pauseOpen,      pauseClose,      respawnWhoosh, clearFanfare, savedChime,
    earthquakeThud, respawnSetChime, refusedBuzz,   erase,
};

} // namespace

ListLines writeSoundEffects(const std::string &outputFolder) {
  ListLines lines;
  uint32_t seed = 1;
  for (const Effect &effect : Effects) {
    // A fresh synth per effect, with the seed counting up from 1, gives each effect its own noise,
    // the same on every run.
    Synth synth(EffectRate, seed++);
    Samples sound;
    effect(synth, sound);
    // Each effect is scaled so that its loudest sample is 0.8, whatever its tones' volumes add up
    // to.
    normalize(sound, EffectPeak);
    char name[32];
    // The file number is the count written so far, so the files run from 00 to 13 in the order of
    // Effects.
    std::snprintf(name, sizeof name, "soundeffect/%02zu.wav", lines.size());
    lines.push_back(writeAsset(outputFolder, name, wavFile(sound, EffectRate)));
  }
  return lines;
}
