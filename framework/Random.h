// Mersenne Twister generators: one global, for effects that need not
// repeat, and private ones swapped into its place for each draw. SHA-512
// digests live here too.
#pragma once

#include "autoList.h"

#include <cstdint>

constexpr int RandomStateWords = 624;

struct RandomState_st {
  uint32_t *state;
  // The next word to temper; 624 or more regenerates them all first, and
  // 625 means never seeded.
  int index;
};

extern RandomState_st CurrRandom;
extern uint32_t GlobalRandomState[RandomStateWords];
extern int SavedRandomIndex;

void initGenrand(uint32_t seed);
void initByArray(int length, const uint32_t key[]);
uint32_t genrand();
// A real in [0, 1] from the current generator's top 30 bits, redrawn below
// 73741824 so that its 1000000000 steps are equally likely.
double genrandReal();

// Private generators: every draw happens between a swap in and a swap out.
void swapInRandom(RandomState_st *generator);
void swapOutRandom(RandomState_st *generator);

autoList<unsigned char> *MakeSeedBytes(uint32_t seed);
// Seeds the current generator from the seed's 625-word key.
void seedFromKey(uint32_t seed);
void createRnd(RandomState_st *generator, uint32_t seed);
// A private generator made and seeded, and one freed with its state.
RandomState_st *newRnd(uint32_t seed);
void deleteRnd(RandomState_st *generator);
int rnd(int n, RandomState_st *generator);
double rndReal(RandomState_st *generator);

autoList<unsigned char> *Sha512Digest(const unsigned char *bytes, int length);
void appendBytes(autoList<unsigned char> *list, const unsigned char *bytes,
                 int n);
