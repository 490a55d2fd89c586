// The integer sine's quarter wave: line i is the nearest integer to
// sin(i * pi / 2000) * 1000000000, from 0 at line 0 to 1000000000 at
// line 1000.
#include "AssetGen.h"

#include <cmath>

namespace {

constexpr int QuarterSteps = 1000;
constexpr double Scale = 1000000000.0;

} // namespace

std::string writeSineTable(const std::string &outputFolder) {
  const double pi = std::acos(-1.0);
  Bytes text;
  for (int i = 0; i <= QuarterSteps; ++i) {
    long value = std::lround(std::sin(i * pi / (2 * QuarterSteps)) * Scale);
    appendText(text, std::to_string(value) + "\n");
  }
  return writeAsset(outputFolder, "etcetera/sine.txt", text);
}
