// The save data's scrambler: reversible arithmetic on the bytes, without a
// key, that keeps the settings from being read or edited as plain text.
#pragma once

#include "autoList.h"

// The multiplier of every pass and the number of passes; save data written
// with other values is not read back.
constexpr int JammerMultiplier = 233;
constexpr int JammerPasses = 5;

// Scrambles (encode 1) or unscrambles (encode 0) the bytes in place. 1, or
// 0 when unscrambling finds bytes the scrambler cannot have made.
int Jammer(autoList<unsigned char> *bytes, int encode);
// The passes alone: multiplications when encoding, divisions when not.
int jammerRounds(autoList<unsigned char> *bytes, int encode);
