#include "MemAlloc.h"

// The pools exist before any case runs, as after the first start-up step.
static const bool PoolsReady = (InitMemAlloc(), true);
