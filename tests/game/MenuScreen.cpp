#include "MenuScreen.h"

void tap(int scanCode, int frame) {
  KitScript::AtFrame(frame, [scanCode] {
    KitScript::SetKey(scanCode, true);
    KitScript::SetKey(scanCode, false);
  });
}

void hold(int scanCode, int fromFrame, int toFrame) {
  KitScript::AtFrame(fromFrame,
                     [scanCode] { KitScript::SetKey(scanCode, true); });
  KitScript::AtFrame(toFrame,
                     [scanCode] { KitScript::SetKey(scanCode, false); });
}

void MenuScreen::SetUp() {
  OnGameResources::SetUp();
  KitScript::SetCalendarSeconds(MenuStartSecond);
  EndCaseAtFrame(MenuMostFrames, "the menu");
  for (int frame = 1; frame < MenuMostFrames; ++frame)
    KitScript::AtFrame(frame, [this] {
      frames.push_back(KitScript::Calls());
      KitScript::ClearCalls();
    });
}

std::string MenuScreen::cursorItem(int frame) const {
  for (const std::string &call :
       callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1)))) {
    const size_t mark = call.find("\"[>] ");
    if (mark != std::string::npos)
      return call.substr(mark + 5, call.find('"', mark + 5) - mark - 5);
  }
  return {};
}

int MenuScreen::itemColour(int frame, const std::string &item) const {
  int colour = 0;
  for (const std::string &call :
       callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1))))
    if (call.find(item + "\"") != std::string::npos)
      colour = std::stoi(call.substr(call.rfind('"') + 2));
  EXPECT_NE(colour, 0) << item << " was not printed on frame " << frame;
  return colour;
}

int MenuScreen::tapEach(const std::vector<int> &keys) {
  int frame = FirstKeyFrame;
  for (int key : keys) {
    tap(key, frame);
    frame += KeyGap;
  }
  return frame;
}

void MenuScreen::expectItemAfterEachKey(const CursorCase &c) const {
  for (size_t i = 0; i < c.keys.size(); ++i)
    EXPECT_EQ(cursorItem(FirstKeyFrame + 1 + KeyGap * int(i)), c.items[i])
        << "key " << i;
}
