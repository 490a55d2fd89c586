/*
 * Runs a Mersenne Twister (MT19937) generator whose active state is CurrRandom, with the global
 * state active by default. rnd and rndReal swap a separate generator in for one draw and swap it
 * out again. Only its index is written back, since the state words are shared by pointer. A
 * generator first drawn from while unseeded is seeded with the default seed. Draws take the top 30
 * bits and reject low values, so every outcome is equally likely.
 */
#include "Random.h"

#include "MemAlloc.h"
#include "System.h"

#include <cstring>
#include <openssl/evp.h>

uint32_t GlobalRandomState[RandomStateWords];
// Index NeverSeeded makes the first draw seed the generator with DefaultSeed.
RandomState_st CurrRandom = {GlobalRandomState, RandomStateWords + 1};
int SavedRandomIndex;

namespace {

constexpr int N = RandomStateWords;
constexpr int M = 397;
constexpr uint32_t MatrixA = 0x9908b0dfu;
constexpr uint32_t UpperMask = 0x80000000u;
constexpr uint32_t LowerMask = 0x7fffffffu;
constexpr uint32_t DefaultSeed = 5489u;
constexpr int NeverSeeded = N + 1;

constexpr int SeedKeyWords = N + 1;
constexpr int SeedKeyBytes = SeedKeyWords * 4;

// 2 to the power 30: rnd and rndReal draw 30-bit values.
constexpr uint32_t ThirtyBitRange = 1u << 30;
constexpr uint32_t RealSteps = 1000000000;
constexpr uint32_t RealRejectBelow = ThirtyBitRange - RealSteps;
constexpr int LargestRange = 1000000000;

// Joins the top bit of one word with the low 31 bits of the next, shifts it right, applies MatrixA
// when the low bit is set, and mixes in the word M places ahead.
uint32_t twist(uint32_t upper, uint32_t lower, uint32_t far) {
  uint32_t y = (upper & UpperMask) | (lower & LowerMask);
  return far ^ (y >> 1) ^ ((y & 1u) ? MatrixA : 0u);
}

void regenerate() {
  uint32_t *mt = CurrRandom.state;
  if (CurrRandom.index == NeverSeeded)
    initGenrand(DefaultSeed);
  // Updates the state in place with wrap-around, so the later words read words already renewed in
  // this pass.
  for (int k = 0; k < N; ++k)
    mt[k] = twist(mt[k], mt[(k + 1) % N], mt[(k + M) % N]);
  CurrRandom.index = 0;
}

uint32_t draw30() {
  return genrand() >> 2;
}

} // namespace

void initGenrand(uint32_t seed) {
  uint32_t *mt = CurrRandom.state;
  mt[0] = seed;
  for (int i = 1; i < N; ++i)
    mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
  // Index N makes the next draw regenerate the whole state first.
  CurrRandom.index = N;
}

