// Ogg Vorbis files of mono samples in [-1, 1], through libvorbis's
// encoder. Shared by the asset generator and the sound test fixtures.
#pragma once

#include <vector>

// Variable bit rate at the quality; the same bytes on every run.
std::vector<unsigned char> oggVorbisFile(const std::vector<float> &samples,
                                         int sampleRate, float quality);
