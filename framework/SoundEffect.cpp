#include "SoundEffect.h"

// The effect queue arrives with the sound effects; until then no entry is
// ever waiting.
int SEEachFrame() { return 0; }
