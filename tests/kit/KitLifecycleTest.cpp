/*
 * Checks starting and stopping the kit: repeated init and shutdown, shutdown with nothing started,
 * and init failures with the text KitGetInitFailure reports. It covers which video drivers may
 * start without a display, a silent start without sound, calls refused before init, and the OpenGL
 * renderer with its software fallback. It also covers settings made before init or on an open
 * window, and a forked child presenting. EnvironmentOverride changes a variable SDL reads for one
 * case and then puts back what was there. Cases without the fixture call KitScript::Reset before
 * KitInit.
 */
#include "KitFixture.h"
#include "KitState.h"
#include "SoundFiles.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable SDL reads, or removes it when the value is
// null, for the rest of the case.
class EnvironmentOverride {
public:
  // Saves the current value before changing it; the optional tells an unset variable apart from an
  // empty one, so the destructor restores exactly that.
  EnvironmentOverride(const char *name, const char *value) : name_(name) {
    if (const char *current = std::getenv(name))
      saved_ = current;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentOverride() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the override; every caller here passes a
  // literal.
  const char *name_;
  std::optional<std::string> saved_;
};

TEST(KitLifecycle, StartsStopsAndStartsAgain) {
  KitScript::Reset();
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(KitInit(), 0) << "round " << round;
    EXPECT_GE(KitCreateRenderTarget(8, 8, 0), 1);
    EXPECT_EQ(KitPresentFrame(), 0);
    EXPECT_EQ(KitShutdown(), 0);
  }
  // Reset runs once, so the scripted count keeps one presented frame from each of the three rounds
  // across shutdowns.
  EXPECT_EQ(KitScript::PresentedFrames(), 3);
}

TEST(KitLifecycle, ShutdownWithoutInitSucceeds) {
  EXPECT_EQ(KitShutdown(), 0);
  // A second shutdown in a row also succeeds.
  EXPECT_EQ(KitShutdown(), 0);
}

TEST(KitLifecycle, InitFailsWhenNoWindowCanOpen) {
  EnvironmentOverride unusable("SDL_VIDEODRIVER", "no-such-driver");
  EXPECT_NE(KitInit(), 0);
  // After a failed start, presenting is refused with -1.
  EXPECT_EQ(KitPresentFrame(), -1);
  EXPECT_STREQ(KitGetInitFailure(),
               "no display could be opened through "
               "SDL_VIDEODRIVER=no-such-driver: no-such-driver not available");
  EXPECT_EQ(KitShutdown(), 0);
}

// With no display, SDL falls back to a driver that shows nothing: only a
// start that asked for it by name, as SDL reads names, may run unseen.
TEST(KitLifecycle, AWindowNobodyCanSeeStartsOnlyWhenAskedFor) {
  const char *notSet = "no display could be opened: DISPLAY is not set; set "
                       "it to a running X server, as DISPLAY=:0";
  const struct {
    const char *display;
    const char *driver;
    const char *failure;
  } cases[] = {
      {nullptr, nullptr, notSet},
      {"", nullptr, notSet},
      // SDL takes an empty name for none.
      {nullptr, "", notSet},
      {nullptr, "offscreen", ""},
      {nullptr, "OFFSCREEN", ""},
      {nullptr, "x11,,Offscreen", ""},
      {nullptr, "x11",
       "no display could be opened through "
       "SDL_VIDEODRIVER=x11: x11 not available"},
  };
  // Removed for the whole loop, so each case's outcome rests on DISPLAY and SDL_VIDEODRIVER alone.
  EnvironmentOverride noWayland("WAYLAND_DISPLAY", nullptr);
  for (const auto &[display, driver, failure] : cases) {
    SCOPED_TRACE(std::string("DISPLAY ") + (display ? display : "unset") +
                 ", SDL_VIDEODRIVER " + (driver ? driver : "unset"));
    EnvironmentOverride noDisplay("DISPLAY", display);
    EnvironmentOverride asked("SDL_VIDEODRIVER", driver);
    KitScript::Reset();
    // An empty failure text means the start must succeed; any other text means -1. Driver names
    // match in any case and anywhere in a comma list, as "x11,,Offscreen" shows.
    EXPECT_EQ(KitInit(), *failure ? -1 : 0);
    EXPECT_STREQ(KitGetInitFailure(), failure);
    EXPECT_EQ(KitShutdown(), 0);
  }
}

// A machine without a usable sound device runs the game in silence.
TEST(KitLifecycle, StartsSilentWhenNoSoundDeviceOpens) {
  EnvironmentOverride unusable("SDL_AUDIODRIVER", "no-such-driver");
  KitScript::Reset();
  ASSERT_EQ(KitInit(), 0);
  // With the named driver unusable, SDL's dummy audio driver is running.
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  SoundBytes wav = WavFile(SquareWave(441));
  int sound = KitLoadSoundFromMemory(wav.data(), int(wav.size()), -1);
  EXPECT_GE(sound, 1);
  // Playing a looped sound still succeeds with nothing to hear.
  EXPECT_EQ(KitPlaySound(sound, KIT_PLAY_LOOP, 1), 0);
  KitShutdown();
}

