// The recording of attempts, the replay files and the map hash that ties
// a replay to its floor.
#pragma once

#include "autoList.h"

#include <cstdint>

// They outlive the floor: the recording of the running attempt, the one
// of the last attempt that died, and the hash written into replay files.
extern autoList<unsigned char> *HoldStream;
extern autoList<unsigned char> *PushStream;
extern autoList<unsigned char> *KeptHoldStream;
extern autoList<unsigned char> *KeptPushStream;
extern autoList<unsigned char> *ReplayMapHash;
// Chosen when a replay path is first made, then kept for the run.
extern const char *ReplayFolder;

// An attempt records no further than one hour at 60 frames a second.
constexpr int ReplayFrameLimit = 216000;
constexpr int MapHashSize = 64;
// The sound of a replay saved, and the caption when it cannot be.
constexpr int ReplaySavedEffect = 9;
constexpr char ReplayFolderMissingText[] = "REPLAY FOLDER NOT FOUND";

// Made empty on first use.
autoList<unsigned char> *GetHoldStream();
autoList<unsigned char> *GetPushStream();
autoList<unsigned char> *GetReplayMapHash();
// Takes the hash over, freeing the previous one.
void SetReplayMapHash(autoList<unsigned char> *hash);
// Two new empty streams with room for a whole recording.
void ResetReplayStreams();
// The current pair and the kept pair change places.
void SwapReplayStreams();
// A new 64-byte list: the map file's digest mixed with the replay
// format's, so a replay only fits the very same map and format.
autoList<unsigned char> *GetMapHash(autoList<unsigned char> *mapFile);
// A new text (free with memFree) naming no existing file.
char *MakeReplayPath(int floor, int edited, int dead);
// The same from the second on; the second moves on past the names taken.
char *MakeReplayPathFrom(int64_t &second, int floor, int edited, int dead);
// The replay folder: "Replay" when it exists as first asked, else
// "../../Replay"; kept for the run.
const char *GetReplayFolder();
// Whether the replay folder exists; the program never makes it.
bool ReplayFolderFound();
void SaveReplayFile(const char *path);
// Saves into a new file named for the second, or for the first later
// second whose name is free when it is written: a replay never replaces
// a file. Returns the path written (free with memFree).
char *SaveNewReplayFile(int64_t second, int floor, int edited, int dead);
void LoadReplayFile(const char *path);

// What keeps a replay file from being played.
enum ReplayFileFault {
  ReplayFileFine,
  ReplayFileUnreadable,
  ReplayFileShorterThanHash,
  ReplayFileOddStreams,
  ReplayFileOverLimit,
};
// Loads the file as LoadReplayFile does when it holds a hash and two
// streams of equal length within the recording limit; otherwise nothing
// is loaded and the fault is returned, without a failure.
ReplayFileFault TryLoadReplayFile(const char *path);
