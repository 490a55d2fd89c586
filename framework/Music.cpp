#include "Music.h"

// The music queue arrives with the music; until then it is always empty.
void MusicEachFrame() {}
