/*
 * Helpers shared by the kit tests: one paints a rectangle of a target straight through SDL, and
 * the other presents a frame and reads its pixels back.
 */
#include "KitFixture.h"

#include "KitState.h"
#include "KitTargets.h"

void Paint(int handle, SDL_Rect area, uint32_t colour) {
  kit::Session &session = kit::CurrentSession();
  kit::MarkAllDrawn(handle);
  ASSERT_TRUE(kit::SelectTarget(handle));
  SDL_SetRenderDrawColor(session.renderer, (colour >> 16) & 0xFF,
                         (colour >> 8) & 0xFF, colour & 0xFF, 255);
  SDL_RenderFillRect(session.renderer, &area);
  // Selects the program's chosen target again, so painting leaves the kit's current target as it
  // was.
  kit::SelectTarget(session.target);
}

FramePixels PresentAndCapture() {
  EXPECT_EQ(KitPresentFrame(), 0);
  return CaptureFrame();
}
