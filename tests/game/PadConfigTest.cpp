// The pad configuration, driven frame by frame by scripted pad buttons and
// keys.
#include "MenuScreen.h"

#include "Ground.h"
#include "Keyboard.h"
#include "Pad.h"
#include "_MainMenu.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using PadMap = std::array<int, VirtualButtonCount>;

constexpr int NotAssigned = -1;

PadMap currentMap() {
  PadMap map;
  std::copy(PadButtonMap, PadButtonMap + VirtualButtonCount, map.begin());
  return map;
}

// Every slot -1 but those given.
PadMap mapWith(std::initializer_list<std::pair<int, int>> slots) {
  PadMap map;
  map.fill(NotAssigned);
  for (const auto &[slot, button] : slots)
    map[size_t(slot)] = button;
  return map;
}

// A short press of the buttons of the mask on the first pad, read on the
// frame after `frame`, with SPACE when asked.
void tapPad(int mask, int frame, bool withSpace = false) {
  KitScript::AtFrame(frame, [mask, withSpace] {
    KitScript::SetPadMask(1, mask);
    KitScript::SetPadMask(1, 0);
    if (withSpace) {
      KitScript::SetKey(KIT_KEY_SPACE, true);
      KitScript::SetKey(KIT_KEY_SPACE, false);
    }
  });
}

int bit(int button) {
  return 1 << button;
}

// SPACE `count` times from the frame on; the frame after the last.
int skip(int count, int frame) {
  return tapInTurn(std::vector<int>(size_t(count), KIT_KEY_SPACE), frame);
}

bool printedOn(const std::vector<std::string> &texts, const std::string &text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class PadScreen : public SettingScreen {
protected:
  void SetUp() override {
    SettingScreen::SetUp();
    KitScript::SetPadCount(1);
  }
};

class PadCancel : public PadScreen,
                  public ::testing::WithParamInterface<int> {};

TEST_P(PadCancel, AfterThreeEntriesPutsBackAllFourteenSlots) {
  const PadMap before = currentMap();
  tapPad(bit(20), 5);
  tapPad(bit(21), 8);
  tapPad(bit(22), 11);
  PadMap during{};
  KitScript::AtFrame(12, [&during] { during = currentMap(); });
  tap(GetParam(), 14);
  PadConfig();
  EXPECT_EQ(presented(), 14);
  EXPECT_EQ(cursorItem(12), "RIGHT BUTTON");
  EXPECT_TRUE(printedOn(printed(12), "[ ] LEFT BUTTON -> 22"));
  PadMap expected = before;
  expected[VB_UP] = 20;
  expected[VB_DOWN] = 21;
  expected[VB_LEFT] = 22;
  for (int slot : {VB_V, VB_B, VB_N, VB_RETURN})
    expected[size_t(slot)] = NotAssigned;
  EXPECT_EQ(during, expected) << "each answer takes effect at once";
  EXPECT_EQ(currentMap(), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, PadCancel,
                         ::testing::Values(KIT_KEY_Z, KIT_KEY_X),
                         [](const auto &info) {
                           return info.param == KIT_KEY_Z ? "Z" : "X";
                         });

// The directions of the pad are buttons like the others; of two pushed at
// once the lower counts.
TEST_F(PadScreen, AButtonAlreadyGivenIsIgnoredAndTheEntryWaits) {
  tapPad(bit(4), 5);
  tapPad(bit(4), 8);
  tapPad(bit(0) | bit(3), 11);
  skip(8, 14);
  PadConfig();
  EXPECT_EQ(cursorItem(6), "DOWN BUTTON");
  EXPECT_EQ(cursorItem(9), "DOWN BUTTON");
  EXPECT_EQ(cursorItem(12), "LEFT BUTTON");
  EXPECT_TRUE(printedOn(printed(12), "[ ] DOWN BUTTON -> 0"));
  EXPECT_EQ(currentMap(), mapWith({{VB_UP, 4}, {VB_DOWN, 0}}));
}

TEST_F(PadScreen, SkippingEveryEntryLeavesThePadDrivingNothing) {
  const int last = skip(10, 5) - KeyGap + 1;
  PadConfig();
  EXPECT_EQ(presented(), last) << "the completed list shows for one frame";
  const std::vector<std::string> texts = printed(last);
  EXPECT_EQ(texts.at(0), "**** PAD CONFIG ****");
  EXPECT_TRUE(printedOn(texts, "[ ] UP BUTTON -> NOT ASSIGNED"));
  EXPECT_TRUE(printedOn(texts, "[ ] PAUSE BUTTON -> NOT ASSIGNED"));
  EXPECT_EQ(texts.back(), "# PRESS SPACE KEY TO SKIP ASSIGN");
  EXPECT_EQ(currentMap(), mapWith({}));
}

// The button answers the entry asked and SPACE skips the next; on the last
// entry SPACE finds nothing more to skip.
TEST_F(PadScreen, AButtonAndSpaceInOneFrame) {
  tapPad(bit(9), 5, true);
  tapPad(bit(10), skip(7, 8), true);
  PadConfig();
  EXPECT_EQ(cursorItem(6), "LEFT BUTTON");
  EXPECT_EQ(presented(), 30);
  EXPECT_EQ(currentMap(), mapWith({{VB_UP, 9}, {VB_SPACE, 10}}));
}

// Only the frame of a press counts, and the screen's first frame ignores
// even that.
TEST_F(PadScreen, AButtonHeldSinceTheSettingMenuDoesNotCount) {
  KitScript::SetPadMask(1, bit(7));
  PadCounters[0][7] = 1;
  KeyCounters[KIT_KEY_SPACE] = 1;
  KitScript::AtFrame(5, [] { KitScript::SetPadMask(1, 0); });
  skip(10, 6);
  PadConfig();
  EXPECT_EQ(cursorItem(1), "UP BUTTON");
  EXPECT_EQ(cursorItem(5), "UP BUTTON");
  EXPECT_EQ(currentMap(), mapWith({}));
}

} // namespace
