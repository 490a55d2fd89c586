// Placeholder music and sound effects until the real ones are made:
// silence as 16-bit mono PCM WAV files.
#include "AssetGen.h"

#include <cstdio>

namespace {

constexpr int MusicCount = 4;
constexpr int SoundEffectCount = 14;
constexpr uint32_t SampleRate = 22050;
constexpr uint32_t BytesPerSample = 2;
// Music lasts one second and each sound effect a tenth of a second, 2205 samples.
constexpr uint32_t MusicSamples = SampleRate;
constexpr uint32_t SoundEffectSamples = SampleRate / 10;
constexpr uint32_t FormatChunkSize = 16;
constexpr uint32_t PcmFormat = 1;
constexpr uint32_t MonoChannels = 1;

// Zero is silence in signed 16-bit PCM, so the data is samples * 2 zero bytes: 2205 samples give
// 4410 bytes and a RIFF size of 36 + 4410 = 4446.
Bytes silentWav(uint32_t samples) {
  const uint32_t dataSize = samples * BytesPerSample;
  Bytes wav;
  appendText(wav, "RIFF");
  // The RIFF size counts what follows it: 4 bytes for WAVE, 8 + 16 for the format chunk, 8 for the
  // data header, then the data.
  appendLittleEndian32(wav, 4 + 8 + FormatChunkSize + 8 + dataSize);
  appendText(wav, "WAVEfmt ");
  appendLittleEndian32(wav, FormatChunkSize);
  appendLittleEndian16(wav, PcmFormat);
  appendLittleEndian16(wav, MonoChannels);
  appendLittleEndian32(wav, SampleRate);
  appendLittleEndian32(wav, SampleRate * BytesPerSample);
  appendLittleEndian16(wav, BytesPerSample);
  appendLittleEndian16(wav, BytesPerSample * 8);
  appendText(wav, "data");
  appendLittleEndian32(wav, dataSize);
  wav.insert(wav.end(), dataSize, 0);
  return wav;
}

ListLines writeSilences(const std::string &outputFolder, const char *folder,
                        int count, uint32_t samples) {
  ListLines lines;
  for (int i = 0; i < count; ++i) {
    char name[64];
    // Names count up from folder/00.wav, in entry order.
    std::snprintf(name, sizeof name, "%s/%02d.wav", folder, i);
    lines.push_back(writeAsset(outputFolder, name, silentWav(samples)));
  }
  return lines;
}

} // namespace

ListLines writeMusic(const std::string &outputFolder) {
  return writeSilences(outputFolder, "music", MusicCount, MusicSamples);
}

ListLines writeSoundEffects(const std::string &outputFolder) {
  return writeSilences(outputFolder, "soundeffect", SoundEffectCount,
                       SoundEffectSamples);
}
