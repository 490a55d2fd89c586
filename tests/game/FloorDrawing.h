// Shared helpers of the floor drawing cases: a floor state while the kit
// runs, and the kit calls a drawing is expected to make.
#pragma once

#include "DrawingTest.h"
#include "FloorTest.h"

#include <string>
#include <vector>

// The standard graphic mode unless a case picks another; the floor
// state is made fresh for each case.
class FloorPictures : public PictureFolder, protected FloorState {
protected:
  void SetUp() override;
  void TearDown() override;
};

// A coordinate as the scripted kit logs it.
std::string Number(double value);
// The kit call of a picture stretched over a rectangle or placed at a
// point; the handle is looked up, which may load the picture.
std::string Stretched(double left, double top, double right, double bottom,
                      int picture);
std::string PlacedAt(double x, double y, int picture);

bool StartsWith(const std::string &text, const std::string &start);
// The kit calls so far that start with any of the starts, in order.
std::vector<std::string>
CallsStartingWithAny(const std::vector<std::string> &starts);
