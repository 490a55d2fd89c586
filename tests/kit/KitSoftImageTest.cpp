/*
 * Tests soft images, in-memory pixel buffers handled through the kit. It covers decoding of BMP,
 * PNG, JPEG, TGA and TIFF bytes, new images that start transparent black, and pixel get and set
 * with range checks. It also covers rectangle copies that overwrite instead of blending, refusal
 * of handles that are not soft images, and pictures made from a soft image that keep their size
 * once it is deleted. PixelOf packs the four channels KitGetSoftPixel returns into one ARGB word
 * so results compare directly with the test picture's colours.
 */
#include "KitPictureFixture.h"

#include <ostream>

namespace {

struct FormatCase {
  ImageFormat format;
  const char *name;
  // JPEG is lossy and has no alpha.
  bool exact;
  // The half-transparent white quarter as decoded: libtiff hands alpha
  // back premultiplied.
  uint32_t halfWhite;
};

void PrintTo(const FormatCase &c, std::ostream *out) {
  *out << c.name;
}

class KitDecoding : public KitFixture,
                    public ::testing::WithParamInterface<FormatCase> {};

// Four 4 x 4 quarters; exact formats get a half-transparent one.
TestPicture Quarters(bool withAlpha) {
  TestPicture picture = TestPicture::Filled(8, 8, kOpaqueRed);
  picture.Fill(4, 0, 4, 4, kOpaqueGreen);
  picture.Fill(0, 4, 4, 4, kOpaqueBlue);
  // Only formats with exact alpha get a half-transparent quarter; JPEG gets opaque white instead.
  picture.Fill(4, 4, 4, 4, withAlpha ? 0x80FFFFFF : kOpaqueWhite);
  return picture;
}

uint32_t PixelOf(int image, int x, int y) {
  int r = -1, g = -1, b = -1, a = -1;
  EXPECT_EQ(KitGetSoftPixel(image, x, y, &r, &g, &b, &a), 0);
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

TEST_P(KitDecoding, GivesThePicturesSizeAndPixels) {
  const bool exact = GetParam().exact;
  TestPicture picture = Quarters(exact);
  int decoded = MakeSoftImage(picture, GetParam().format);
  int width = 0, height = 0;
  ASSERT_EQ(KitGetSoftImageSize(decoded, &width, &height), 0);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  int argb = KitCreateSoftImage(8, 8);
  ASSERT_EQ(KitCopySoftImageRect(0, 0, 8, 8, decoded, 0, 0, argb), 0);
  // One pixel inside each opaque quarter, away from the edges where lossy decoding blurs.
  for (auto [x, y] : {std::pair{1, 1}, {6, 1}, {1, 6}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // Exact formats must match exactly; JPEG may differ by up to 40.
    EXPECT_NEAR_COLOUR(PixelOf(argb, x, y), picture.At(x, y), exact ? 0 : 40);
  }
  // TIFF's premultiplied result scales each 255 channel by 0x80 of 255, giving 0x80 per channel.
  EXPECT_NEAR_COLOUR(PixelOf(argb, 6, 6), GetParam().halfWhite, exact ? 0 : 40);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, KitDecoding,
    ::testing::Values(FormatCase{ImageFormat::Bmp, "BMP", true, 0x80FFFFFF},
                      FormatCase{ImageFormat::Png, "PNG", true, 0x80FFFFFF},
                      FormatCase{ImageFormat::Jpeg, "JPEG", false,
                                 kOpaqueWhite},
                      FormatCase{ImageFormat::Tga, "TGA", true, 0x80FFFFFF},
                      FormatCase{ImageFormat::Tiff, "TIFF", true, 0x80808080}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KitFixture, WhatIsNoPictureIsNotDecoded) {
  const char text[] = "no picture at all, only words";
  // Bytes that are not an image, a zero length and a null pointer all give no handle.
  EXPECT_EQ(KitLoadSoftImageFromMemory(text, sizeof text), KIT_NO_HANDLE);
  EXPECT_EQ(KitLoadSoftImageFromMemory(text, 0), KIT_NO_HANDLE);
  EXPECT_EQ(KitLoadSoftImageFromMemory(nullptr, 10), KIT_NO_HANDLE);
}

TEST_F(KitFixture, NewSoftImagesAreTransparentBlack) {
  int image = KitCreateSoftImage(3, 2);
  ASSERT_NE(image, KIT_NO_HANDLE);
  EXPECT_EQ(PixelOf(image, 0, 0), 0u);
  EXPECT_EQ(PixelOf(image, 2, 1), 0u);
  // A zero or negative size on either axis is refused.
  for (auto [width, height] : {std::pair{0, 2}, {3, 0}, {-1, -1}})
    EXPECT_EQ(KitCreateSoftImage(width, height), KIT_NO_HANDLE);
}

TEST_F(KitFixture, PixelsReadBackAsWritten) {
  int image = KitCreateSoftImage(4, 4);
  ASSERT_EQ(KitSetSoftPixel(image, 3, 2, 255, 254, 0, 17), 0);
  // Alpha 17 is 0x11 and 254 is 0xFE, so the packed word is 0x11FFFE00.
  EXPECT_EQ(PixelOf(image, 3, 2), 0x11FFFE00u);
  EXPECT_EQ(PixelOf(image, 2, 3), 0u);
}

struct PixelCase {
  int x, y, r, g, b, a;
};

TEST_F(KitFixture, PixelsOutsideOrChannelsOutOfRangeAreRefused) {
  int image = KitCreateSoftImage(4, 4);
  // Each row breaks one rule: a coordinate of 4 or -1 falls outside 0 to 3, and 256, -1 and 300
  // fall outside 0 to 255.
  const PixelCase refused[] = {{4, 0, 0, 0, 0, 0},  {0, 4, 0, 0, 0, 0},
                               {-1, 0, 0, 0, 0, 0}, {0, 0, 256, 0, 0, 0},
                               {0, 0, 0, -1, 0, 0}, {0, 0, 0, 0, 300, 0},
                               {0, 0, 0, 0, 0, 256}};
  for (const PixelCase &c : refused) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_NE(KitSetSoftPixel(image, c.x, c.y, c.r, c.g, c.b, c.a), 0);
  }
  int r, g, b, a;
  EXPECT_NE(KitGetSoftPixel(image, 4, 4, &r, &g, &b, &a), 0);
  // Several refused writes aimed at 0,0, so its zero shows none of them landed.
  EXPECT_EQ(PixelOf(image, 0, 0), 0u) << "nothing was written";
}

TEST_F(KitFixture, CopiesReplaceRatherThanBlend) {
  int from = KitCreateSoftImage(2, 1);
  int to = KitCreateSoftImage(4, 1);
  KitSetSoftPixel(from, 0, 0, 10, 20, 30, 0);
  KitSetSoftPixel(from, 1, 0, 40, 50, 60, 128);
  KitSetSoftPixel(to, 2, 0, 255, 255, 255, 255);
  // Copied to x 1, the source's two pixels replace destination pixels 1 and 2. Pixel 2 loses its
  // opaque white to 128, 40, 50, 60, which packs as 0x8028323C, and the alpha-0 pixel is written
  // as is.
  ASSERT_EQ(KitCopySoftImageRect(0, 0, 2, 1, from, 1, 0, to), 0);
  EXPECT_EQ(PixelOf(to, 1, 0), 0x000A141Eu);
  EXPECT_EQ(PixelOf(to, 2, 0), 0x8028323Cu);
  EXPECT_EQ(PixelOf(to, 0, 0), 0u);
}

TEST_F(KitFixture, SoftImageOperationsTakeOnlySoftImages) {
  // A render target, not a soft image, so every soft-image call on it fails.
  int target = KitCreateRenderTarget(4, 4, 1);
  int image = KitCreateSoftImage(4, 4);
  int width, height, r, g, b, a;
  EXPECT_NE(KitGetSoftImageSize(target, &width, &height), 0);
  EXPECT_NE(KitGetSoftPixel(target, 0, 0, &r, &g, &b, &a), 0);
  EXPECT_NE(KitCopySoftImageRect(0, 0, 4, 4, target, 0, 0, image), 0);
  EXPECT_EQ(KitPictureFromSoftImage(target), KIT_NO_HANDLE);
  EXPECT_NE(KitDeleteSoftImage(target), 0);
  EXPECT_EQ(KitDeleteSoftImage(image), 0);
  // Deleting twice fails, and the deleted handle no longer answers size queries.
  EXPECT_NE(KitDeleteSoftImage(image), 0) << "deleted already";
  EXPECT_NE(KitGetSoftImageSize(image, &width, &height), 0);
}

TEST_F(KitFixture, PicturesKeepTheirSizeWithoutTheSoftImage) {
  int image = KitCreateSoftImage(5, 3);
  int picture = KitPictureFromSoftImage(image);
  ASSERT_NE(picture, KIT_NO_HANDLE);
  ASSERT_EQ(KitDeleteSoftImage(image), 0);
  int width = 0, height = 0;
  ASSERT_EQ(KitGetPictureSize(picture, &width, &height), 0);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);
  // The soft image's handle is not a picture handle.
  EXPECT_NE(KitGetPictureSize(image, &width, &height), 0);
}

} // namespace
