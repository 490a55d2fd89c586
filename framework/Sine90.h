// The integer sine behind the circling and orbiting enemies: a quarter
// wave of 1001 values from the data resource, so their paths are the
// same on every machine.
#pragma once

#include "autoList.h"

// Null until the first GetSineTable; kept to the end of the program.
extern autoList<int> *SineTable;

// Line i of the table is sin(i * 0.09 degrees) * 1000000000.
autoList<int> *GetSineTable();
// amplitude * sine, truncated toward zero, with 4000 angle steps to the
// full turn; the cosine is iSin(angle + 1000, amplitude).
int iSin(int angle, int amplitude);
