#include "_FloorMaster.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Music.h"
#include "Resource.h"
#include "System.h"
#include "Tools.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_MainMenu.h"
#include "_Map.h"
#include "_Replay.h"
#include "_ReplayData.h"
#include "taskList.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int FirstStart = 0;
constexpr int LastFloor = 2;
constexpr int ScreenCentreX = LogicalWidth / 2;
constexpr int CurtainFrames = 30;

constexpr int TitleFrames = 120;
constexpr int TitleFadeOutAt = 90;
constexpr int TitlePicture = 55;
constexpr int TitleTop = 270;
constexpr double TitleDrift = 0.5;
constexpr int CaptionStartY = 360;
constexpr double CaptionZoom = 7;
constexpr int CaptionLetterWidth = 9;
constexpr int CaptionMargin = 10;
constexpr int CaptionHeight = 36;

constexpr int EndingPicture = 35;
constexpr int EndingY = LogicalHeight / 2;
constexpr int EndingBlackFrames = 60;
constexpr int EndingFadeFrames = 200;
constexpr int EndingTrack = 3;
// The ending cannot be left in its first two seconds.
constexpr int EndingLeastFrames = 120;
constexpr int EndingCloseFrames = 230;

// The fault screen: a panel of three lines, OK its only item.
constexpr int FaultPanelLeft = 96;
constexpr int FaultPanelTop = 224;
constexpr int FaultPanelWidth = 608;
constexpr int FaultPanelHeight = 128;
constexpr double FaultPanelAlpha = 0.7;
constexpr int FaultTextLeft = 128;
constexpr int FaultTextTop = 248;
constexpr int FaultLineHeight = 32;
constexpr int OkItem = 0;
constexpr int FaultCloseFrames = 40;

// Runs LoopCounter from 0 to the length, one frame each.
template <typename Frame> void sceneLoop(int length, Frame frame) {
  pushLoopCounter();
  LoopLength = length;
  for (LoopCounter = 0; LoopCounter <= LoopLength; ++LoopCounter)
    frame();
  popLoopCounter();
}

void drawCentred(int picture, double x, double y) {
  DrawBegin(picture, x, y);
  DrawEnd();
}

void drawMapFault(const char *path, MapFileFault fault) {
  DrawCurtain(-1);
  DrawMenuPanel(FaultPanelLeft, FaultPanelTop, FaultPanelWidth,
                FaultPanelHeight, FaultPanelAlpha);
  SetPrint(FaultTextLeft, FaultTextTop, FaultLineHeight);
  PrintMenuLine(MapFaultText(fault), MenuWhite);
  PrintMenuLine(path, MenuWhite);
  PrintMenuItem("[%c] OK", true, MenuWhite);
  EndMenuFrame();
}

// Left through black, as a floor is, for the menu to fade in from.
void showMapFault(const char *path, MapFileFault fault) {
  FadeCurtain(CurtainFrames, 0);
  InputLock = 1;
  // OK, the only item, is also the one CANCEL leaves by.
  int cursor = OkItem;
  while (!MenuCancelLeaves(cursor, OkItem) && !MenuDecided())
    drawMapFault(path, fault);
  FadeCurtain(CurtainFrames, -1);
  sceneLoop(FaultCloseFrames, [path, fault] { drawMapFault(path, fault); });
}

// The file of edited floor n, or null once its fault has been shown: the
// floor loop would end the program on it.
char *playableEditedFile(int n) {
  char *path = EditedFloorFile(n);
  const MapFileFault fault = CheckMapFile(path);
  if (fault == MapFileFine)
    return path;
  showMapFault(path, fault);
  memFree(path);
  return nullptr;
}

void chooseMap(int n, char *editedFile) {
  if (editedFile != nullptr) {
    Game.MapPath = editedFile;
    return;
  }
  Game.MapData = GetEtceteraCluster()->GetHandle(FirstFloorEntry + n - 1);
  Game.MapDataShared = 1;
}

