// A benchmark's game must outlast its script. One that ends first (a floor
// cleared early, a missed key, a closed window, SIGTERM or SIGINT) leaves
// actions waiting for frames it never presented, which may point into what
// has gone with it, and numbers that mean nothing: the actions are dropped,
// and the run fails with the game named on standard error.
#pragma once

#include "KitScript.h"
#include "Main.h"
#include "System.h"

#include <cstdio>
#include <string>

// The game the script plays, and the frame presented before its first.
struct ScriptedGame {
  std::string name = "the game";
  int base = 0;
};

inline ScriptedGame &CurrentScriptedGame() {
  static ScriptedGame game;
  return game;
}

// Drops what the script has left; false, with the game named, when it left
// anything.
inline bool ScriptRanToItsEnd() {
  const int left = KitScript::DropSchedule();
  if (left == 0)
    return true;
  const ScriptedGame &game = CurrentScriptedGame();
  std::fprintf(stderr,
               "%s ended at its frame %d, before its script had run; "
               "actions left: %d\n",
               game.name.c_str(), KitScript::PresentedFrames() - game.base,
               left);
  return false;
}

// The game ends the process itself, through its finalizers; the ones left
// still run.
inline void FailUnlessScriptRan() {
  if (!ScriptRanToItsEnd())
    termination(1);
}

// From its first frame on, when the game's memory is ready, a game that
// ends the process before its script has run fails the run.
inline void FailOnAnEarlyEnd() {
  KitScript::AtFrame(1, [] { addFinalizer(FailUnlessScriptRan); });
}

// The real game from its entry, under the script scheduled so far; the
// process's exit code. It returns only when it did not start.
inline int RunScriptedGame() {
  FailOnAnEarlyEnd();
  WinMain();
  return ScriptRanToItsEnd() ? 0 : 1;
}
