/*
 * Checks the Mersenne Twister behind genrand, the private generator states, the bounded draws rnd
 * and rndReal, and the SHA-512 and byte-appending helpers. swapInRandom and swapOutRandom move a
 * private state into use and back out. Generator owns one state block for a case. arrangeNext
 * rewrites that block's state words so the next outputs take chosen values, which lets the
 * rejection of low draws be traced exactly. Outputs are compared with std::mt19937 and with fixed
 * reference values.
 */
#include "FrameworkTest.h"

#include "Random.h"

#include <random>
#include <string>

namespace {

// A private generator that gives its state block back.
struct Generator {
  RandomState_st state{};
  // createRnd fills the state from the seed; the destructor frees the state block with memFree.
  explicit Generator(uint32_t seed) { createRnd(&state, seed); }
  ~Generator() { memFree(state.state); }
  // genrand draws only from the state that is swapped in, so outputs are taken between
  // swapInRandom and swapOutRandom, and the swap out hands the advanced state back.
  std::vector<uint32_t> outputs(int n) {
    std::vector<uint32_t> values;
    swapInRandom(&state);
    for (int i = 0; i < n; ++i)
      values.push_back(genrand());
    swapOutRandom(&state);
    return values;
  }
};

TEST(Random, ArraySeedingMatchesTheReferenceOutputs) {
  // The published outputs of the authors' reference program.
  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  Generator scratch(0);
  swapInRandom(&scratch.state);
  initByArray(4, key);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i)
    first.push_back(genrand());
  swapOutRandom(&scratch.state);
  EXPECT_EQ(first, (std::vector<uint32_t>{1067595299u, 955945823u, 477289528u,
                                          4107218783u, 4228976476u}));
}

TEST(Random, NeverSeededGeneratorStartsFromTheDefaultSeed) {
  Generator scratch(0);
  // An index past the state size marks the state as never seeded, and the first draw then seeds it
  // as a default-constructed std::mt19937 is seeded.
  scratch.state.index = RandomStateWords + 1;
  std::mt19937 reference; // seeded with 5489
  for (uint32_t value : scratch.outputs(1000))
    ASSERT_EQ(value, reference());
}

TEST(Random, PrivateGeneratorFollowsItsSeedKeyAndSparesTheGlobalOne) {
  Generator a(77), b(77);
  EXPECT_EQ(a.outputs(700), b.outputs(700)) << "one seed, one sequence";

  Generator direct(0);
  // A 625-word key of 77 followed by zeros gives the same state as createRnd with seed 77.
  uint32_t key[625] = {77};
  swapInRandom(&direct.state);
  initByArray(625, key);
  swapOutRandom(&direct.state);
  Generator again(77);
  EXPECT_EQ(again.outputs(10), direct.outputs(10));

  seedFromKey(5);
  uint32_t globalFirst = genrand();
  seedFromKey(5);
  Generator other(9);
  other.outputs(1000);
  // Drawing from another private state, and then calling rnd with it, leaves the global sequence
  // where seedFromKey(5) put it.
  rnd(10, &other.state);
  EXPECT_EQ(genrand(), globalFirst);
}

TEST(Random, MakeSeedBytesIsTheSeedThenZeros) {
  // 2500 bytes are 625 words, and the seed comes first in little-endian byte order.
  autoList<unsigned char> *bytes = MakeSeedBytes(0x04030201u);
  ASSERT_EQ(bytes->count, 2500);
  EXPECT_EQ(std::string(bytes->elements, bytes->elements + 4),
            std::string("\x01\x02\x03\x04"));
  for (int i = 4; i < 2500; ++i)
    ASSERT_EQ(bytes->GetElement(i), 0);
  delete bytes;
}

TEST(Random, RndStaysInRangeAndOneNeedsNoDraw) {
  Generator g(1);
  int index = g.state.index;
  // rnd(1) returns 0 without consuming a draw, so the index stays the same.
  EXPECT_EQ(rnd(1, &g.state), 0);
  EXPECT_EQ(g.state.index, index);
  for (int n : {2, 3, 7, 1000000000}) {
    for (int i = 0; i < 2000; ++i) {
      int value = rnd(n, &g.state);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
    }
  }
}

