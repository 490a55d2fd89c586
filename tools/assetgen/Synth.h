// A tiny synthesizer for the sound effects and the music: mono sample
// buffers in [-1, 1], simple oscillators, envelopes and a seeded noise
// source, so every run makes the same sounds.
#pragma once

#include "AssetGen.h"

#include <cstdint>
#include <vector>

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sound: a waveform gliding from startHz to endHz over its length,
// shaped by a linear attack and an exponential decay. For noise the
// frequencies are the cut-off of a one-pole low-pass filter.
struct Tone {
  Wave wave;
  double startHz;
  double endHz;
  double seconds;
  double volume;
  double attack = 0.005;
  double decay = 4.0; // how many e-foldings over the length
};

class Synth {
public:
  explicit Synth(int sampleRate, uint32_t seed = 1);
  int rate() const { return sampleRate; }
  // Adds the tone into buffer from the given time on; samples past the
  // end wrap round to the start when wrap is set (seamless loops),
  // otherwise the buffer grows.
  void add(Samples &buffer, double atSeconds, const Tone &tone,
           bool wrap = false);
  size_t samplesIn(double seconds) const;

private:
  float waveValue(Wave wave, double phase);
  float nextNoise();
  int sampleRate;
  uint32_t noiseState;
};

double noteHz(int midiNote);
// Scales the buffer so that its loudest sample has the given level.
void normalize(Samples &buffer, float peak);
// 16-bit mono PCM WAV file.
Bytes wavFile(const Samples &buffer, int sampleRate);
