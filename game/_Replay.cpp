/*
 * Runs the replay screens: the offer to save a cleared floor's recording, the paged list of replay
 * files, and the playback of one file. Playback goes PlayReplay, then TryLoadReplayFile, then
 * FindReplayMap, then CheckMapImage, then the game loop. FindReplayMap tries each floor's map hash
 * against the one loaded from the file, and a match sets ReplayFloor, which playFloor then copies
 * into Game.Floor, so the search must come first. ReplayMenu makes ReplayFileList for as long as
 * it runs, and playEntry reads names from it.
 */
#include "_Replay.h"

#include "Engine.h"
#include "File.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Music.h"
#include "SoundEffect.h"
#include "Tools.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_MainMenu.h"
#include "_Map.h"
#include "_ReplayData.h"

#include <cstring>
#include <iterator>

// Stays -1 until a search matches; playFloor reads it, so it must be set first.
int ReplayFloor = -1;

namespace {

constexpr int FadeFrames = 30;

// Squares are 24 pixels wide and cycle through four shades along each diagonal: 0.08 + 0.01 × ((c
// + r) % 4) gives 0.08, 0.09, 0.10 and 0.11.
constexpr int SquareSide = 24;
constexpr double DarkestShade = 0.08;
constexpr double ShadeStep = 0.01;
constexpr int Shades = 4;

constexpr MenuInk ReplayInk{255, 255, 255, 0, 50, 100};
constexpr MenuInk TitleInk{255, 255, 255, 50, 100, 150};
constexpr MenuInk CaptionInk{255, 255, 255, 64, 64, 128};

enum ConfirmItem { Yes, No, ConfirmItemCount };

constexpr int ConfirmTop = 236;
constexpr int ConfirmLineHeight = 40;
constexpr int LetterWidth = 9;
// "PATH : " before the path; that line is centred.
constexpr int PathLabelLength = 7;
constexpr int CaptionFrames = 180;

// 25 lines on each of 100 pages gives room for 2500 files. ReturnLine (25) is the cursor stop just
// after the last file line.
constexpr int LinesPerPage = 25;
constexpr int PageCount = 100;
constexpr int ReturnLine = LinesPerPage;
constexpr int ListLineHeight = 16;

// Indexed by ReplayFileFault. ReplayFileFine has no text, and the static_assert keeps the table in
// step with the enum.
const char *const ReplayFaultTexts[] = {
    nullptr,
    "REPLAY FILE CANNOT BE READ !",
    "REPLAY FILE IS SHORTER THAN ITS HASH !",
    "REPLAY FILE HAS AN ODD STREAM LENGTH !",
    "REPLAY FILE IS LONGER THAN THE RECORDING LIMIT !",
};
static_assert(std::size(ReplayFaultTexts) == ReplayFileOverLimit + 1,
              "a text for every fault");

// Floors 0 and 1 are searched, first the built-in ones and then the edited ones.
constexpr int FloorCount = 2;

// UP and DOWN pushed together cancel out.
int cursorStep() {
  // Gives -1, 0 or +1.
  return (IsButtonPushed(VB_DOWN) ? 1 : 0) - (IsButtonPushed(VB_UP) ? 1 : 0);
}

int pageStep() {
  return (IsButtonPushed(VB_RIGHT) ? 1 : 0) - (IsButtonPushed(VB_LEFT) ? 1 : 0);
}

// Takes over text made by xcout and frees it once the line is printed.
void printOwnedLine(char *text, MenuInk ink) {
  PrintMenuLine(text, ink);
  memFree(text);
}

// Runs the fade over FadeFrames frames with the moving background still drawn, before the next
// screen takes over.
void leaveReplayScreen() {
  FadeCurtain(FadeFrames, -1.0);
  RunFadeLoop(DrawReplayBack);
}

// --- the offer to save -------------------------------------------------

void drawConfirm(const char *path, int cursor, int captionFrames) {
  DrawReplayBack();
  const int length = int(std::strlen(path));
  // Centres the path line including its 7-letter label: for a 30-letter path the line is 9 × 37 =
  // 333 pixels, so it starts 166 pixels left of the middle.
  SetPrint(LogicalWidth / 2 - (LetterWidth * (length + PathLabelLength)) / 2,
           ConfirmTop, ConfirmLineHeight);
  PrintMenuLine("DO YOU WANT TO SAVE A REPLAY ?", ReplayInk);
  printOwnedLine(xcout("PATH : %s", path), ReplayInk);
  PrintMenuItem("[%c] YES", cursor == Yes, ReplayInk);
  PrintMenuItem("[%c] NO", cursor == No, ReplayInk);
  // The caption shows at the top left while the countdown is above zero.
  if (captionFrames > 0) {
    SetPrint(2, 1, ListLineHeight);
    PrintMenuLine(ReplayFolderMissingText, CaptionInk);
  }
  EndMenuFrame();
}

// --- the list ----------------------------------------------------------

void drawReplayList(int page, int cursor) {
  DrawReplayBack();
  SetPrint(40, 40, ListLineHeight);
  PrintMenuLine("**** REPLAY ****", TitleInk);
  SetPrint(40, 80, ListLineHeight);
  PrintMenuLine("SELECT REPLAY DATA FILE", ReplayInk);
  SetPrint(640, 80, ListLineHeight);
  printOwnedLine(xcout("[ PAGE %02d ]", page + 1), ReplayInk);
  SetPrint(40, 120, ListLineHeight);
  for (int line = 0; line < LinesPerPage; ++line) {
    const int entry = page * LinesPerPage + line;
    // Lines past the end of the list show "*" but can still take the cursor.
    const char *name =
        entry < ReplayFileList->count ? ReplayFileList->GetElement(entry) : "*";
    printOwnedLine(xcout("[%c] %s", line == cursor ? '>' : ' ', name),
                   ReplayInk);
  }
  // Leaves one blank line between the list and RETURN.
  PrintCursorY += PrintLineHeight;
  PrintMenuItem("[%c] RETURN", cursor == ReturnLine, ReplayInk);
  EndMenuFrame();
}

// A line past the end of the list does nothing.
void playEntry(int entry) {
  if (entry >= ReplayFileList->count)
    return;
  // The list holds bare names, so the folder is put in front of each.
  char *path =
      xcout("%s/%s", GetReplayFolder(), ReplayFileList->GetElement(entry));
  PlayReplay(path);
  memFree(path);
}

// --- the playback ------------------------------------------------------

// The reason, when given, says what is wrong with the replay file or with
// the floor it was found to be for.
void showMapNotFound(const char *reason) {
  InputLock = 1;
  // X also closes the notice.
  while (!MenuDecided() && !IsButtonPushed(VB_X)) {
    DrawReplayBack();
    SetPrint(290, 270, 44);
    PrintMenuLine("MAP DATA FILE NOT FOUND !", ReplayInk);
    if (reason != nullptr)
      PrintMenuLine(reason, ReplayInk);
    PrintMenuLine("[>] OK", ReplayInk);
    EndMenuFrame();
  }
  // Set again on leaving, as on entering, so the next screen starts under the same lock.
  InputLock = 1;
}

// An edited floor without a file it can read matches nothing.
autoList<unsigned char> *matchingMap(int floor, int edited,
                                     autoList<unsigned char> *hash) {
  // Checked before reading, so a missing edited floor counts as no match rather than as a read.
  if (edited && !HasEditedMapData(floor))
    return nullptr;
  autoList<unsigned char> *data = GetFloorMapData(floor, edited);
  if (data == nullptr)
    return nullptr;
  // Only the hash is freed here; the map bytes are not this function's to free.
  autoList<unsigned char> *mapHash = GetMapHash(data);
  const bool same = SameBytes(mapHash, hash);
  delete mapHash;
  return same ? data : nullptr;
}

void playFloor(autoList<unsigned char> *data) {
  MusicFade(FadeFrames, 0);
  leaveReplayScreen();
  // InitGame runs first so that the replay fields set next are not lost to it.
  InitGame();
  Game.Floor = ReplayFloor;
  Game.MapData = data;
  Game.MapDataShared = 1;
  Game.ReplayMode = 1;
  GameMain();
  ReleaseGame();
  ResumeMenuMusic();
}

// Edited floors travel with their replays: the floor loop would end the
// program on one that the floor select refuses.
void playCheckedFloor(autoList<unsigned char> *data) {
  const MapFileFault fault = CheckMapImage(data);
  if (fault == MapFileFine)
    playFloor(data);
  else
    showMapNotFound(MapFaultText(fault));
}

} // namespace

