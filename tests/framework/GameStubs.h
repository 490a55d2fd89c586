// The framework suites stand in for the game's two screens and its step
// of the orderly end.
#pragma once

#include <functional>

namespace GameStubs {
extern std::function<void()> Opening;
extern std::function<void()> Menu;
extern std::function<void()> BeforeEnd;
} // namespace GameStubs
