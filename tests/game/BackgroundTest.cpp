#include "FloorTest.h"