TEST(KitLifecycle, DrawingAndFramesNeedAStartedKit) {
  KitScript::Reset();
  EXPECT_EQ(KitCreateRenderTarget(8, 8, 0), KIT_NO_HANDLE);
  EXPECT_NE(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  EXPECT_NE(KitClearTarget(0), 0);
  EXPECT_NE(KitPresentFrame(), 0);
  EXPECT_EQ(KitPumpMessages(), -1);
  EXPECT_EQ(KitScript::PresentedFrames(), 0);
  int width = -1, height = -1;
  EXPECT_EQ(KitGetDisplaySize(&width, &height), -1);
  // The sizes are set to 0 even though the call fails.
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST(KitLifecycle, HeadlessRunsOnOpenGl) {
  KitScript::Reset();
  ASSERT_EQ(KitInit(), 0);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(kit::CurrentSession().renderer, &info), 0);
  EXPECT_STREQ(info.name, "opengl");
  EXPECT_TRUE(info.flags & SDL_RENDERER_TARGETTEXTURE);
  // In these tests the offscreen video driver runs the OpenGL renderer with render-target support.
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  KitShutdown();
}

TEST(KitLifecycle, FallsBackToSoftwareWhenGlCannotStart) {
  // Pointing EGL at a missing library forces the software renderer, and copies and the screen log
  // must still draw on it.
  EnvironmentOverride noGl("SDL_VIDEO_EGL_DRIVER", "/no/such/libEGL.so");
  KitScript::Reset();
  ASSERT_EQ(KitInit(), 0);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(kit::CurrentSession().renderer, &info), 0);
  EXPECT_STREQ(info.name, "software");
  int red = KitCreateRenderTarget(2, 2, 0);
  Paint(red, {0, 0, 2, 2}, kRed);
  ASSERT_EQ(KitBlitStretched(0, 100, 50, 150, red, 0), 0);
  KitScreenPrintf("%s", kFullBlock);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(25, 125), kRed);
  EXPECT_EQ(frame.At(4, 8), kWhite);
  KitShutdown();
}

TEST(KitLifecycle, SettingsMadeBeforeInitApplyToTheWindow) {
  KitScript::Reset();
  EXPECT_EQ(KitSetWindowTitle("abc 0.02"), 0);
  EXPECT_EQ(KitSetScreenMode(320, 240, 32, 60), 0);
  EXPECT_EQ(KitShowCursor(0), 0);
  EXPECT_EQ(KitSetWindowResizable(0, 1), 0);
  // The title, size, cursor and resizable setting were stored before init and are applied to the
  // window it opens.
  ASSERT_EQ(KitInit(), 0);
  SDL_Window *window = kit::CurrentSession().window;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "abc 0.02");
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(KitIsCursorShown(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.Width(), 320);
  EXPECT_EQ(frame.Height(), 240);
  KitShutdown();
}

TEST(KitLifecycle, ShutdownForgetsTheSettings) {
  KitScript::Reset();
  KitShowCursor(0);
  KitSetScreenMode(320, 240, 32, 60);
  ASSERT_EQ(KitInit(), 0);
  KitShutdown();
  // Shutdown puts the cursor back to shown, and the next start uses the 800 x 600 default instead
  // of 320 x 240.
  EXPECT_EQ(KitIsCursorShown(), 1);
  ASSERT_EQ(KitInit(), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.Width(), 800);
  EXPECT_EQ(frame.Height(), 600);
  KitShutdown();
}

// Death tests fork the running kit; the child must still be able to draw.
TEST_F(KitFixture, AForkedProcessCanStillPresent) {
  // The child presents twice and exits with 3 only if the second present returns 0. std::_Exit
  // skips destructors and exit handlers in the child, and "^$" requires it to write nothing to
  // stderr.
  EXPECT_EXIT(
      {
        KitPresentFrame();
        std::_Exit(KitPresentFrame() == 0 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "^$");
}

TEST_F(KitFixture, SettingsChangeTheOpenWindow) {
  SDL_Window *window = kit::CurrentSession().window;
  EXPECT_EQ(KitSetWindowTitle("renamed"), 0);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "renamed");
  EXPECT_NE(KitSetWindowTitle(nullptr), 0);
  EXPECT_EQ(KitShowCursor(0), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(KitShowCursor(1), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(KitFixture, OnlyWindowedModeIsOffered) {
  // Only argument 1 is accepted.
  EXPECT_EQ(ChangeWindowMode(1), 0);
  EXPECT_NE(ChangeWindowMode(0), 0);
}

TEST_F(KitFixture, SecondInitKeepsTheRunningKit) {
  int target = KitCreateRenderTarget(4, 4, 0);
  // The second init returns 0 and the handle made before it still works.
  EXPECT_EQ(KitInit(), 0);
  EXPECT_EQ(KitSetRenderTarget(target), 0);
}

} // namespace
