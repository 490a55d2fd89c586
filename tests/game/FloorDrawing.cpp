/*
 * Wraps each drawing case in a fresh floor state and builds the kit call strings a drawing should
 * log, so cases can compare them with the calls the scripted kit recorded.
 */
#include "FloorDrawing.h"

#include "DrawPicture.h"
#include "Ground.h"
#include "Picture.h"

#include <cstdio>

void FloorPictures::SetUp() {
  PictureFolder::SetUp();
  makeFloorState();
  GraphicMode = GM_STANDARD;
}

void FloorPictures::TearDown() {
  // Released in the reverse order of SetUp, before the picture folder goes.
  releaseFloorState();
  PictureFolder::TearDown();
}

std::string Number(double value) {
  char text[32];
  // Up to nine significant digits, trailing zeros dropped: 800 gives "800", 0.5 gives "0.5".
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Stretched(double left, double top, double right, double bottom,
                      int picture) {
  return "KitBlitStretchedF(" + Number(left) + "," + Number(top) + "," +
         Number(right) + "," + Number(bottom) + "," +
         std::to_string(GetPicHandle(picture)) + ",1)";
}

std::string PlacedAt(double x, double y, int picture) {
  return "KitBlitAtF(" + Number(x) + "," + Number(y) + "," +
         std::to_string(GetPicHandle(picture)) + ",1)";
}

bool StartsWith(const std::string &text, const std::string &start) {
  // Searching back from position 0 can only match at the very start.
  return text.rfind(start, 0) == 0;
}

std::vector<std::string>
CallsStartingWithAny(const std::vector<std::string> &starts) {
  std::vector<std::string> found;
  for (const std::string &call : KitScript::Calls())
    for (const std::string &start : starts)
      if (StartsWith(call, start)) {
        found.push_back(call);
        // A call matching several starts is kept once.
        break;
      }
  return found;
}
