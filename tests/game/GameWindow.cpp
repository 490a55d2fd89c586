#include "GameWindow.h"

#include "Ground.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <memory>

namespace {

// Where the window cases' displays are numbered; a display without a
// server is sought beyond, where no case starts one.
constexpr int FirstDisplay = 70;
constexpr int LastDisplay = 99;
constexpr int FirstUnusedDisplay = 200;

// A menu's text is drawn over backgrounds dimmed well below this, in every
// channel; so is text that a curtain still dims.
constexpr int LitLevel = 200;
// A character's cell, in the 800 x 600 screen.
constexpr int CellWidth = 9;
constexpr int CellHeight = 16;
// "[>] " before every item's text.
constexpr int MarkColumns = 4;
// An outlined bracket or mark lights more pixels than this at 800 x 600.
constexpr int InkedPixels = 3;

// A number is taken while the server its lock file names runs; a server
// that was killed leaves lock and socket behind for the next one to take
// over.
bool taken(int number) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  pid_t owner = 0;
  return bool(lock >> owner) && owner > 0 &&
         (kill(owner, 0) == 0 || errno == EPERM);
}

// The window may be gone or unmapped between a look and the next: such a
// look reads nothing, instead of ending the case.
int ignoreXErrors(Display *, XErrorEvent *) {
  return 0;
}

struct ImageDestroyer {
  void operator()(XImage *image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDestroyer>;

int channel(unsigned long pixel, unsigned long mask) {
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return int(pixel & mask);
}

bool lit(const XImage &image, int x, int y) {
  const unsigned long pixel = XGetPixel(const_cast<XImage *>(&image), x, y);
  return channel(pixel, image.red_mask) >= LitLevel &&
         channel(pixel, image.green_mask) >= LitLevel &&
         channel(pixel, image.blue_mask) >= LitLevel;
}

// The part of the window that holds a menu's items, as the window shows
// it now, scaled as the window is.
class MenuLook {
public:
  MenuLook(const GameWindow &window, const MenuLayout &menu) : menu_(menu) {
    const Window id = std::stoul(window.id);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(window.connection, id, &attributes))
      return;
    scale_ = double(attributes.width) / LogicalWidth;
    const int height = menu.step * (menu.count - 1) + CellHeight;
    image_.reset(XGetImage(window.connection, id, scaled(menu.left),
                           scaled(menu.top),
                           unsigned(scaled(MarkColumns * CellWidth)),
                           unsigned(scaled(height)), AllPlanes, ZPixmap));
  }

  // The lit pixels of the cell of character column of item.
  int litPixels(int item, int column) const {
    if (!image_)
      return 0;
    const int left = scaled(column * CellWidth);
    const int top = scaled(item * menu_.step);
    const int right = std::min(scaled((column + 1) * CellWidth), image_->width);
    const int bottom = std::min(top + scaled(CellHeight), image_->height);
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        count += lit(*image_, x, y);
    return count;
  }

  // "[>] " on the item, "[ ] " on the others: the space after the
  // brackets tells text from a lit picture behind it.
  bool showsCursorOn(int item) const {
    for (int other = 0; other < menu_.count; ++other)
      if ((other != item && litPixels(other, 1) != 0) ||
          litPixels(other, 3) != 0)
        return false;
    return litPixels(item, 0) > InkedPixels &&
           litPixels(item, 1) > InkedPixels && litPixels(item, 2) > InkedPixels;
  }

private:
  int scaled(int logical) const { return int(logical * scale_); }

  MenuLayout menu_;
  double scale_ = 1;
  Image image_;
};

struct CursorSought {
  const GameWindow *window;
  MenuLayout menu;
  int item;
};

bool cursorShown(const void *context) {
  const auto *sought = static_cast<const CursorSought *>(context);
  return MenuLook(*sought->window, sought->menu).showsCursorOn(sought->item);
}

struct WindowSought {
  const VirtualDisplay *display;
  std::string *id;
};

// xdotool gives up on a search that meets a window going away, as the game's
// start may make and drop one, so a search that finds nothing is repeated.
bool windowFound(const void *context) {
  const auto *sought = static_cast<const WindowSought *>(context);
  *sought->id = sought->display->xdotool("search --name '^Tolvo 0\\.02$'");
  return !sought->id->empty();
}

} // namespace

VirtualDisplay::VirtualDisplay() {
  for (int number = FirstDisplay; number <= LastDisplay && name.empty();
       ++number) {
    if (taken(number))
      continue;
    name = ":" + std::to_string(number);
    server = Process::Start(
        "/usr/bin/Xvfb",
        {name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "/", {});
  }
}

void VirtualDisplay::end() {
  if (!server.Running())
    return;
  server.Signal(SIGTERM);
  server.WaitForExit(5000);
}

bool VirtualDisplay::ready(const void *context) {
  const auto *display = static_cast<const VirtualDisplay *>(context);
  return CommandOutput("DISPLAY=" + display->name +
                       " xdotool getmouselocation >/dev/null 2>&1 "
                       "&& echo up") == "up";
}

std::string VirtualDisplay::unusedName() {
  int number = FirstUnusedDisplay;
  while (taken(number))
    ++number;
  return ":" + std::to_string(number);
}

std::string VirtualDisplay::xdotool(const std::string &arguments) const {
  return CommandOutput("DISPLAY=" + name + " timeout 30 xdotool " + arguments +
                       " 2>/dev/null");
}

GameWindow::GameWindow(const VirtualDisplay &display)
    : display(display), connection(XOpenDisplay(display.name.c_str())) {
  XSetErrorHandler(ignoreXErrors);
  const WindowSought sought{&display, &id};
  WaitUntil(LongestWaitMs, windowFound, &sought);
}

GameWindow::~GameWindow() {
  if (connection)
    XCloseDisplay(connection);
}

void GameWindow::push(const std::string &key) const {
  display.xdotool("key --window " + id + " " + key);
}

bool GameWindow::showsCursor(const MenuLayout &menu, int item) const {
  if (id.empty() || !connection)
    return false;
  const CursorSought sought{this, menu, item};
  return WaitUntil(LongestWaitMs, cursorShown, &sought);
}

bool GameWindow::is1000x750(const void *context) {
  const auto *window = static_cast<const GameWindow *>(context);
  return window->display.xdotool("getwindowgeometry " + window->id)
             .find("Geometry: 1000x750") != std::string::npos;
}
