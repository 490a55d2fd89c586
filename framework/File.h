// Byte lists as file images: text lines cut from them, numbers and texts
// appended to them, and the folder listing of the replay files.
#pragma once

#include "autoList.h"

#include <cstdint>

// The replay file names; made and freed by the replay list screen.
extern autoList<char *> *ReplayFileList;

// The next line at pos, without carriage returns or its line feed, in a
// block of the memory layer; null at the end. A line feed as the very last
// byte ends the data rather than starting an empty last line.
char *readLine(autoList<unsigned char> *bytes, int &pos);
// Every line from the start, until readLine gives null.
autoList<char *> *readLines(autoList<unsigned char> *bytes);
// The characters of the text, without its terminating zero.
void appendText(autoList<unsigned char> *bytes, const char *text);
// Four bytes, least significant first.
void appendInt32(autoList<unsigned char> *bytes, uint32_t value);
// n bytes from pos on, 0 for every position outside the list; pos always
// moves on by n.
autoList<unsigned char> *readBytes(autoList<unsigned char> *bytes, int &pos,
                                   int n);
// Appends to ReplayFileList the name of every regular file of the folder
// whose extension is "rpy" in any letter case and whose name holds neither
// '?' nor a control character; a missing folder adds nothing.
void getFileList(const char *folder);
