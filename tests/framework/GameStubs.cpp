/*
 * Each game entry point calls the hook a case has set, and does nothing while that hook is empty.
 */
#include "GameStubs.h"

#include "Main.h"

namespace GameStubs {
std::function<void()> Opening;
std::function<void()> Menu;
std::function<void()> BeforeEnd;
} // namespace GameStubs

void OpeningMain() {
  if (GameStubs::Opening)
    GameStubs::Opening();
}

void MainMenu() {
  if (GameStubs::Menu)
    GameStubs::Menu();
}

void SaveBeforeEnd() {
  if (GameStubs::BeforeEnd)
    GameStubs::BeforeEnd();
}
