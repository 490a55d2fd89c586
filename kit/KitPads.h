// Game pads through SDL's game controller layer, numbered from 1 in the
// order they were opened.
#pragma once

#include <SDL.h>

namespace kit {

void OpenAllPads();
void CloseAllPads();
void PadAdded(int deviceIndex);
// The number the pad had, 0 if it was not open.
int PadRemoved(SDL_JoystickID instance);
int PadCount();
// 0 for a pad that is not open.
int PadNumber(SDL_JoystickID instance);
// 0 for an unknown pad.
int PadMask(int pad);
// Bits 0-3 down, left, right, up (pad or left stick), then the buttons from
// bit 4: south, east, west, north, shoulders, back, start, stick clicks,
// guide, and the left and right triggers.
int PadMaskOf(SDL_GameController *pad);
// The mask's bit of an SDL_GameControllerButton; 0 for buttons left out.
int PadButtonBit(int button);
// The mask's bits an SDL_GameControllerAxis at `value` sets, and all those
// it can set.
int PadAxisBits(int axis, Sint16 value);
int PadAxisPlaces(int axis);

} // namespace kit
