// The framework suites stand in for the game's two screens.
#pragma once

#include <functional>

namespace GameStubs {
extern std::function<void()> Opening;
extern std::function<void()> Menu;
} // namespace GameStubs
