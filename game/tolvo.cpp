/*
 * Hands control to WinMain and returns its result as the program's exit code.
 */
#include "Main.h"

int main() {
  return WinMain();
}
