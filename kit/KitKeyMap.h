// SDL's USB-style scan codes translated into the PC keyboard's set-1 scan
// codes the program tests by number (0xE0-prefixed keys at 128 + code).
#pragma once

#include <SDL.h>

namespace kit {

// 0 for a key without a PC scan code.
int PcScanCode(SDL_Scancode code);
// Fills all 256 places from SDL's key states (`count` of them).
void FillPcKeyStates(const Uint8 *sdlStates, int count,
                     unsigned char states[256]);
bool PcKeyDown(const Uint8 *sdlStates, int count, int pcCode);

} // namespace kit
