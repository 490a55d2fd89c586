/*
 * Scripts key presses onto given frames and gives the menu screen tests their recorded kit calls,
 * one list per presented frame. `MenuScreen::SetUp` schedules a hook on each frame from 1 to
 * `MostFrames` − 1 that moves the kit's logged calls into `frames` and clears the log, so
 * `frames[n - 1]` holds the calls of presented frame n. `cursorItem`, `itemColour` and `printed`
 * read the `KitDrawText` entries of one such frame, and `plays` scans every frame for
 * `KitPlaySound` calls on an effect's handles. `SubMenuScreen` adds a menu generator seeded with 1
 * and the menu background, and its `TearDown` releases them in the reverse order.
 */
#include "MenuScreen.h"

#include "Music.h"
#include "Picture.h"
#include "SoundEffect.h"
#include "_MainMenu.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// The kit handles of the 64 copies of a sound effect.
std::set<std::string> effectHandles(int effect) {
  std::set<std::string> handles;
  for (int handle : getSECluster()->GetHandle(effect)->handle)
    handles.insert(std::to_string(handle));
  return handles;
}

// The text of a logged KitDrawText call.
std::string drawnText(const std::string &call) {
  const size_t open = call.find('"');
  // Takes everything between the first and the last quote, so `KitDrawText(1,2,"Start",7)` gives
  // "Start".
  return call.substr(open + 1, call.rfind('"') - open - 1);
}

} // namespace

void tap(int scanCode, int frame) {
  // Key down and key up are both set inside one frame hook.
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

int tapInTurn(const std::vector<int> &keys, int frame) {
  for (int key : keys) {
    tap(key, frame);
    // Each key moves the frame on by `KeyGap` (3): {X, X} from frame 10 taps on 10 and 13 and
    // returns 16.
    frame += KeyGap;
  }
  return frame;
}

int leaveAt(int frame) {
  return tapInTurn({KIT_KEY_X, KIT_KEY_X}, frame);
}

void MenuScreen::SetUp() {
  OnGameResources::SetUp();
  KitScript::SetCalendarSeconds(MenuStartSecond);
  EndCaseAtFrame(MenuFrames, "the menu");
  // The bound is strict, so hooks run on frames 1 to 2999.
  for (int frame = 1; frame < MostFrames; ++frame)
    KitScript::AtFrame(frame, [this] {
      frames.push_back(KitScript::Calls());
      KitScript::ClearCalls();
    });
}

std::string MenuScreen::cursorItem(int frame) const {
  for (const std::string &text : printed(frame))
    if (text.rfind("[>] ", 0) == 0)
      return text.substr(4);
  return {};
}

// Its outline copies come first, the text last.
int MenuScreen::itemColour(int frame, const std::string &item) const {
  int colour = 0;
  for (const std::string &call :
       callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1))))
    if (call.find(item + "\"") != std::string::npos)
      colour = std::stoi(call.substr(call.rfind('"') + 2));
  // A result of 0 also stands for "not found", so the expectation catches an item that was never
  // drawn.
  EXPECT_NE(colour, 0) << item << " was not printed on frame " << frame;
  return colour;
}

// The outline copies of a text come right before it.
std::vector<std::string> MenuScreen::printed(int frame) const {
  std::vector<std::string> texts;
  for (const std::string &call :
       callsStartingWith("KitDrawText(", frames.at(size_t(frame - 1)))) {
    std::string text = drawnText(call);
    // Only repeats that come next to each other are dropped: three outline "Start" calls followed
    // by the "Start" text give one entry, while the same text drawn again after another one is
    // kept twice.
    if (texts.empty() || texts.back() != text)
      texts.push_back(text);
  }
  return texts;
}

void SubMenuScreen::SetUp() {
  MenuScreen::SetUp();
  MenuRandom = newRnd(1);
  InitMenuBack();
}

void SubMenuScreen::TearDown() {
  // Releases in the reverse of `SetUp`'s order; the generator pointer is nulled so that no freed
  // state stays reachable.
  ReleaseMenuBack();
  deleteRnd(MenuRandom);
  MenuRandom = nullptr;
  MenuScreen::TearDown();
}

int SettingScreen::plays(int effect) const {
  const std::set<std::string> handles = effectHandles(effect);
  const size_t start = std::string("KitPlaySound(").size();
  int count = 0;
  for (const std::vector<std::string> &calls : frames)
    for (const std::string &call : callsStartingWith("KitPlaySound(", calls))
      count += int(handles.count(call.substr(start, call.find(',') - start)));
  return count;
}
