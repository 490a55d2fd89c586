// Sound files made in memory for the cases that decode and play them.
#pragma once

#include <cstdint>
#include <vector>

using SoundBytes = std::vector<unsigned char>;
using Samples = std::vector<int16_t>;

// The mixer's own rate: files at it are decoded without resampling.
constexpr int kTestSampleRate = 44100;

// A square wave between +amplitude and -amplitude, period samples a cycle.
Samples SquareWave(int count, int amplitude = 12000, int period = 100);
// A mono 16-bit PCM WAV file.
SoundBytes WavFile(const Samples &samples, int rate = kTestSampleRate);
// A mono Ogg Vorbis file.
SoundBytes OggFile(const Samples &samples, int rate = kTestSampleRate);