void recordClear(int n, int edited, int edit, bool fromRespawn) {
  FloorsCleared = std::max(FloorsCleared, n);
  ExportSaveData();
  // A replay only shows the whole floor from its start, within an hour.
  if (SaveReplayFlag && !edit && !fromRespawn &&
      GetHoldStream()->count < ReplayFrameLimit)
    SaveReplayConfirm(edited, n - 1);
}

// Whether floor n was cleared.
bool playFloor(int n, int edited, int edit) {
  char *editedFile = nullptr;
  if (edited && (editedFile = playableEditedFile(n)) == nullptr)
    return false;
  ShowFloorTitle(n);
  InitGame();
  Game.Floor = n - 1;
  chooseMap(n, editedFile);
  Game.EditMode = edit;
  GameMain();
  const bool cleared = Game.Cleared != 0;
  const bool fromRespawn = Game.FromRespawn != 0;
  ReleaseGame();
  if (cleared)
    recordClear(n, edited, edit, fromRespawn);
  return cleared;
}

void drawEndingFrame() {
  DrawCurtain(-1);
  drawCentred(EndingPicture, ScreenCentreX, EndingY);
  EachFrame();
}

// A button still held from the floor counts, and so does its release.
bool endingLeft() {
  return SceneFrameCount > EndingLeastFrames && InputLock == 0 &&
         (VirtualButtonCounters[VB_Z] != 0 || VirtualButtonCounters[VB_X] != 0);
}

} // namespace

void FloorMasterMain(int start, int edited, int edit) {
  if (start < FirstStart || start >= LastFloor)
    errorExit(__FILE__, 77, "FloorMasterMain");
  for (int n = start + 1; n <= LastFloor; ++n)
    if (!playFloor(n, edited, edit))
      return;
  if (!edit)
    EndingMain();
}

// The curtain fades in from where the floor or the menu before left it,
// which is black.
void ShowFloorTitle(int n) {
  SubScreen_st *caption = CreateFloorCaption(n);
  FadeCurtain(CurtainFrames, 0);
  sceneLoop(TitleFrames, [caption, n] {
    if (LoopCounter == TitleFadeOutAt)
      FadeCurtain(CurtainFrames, -1);
    // The floor's first frame would load all its theme's backgrounds at
    // once; the card, which has its own picture to load first, takes one a
    // frame from its second frame on.
    PreloadThemePicture(n - 1, LoopCounter - 1);
    drawCentred(TitlePicture, ScreenCentreX,
                TitleTop + LoopCounter * TitleDrift);
    DrawFloorCaption(caption, CaptionStartY - LoopCounter);
    EachFrame();
  });
  ReleaseSubScreen(caption);
}

SubScreen_st *CreateFloorCaption(int n) {
  char *text = xcout("FLOOR %d", n);
  const int width =
      CaptionLetterWidth * int(std::strlen(text)) + 2 * CaptionMargin;
  SubScreen_st *caption = RenderOutlinedText(
      text, width, CaptionHeight, CaptionMargin, KitMakeColor(30, 60, 90));
  memFree(text);
  return caption;
}

void DrawFloorCaption(SubScreen_st *caption, int y) {
  DrawSubScreenQuad(caption, caption->width, caption->height, ScreenCentreX, y,
                    CaptionZoom, 0);
}

void EndingMain() {
  FadeCurtain(0, -1);
  SceneFrameCount = 0;
  sceneLoop(EndingBlackFrames, drawEndingFrame);
  FadeCurtain(EndingFadeFrames, 0);
  MusicPlay(1.0, EndingTrack);
  while (!endingLeft())
    drawEndingFrame();
  MusicFade(EndingFadeFrames, 0);
  FadeCurtain(EndingFadeFrames, -1);
  sceneLoop(EndingCloseFrames, drawEndingFrame);
  // Effects still running would carry over to the title screens.
  clearTaskList(MainTaskList);
}
