/*
 * Tests Jammer, which scrambles a ByteList in place. The second argument selects the direction: 1
 * encodes and 0 decodes. The return value is 1 on success and 0 when decoding is given bytes that
 * encoding could not have produced. Round trips over varied inputs must restore the original
 * bytes. Other tests check the growth of zero bytes per pass, the single-byte path through
 * jammerRounds, the hiding of plain text, the rejected inputs and the range of the constants.
 */
#include "StorageTest.h"

#include "Jammer.h"

#include <random>

namespace {

// Copies the bytes into a new ByteList, runs Jammer on it and returns the resulting text. Jammer's
// return value goes out through result, and the list is deleted here.
std::string afterJammer(const std::string &bytes, int encode, int *result) {
  ByteList *list = newByteList(bytes);
  *result = Jammer(list, encode);
  std::string after = textOf(list);
  delete list;
  return after;
}

std::string randomBytes(int count, unsigned seed) {
  // A fixed seed makes each random case the same on every run.
  std::mt19937 generator(seed);
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += char(generator() % 256);
  return bytes;
}

std::string zeros(size_t count) {
  return std::string(count, '\0');
}

TEST(Jammer, DecodingGivesBackWhatEncodingWasGiven) {
  const std::string cases[] = {
      "",
      zeros(3),
      "\x01",
      std::string("\xff", 1) + zeros(2),
      "Tolvo_SaveData\n800\n600\n500000000\n500000000\n0\n1\n2\n3\n4\n7\n5\n"
      "8\n6\n9\n10\n11\n13\n12\n0\n0\n0\n",
      std::string(100, '\xff'),
      randomBytes(300, 1),
      zeros(2) + randomBytes(50, 2) + zeros(5),
  };
  for (const std::string &original : cases) {
    int result = 0;
    std::string encoded = afterJammer(original, 1, &result);
    EXPECT_EQ(result, 1);
    std::string decoded = afterJammer(encoded, 0, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(decoded, original) << testing::PrintToString(original);
  }
}

// Encoding adds one zero byte per pass. An empty input therefore becomes JammerPasses zero bytes,
// and three zero bytes become 3 + JammerPasses.
TEST(Jammer, ZeroBytesGainOneZeroPerPass) {
  int result = 0;
  EXPECT_EQ(afterJammer("", 1, &result), zeros(JammerPasses));
  EXPECT_EQ(afterJammer(zeros(3), 1, &result), zeros(3 + JammerPasses));
}

// Decoding each of the 256 one-byte inputs must match running jammerRounds alone on that byte, in
// both the bytes produced and the result returned.
TEST(Jammer, ASingleByteReachesThePassesAsItStands) {
  for (int value = 0; value < 256; ++value) {
    const std::string single(1, char(value));
    ByteList *passesOnly = newByteList(single);
    int passesResult = jammerRounds(passesOnly, 0);
    int result = -1;
    EXPECT_EQ(afterJammer(single, 0, &result), textOf(passesOnly));
    EXPECT_EQ(result, passesResult);
    delete passesOnly;
  }
}

// After encoding, the plain prefix must not appear anywhere in the output.
TEST(Jammer, ScramblingHidesTheText) {
  int result = 0;
  std::string text = "Tolvo_SaveData\n800\n";
  EXPECT_EQ(afterJammer(text, 1, &result).find("Tolvo"), std::string::npos);
}

struct InvalidCase {
  const char *name;
  std::string bytes;
};

// A single byte passes the running sums and the reversal unchanged, so
// these reach the passes as they stand.
const InvalidCase InvalidCases[] = {
    {"empty: no zero byte to take away", ""},
    {"one zero byte: none left for the second pass", zeros(1)},
    {"1 is no multiple of the multiplier", "\x01"},
    {"the multiplier divides once, its quotient 1 not again",
     std::string(1, char(JammerMultiplier))},
    // Reaches the passes as 1 and five zero bytes, enough zeros for every
    // later pass: only the first division's remainder refuses it.
    {"1 and five zero bytes: no multiple of the multiplier",
     "\x01\x02\x03\x04\x05\x06"},
};

TEST(Jammer, RejectsWhatEncodingCannotHaveMade) {
  for (const InvalidCase &c : InvalidCases) {
    // result starts at 1, so reading 0 afterwards shows that Jammer itself reported the rejection.
    int result = 1;
    afterJammer(c.bytes, 0, &result);
    EXPECT_EQ(result, 0) << c.name;
  }
}

TEST(Jammer, TheConstantsAreInRange) {
  // The multiplier must fit in a byte and be at least 2, so that the quotient-of-1 case above is
  // rejected.
  EXPECT_GE(JammerMultiplier, 2);
  EXPECT_LE(JammerMultiplier, 255);
  EXPECT_GE(JammerPasses, 2) << "the invalid cases above need two passes";
}

} // namespace
