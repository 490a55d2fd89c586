// Map pictures as Windows BMP file images: read from 1, 4, 8 or 24 bits
// per pixel, written at 24 bits, bottom row first. Cells hold 0x00RRGGBB,
// row 0 at the top.
#pragma once

#include "autoTable.h"

// A new picture table from the file image; the caller owns it.
autoTable<unsigned int> *readBmpFile(autoList<unsigned char> *bytes);
// Why tryReadBmpFile gives null: the image is no picture the reader takes,
// or a pixel's index lies beyond a colour table shorter than its depth
// allows.
enum class BmpRefusal { NotAPicture, ColourIndexBeyondTable };
// The same, or null where readBmpFile would fail, with the reason in
// refusal when one is given.
autoTable<unsigned int> *tryReadBmpFile(autoList<unsigned char> *bytes,
                                        BmpRefusal *refusal = nullptr);

struct BmpSize {
  int width;
  int height;
};
// The size the file image's header states, the header checked as
// readBmpFile checks it; no pixel is read and no table is made.
BmpSize readBmpSize(autoList<unsigned char> *bytes);
// The same into size, or false where readBmpSize would fail.
bool tryReadBmpSize(autoList<unsigned char> *bytes, BmpSize &size);
// Empties bytes and fills it with the 24-bit file image of the table.
void writeBmpFile(autoList<unsigned char> *bytes,
                  autoTable<unsigned int> *table);
// The colour of a new picture cell.
unsigned int blackCell();
