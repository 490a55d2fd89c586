// The menu screens on the game's own resource files, driven frame by frame
// by scripted keys, with the kit's calls of every presented frame kept.
#pragma once

#include "DrawingTest.h"
#include "GameResources.h"

#include <cstdint>
#include <string>
#include <vector>

// A screen still running after this many frames ends the case.
constexpr int MenuMostFrames = 3000;
constexpr int64_t MenuStartSecond = 1765000000;
constexpr int KeyGap = 3;
constexpr int FirstKeyFrame = 5;

// A short press read on the frame after `frame`.
void tap(int scanCode, int frame);
void hold(int scanCode, int fromFrame, int toFrame);

struct CursorCase {
  const char *name;
  int floorsCleared;
  std::vector<int> keys;
  // The item under the cursor after each key.
  std::vector<std::string> items;
};

class MenuScreen : public OnGameResources {
protected:
  void SetUp() override;

  // The text of the item under the cursor on a presented frame (1-based),
  // empty when none was printed.
  std::string cursorItem(int frame) const;
  // The colour value an item's text was printed in: its outline copies
  // come first, the text last.
  int itemColour(int frame, const std::string &item) const;
  // Taps the keys a few frames apart; returns the frame after the last.
  static int tapEach(const std::vector<int> &keys);
  void expectItemAfterEachKey(const CursorCase &c) const;
  // The frame step's own frames since the menu began.
  int presented() const { return int(frames.size()); }

  std::vector<std::vector<std::string>> frames;
};