void initByArray(int length, const uint32_t key[]) {
  uint32_t *mt = CurrRandom.state;
  initGenrand(19650218u);
  int i = 1, j = 0;
  // Runs max(N, length) steps, cycling through the key and wrapping i back to 1 while copying the
  // last word into word 0.
  for (int k = N > length ? N : length; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[j] +
            uint32_t(j);
    if (++i >= N) {
      mt[0] = mt[N - 1];
      i = 1;
    }
    if (++j >= length)
      j = 0;
  }
  for (int k = N - 1; k > 0; --k) {
    mt[i] =
        (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
    if (++i >= N) {
      mt[0] = mt[N - 1];
      i = 1;
    }
  }
  // Word 0 gets its top bit set, so the state is never all zero.
  mt[0] = UpperMask;
}

uint32_t genrand() {
  if (CurrRandom.index >= N)
    regenerate();
  uint32_t y = CurrRandom.state[CurrRandom.index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// Only one swap may be in effect: the global index is saved in a single variable, so swapping in a
// second generator before swapping out the first would lose it.
void swapInRandom(RandomState_st *generator) {
  SavedRandomIndex = CurrRandom.index;
  CurrRandom = *generator;
}

void swapOutRandom(RandomState_st *generator) {
  generator->index = CurrRandom.index;
  // The global generator returns with the index saved at swap-in.
  CurrRandom = {GlobalRandomState, SavedRandomIndex};
}

autoList<unsigned char> *MakeSeedBytes(uint32_t seed) {
  auto *bytes = new autoList<unsigned char>(SeedKeyBytes);
  for (int shift = 0; shift < 32; shift += 8)
    bytes->AddElement(static_cast<unsigned char>(seed >> shift));
  bytes->PutElement(SeedKeyBytes - 1, 0);
  return bytes;
}

void seedFromKey(uint32_t seed) {
  autoList<unsigned char> *bytes = MakeSeedBytes(seed);
  uint32_t key[SeedKeyWords];
  for (int w = 0; w < SeedKeyWords; ++w) {
    const unsigned char *b = bytes->elements + 4 * w;
    // Each key word is four list bytes read least significant first, so word 0 equals the seed.
    key[w] = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
  }
  initByArray(SeedKeyWords, key);
  delete bytes;
}

void createRnd(RandomState_st *generator, uint32_t seed) {
  generator->state =
      static_cast<uint32_t *>(memAlloc_NC(N * int(sizeof(uint32_t))));
  // The generator is marked unseeded and then seeded through the swap, so seedFromKey works on
  // this generator's state.
  generator->index = NeverSeeded;
  swapInRandom(generator);
  seedFromKey(seed);
  swapOutRandom(generator);
}

RandomState_st *newRnd(uint32_t seed) {
  auto *generator = new RandomState_st();
  createRnd(generator, seed);
  return generator;
}

void deleteRnd(RandomState_st *generator) {
  memFree(generator->state);
  delete generator;
}

int rnd(int n, RandomState_st *generator) {
  swapInRandom(generator);
  // n must be 1..1000000000; an n of 1 draws nothing and returns 0.
  if (n < 1 || n > LargestRange)
    errorExit(__FILE__, 225, "rnd");
  int result = 0;
  if (n > 1) {
    // Values below 2^30 mod n are rejected, so the rest split into n equal buckets. Example: n = 3
    // gives rejectBelow 1 and buckets of 357913941, so v from 1 to 2^30 - 1 maps to 0, 1 or 2.
    uint32_t rejectBelow = ThirtyBitRange % uint32_t(n);
    uint32_t bucket = ThirtyBitRange / uint32_t(n);
    uint32_t v;
    do
      v = draw30();
    while (v < rejectBelow);
    result = int((v - rejectBelow) / bucket);
  }
  swapOutRandom(generator);
  return result;
}

double genrandReal() {
  uint32_t v;
  do
    v = draw30();
  while (v < RealRejectBelow);
  // Rejecting values below 2^30 - 10^9 leaves 10^9 equally likely steps, 0..999999999; dividing by
  // 999999999 lets both 0.0 and 1.0 come out.
  return double(v - RealRejectBelow) / double(RealSteps - 1);
}

double rndReal(RandomState_st *generator) {
  swapInRandom(generator);
  double value = genrandReal();
  swapOutRandom(generator);
  return value;
}

autoList<unsigned char> *Sha512Digest(const unsigned char *bytes, int length) {
  constexpr int DigestSize = 64;
  auto *digest = static_cast<unsigned char *>(memAlloc(DigestSize));
  EVP_MD_CTX *context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, EVP_sha512(), nullptr);
  // Empty input skips the update and gives the digest of no bytes.
  if (length > 0)
    EVP_DigestUpdate(context, bytes, size_t(length));
  EVP_DigestFinal_ex(context, digest, nullptr);
  EVP_MD_CTX_free(context);
  // The list holds the 64-byte digest.
  return new autoList<unsigned char>(digest, DigestSize);
}

void appendBytes(autoList<unsigned char> *list, const unsigned char *bytes,
                 int n) {
  for (int i = 0; i < n; ++i)
    list->AddElement(bytes[i]);
}
