// Whole files in and out of byte lists. Besides the resource entries, the
// program never streams a file: it reads one whole, works on the bytes in
// memory and writes them back whole.
#pragma once

#include "autoList.h"

#include <cstdint>
#include <cstdio>

bool isFolder(const char *path);
// Whether a file or a folder of that name exists.
bool nameTaken(const char *path);

// Refuses empty paths, the temporary folders "C:/tmp/" and "C:/temp/"
// (any letter case) and folders; the mode is "rb" or "wb". Reading opens
// regular files only, and never waits on a named pipe.
FILE *fileOpen(const char *path, const char *mode);
void fileClose(FILE *file);
// The size, 0 to 1000000000; leaves the file at its start.
int GetFileSize(FILE *file);

// The size of the regular file at the path, or -1 when there is none (a
// missing name, a folder, a pipe or a device).
int64_t regularFileSize(const char *path);

// A new byte list holding the whole file.
autoList<unsigned char> *readFile(const char *path);
// The whole file when it is a regular file that can be opened and holds
// at most sizeLimit bytes; otherwise null, without a failure.
autoList<unsigned char> *tryReadFile(const char *path, int sizeLimit);

// Replaces the file with the bytes and frees the list. The bytes go to a
// temporary file beside the target first, which then takes the target's
// place, so a crash never leaves a half-written file behind. The temporary
// file is always made anew: a file that holds its name is removed, never
// written through, and when the name cannot be freed (a folder holds it)
// a unique name beside it is taken instead.
void writeFile(const char *path, autoList<unsigned char> *bytes);
// Writes the bytes as writeFile does, but only into a new file: false,
// and nothing written, when the name is taken. Frees the list either way.
// A write that fails leaves no file of that name.
bool writeNewFile(const char *path, autoList<unsigned char> *bytes);
// The first step of writeFile: the bytes into the temporary file, flushed
// to the disk, without the rename. Gives the temporary file's name, in a
// block of the memory layer; free with memFree.
char *writeTemporaryFile(const char *path, autoList<unsigned char> *bytes);
// The fixed name of the temporary file beside path, in a block of the
// memory layer; free with memFree.
char *temporaryFileName(const char *path);
