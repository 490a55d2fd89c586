// The lines printed to the screen: the last line stays open for the next
// print, and only the newest lines are kept.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace kit {

class ScreenLog {
public:
  static constexpr size_t kMaxLines = 40;

  void Append(std::string_view text);
  void Clear() { lines_.clear(); }
  const std::deque<std::string> &Lines() const { return lines_; }

private:
  std::deque<std::string> lines_;
};

} // namespace kit
