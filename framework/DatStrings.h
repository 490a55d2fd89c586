// The three text lines of the data resource: the window title, the
// opening's flying title and the main menu's bottom line.
#pragma once

#include "autoList.h"

// Null until the first GetDatStrings; kept to the end of the program.
extern autoList<char *> *DatStringList;

// The three lines, read on the first call; callers never free them.
autoList<char *> *GetDatStrings();
