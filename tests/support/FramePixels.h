// Reads frames captured by KitScript::CapturePng so tests can check pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FramePixels {
public:
  // False when the file is missing or not an image.
  bool Load(const std::string &path);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB of the pixel at (x, y); the frame is opaque.
  uint32_t At(int x, int y) const;
  // Pixels in the magenta the scripted kit spoils the window with after a
  // present, dimmed a little at most: drawing that relied on the last
  // frame without keeping it.
  int SpoiledPixels() const;

private:
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

// Captures the last presented frame through a temporary PNG; empty (0 x 0)
// when nothing has been presented.
FramePixels CaptureFrame();
