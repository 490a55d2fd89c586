// The replays offered and played from the title screens.
#pragma once

// The replay offer after a cleared floor (floor 0 or 1, built-in or
// edited); until the replay list exists it offers nothing.
void SaveReplayConfirm(int edited, int floor);