// The state word that the tempering turns into the given output.
uint32_t untemper(uint32_t y) {
  // Inverts the four MT19937 tempering steps in reverse order; each xor-shift is undone by
  // repeating it 32 / shift + 1 times, until all 32 bits are recovered.
  auto undoRight = [](uint32_t v, int shift) {
    uint32_t r = v;
    for (int i = 0; i < 32 / shift + 1; ++i)
      r = v ^ (r >> shift);
    return r;
  };
  auto undoLeft = [](uint32_t v, int shift, uint32_t mask) {
    uint32_t r = v;
    for (int i = 0; i < 32 / shift + 1; ++i)
      r = v ^ ((r << shift) & mask);
    return r;
  };
  y = undoRight(y, 18);
  y = undoLeft(y, 15, 0xefc60000u);
  y = undoLeft(y, 7, 0x9d2c5680u);
  return undoRight(y, 11);
}

// Makes the generator's next outputs have these 30-bit values.
void arrangeNext(Generator &g, std::initializer_list<uint32_t> values) {
  // At index 0 the generator tempers the state words as they stand, so the words written here
  // become the next outputs in order.
  g.state.index = 0;
  int i = 0;
  for (uint32_t value : values)
    g.state.state[i++] = untemper(value << 2);
}

// 2^30 = 1073741824 leaves 73741824 over 1000000000; 30-bit values below that are drawn again, so
// the accepted ones span exactly 1000000000 values.
constexpr uint32_t RealRejectBelow = (1u << 30) - 1000000000u; // 73741824

TEST(Random, ArrangedOutputsComeOutAsArranged) {
  Generator g(5);
  arrangeNext(g, {0, 12345, (1u << 30) - 1});
  EXPECT_EQ(g.outputs(3),
            (std::vector<uint32_t>{0, 12345u << 2, ((1u << 30) - 1) << 2}));
}

TEST(Random, ValuesBelowTheRemainderAreDrawnAgain) {
  Generator g(6);
  arrangeNext(g, {RealRejectBelow - 1, RealRejectBelow});
  // 73741823 is refused and 73741824 accepted; that is the lowest accepted value, so the result is
  // 0 after two draws.
  EXPECT_EQ(rnd(1000000000, &g.state), 0);
  EXPECT_EQ(g.state.index, 2);
  arrangeNext(g, {(1u << 30) - 1});
  // The highest 30-bit value gives 1073741823 - 73741824 = 999999999.
  EXPECT_EQ(rnd(1000000000, &g.state), 999999999);
}

TEST(Random, RndRealReachesExactlyZeroAndOne) {
  Generator g(7);
  arrangeNext(g, {0, RealRejectBelow - 1, RealRejectBelow, (1u << 30) - 1});
  // 0 and 73741823 are refused, 73741824 gives exactly 0.0 after three draws, and the top value
  // gives exactly 1.0.
  EXPECT_EQ(rndReal(&g.state), 0.0);
  EXPECT_EQ(g.state.index, 3);
  EXPECT_EQ(rndReal(&g.state), 1.0);
}

TEST(RandomDeath, RndOutsideItsRangeFails) {
  Generator g(4);
  // n must lie in 1..1000000000, and both 0 and 1000000001 fail at the same check.
  EXPECT_FAILURE(rnd(0, &g.state), "Random.cpp", 225, "rnd");
  EXPECT_FAILURE(rnd(1000000001, &g.state), "Random.cpp", 225, "rnd");
}

// Takes the list, spells each byte as two lowercase hex digits with the high nibble first, and
// deletes the list afterwards.
std::string hex(autoList<unsigned char> *bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < bytes->count; ++i) {
    text += digits[bytes->elements[i] >> 4];
    text += digits[bytes->elements[i] & 15];
  }
  delete bytes;
  return text;
}

TEST(Digest, Sha512OfTheStandardMessages) {
  // Digests of the empty message, passed as a null pointer with length 0, and of "abc".
  EXPECT_EQ(hex(Sha512Digest(nullptr, 0)),
            "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
            "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(hex(Sha512Digest(abc, 3)),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Digest, AppendBytesKeepsOrder) {
  autoList<unsigned char> list;
  const unsigned char bytes[] = {1, 2, 3};
  // The second append adds only the first byte, giving 1 2 3 1.
  appendBytes(&list, bytes, 3);
  appendBytes(&list, bytes, 1);
  EXPECT_EQ(std::string(list.elements, list.elements + list.count),
            std::string("\x01\x02\x03\x01"));
}

} // namespace
