// The real game in a window on a virtual X display, driven with keys and
// watched through what its window shows, never through the clock.
#pragma once

#include "Process.h"

#include <gtest/gtest.h>

#include <string>

// A generous guard for what the game shows, on a machine whose every core
// is busy.
constexpr int LongestWaitMs = 60000;

// A virtual X display, for the length of one case. Its server picks a
// number that no other server holds and reports it once it takes
// connections, so suites started together never share a display; and it
// never resets, which it would do whenever its last client (a short-lived
// xdotool) left, refusing whoever came next meanwhile.
struct VirtualDisplay {
  // Empty when the server did not start, and trouble then says why.
  std::string name;
  std::string trouble;
  Process server;
  // What the server prints, kept out of the case's output unless it fails:
  // it reports each number it found taken on its way to a free one.
  std::string serverLines;

  VirtualDisplay();
  ~VirtualDisplay();
  // Ended so that it takes its socket along.
  void end();
  // A display number that no server holds.
  static std::string unusedName();
  std::string xdotool(const std::string &arguments,
                      int *status = nullptr) const;
};

// Where a screen prints its "[>]"-marked items: the first item's top-left
// in the 800 x 600 screen, the distance between items, and their number.
struct MenuLayout {
  int left;
  int top;
  int step;
  int count;
};

constexpr MenuLayout MainMenuItems{330, 352, 32, 6};
constexpr MenuLayout SettingItems{40, 80, 40, 8};
constexpr MenuLayout WindowSizeItems{40, 80, 40, 12};
constexpr MenuLayout ReplayListLines{40, 120, 16, 25};
// The replay list's screen for a replay it cannot play, with a reason.
constexpr MenuLayout ReplayNotFoundOk{290, 358, 44, 1};

struct _XDisplay;

// A game window on a virtual display, found by its title. Every look at it
// that fails says what it saw, so that a failing case tells a game that
// shows the wrong thing from a display the case could not reach.
struct GameWindow {
  const VirtualDisplay &display;
  std::string id;
  // Where the case looks at the window from, for the window's life.
  _XDisplay *connection = nullptr;

  explicit GameWindow(const VirtualDisplay &display);
  ~GameWindow();
  GameWindow(const GameWindow &) = delete;
  GameWindow &operator=(const GameWindow &) = delete;
  // Whether the case reached the display and found the window on it.
  ::testing::AssertionResult seen() const;
  // Pressed and let go at once: the game keeps a press until a frame has
  // seen it, so a caller waits for what the key shows, not for a time.
  ::testing::AssertionResult push(const std::string &key) const;
  // Pressed and never let go: for a key that ends the game, whose window
  // may be gone before a let-go could reach it.
  ::testing::AssertionResult holdDown(const std::string &key) const;
  // Whether the window, within a generous guard, shows the menu's cursor
  // on item, every other item without it, and the text lit in full: a
  // frame drawn after every earlier key was taken.
  ::testing::AssertionResult showsCursor(const MenuLayout &menu,
                                         int item) const;
  // As "800x600"; "unreadable" when the window cannot be read.
  std::string size() const;
  static bool is1000x750(const void *window);
};
