/*
 * Tests kit::ScreenLog: Append splits printed text into lines at each line break and keeps only
 * the newest kMaxLines, and Clear empties the log.
 */
#include "KitScreenLog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct AppendCase {
  std::vector<std::string> prints;
  std::vector<std::string> lines;
};

void PrintTo(const AppendCase &c, std::ostream *out) {
  *out << c.prints.size() << " prints, " << c.lines.size() << " lines";
}

class KitScreenLogAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(KitScreenLogAppend, SplitsAtLineBreaks) {
  kit::ScreenLog log;
  // Prints are fragments, so "a" and "b\n" join into the single line "ab".
  for (const std::string &text : GetParam().prints)
    log.Append(text);
  std::vector<std::string> lines(log.Lines().begin(), log.Lines().end());
  EXPECT_EQ(lines, GetParam().lines);
}

// Text after the last break forms an open last line, so "a\n\nb\n" ends with an empty line and a
// lone "\n" gives two empty lines, while an empty print adds none.
INSTANTIATE_TEST_SUITE_P(
    Prints, KitScreenLogAppend,
    ::testing::Values(AppendCase{{}, {}}, AppendCase{{""}, {}},
                      AppendCase{{"score 10"}, {"score 10"}},
                      AppendCase{{"a", "b\n", "c"}, {"ab", "c"}},
                      AppendCase{{"a\n\nb\n"}, {"a", "", "b", ""}},
                      AppendCase{{"\n"}, {"", ""}}));

TEST(KitScreenLog, KeepsOnlyTheNewestLines) {
  kit::ScreenLog log;
  for (int line = 0; line < 50; ++line)
    log.Append(std::to_string(line) + "\n");
  // The trailing empty line counts toward the limit, so "11" at the front and "49" second to last
  // leave 39 numbered lines plus the empty one.
  ASSERT_EQ(log.Lines().size(), kit::ScreenLog::kMaxLines);
  EXPECT_EQ(log.Lines().front(), "11");
  EXPECT_EQ(log.Lines()[kit::ScreenLog::kMaxLines - 2], "49");
  EXPECT_EQ(log.Lines().back(), "");
}

TEST(KitScreenLog, ClearEmptiesIt) {
  kit::ScreenLog log;
  log.Append("x\ny");
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

} // namespace
