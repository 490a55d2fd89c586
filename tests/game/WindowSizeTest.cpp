// The window size screen: fixed sizes and sizes fitted to a scripted
// display, and the menu drawn at every new size from the frame of the
// change on.
#include "MenuScreen.h"

#include "Ground.h"
#include "_MainMenu.h"

#include <string>
#include <vector>

namespace {

// Every call starting with the text over all frames.
std::vector<std::string>
callsOverFrames(const std::vector<std::vector<std::string>> &frames,
                const std::string &start) {
  std::vector<std::string> found;
  for (const std::vector<std::string> &calls : frames)
    for (const std::string &call : callsStartingWith(start, calls))
      found.push_back(call);
  return found;
}

struct SizeCase {
  const char *name;
  int displayWidth;
  int displayHeight;
  std::vector<int> keys;
  int width;
  int height;
};

class WindowSize : public SettingScreen,
                   public ::testing::WithParamInterface<SizeCase> {};

// From the first item: DECIDE; CANCEL, UP, DECIDE for the aspect-keeping
// fit; CANCEL, UP, UP, DECIDE for the plain fit.
const std::vector<int> FirstSize = {KIT_KEY_Z};
const std::vector<int> KeepAspect = {KIT_KEY_X, KIT_KEY_UP, KIT_KEY_Z};
const std::vector<int> Adjust = {KIT_KEY_X, KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_Z};

TEST_P(WindowSize, ResizesOnlyWhenTheSizeChanges) {
  const SizeCase &c = GetParam();
  KitScript::SetDisplaySize(c.displayWidth, c.displayHeight);
  leaveAt(tapInTurn(c.keys, 5));
  WindowSizeConfig();
  EXPECT_EQ(printed(1).at(0), "**** RESIZE WINDOW ****");
  EXPECT_EQ(cursorItem(1), "800 x 600 (DEFAULT)");
  EXPECT_EQ(WindowWidth, c.width);
  EXPECT_EQ(WindowHeight, c.height);
  const std::vector<std::string> modes =
      callsOverFrames(frames, "KitSetScreenMode(");
  if (c.width == LogicalWidth && c.height == LogicalHeight)
    EXPECT_TRUE(modes.empty()) << "the same size again does nothing";
  else
    EXPECT_EQ(modes, std::vector<std::string>{
                         "KitSetScreenMode(" + std::to_string(c.width) + "," +
                         std::to_string(c.height) + ",32,60)"});
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowSize,
    ::testing::Values(
        SizeCase{"TheSameSize", 1920, 1080, FirstSize, 800, 600},
        SizeCase{"KeepAspectWide", 1920, 1080, KeepAspect, 1440, 1080},
        SizeCase{"KeepAspectNarrow", 1280, 1024, KeepAspect, 1280, 960},
        SizeCase{"KeepAspectExact", 1024, 768, KeepAspect, 1024, 768},
        SizeCase{"AdjustClampsTheWidth", 5120, 2880, Adjust, 4000, 2880},
        SizeCase{"AdjustToASmallDisplay", 640, 480, Adjust, 800, 600},
        SizeCase{"AdjustToAnUnknownDisplay", 0, 0, Adjust, 800, 600}),
    [](const auto &info) { return std::string(info.param.name); });

// The print line whose item mark ('>') shows on the frame, scaled from the
// 800 x 600 screen to the frame's size; -1 unless exactly one does.
int markedLine(const FramePixels &shot) {
  const double scale = double(shot.Width()) / LogicalWidth;
  int marked = -1;
  for (int line = 1; line <= 12; ++line) {
    bool bright = false;
    const int top = 40 + 40 * line;
    for (int y = int(top * scale); y < int((top + 20) * scale); ++y)
      for (int x = int(50 * scale); x < int(57 * scale); ++x)
        bright = bright || (shot.At(x, y) & 0xC0C0C0u) == 0xC0C0C0u;
    if (bright && marked != -1)
      return -1;
    if (bright)
      marked = line;
  }
  return marked;
}

// The right half shows the menu's boxes, drawn from pictures loaded again
// after the change.
bool rightHalfDrawn(const FramePixels &shot) {
  int lit = 0;
  for (int y = 0; y < shot.Height(); y += 8)
    for (int x = shot.Width() / 2; x < shot.Width(); x += 8)
      lit += shot.At(x, y) != 0;
  return lit > 100;
}

struct Shot {
  int frame;
  int width;
  int height;
  // The line of the item chosen on that frame: the title is line 0.
  int line;
};

TEST_F(SettingScreen, EachNewSizeShowsTheMenuFromTheFrameOfTheChange) {
  // 1000 x 750, back to 800 x 600, then 1200 x 900.
  const int first = tapInTurn({KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z}, 5);
  const int second = tapInTurn({KIT_KEY_UP, KIT_KEY_UP, KIT_KEY_Z}, first);
  const int third = tapInTurn(
      {KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_DOWN, KIT_KEY_Z},
      second);
  leaveAt(third);
  const std::vector<Shot> shots = {{first - KeyGap + 1, 1000, 750, 3},
                                   {second - KeyGap + 1, 800, 600, 1},
                                   {third - KeyGap + 1, 1200, 900, 5}};
  std::vector<FramePixels> captured;
  for (const Shot &shot : shots)
    KitScript::AtFrame(shot.frame,
                       [&captured] { captured.push_back(CaptureFrame()); });
  WindowSizeConfig();
  ASSERT_EQ(captured.size(), shots.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(std::to_string(shots[i].width) + " x " +
                 std::to_string(shots[i].height));
    EXPECT_EQ(captured[i].Width(), shots[i].width);
    EXPECT_EQ(captured[i].Height(), shots[i].height);
    EXPECT_EQ(markedLine(captured[i]), shots[i].line);
    EXPECT_TRUE(rightHalfDrawn(captured[i]));
  }
  EXPECT_EQ(WindowWidth, 1200);
  EXPECT_EQ(WindowHeight, 900);
}

} // namespace
