#include "GameWindow.h"

#include "Ground.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

// A display without a server is sought from here; the servers the cases
// start take the lowest free numbers.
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

// A number is taken while a server listens on its socket; a killed server
// leaves the socket behind, which only skips the number.
bool taken(int number) {
  return access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) ==
         0;
}

// The first line written to the descriptor, or nothing when its writers
// close it first or the time runs out.
std::string firstLine(int descriptor, int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - Clock::now());
    pollfd readable{descriptor, POLLIN, 0};
    char next = 0;
    if (left.count() <= 0 || poll(&readable, 1, int(left.count())) != 1 ||
        read(descriptor, &next, 1) != 1)
      return {};
    if (next == '\n')
      return line;
    line += next;
  }
}

// The window may be gone or unmapped between a look and the next: such a
// look reads nothing, instead of ending the case.
int ignoreXErrors(Display *, XErrorEvent *) {
  return 0;
}

Window idOf(const GameWindow &window) {
  return std::stoul(window.id);
}

// Of a window already seen.
bool attributesOf(const GameWindow &window, XWindowAttributes *attributes) {
  return XGetWindowAttributes(window.connection, idOf(window), attributes);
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
    XWindowAttributes attributes;
    if (!attributesOf(window, &attributes))
      return;
    scale_ = double(attributes.width) / LogicalWidth;
    const int height = menu.step * (menu.count - 1) + CellHeight;
    image_.reset(XGetImage(window.connection, idOf(window), scaled(menu.left),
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

  bool read() const { return image_ != nullptr; }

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
  // Whether the last look could read the window at all.
  mutable bool read;
};

bool cursorShown(const void *context) {
  const auto *sought = static_cast<const CursorSought *>(context);
  const MenuLook look(*sought->window, sought->menu);
  sought->read = look.read();
  return look.showsCursorOn(sought->item);
}

struct Connecting {
  const VirtualDisplay *display;
  _XDisplay **connection;
};

// A busy server may keep a client waiting; one that has ended never takes
// one, and waiting for it would only hide that.
bool connectedOrHopeless(const void *context) {
  const auto *connecting = static_cast<const Connecting *>(context);
  if (!connecting->display->server.Running())
    return true;
  *connecting->connection = XOpenDisplay(connecting->display->name.c_str());
  return *connecting->connection != nullptr;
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

::testing::AssertionResult keyAction(const GameWindow &window,
                                     const std::string &action,
                                     const std::string &key) {
  if (auto found = window.seen(); !found)
    return found;
  int status = -1;
  window.display.xdotool(action + " --window " + window.id + " " + key,
                         &status);
  if (status == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "xdotool " << action << " " << key << " on " << window.display.name
         << " ended with " << status;
}

} // namespace

VirtualDisplay::VirtualDisplay() {
  char lines[] = "/tmp/tolvo-xvfb-XXXXXX";
  const int linesFile = mkstemp(lines);
  if (linesFile != -1 && close(linesFile) == 0)
    serverLines = lines;
  int ends[2];
  if (serverLines.empty() || pipe2(ends, O_CLOEXEC) != 0) {
    trouble = "no file for Xvfb's lines or pipe for its display number";
    return;
  }
  const int written = ends[1];
  server = Process::Start("/usr/bin/Xvfb",
                          {"-displayfd", std::to_string(written), "-noreset",
                           "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                          "/", {}, serverLines, written);
  close(written);
  const std::string number = firstLine(ends[0], LongestWaitMs);
  close(ends[0]);
  if (!number.empty()) {
    name = ":" + number;
    return;
  }
  // A server that closed the pipe is ending; one that timed out is not.
  const int ended = server.WaitForExit(5000);
  trouble = (ended == -1 ? "Xvfb reported no display number within the guard"
                         : "Xvfb ended with " + std::to_string(ended) +
                               " before it reported a display number") +
            ":\n" + BytesOfFile(serverLines);
}

VirtualDisplay::~VirtualDisplay() {
  end();
  if (!serverLines.empty())
    unlink(serverLines.c_str());
}

void VirtualDisplay::end() {
  if (!server.Running())
    return;
  server.Signal(SIGTERM);
  server.WaitForExit(5000);
}

std::string VirtualDisplay::unusedName() {
  int number = FirstUnusedDisplay;
  while (taken(number))
    ++number;
  return ":" + std::to_string(number);
}

std::string VirtualDisplay::xdotool(const std::string &arguments,
                                    int *status) const {
  return CommandOutput("DISPLAY=" + name + " timeout 30 xdotool " + arguments +
                           " 2>/dev/null",
                       status);
}

GameWindow::GameWindow(const VirtualDisplay &display) : display(display) {
  XSetErrorHandler(ignoreXErrors);
  const Connecting connecting{&display, &connection};
  WaitUntil(LongestWaitMs, connectedOrHopeless, &connecting);
  if (!connection)
    return;
  const WindowSought sought{&display, &id};
  WaitUntil(LongestWaitMs, windowFound, &sought);
}

GameWindow::~GameWindow() {
  if (connection)
    XCloseDisplay(connection);
}

::testing::AssertionResult GameWindow::seen() const {
  if (!connection)
    return ::testing::AssertionFailure()
           << "no X connection to " << display.name
           << (display.server.Running() ? "" : ": its Xvfb has ended");
  if (id.empty())
    return ::testing::AssertionFailure()
           << "no window titled \"Tolvo 0.02\" on " << display.name;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameWindow::push(const std::string &key) const {
  return keyAction(*this, "key", key);
}

::testing::AssertionResult GameWindow::holdDown(const std::string &key) const {
  return keyAction(*this, "keydown", key);
}

::testing::AssertionResult GameWindow::showsCursor(const MenuLayout &menu,
                                                   int item) const {
  if (auto found = seen(); !found)
    return found;
  const CursorSought sought{this, menu, item, false};
  if (WaitUntil(LongestWaitMs, cursorShown, &sought))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "no cursor on item " << item << " of the menu at " << menu.left
         << ", " << menu.top
         << (sought.read ? "" : ": the window could not be read");
}

std::string GameWindow::size() const {
  XWindowAttributes attributes;
  if (!seen() || !attributesOf(*this, &attributes))
    return "unreadable";
  return std::to_string(attributes.width) + "x" +
         std::to_string(attributes.height);
}

bool GameWindow::is1000x750(const void *context) {
  return static_cast<const GameWindow *>(context)->size() == "1000x750";
}
