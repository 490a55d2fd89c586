#include "GameTools.h"

// The curtain arrives with the picture drawing; until then it stays open.
void CurtainEachFrame() {}
