// The menu screens on the game's own resource files, driven frame by frame
// by scripted keys, with the kit's calls kept per presented frame.
#pragma once

#include "DrawingTest.h"
#include "FloorTest.h"
#include "GameResources.h"

#include <cstdint>
#include <string>
#include <vector>

// A short press read on the frame after `frame`.
void tap(int scanCode, int frame);
void hold(int scanCode, int fromFrame, int toFrame);

// The frames a case's kit calls are kept for.
constexpr int MostFrames = 3000;
// A menu case whose screens still run after this many frames has gone
// wrong; a case that plays a game moves the limit (EndCaseAtFrame).
constexpr int MenuFrames = 250;
// The calendar the menus' generator is seeded from.
constexpr int64_t MenuStartSecond = 1765000000;
constexpr int KeyGap = 3;
// Taps each key in turn from the frame on, KeyGap frames apart; returns
// the frame after the last.
int tapInTurn(const std::vector<int> &keys, int frame);
// CANCEL to the leaving item, then CANCEL again.
int leaveAt(int frame);

class MenuScreen : public OnGameResources {
protected:
  void SetUp() override;

  // The text of the item under the cursor on a presented frame (1-based),
  // empty when none was printed.
  std::string cursorItem(int frame) const;
  // The colour value an item's text was printed in.
  int itemColour(int frame, const std::string &item) const;
  // Every text printed on the frame, once each, in order.
  std::vector<std::string> printed(int frame) const;
  // The frame step's own frames since the screen began.
  int presented() const { return int(frames.size()); }

  std::vector<std::vector<std::string>> frames;
};

// A screen the main menu opens, over the main menu's moving background.
class SubMenuScreen : public MenuScreen {
protected:
  void SetUp() override;
  void TearDown() override;
};

// The setting screens, whose sounds are counted.
class SettingScreen : public SubMenuScreen {
protected:
  // How often the effect was started over the frames.
  int plays(int effect) const;
};
