// Map pictures as a player's files may hold them: written by the game, or
// by other programs, and damaged in each of the ways the floor check finds.
#pragma once

#include "GameResources.h"

#include "autoTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The picture's 24-bit file image; the picture is deleted.
Bytes BmpBytes(autoTable<unsigned int> *pixels);
// A 4-byte little-endian field of a file image.
void PutField(Bytes &image, size_t offset, uint32_t value);
// The picture at 8 bits, its colour table holding its colours and no more,
// the header saying how many; the picture is deleted.
Bytes IndexedBmp(autoTable<unsigned int> *pixels);

// A map file the floor check refuses, and what the player is told.
struct BadMapImage {
  const char *name;
  Bytes (*make)();
  const char *fault;
};
extern const std::vector<BadMapImage> BadMapImages;
