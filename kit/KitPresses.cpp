/*
 * Routes key, mouse and pad changes into one latch each. Set collects the bits that went from up
 * to down since the last Turn, and Turn, called once a frame, makes them what the Shown readers
 * return until the next Turn.
 */
#include "KitPresses.h"

#include <utility>

namespace kit {
namespace {

bool IsScanCode(int scanCode) {
  return scanCode >= 0 && scanCode < 256;
}

} // namespace

void Presses::SetKey(int scanCode, bool down) {
  if (!IsScanCode(scanCode))
    return;
  std::bitset<256> key;
  key.set(static_cast<size_t>(scanCode));
  // A one-bit mask, so only this key's place is touched: set when down, cleared when up.
  keys_.Set(key, down ? key : std::bitset<256>());
}

void Presses::SetMouse(unsigned concerned, unsigned down) {
  mouse_.Set(concerned, down);
}

void Presses::SetPad(int pad, unsigned concerned, unsigned down) {
  // operator[] makes a latch for a pad on its first change.
  pads_[pad].Set(concerned, down);
}

void Presses::ForgetPad(int pad) {
  // For example, with pads 1, 2 and 3, ForgetPad(2) keeps 1 and makes 3 into 2 with its latch
  // intact.
  std::map<int, Latch<unsigned>> renumbered;
  for (const auto &[number, latch] : pads_)
    if (number != pad)
      renumbered.emplace(number > pad ? number - 1 : number, latch);
  pads_ = std::move(renumbered);
}

void Presses::Turn() {
  keys_.Turn();
  mouse_.Turn();
  for (auto &[pad, latch] : pads_)
    latch.Turn();
}

bool Presses::KeyShown(int scanCode) const {
  return IsScanCode(scanCode) &&
         keys_.Shown().test(static_cast<size_t>(scanCode));
}

int Presses::MouseShown() const {
  return static_cast<int>(mouse_.Shown());
}

int Presses::PadShown(int pad) const {
  auto found = pads_.find(pad);
  return found == pads_.end() ? 0 : static_cast<int>(found->second.Shown());
}

} // namespace kit
