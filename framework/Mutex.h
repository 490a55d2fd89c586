// The single-instance guard: an exclusive lock on a file named after the
// instance name in the user's runtime folder, or in the temporary folder
// when that is unset or cannot hold the file.
#pragma once

extern const char InstanceMutexName[];

// 1 when this process now holds the guard, 0 when another instance does.
int mutexOpen();
void mutexRelease();
