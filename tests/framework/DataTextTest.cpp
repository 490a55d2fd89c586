// The data texts and the integer sine, read from "Etcetera.dat".
#include "ResourceTest.h"

#include "DatStrings.h"
#include "Sine90.h"

#include <cstdio>

namespace {

// GetSineTable needs at least 1001 lines, so every case starts from this full table.
const std::string FullSineTable = sineTableText(1001);

struct TextsCase {
  const char *name;
  std::string texts;
};

// Line feeds, carriage return and line feed pairs, a missing final line feed and one trailing
// blank line all give the same three lines.
TEST_F(DataResource, TextsGiveThreeLines) {
  const TextsCase cases[] = {
      {"LineFeeds", "a\nb\nc\n"},
      {"CarriageReturnLineFeeds", "a\r\nb\r\nc\r\n"},
      {"NoFinalLineFeed", "a\nb\nc"},
      {"FinalDoubleLineFeed", "a\nb\nc\n\n"},
  };
  for (const TextsCase &c : cases) {
    SCOPED_TRACE(c.name);
    writeEtcetera(FullSineTable, c.texts);
    autoList<char *> *lines = GetDatStrings();
    ASSERT_EQ(lines->count, 3);
    EXPECT_STREQ(lines->GetElement(0), "a");
    EXPECT_STREQ(lines->GetElement(1), "b");
    EXPECT_STREQ(lines->GetElement(2), "c");
    // Drops the cached lines so the next case reads its own file.
    forgetDataResource();
  }
}

struct TextsFaultCase {
  const char *name;
  std::string texts;
  int line;
};

// More than three lines, even after a blank one, fail at one check; fewer than three fail at
// another.
TEST_F(DataResource, TextsOtherThanThreeLinesFail) {
  const TextsFaultCase cases[] = {
      {"EmptyLineThenAFourth", "a\nb\nc\n\nd\n", 21},
      {"FourLines", "a\nb\nc\nd", 21},
      {"TwoLines", "a\nb\n", 17},
      {"Nothing", "", 17},
  };
  for (const TextsFaultCase &c : cases) {
    SCOPED_TRACE(c.name);
    writeEtcetera(FullSineTable, c.texts);
    EXPECT_FAILURE(GetDatStrings(), "DatStrings.cpp", c.line, "GetDatStrings");
  }
}

// The file is removed after the first read, yet the second call still returns the same list, and
// cluster entry 1 has been emptied.
TEST_F(DataResource, TextsAreReadOnceAndTheEntryEmptied) {
  writeEtcetera(FullSineTable, "Tolvo\nTOLVO\nReach the goal.\n");
  autoList<char *> *lines = GetDatStrings();
  ASSERT_EQ(std::remove(EtceteraFormat.clusterPath), 0);
  EXPECT_EQ(GetDatStrings(), lines);
  EXPECT_STREQ(lines->GetElement(2), "Reach the goal.");
  EXPECT_EQ(GetEtceteraCluster()->GetHandle(1)->count, 0);
}

TEST_F(DataResource, SineTableIsReadOnceAndTheEntryEmptied) {
  writeEtcetera(FullSineTable + "17\n", "a\nb\nc\n");
  autoList<int> *table = GetSineTable();
  ASSERT_EQ(std::remove(EtceteraFormat.clusterPath), 0);
  EXPECT_EQ(GetSineTable(), table);
  // The extra "17" line after the 1001 table lines is not read.
  ASSERT_EQ(table->count, 1001) << "lines after the 1001st are ignored";
  EXPECT_EQ(table->GetElement(0), 0);
  EXPECT_EQ(table->GetElement(500), 707106781);
  EXPECT_EQ(table->GetElement(1000), 1000000000);
  EXPECT_EQ(GetEtceteraCluster()->GetHandle(0)->count, 0);
}

TEST_F(DataResource, ShortSineTableFails) {
  writeEtcetera(sineTableText(1000), "a\nb\nc\n");
  EXPECT_FAILURE(GetSineTable(), "Sine90.cpp", 20, "GetSineTable");
}

// Each value is read as a leading integer clamped to int32: spaces are skipped, "apples" is
// ignored, and "none" gives 0.
TEST_F(DataResource, SineTableValuesAreClampedLeadingIntegers) {
  writeEtcetera("-99999999999\n 42 apples\nnone\n99999999999\n" +
                    sineTableText(1001),
                "a\nb\nc\n");
  autoList<int> *table = GetSineTable();
  EXPECT_EQ(table->GetElement(0), INT32_MIN);
  EXPECT_EQ(table->GetElement(1), 42);
  EXPECT_EQ(table->GetElement(2), 0);
  EXPECT_EQ(table->GetElement(3), INT32_MAX);
}

struct SineCase {
  int angle;
  int amplitude;
  int expected;
};

// An angle of 1000 is a quarter turn and 4000 a full turn. Angles wrap: 999997000 is 249999 turns
// plus 1000, and -3500 matches 500. Results are truncated toward zero, so 500 with amplitude 2
// gives 1.414 truncated to 1, and amplitude 1 gives 0.
TEST_F(DataResource, IntegerSineFollowsTheQuarterWave) {
  writeEtcetera(FullSineTable, "a\nb\nc\n");
  constexpr int A = 1000000000;
  constexpr int Half = 707106781;
  const SineCase cases[] = {
      {0, A, 0},
      {2000, A, 0},
      {1000, A, A},
      {3000, A, -A},
      {-1000, A, -A},
      {4000, A, 0},
      {500, A, Half},
      {1500, A, Half},
      {2500, A, -Half},
      {-3500, A, Half},
      {500, 1, 0},
      {2500, 1, 0},
      {1000, 12345, 12345},
      {3000, 12345, -12345},
      {999997000, A, A},
      {-1000000000, A, 0},
      {500, 2, 1},
      {2500, 2, -1},
      {1, 0, 0},
  };
  for (const SineCase &c : cases)
    EXPECT_EQ(iSin(c.angle, c.amplitude), c.expected)
        << "iSin(" << c.angle << ", " << c.amplitude << ")";
}

TEST_F(DataResource, IntegerSineChecksItsArguments) {
  writeEtcetera(FullSineTable, "a\nb\nc\n");
  // The amplitude must lie from 0 to a billion, and the angle must lie within a billion either
  // way.
  EXPECT_FAILURE(iSin(0, -1), "Sine90.cpp", 33, "iSin");
  EXPECT_FAILURE(iSin(0, 1000000001), "Sine90.cpp", 33, "iSin");
  EXPECT_FAILURE(iSin(1000000001, 1), "Sine90.cpp", 32, "iSin");
  EXPECT_FAILURE(iSin(-1000000001, 1), "Sine90.cpp", 32, "iSin");
}

} // namespace
