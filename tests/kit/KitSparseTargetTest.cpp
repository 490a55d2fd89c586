// Targets with alpha drawn with a blend: the kit leaves out the tiles
// nothing was drawn into, so whatever wrote into a target must show.
#include "KitPictureFixture.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr uint32_t kGrey = 0x404040;
constexpr int kSize = 128;

struct WriterCase {
  const char *name;
  // Writes into the current target, a cleared one with alpha; `white` is
  // an 8 x 8 opaque white picture.
  std::function<void(int target, int white)> write;
};

void PrintTo(const WriterCase &c, std::ostream *out) {
  *out << c.name;
}

// The target's pixel laid over grey.
uint32_t OverGrey(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  uint32_t mixed = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t top = (argb >> shift) & 0xFF,
                   under = (kGrey >> shift) & 0xFF;
    mixed |= ((top * alpha + under * (255 - alpha) + 127) / 255) << shift;
  }
  return mixed;
}

class KitSparseTargets : public KitFixture,
                         public ::testing::WithParamInterface<WriterCase> {};

TEST_P(KitSparseTargets, ShowEverythingWrittenIntoThem) {
  int target = KitCreateRenderTarget(kSize, kSize, 1);
  int white = MakePicture(TestPicture::Filled(8, 8, kOpaqueWhite));
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  ASSERT_EQ(KitClearTarget(0), 0);
  GetParam().write(target, white);
  const std::vector<uint32_t> held = ReadTarget(target);
  ASSERT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kGrey);
  ASSERT_EQ(KitBlitAt(0, 0, target, 1), 0);
  FramePixels frame = PresentAndCapture();
  int shown = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      ASSERT_NEAR_COLOUR(frame.At(x, y), OverGrey(held[y * kSize + x]), 2);
      shown += frame.At(x, y) != kGrey;
    }
  EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, KitSparseTargets,
    ::testing::Values(
        WriterCase{"Blit", [](int, int white) { KitBlitAt(70, 70, white, 1); }},
        WriterCase{"Rectangle",
                   [](int, int) {
                     KitDrawRect(70, 70, 80, 90, KitMakeColor(255, 255, 255),
                                 1);
                   }},
        WriterCase{"Text",
                   [](int, int) {
                     KitDrawText(70, 70, kFullBlock,
                                 KitMakeColor(255, 255, 255), 0);
                   }},
        // The blur spreads the picture into the next tile.
        WriterCase{"Blur",
                   [](int target, int white) {
                     KitBlitAt(24, 40, white, 1);
                     KitFilterPicture(target, 1, 16, 1000);
                   }},
        // Alpha from an opaque target makes every pixel opaque.
        WriterCase{"ChannelBlend",
                   [](int target, int) {
                     int red = KitCreateRenderTarget(kSize, kSize, 0);
                     Paint(red, {0, 0, kSize, kSize}, kRed);
                     KitBlendPictures(target, red, 255, 1, 4, 5, 6, 7);
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
