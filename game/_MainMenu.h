// The title screens: the opening's flying letters and the main menu. The
// start-up calls both through Main.h.
#pragma once

#include "Main.h"
#include "Random.h"
#include "SubScreen.h"

#include <cstdint>
#include <functional>

struct taskList;

// The opening's state, alive only while it runs: one sub-screen per byte of
// the title; x and y of letter j at 2 j and 2 j + 1; angles in radians.
extern autoList<SubScreen_st *> *OpeningLetters;
extern double *OpeningPos;
extern double *OpeningAngle;
extern double *OpeningZoom;
extern RandomState_st *OpeningRandom;
// LastFrameTime on the opening's frame 1.
extern int64_t OpeningStartTime;

// Releases the letter sub-screens, first to last, and their list.
void ReleaseOpening();

// The menus' shared rules. A menu screen is a loop of frames; each frame it
// moves its cursor, tests CANCEL, then DECIDE, then draws its background
// (DrawMenuBack), its panel and its items, and ends with EndMenuFrame.
// Buttons count only while input is unlocked, with key repeat.

// -1 for UP, +1 for DOWN (DOWN wins), else 0.
int MenuUpDownStep();
// -1 for UP plus +1 for DOWN: both pushed cancel out.
int MenuUpDownSum();
// The cursor stops at the first and the last item; it never wraps.
int ClampMenuCursor(int cursor, int itemCount);
// The cursor moved by the step, and again while it stands on an item the
// screen passes over, then clamped.
int StepMenuCursor(int cursor, int step, int itemCount,
                   const std::function<bool(int)> &passedOver);
// CANCEL on the leaving item leaves (true); elsewhere it moves the cursor
// there, so a second push leaves.
bool MenuCancelLeaves(int &cursor, int leavingItem);
bool MenuDecided();

// The colour of an item's text and of its outline.
struct MenuInk {
  int red, green, blue;
  int outlineRed, outlineGreen, outlineBlue;
};
constexpr MenuInk MenuWhite{255, 255, 255, 100, 50, 100};
constexpr MenuInk MenuGrey{100, 100, 100, 50, 50, 50};

// What an item's "%c" shows: '>' under the cursor, else a blank.
char MenuMark(bool underCursor);
// Prints the text at the print cursor, then starts a new line; the _x
// form frees the text.
void PrintMenuLine(const char *text, MenuInk ink = MenuWhite);
void PrintMenuLine_x(char *text, MenuInk ink = MenuWhite);
// Prints the item with its mark in its "%c" and the number in a second
// conversion ("FLOOR %02d"), then starts a new line.
void PrintMenuItem(const char *format, bool underCursor, MenuInk ink,
                   int number = 0);
// A list of white items, one format each.
void PrintMenuItems(const char *const *formats, int count, int cursor);
// A dark panel of picture 1 at the alpha with the menus' window frame
// around it; width and height are multiples of 16.
void DrawMenuPanel(int left, int top, int width, int height, double alpha);
// The print settings reset, then the frame step.
void EndMenuFrame();
// A sub-menu dims the boxes behind it over 60 frames and ignores the push
// that opened it.
void EnterSubMenu();
// Fades the curtain back to clear over 30 frames and locks the input for
// the next screen's first frame.
void LeaveSubMenu();

// The menus' moving background: 100 coloured boxes over a slowly drifting
// picture, alive from the main menu's start to its end.
struct WallBox_st {
  double x, y;
  double vx, vy;
  double red, green, blue;
  double targetRed, targetGreen, targetBlue;
  double zoom;
  double targetZoom;
};
TOLVO_TYPE_NAME(WallBox_st, "struct WallBox_st");

extern autoList<WallBox_st *> *MenuBoxes;
extern RandomState_st *MenuRandom;
extern double MenuPictureX;
extern double MenuPictureY;
extern double MenuPictureTargetX;
extern double MenuPictureTargetY;
extern double MenuBoxSpin;
extern taskList *BannerLayer;

constexpr int MenuTrack = 1;

void InitMenuBack();
void ReleaseMenuBack();
// Moves and draws the background one frame; every menu screen draws it
// first.
void DrawMenuBack();
void DrawTitleBanner();
// Fades the screen to black over the moving background before a game or
// the replay list; the music fades too unless it is kept.
void FadeOutMenu(int keepMusic);
// 41 frames of the moving background, while a fade set going runs out.
void RunMenuFadeLoop();
// The same over another background.
void RunFadeLoop(void (*drawBack)());
// The menu music back after a game started from a sub-menu.
void ResumeMenuMusic();

// The floor select: plays the floors from the chosen one, built-in or
// edited, in edit mode or not; returns after one game or on RETURN.
void FloorSelect(int edited, int editMode);

// The setting menu and its screens. They draw their texts on a darkened
// left half (DrawSettingBack) and leave the curtain where the setting menu
// put it; their changes take effect at once and are saved when the
// setting menu is left.
void Setting();
// Asks "ARE YOU SURE ?"; 1 for YES, 0 for NO, on which it opens.
int SettingConfirm();
void DrawSettingBack();
// A setting screen's frame begins with its background and its title on
// the first line from (40, 40); the print cursor is left on the next.
void BeginSettingPage(const char *title, int lineHeight);
// The loop of a setting screen's list, from the cursor given: UP and DOWN
// both apply, the last item is the leaving one, and decide performs any
// other item and says whether that leaves. Returns the item left on.
int RunSettingList(int cursor, int itemCount,
                   const std::function<bool(int)> &decide,
                   const std::function<void(int)> &draw);

// Assigns pad buttons to the game's buttons one after another; Z or X
// throws the whole new assignment away.
void PadConfig();
// The lowest button of the pad in use pressed on this frame, or -1; always
// -1 while input is locked.
int GetPushedPadButton();

void WindowSizeConfig();
enum VolumeKind { MusicVolumeKind, SEVolumeKind };
void VolumeConfig(int kind);
// The edit mode menu: edit the player's own floors, or play them from the
// first or a chosen one; returns after one choice.
void EditModeMenu();
