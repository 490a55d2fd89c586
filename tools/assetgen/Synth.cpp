/*
 * Renders tones sample by sample into float buffers and writes them as 16-bit mono PCM WAV data.
 * Synth::add converts a Tone's times into sample counts, steps the waveform's phase along a linear
 * frequency glide, low-passes noise and adds each sample scaled by volume and envelope. Noise
 * comes from a seeded generator held in the Synth, so the result depends on the seed and on the
 * order of add calls. Callers then use normalize and wavFile on the finished buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr uint32_t FormatChunkSize = 16;
constexpr uint32_t PcmFormat = 1;
constexpr uint32_t MonoChannels = 1;
constexpr uint32_t BytesPerSample = 2;

double envelope(const Tone &tone, double t) {
  const double rise = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
  // Linear rise over the attack, then an exponential fall with decay e-foldings over the tone's
  // length: decay 4 leaves e^-4, about 0.018, at the end.
  return rise * std::exp(-tone.decay * t / tone.seconds);
}

} // namespace

Synth::Synth(int sampleRate, uint32_t seed)
    : sampleRate(sampleRate), noiseState(seed) {}

size_t Synth::samplesIn(double seconds) const {
  return size_t(std::lround(seconds * sampleRate));
}

float Synth::nextNoise() {
  noiseState = noiseState * 1664525u + 1013904223u;
  // Keeps the top 24 bits of the state, 0 to 2^24 - 1, so dividing by 2^23 and subtracting 1 gives
  // a value in [-1, 1).
  return float(noiseState >> 8) / float(1u << 23) - 1.0f;
}

float Synth::waveValue(Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
  case Wave::Sine:
    return float(std::sin(TwoPi * cycle));
  case Wave::Triangle:
    return float(4.0 * std::fabs(cycle - 0.5) - 1.0);
  case Wave::Square:
    return cycle < 0.5 ? 0.7f : -0.7f;
  case Wave::Saw:
    return float(2.0 * cycle - 1.0) * 0.7f;
  case Wave::Noise:
    return nextNoise();
  }
  return 0;
}

void Synth::add(Samples &buffer, double atSeconds, const Tone &tone,
                bool wrap) {
  const size_t start = samplesIn(atSeconds);
  const size_t length = samplesIn(tone.seconds);
  if (!wrap && buffer.size() < start + length)
    buffer.resize(start + length);
  double phase = 0;
  float filtered = 0;
  for (size_t i = 0; i < length; ++i) {
    const double t = double(i) / sampleRate;
    const double hz =
        tone.startHz + (tone.endHz - tone.startHz) * t / tone.seconds;
    float value = waveValue(tone.wave, phase);
    if (tone.wave == Wave::Noise) {
      // One-pole low-pass with its cut-off at the current frequency: at 22050 Hz a 150 Hz cut-off
      // gives a pole of about 0.043, while 6000 Hz gives over 1, which is held at 1 and passes the
      // noise unfiltered.
      const float pole = float(std::min(1.0, TwoPi * hz / sampleRate));
      filtered += pole * (value - filtered);
      value = filtered;
    }
    // Advancing the phase by the current frequency keeps the wave continuous through the glide.
    phase += hz / sampleRate;
    buffer[(start + i) % buffer.size()] +=
        float(tone.volume * envelope(tone, t)) * value;
  }
}

double noteHz(int midiNote) {
  // MIDI note 69 is 440 Hz and each semitone multiplies by 2^(1/12), so note 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void normalize(Samples &buffer, float peak) {
  float loudest = 0;
  for (float sample : buffer)
    loudest = std::max(loudest, std::fabs(sample));
  if (loudest > 0)
    for (float &sample : buffer)
      sample *= peak / loudest;
}

Bytes wavFile(const Samples &buffer, int sampleRate) {
  const uint32_t dataSize = uint32_t(buffer.size()) * BytesPerSample;
  Bytes wav;
  appendText(wav, "RIFF");
  appendLittleEndian32(wav, 4 + 8 + FormatChunkSize + 8 + dataSize);
  appendText(wav, "WAVEfmt ");
  appendLittleEndian32(wav, FormatChunkSize);
  appendLittleEndian16(wav, PcmFormat);
  appendLittleEndian16(wav, MonoChannels);
  appendLittleEndian32(wav, uint32_t(sampleRate));
  appendLittleEndian32(wav, uint32_t(sampleRate) * BytesPerSample);
  appendLittleEndian16(wav, BytesPerSample);
  appendLittleEndian16(wav, BytesPerSample * 8);
  appendText(wav, "data");
  appendLittleEndian32(wav, dataSize);
  for (float sample : buffer) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Clamped samples scale to -32767..32767; the int16 is widened to uint32 and its low 16 bits
    // carry the two's complement form.
    appendLittleEndian16(wav, uint32_t(int16_t(std::lround(clamped * 32767))));
  }
  return wav;
}