void DrawReplayBack() {
  // With drift = FrameCount % 24, columns start at drift − 24 and rows at −drift. At frame 30,
  // drift is 6: columns lie at −18, 6, 30 and so on, and rows at −6, 18 and so on. The grid moves
  // one pixel a frame and repeats every 24 frames.
  const int drift = FrameCount % SquareSide;
  for (int c = 0; drift - SquareSide + SquareSide * c < LogicalWidth; ++c)
    for (int r = 0; SquareSide * r - drift < LogicalHeight; ++r) {
      const double x = drift - SquareSide + SquareSide * c;
      const double y = SquareSide * r - drift;
      const double shade = DarkestShade + ShadeStep * ((c + r) % Shades);
      DrawTintedRect(PlainPicture, x, y, x + SquareSide, y + SquareSide,
                     {0, shade, shade});
    }
}

// The name is shown from the start; should another file take it before
// YES, the replay goes under the next free second's name. Without a replay
// folder YES only says so.
void SaveReplayConfirm(int edited, int floor) {
  // The second is taken once, so the name shown stays the same for the whole offer.
  int64_t second = KitGetCalendarSeconds();
  char *path = MakeReplayPathFrom(second, floor, edited, 0);
  FadeCurtain(FadeFrames, 0.0);
  InputLock = 1;
  int cursor = Yes;
  int captionFrames = 0;
  for (;;) {
    cursor = ClampMenuCursor(cursor + cursorStep(), ConfirmItemCount);
    if (MenuCancelLeaves(cursor, No))
      break;
    if (MenuDecided()) {
      if (cursor == No)
        break;
      // With no folder, the caption shows for 180 frames and the cursor moves to NO.
      if (ReplayFolderFound()) {
        // Starts from the same second, so if the shown name has been taken since, a later free
        // second names the file.
        memFree(SaveNewReplayFile(second, floor, edited, 0));
        SEPlay(ReplaySavedEffect, KeepVolume);
        break;
      }
      captionFrames = CaptionFrames;
      cursor = No;
    }
    drawConfirm(path, cursor, captionFrames);
    // Counts down to zero and stops there.
    captionFrames -= captionFrames > 0 ? 1 : 0;
  }
  InputLock = 1;
  leaveReplayScreen();
  memFree(path);
}

