/*
 * Turns test pixels into kit pictures by way of an encoded PNG soft image, reads render targets
 * back through SDL, paints targets unblended and draws pictures as quads. ReadTarget and PaintArgb
 * both switch the renderer to the target they work on and then switch back to the session's
 * current target, so the kit's own idea of where it draws is left unchanged.
 */
#include "KitPictureFixture.h"

#include "KitState.h"
#include "KitTargets.h"

#include <string>

int MakePicture(const TestPicture &picture) {
  // The soft image is deleted once the picture is made from it, so only the picture handle
  // outlives this call.
  int image = MakeSoftImage(picture, ImageFormat::Png);
  int made = KitPictureFromSoftImage(image);
  EXPECT_EQ(KitDeleteSoftImage(image), 0);
  EXPECT_NE(made, KIT_NO_HANDLE);
  return made;
}

int MakeSoftImage(const TestPicture &picture, ImageFormat format) {
  FileBytes file = EncodePicture(picture, format);
  int image = KitLoadSoftImageFromMemory(file.data(), int(file.size()));
  EXPECT_NE(image, KIT_NO_HANDLE);
  return image;
}

// Any owed colours are paid before the read, so the pixels are those a whole blend would have
// left; a missing handle or a failed selection records a failure and gives an empty vector.
std::vector<uint32_t> ReadTarget(int handle) {
  kit::Session &session = kit::CurrentSession();
  kit::HandleRecord *record = session.handles.Find(handle);
  if (record)
    kit::PayOwedColoursBeforeReading(record->texture);
  if (!record || !kit::SelectTarget(handle)) {
    ADD_FAILURE() << "no render target " << handle;
    return {};
  }
  std::vector<uint32_t> pixels(size_t(record->width) * record->height);
  // The pitch is width * 4 because each ARGB8888 pixel is four bytes and the vector has no row
  // padding.
  EXPECT_EQ(SDL_RenderReadPixels(session.renderer, nullptr,
                                 SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 record->width * 4),
            0);
  kit::SelectTarget(session.target);
  return pixels;
}

int TargetHolding(int picture, int width, int height, int alpha) {
  // The copy is drawn with blend 0, an opaque copy, and the copy is left as the current render
  // target, so callers must set their own target before drawing elsewhere.
  int copy = KitCreateRenderTarget(width, height, alpha);
  EXPECT_EQ(KitSetRenderTarget(copy), 0);
  EXPECT_EQ(KitBlitAt(0, 0, picture, 0), 0);
  return copy;
}

void ExpectSamePixels(const std::vector<uint32_t> &drawn,
                      const std::vector<uint32_t> &expected, int width) {
  // A size mismatch stops the check; otherwise the first pixel off by more than 1 stops it, with
  // its x,y in the trace.
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(std::to_string(i % width) + "," + std::to_string(i / width));
    ASSERT_NEAR_COLOUR(drawn[i], expected[i], 1);
  }
}

void PaintArgb(int handle, SDL_Rect area, uint32_t argb) {
  kit::Session &session = kit::CurrentSession();
  // Every tile of the target is marked drawn first, so no part of it is treated as owed after this
  // paint.
  kit::MarkAllDrawn(handle);
  ASSERT_TRUE(kit::SelectTarget(handle));
  // With no blending the colour's alpha byte is written as given, rather than mixed with what the
  // target held.
  SDL_SetRenderDrawBlendMode(session.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(session.renderer, (argb >> 16) & 0xFF,
                         (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
  SDL_RenderFillRect(session.renderer, &area);
  kit::SelectTarget(session.target);
}

void PrintTo(const QuadCase &c, std::ostream *out) {
  *out << c.name;
}

void BlitQuad(const QuadCase &c, int picture) {
  // The sampling mode is a kit-wide setting and is not put back afterwards.
  KitSetSamplingMode(c.sampling);
  const kit::Corners &at = c.corners;
  EXPECT_EQ(KitBlitQuadF(at[0].x, at[0].y, at[1].x, at[1].y, at[2].x, at[2].y,
                         at[3].x, at[3].y, picture, 1),
            0);
}
