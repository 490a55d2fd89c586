// The replay screens: the offer to save the replay of a cleared floor, the
// list of replay files and the playback of one, all over the same moving
// checker background.
#pragma once

#include "autoList.h"

// The floor, 0 or 1, whose map matched in the latest search; -1 when none
// did.
extern int ReplayFloor;

// The background of the replay screens for the current frame.
void DrawReplayBack();
// Offers to save the current recording of floor 0 or 1, built-in or
// edited, under the name chosen as the offer opens.
void SaveReplayConfirm(int edited, int floor);
// The replay files, 25 a page over 100 pages, sorted by name without
// regard to letter case; a chosen file is played and the list goes on.
// Returns on RETURN.
void ReplayMenu();
// Plays the replay file on its floor, or shows why it cannot.
void PlayReplay(const char *path);
// The map file bytes of the floor whose map hash this is, built-in floors
// first, then the edited floors in "Map"; null when none. The caller does
// not own them. Sets ReplayFloor.
autoList<unsigned char> *FindReplayMap(autoList<unsigned char> *hash);
