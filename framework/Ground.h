// The player's settings and progress, and the globals they start with.
#pragma once

struct taskList;
struct SubScreen_st;

constexpr int LogicalWidth = 800;
constexpr int LogicalHeight = 600;
constexpr int VirtualButtonCount = 14;

extern int WindowWidth;
extern int WindowHeight;
extern double MusicVolume;
extern double SEVolume;
extern int PadButtonMap[VirtualButtonCount];
extern int FloorsCleared;
extern int GraphicMode;
extern int SaveReplayFlag;

extern taskList *MainTaskList;
extern int PadInUse;
extern SubScreen_st *MainScreen;

// The defaults, and a new main task list.
void InitGround();

// The settings from "SaveData.dat"; a missing, unreadable, foreign or
// damaged file leaves the defaults.
void ImportSaveData();
// The settings into "SaveData.dat", replacing it whole.
void ExportSaveData();
// Gives every pad button of the map, other than -1, a slot of its own.
void FixPadConfig();
