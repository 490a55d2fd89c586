/*
 * Maps a graphic mode number to its caption; any number outside the table ends the program.
 */
#include "_Game.h"

#include "System.h"

namespace {

const char *const GraphicModeCaptions[] = {
    "STANDARD",           "LEGACY",         "MAP-CHIP STONE",
    "MAP-CHIP WOOD",      "MAP-CHIP WATER", "MAP-CHIP FOREST",
    "MAP-CHIP FOREST EX", "METEOR SHOWER",  "METEOR SHOWER EX",
    "EARTHQUAKER",        "GHOST",
};

// The count comes from the table, so a new caption widens the accepted range.
constexpr int CaptionCount =
    int(sizeof(GraphicModeCaptions) / sizeof(GraphicModeCaptions[0]));

} // namespace

const char *GetGraphicalModeCaption(int mode) {
  if (mode < 0 || mode >= CaptionCount)
    errorExit(__FILE__, 88, "GetGraphicalModeCaption");
  return GraphicModeCaptions[mode];
}
