// The real game in a window on a virtual X display, driven with keys and
// watched through what its window shows, never through the clock.
#pragma once

#include "Process.h"

#include <string>

// A generous guard for what the game shows, on a machine whose every core
// is busy.
constexpr int LongestWaitMs = 60000;

// A virtual X display, for the length of one case.
struct VirtualDisplay {
  std::string name;
  Process server;

  VirtualDisplay();
  ~VirtualDisplay() { end(); }
  // Ended so that it takes its lock and socket along.
  void end();
  // True once the server answers.
  static bool ready(const void *display);
  // A display number that no server holds.
  static std::string unusedName();
  std::string xdotool(const std::string &arguments) const;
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

// A game window on a virtual display, found by its title.
struct GameWindow {
  const VirtualDisplay &display;
  std::string id;
  // Where the case looks at the window from, for the window's life.
  _XDisplay *connection = nullptr;

  explicit GameWindow(const VirtualDisplay &display);
  ~GameWindow();
  GameWindow(const GameWindow &) = delete;
  GameWindow &operator=(const GameWindow &) = delete;
  // Pressed and let go at once: the game keeps a press until a frame has
  // seen it, so a caller waits for what the key shows, not for a time.
  void push(const std::string &key) const;
  // Whether the window, within a generous guard, shows the menu's cursor
  // on item, every other item without it, and the text lit in full: a
  // frame drawn after every earlier key was taken.
  bool showsCursor(const MenuLayout &menu, int item) const;
  static bool is1000x750(const void *window);
};
