// Keys and buttons read as states once a frame miss a press let go before
// the frame comes. The kit therefore keeps every press that arrives
// between two frames: it reads as held on the next frame, down or not by
// then, and as it really is on the frame after.
#pragma once

#include <bitset>
#include <map>

namespace kit {

class Presses {
public:
  void SetKey(int scanCode, bool down);
  // Of the mouse's and a pad's bits, those in `concerned` are set to how
  // `down` has them; the others stay as they were.
  void SetMouse(unsigned concerned, unsigned down);
  void SetPad(int pad, unsigned concerned, unsigned down);
  // The pad has gone: the pads after it move up one number.
  void ForgetPad(int pad);
  // The frame boundary: the presses since the last one show until the next.
  void Turn();
  bool KeyShown(int scanCode) const;
  int MouseShown() const;
  int PadShown(int pad) const;

private:
  template <typename Places> class Latch {
  public:
    void Set(Places concerned, Places down) {
      down &= concerned;
      arriving_ |= down & ~down_;
      down_ = (down_ & ~concerned) | down;
    }
    void Turn() {
      shown_ = arriving_;
      arriving_ = Places{};
    }
    const Places &Shown() const { return shown_; }

  private:
    Places down_{};
    Places arriving_{};
    Places shown_{};
  };

  Latch<std::bitset<256>> keys_;
  Latch<unsigned> mouse_;
  std::map<int, Latch<unsigned>> pads_;
};

} // namespace kit
