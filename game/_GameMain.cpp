#include "Main.h"

// The opening's letters arrive with the pictures and texts; until then the
// program goes straight to the main menu.
void OpeningMain() {}
