// Kit tests start the kit afresh on the scripted seam for every case.
#pragma once

#include "FramePixels.h"
#include "Kit.h"
#include "KitScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
// A glyph that fills its whole cell of the screen log.
constexpr const char *kFullBlock = "\u2588";

class KitFixture : public ::testing::Test {
protected:
  void SetUp() override {
    KitScript::Reset();
    ASSERT_EQ(KitInit(), 0);
  }
  void TearDown() override { KitShutdown(); }
};

// The kit copies pictures but does not paint, so tests paint their
// sources with SDL on the kit's own renderer.
void Paint(int handle, SDL_Rect area, uint32_t colour);
// Presents a frame and reads it back.
FramePixels PresentAndCapture();