void ReplayMenu() {
  // The list is made before getFileList runs and sorted after it.
  ReplayFileList = new autoList<char *>();
  getFileList(GetReplayFolder());
  sortFileNames(ReplayFileList, ReplayFileList->count);
  FadeCurtain(FadeFrames, 0.0);
  InputLock = 1;
  int page = 0;
  int cursor = 0;
  for (;;) {
    // Page and cursor are clamped on their own, so turning the page keeps the cursor on its line.
    page = ClampMenuCursor(page + pageStep(), PageCount);
    cursor = ClampMenuCursor(cursor + cursorStep(), ReturnLine + 1);
    if (MenuCancelLeaves(cursor, ReturnLine))
      break;
    if (MenuDecided()) {
      if (cursor == ReturnLine)
        break;
      playEntry(page * LinesPerPage + cursor);
    }
    drawReplayList(page, cursor);
  }
  leaveReplayScreen();
  // Each name is freed with memFree, and the list is cleared so that no stale pointer is left.
  releaseList(ReplayFileList, memFree);
  ReplayFileList = nullptr;
}

void PlayReplay(const char *path) {
  const ReplayFileFault fault = TryLoadReplayFile(path);
  if (fault != ReplayFileFine) {
    showMapNotFound(ReplayFaultTexts[fault]);
    return;
  }
  // The hash is the one the file just loaded.
  autoList<unsigned char> *data = FindReplayMap(GetReplayMapHash());
  if (data == nullptr)
    showMapNotFound(nullptr);
  else
    playCheckedFloor(data);
}

autoList<unsigned char> *FindReplayMap(autoList<unsigned char> *hash) {
  // Built-in floors 0 and 1 are tried before edited floors 0 and 1, and the first match wins.
  for (int edited = 0; edited <= 1; ++edited)
    for (int floor = 0; floor < FloorCount; ++floor)
      if (autoList<unsigned char> *data = matchingMap(floor, edited, hash)) {
        ReplayFloor = floor;
        return data;
      }
  ReplayFloor = -1;
  return nullptr;
}
