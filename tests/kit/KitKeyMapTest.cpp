/*
 * Checks the mapping from SDL scancodes to PC scan codes. It covers a table of single keys,
 * filling a 256-entry PC state array from SDL's state array, and reading one PC key with a bound
 * on the SDL array's length. It also checks that no PC code comes from two keys except 43. Codes
 * above 127 in the table add 128 to a base key's code: right control is 157 = 29 + 128, and home
 * is 199 = 71 + 128, the code of keypad 7.
 */
#include "KitKeyMap.h"
#include "Kit.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <ostream>

namespace {

struct KeyCase {
  SDL_Scancode sdl;
  int pc;
};

void PrintTo(const KeyCase &c, std::ostream *out) {
  *out << "SDL " << static_cast<int>(c.sdl) << " to " << c.pc;
}

class KitKeyMapTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KitKeyMapTable, GivesThePcScanCode) {
  EXPECT_EQ(kit::PcScanCode(GetParam().sdl), GetParam().pc)
      << SDL_GetScancodeName(GetParam().sdl);
}

// Both the ISO hash key and backslash give 43; unknown, APP1 and F24 have no PC code and give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KitKeyMapTable,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_ESCAPE, KIT_KEY_ESCAPE},
        KeyCase{SDL_SCANCODE_1, 2}, KeyCase{SDL_SCANCODE_0, 11},
        KeyCase{SDL_SCANCODE_BACKSPACE, 14}, KeyCase{SDL_SCANCODE_TAB, 15},
        KeyCase{SDL_SCANCODE_Q, 16}, KeyCase{SDL_SCANCODE_P, 25},
        KeyCase{SDL_SCANCODE_RETURN, KIT_KEY_RETURN},
        KeyCase{SDL_SCANCODE_LCTRL, 29}, KeyCase{SDL_SCANCODE_A, KIT_KEY_A},
        KeyCase{SDL_SCANCODE_S, KIT_KEY_S}, KeyCase{SDL_SCANCODE_L, 38},
        KeyCase{SDL_SCANCODE_GRAVE, 41}, KeyCase{SDL_SCANCODE_LSHIFT, 42},
        KeyCase{SDL_SCANCODE_Z, KIT_KEY_Z}, KeyCase{SDL_SCANCODE_X, KIT_KEY_X},
        KeyCase{SDL_SCANCODE_C, KIT_KEY_C}, KeyCase{SDL_SCANCODE_V, KIT_KEY_V},
        KeyCase{SDL_SCANCODE_B, KIT_KEY_B}, KeyCase{SDL_SCANCODE_N, KIT_KEY_N},
        KeyCase{SDL_SCANCODE_M, 50}, KeyCase{SDL_SCANCODE_RSHIFT, 54},
        KeyCase{SDL_SCANCODE_LALT, 56},
        KeyCase{SDL_SCANCODE_SPACE, KIT_KEY_SPACE},
        KeyCase{SDL_SCANCODE_F1, 59}, KeyCase{SDL_SCANCODE_F10, 68},
        KeyCase{SDL_SCANCODE_F11, 87}, KeyCase{SDL_SCANCODE_F12, 88},
        KeyCase{SDL_SCANCODE_KP_7, 71}, KeyCase{SDL_SCANCODE_KP_0, 82},
        KeyCase{SDL_SCANCODE_KP_ENTER, 156}, KeyCase{SDL_SCANCODE_RCTRL, 157},
        KeyCase{SDL_SCANCODE_KP_DIVIDE, 181}, KeyCase{SDL_SCANCODE_RALT, 184},
        KeyCase{SDL_SCANCODE_PAUSE, 197}, KeyCase{SDL_SCANCODE_HOME, 199},
        KeyCase{SDL_SCANCODE_UP, KIT_KEY_UP}, KeyCase{SDL_SCANCODE_PAGEUP, 201},
        KeyCase{SDL_SCANCODE_LEFT, KIT_KEY_LEFT},
        KeyCase{SDL_SCANCODE_RIGHT, KIT_KEY_RIGHT},
        KeyCase{SDL_SCANCODE_END, 207},
        KeyCase{SDL_SCANCODE_DOWN, KIT_KEY_DOWN},
        KeyCase{SDL_SCANCODE_PAGEDOWN, 209}, KeyCase{SDL_SCANCODE_INSERT, 210},
        KeyCase{SDL_SCANCODE_DELETE, 211}, KeyCase{SDL_SCANCODE_LGUI, 219},
        KeyCase{SDL_SCANCODE_APPLICATION, 221},
        KeyCase{SDL_SCANCODE_NONUSHASH, 43},
        KeyCase{SDL_SCANCODE_BACKSLASH, 43}, KeyCase{SDL_SCANCODE_UNKNOWN, 0},
        KeyCase{SDL_SCANCODE_APP1, 0}, KeyCase{SDL_SCANCODE_F24, 0}));

// Builds an SDL-style state array with 1 at each listed scancode and 0 elsewhere.
std::array<Uint8, SDL_NUM_SCANCODES>
Pressed(std::initializer_list<SDL_Scancode> keys) {
  std::array<Uint8, SDL_NUM_SCANCODES> states{};
  for (SDL_Scancode key : keys)
    states[key] = 1;
  return states;
}

TEST(KitKeyMap, FillsExactlyThePressedKeys) {
  auto sdlStates = Pressed({SDL_SCANCODE_Z, SDL_SCANCODE_UP, SDL_SCANCODE_F24});
  std::array<unsigned char, 256> states;
  // Starts at 7, so a sum of 2 proves that every other entry was written 0 and that F24, which has
  // no code, set nothing.
  states.fill(7);
  kit::FillPcKeyStates(sdlStates.data(), SDL_NUM_SCANCODES, states.data());
  EXPECT_EQ(states[KIT_KEY_Z], 1);
  EXPECT_EQ(states[KIT_KEY_UP], 1);
  EXPECT_EQ(std::accumulate(states.begin(), states.end(), 0), 2);
}

TEST(KitKeyMap, EitherKeyOfASharedCodeHoldsIt) {
  auto sdlStates = Pressed({SDL_SCANCODE_NONUSHASH});
  // The ISO hash key alone holds 43 down.
  EXPECT_TRUE(kit::PcKeyDown(sdlStates.data(), SDL_NUM_SCANCODES, 43));
  EXPECT_FALSE(kit::PcKeyDown(sdlStates.data(), SDL_NUM_SCANCODES, 44));
}

TEST(KitKeyMap, ShortStateArraysAreNotOverread) {
  auto sdlStates = Pressed({SDL_SCANCODE_A, SDL_SCANCODE_UP});
  // A length of SDL_SCANCODE_B ends the array just after A's entry, so UP, stored beyond it, reads
  // as up though it is set.
  EXPECT_TRUE(kit::PcKeyDown(sdlStates.data(), SDL_SCANCODE_B, KIT_KEY_A));
  EXPECT_FALSE(kit::PcKeyDown(sdlStates.data(), SDL_SCANCODE_B, KIT_KEY_UP));
}

TEST(KitKeyMap, EveryCodeComesFromOneKeyExceptTheIsoAlias) {
  std::array<int, 256> owners{};
  // Counts how many SDL scancodes land on each PC code.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    ++owners[kit::PcScanCode(static_cast<SDL_Scancode>(code))];
  for (int pc = 1; pc < 256; ++pc)
    EXPECT_LE(owners[pc], pc == 43 ? 2 : 1) << "scan code " << pc;
  // At least 120 SDL scancodes have a nonzero PC code.
  EXPECT_GE(SDL_NUM_SCANCODES - owners[0], 120);
}

} // namespace
