// Game pads through SDL's game controller layer, numbered from 1 in the
// order they were opened.
#pragma once

#include <SDL.h>

namespace kit {

void OpenAllPads();
void CloseAllPads();
void PadAdded(int deviceIndex);
void PadRemoved(SDL_JoystickID instance);
int PadCount();
// 0 for an unknown pad.
int PadMask(int pad);
// Bits 0-3 down, left, right, up (pad or left stick), then the buttons from
// bit 4: south, east, west, north, shoulders, back, start, stick clicks,
// guide, and the left and right triggers.
int PadMaskOf(SDL_GameController *pad);

} // namespace kit
