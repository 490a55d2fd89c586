/*
 * Appends text to the open last line, starting a new line at each newline and dropping the oldest
 * lines beyond kMaxLines.
 */
#include "KitScreenLog.h"

namespace kit {

void ScreenLog::Append(std::string_view text) {
  if (text.empty())
    return;
  if (lines_.empty())
    lines_.emplace_back();
  for (char c : text) {
    if (c == '\n')
      lines_.emplace_back();
    else
      lines_.back() += c;
  }
  while (lines_.size() > kMaxLines)
    lines_.pop_front();
}

} // namespace kit
