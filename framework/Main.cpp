/*
 * Starts the game, hands control to its two screens and ends it in a fixed order, and also changes
 * the window size. WinMain first sets up memory, then takes the single-instance lock, seeds the
 * random generator and loads the ground and save data. It then starts the graphics kit and runs
 * the opening and the main menu. EndProc saves and exports, releases the task list, the main
 * screen and the kit, and terminates. KitStarted, shared by startKit and EndProc, limits the kit
 * shutdown to a kit that came up.
 */
#include "Main.h"

#include "CommonEffect.h"
#include "DatStrings.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Mutex.h"
#include "Picture.h"
#include "Random.h"
#include "SubScreen.h"
#include "System.h"
#include "Tools.h"
#include "taskList.h"

#include <algorithm>
#include <csignal>
#include <cstring>

const char BuildText[] = "Tolvo, a floor game built for Linux PC:0.02";
// Points one past the first ':' of the build text, at its version part.
const char *const VersionText = std::strchr(BuildText, ':') + 1;
// Ties the array size to the text plus its terminator, so any edit of the build text must change
// this count too.
static_assert(sizeof(BuildText) == 43 + 1, "the build text has 43 characters");

namespace {

constexpr int ColourBits = 32;
constexpr int RefreshRate = 60;
constexpr int BilinearSampling = 1;
constexpr int LargestWidth = 4000;
constexpr int LargestHeight = 3000;

// The title stays allocated for the whole run.
void setWindowTitle() {
  // Element 0 of the dat strings is the game name; the title is that name, a space and the
  // version.
  const char *gameName = GetDatStrings()->GetElement(0);
  KitSetWindowTitle(xcout("%s %s", gameName, VersionText));
}

// The screen mode is set before KitInit, and the render target and sampling after it; KitStarted
// is set only once init has succeeded.
void startKit() {
  KitSetScreenMode(WindowWidth, WindowHeight, ColourBits, RefreshRate);
  ChangeWindowMode(1);
  if (KitInit() != 0)
    errorExit(__FILE__, 73, "WinMain");
  KitStarted = 1;
  KitShowCursor(0);
  KitSetWindowResizable(0, 1);
  KitSetRenderTarget(KIT_BACK_BUFFER);
  KitSetSamplingMode(BilinearSampling);
  DrawSetting = {};
  ResetCommonEffect();
  ResetPrint();
}

void releaseMainTaskList() {
  if (MainTaskList == nullptr)
    return;
  deleteTaskList(MainTaskList);
  MainTaskList = nullptr;
}

} // namespace

// The order matters: every later step may allocate, so the pools come first, and a second instance
// stops before it touches the save data or the window.
int WinMain() {
  // Over a file-size limit a write then fails as on a full disk, rather
  // than the limit's signal ending the program half way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  InitMemAlloc();
  // A second instance returns 0 here.
  if (!mutexOpen())
    return 0;
  // The lock release is registered with the finalizers as soon as the lock is held.
  addFinalizer(mutexRelease);
  // Only the low 32 bits of the calendar seconds seed the generator.
  seedFromKey(uint32_t(KitGetCalendarSeconds()));
  InitGround();
  ImportSaveData();
  KitEnableLogFile(0);
  KitSetRunInBackground(1);
  setWindowTitle();
  startKit();
  // EndProc never returns, so WinMain does not return past this point.
  OpeningMain();
  MainMenu();
  EndProc();
}

// Saving comes first, while every system still stands; the task list, the main screen and the kit
// are released after it, in that order.
void EndProc() {
  SaveBeforeEnd();
  ExportSaveData();
  releaseMainTaskList();
  ReleaseSubScreen(MainScreen);
  MainScreen = nullptr;
  // Only a kit that startKit brought up is shut down, and the flag is cleared before the shutdown
  // runs.
  if (KitStarted == 1) {
    KitStarted = 0;
    if (KitShutdown() != 0)
      errorExit(__FILE__, 25, "EndProc");
  }
  termination(0);
}

void SetScreenSize(int width, int height) {
  // Example: 5000 x 100 becomes 4000 wide and LogicalHeight high; a size below the logical screen
  // is raised to it.
  width = std::clamp(width, LogicalWidth, LargestWidth);
  height = std::clamp(height, LogicalHeight, LargestHeight);
  // An unchanged size returns before anything is unloaded.
  if (width == WindowWidth && height == WindowHeight)
    return;
  WindowWidth = width;
  WindowHeight = height;
  DxPrv_SetScreenSize(width, height);
}

// Does not record the size; SetScreenSize keeps WindowWidth and WindowHeight.
void DxPrv_SetScreenSize(int width, int height) {
  // The cursor state is read before the mode change and restored after it.
  int cursorShown = KitIsCursorShown();
  // Pictures and sub-screens are unloaded before the mode changes, and they load again on their
  // next use.
  UnloadAllPictureCluster();
  UnloadAllSubScreenHandle();
  if (KitSetScreenMode(width, height, ColourBits, RefreshRate) != 0)
    errorExit(__FILE__, 134, "DxPrv_SetScreenSize");
  KitSetRenderTarget(KIT_BACK_BUFFER);
  KitSetSamplingMode(BilinearSampling);
  KitShowCursor(cursorShown);
}
