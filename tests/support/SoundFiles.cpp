/*
 * Builds test sound files in memory from 16-bit mono samples. WavFile writes a RIFF header, a PCM
 * format chunk and the raw samples little-endian. OggFile scales the samples to floats and hands
 * them to the Vorbis encoder.
 */
#include "SoundFiles.h"

#include "OggVorbis.h"

#include <string_view>

namespace {

constexpr int kBytesPerSample = 2;
constexpr int kWavFormatSize = 16;
constexpr int kPcmFormat = 1;
constexpr float kVorbisQuality = 0.5f;
constexpr float kFullScale = 32768.0f;

void AppendText(SoundBytes &bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendLittleEndian(SoundBytes &bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back((unsigned char)(value >> (8 * i)));
}

void AppendFormatChunk(SoundBytes &bytes, int rate) {
  AppendText(bytes, "fmt ");
  AppendLittleEndian(bytes, kWavFormatSize, 4);
  AppendLittleEndian(bytes, kPcmFormat, 2);
  AppendLittleEndian(bytes, 1, 2);
  AppendLittleEndian(bytes, rate, 4);
  // The byte rate and block size for mono 16-bit audio: at 44100 Hz the byte rate is 88200 and
  // each block is 2 bytes.
  AppendLittleEndian(bytes, rate * kBytesPerSample, 4);
  AppendLittleEndian(bytes, kBytesPerSample, 2);
  AppendLittleEndian(bytes, 8 * kBytesPerSample, 2);
}

} // namespace

Samples SquareWave(int count, int amplitude, int period) {
  Samples samples(count);
  for (int i = 0; i < count; ++i)
    samples[i] = int16_t(i % period < period / 2 ? amplitude : -amplitude);
  return samples;
}

SoundBytes WavFile(const Samples &samples, int rate) {
  uint32_t dataSize = uint32_t(samples.size()) * kBytesPerSample;
  SoundBytes bytes;
  AppendText(bytes, "RIFF");
  // The RIFF size counts everything after its own field: "WAVE", the 8 + 16-byte format chunk, and
  // the 8-byte data header plus the samples, which totals 36 + dataSize.
  AppendLittleEndian(bytes, 4 + 8 + kWavFormatSize + 8 + dataSize, 4);
  AppendText(bytes, "WAVE");
  AppendFormatChunk(bytes, rate);
  AppendText(bytes, "data");
  AppendLittleEndian(bytes, dataSize, 4);
  for (int16_t sample : samples)
    AppendLittleEndian(bytes, uint16_t(sample), kBytesPerSample);
  return bytes;
}

SoundBytes OggFile(const Samples &samples, int rate) {
  std::vector<float> levels;
  for (int16_t sample : samples)
    levels.push_back(float(sample) / kFullScale);
  return oggVorbisFile(levels, rate, kVorbisQuality);
}
