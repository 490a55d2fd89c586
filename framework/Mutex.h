// The single-instance guard: an exclusive lock on a file named after the
// instance name in the user's runtime folder, or in the temporary folder
// when that is unset or cannot hold the file.
#pragma once

#include <string>

extern const char InstanceMutexName[];

// The lock file in folder; a shared folder's name carries the user's number.
std::string LockFilePath(const char *folder, bool shared);

// 1 when this process now holds the guard, 0 when another instance does.
int mutexOpen();
void mutexRelease();
