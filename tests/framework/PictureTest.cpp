/*
 * Checks the picture clusters, which read entries from the picture file on first use, hand out kit
 * graphic handles and delete them on unload. The cases use helpers such as writePicture,
 * decodeCount and countCalls to set up entries and to count decodes and recorded kit calls. A grey
 * cluster, made once by greyCluster, is used either through DrawSetting.picCluster or through
 * PicClusterOverride. Derived indices take their handles from whichever cluster is current.
 * Failing calls are expected to end the run at named sites of the cluster and picture code.
 */
#include "DrawingTest.h"

#include "Derivation.h"
#include "DrawPicture.h"
#include "Ground.h"
#include "Main.h"
#include "Picture.h"

namespace {

// The grey cluster of these cases, made once like the game's.
PicCluster *greyCluster() {
  // A function-local static, so the cluster is created on the first call and every later case gets
  // that same cluster; it uses the grey loader with the ordinary release callback.
  static PicCluster *grey =
      CreatePictureCluster(loadGrayPicInfo, Pic_ReleasePicInfo);
  return grey;
}

using Pictures = PictureFolder;

TEST_F(Pictures, AnEntryLoadsOnFirstUseOnly) {
  // Entry 61 loads while 62 fails in the next case, so 61 is the last index this file accepts.
  int handle = GetPicHandle(61);
  EXPECT_EQ(decodeCount(), 1);
  EXPECT_EQ(GetPicHandle(61), handle);
  EXPECT_EQ(GetPicWidth(61), 64);
  EXPECT_EQ(GetPicHeight(61), 64);
  // Width and height come from the entry already loaded, so the decode count stays at one.
  EXPECT_EQ(decodeCount(), 1);
  // The loaded bitset marks only entries that were read: 61 is set, its neighbour 60 is not.
  EXPECT_TRUE(GetPictureCluster()->loaded->RefBit(61));
  EXPECT_FALSE(GetPictureCluster()->loaded->RefBit(60));
}

TEST_F(Pictures, PicturesBeyondTheFileFail) {
  EXPECT_FAILURE_RUNNING(GetPicHandle(62), "Resource.h", 104,
                         "resCluster<struct PicInfo_st *>::GetHandle");
}

TEST_F(Pictures, AfterAnUnloadPicturesLoadAgainAsNewGraphics) {
  // A 30 by 20 picture at entry 5, so the size read after reloading shows the entry was decoded
  // again.
  writePicture(5, TestPicture::Filled(30, 20, OpaqueWhite));
  int before = GetPicHandle(5);
  UnloadAllPictureCluster();
  // Unloading deletes the old handle through the kit exactly once and leaves the loaded bitset
  // with no words.
  EXPECT_EQ(countCalls("KitDeleteHandle(" + std::to_string(before)), 1);
  EXPECT_EQ(GetPictureCluster()->loaded->words->count, 0);
  int after = GetPicHandle(5);
  EXPECT_NE(after, before);
  EXPECT_EQ(decodeCount(), 2);
  EXPECT_EQ(GetPicWidth(5), 30);
  EXPECT_EQ(GetPicHeight(5), 20);
}

TEST_F(Pictures, AWindowSizeChangeUnloadsEveryPicture) {
  int before = GetPicHandle(5);
  // Setting the size already in use unloads nothing; only a different size, 1000 by 700 here,
  // does.
  SetScreenSize(LogicalWidth, LogicalHeight);
  EXPECT_EQ(countCalls("KitDeleteHandle("), 0) << "the size stayed";
  SetScreenSize(1000, 700);
  // The trailing comma matches the handle as a whole argument, so a handle that merely begins with
  // the same digits is not counted.
  EXPECT_EQ(countCalls("KitDeleteHandle(" + std::to_string(before) + ","), 1);
  EXPECT_FALSE(GetPictureCluster()->loaded->RefBit(5));
}

TEST_F(Pictures, UnusedClustersAreUnloadedWithoutAKitCall) {
  // Only creates the grey cluster and loads nothing from it, so unloading needs no decode and no
  // deletion by the kit.
  greyCluster();
  UnloadAllPictureCluster();
  EXPECT_EQ(decodeCount(), 0);
  EXPECT_EQ(countCalls("KitDeleteHandle("), 0);
}

TEST_F(Pictures, ReleasingSeesTheIndexOfEachEntry) {
  // The release callback captures nothing, so the indices it records go into a static list,
  // cleared at the start of the case.
  static std::vector<int> released;
  released.clear();
  PicCluster *cluster = CreatePictureCluster(loadPicInfo, [](PicInfo_st *info) {
    released.push_back(LoadingResIndex);
    Pic_ReleasePicInfo(info);
  });
  // Loaded as 9 then 2 but released as 2 then 9, with LoadingResIndex holding each entry's index
  // during its release.
  cluster->GetHandle(9);
  cluster->GetHandle(2);
  unloadPictureCluster(cluster);
  EXPECT_EQ(released, (std::vector<int>{2, 9}));
}

// Two pixels of the picture stretched over red: one turned grey, one
// clear.
TEST_F(Pictures, GreyPicturesAverageTheColourAndKeepAlpha) {
  TestPicture picture = TestPicture::Filled(2, 1, 0xFFFFFE00);
  picture.At(1, 0) = 0x00FFFFFF;
  writePicture(7, picture);
  // Picture 1 drawn over the whole 800 by 600 frame with this brightness gives the red background
  // that the clear pixel lets through.
  setBrightParam(1, 0, 0);
  DrawRect_LTRB(1, 0, 0, 800, 600);
  DrawSetting = {};
  DrawSetting.picCluster = greyCluster();
  // Nearest sampling stretches the 2 by 1 picture to 20 by 10 as two solid 10 by 10 squares, so
  // (5, 5) shows the first pixel and (15, 5) the second.
  DrawSetting.nearest = 1;
  DrawRect_LTRB(7, 0, 0, 20, 10);
  // DrawSetting is cleared before and after, so the grey cluster applies to this one draw only.
  DrawSetting = {};
  // Making the grey picture reads each of the two source pixels once through the kit.
  EXPECT_EQ(countCalls("KitGetSoftPixel("), 2);
  EXPECT_EQ(PicClusterOverride, nullptr);
  KitPresentFrame();
  FramePixels frame = CaptureFrame();
  EXPECT_EQ(frame.At(5, 5), 0xA9A9A9u);
  // The second pixel has zero alpha, so the red beneath shows unchanged.
  EXPECT_EQ(frame.At(15, 5), 0xFF0000u);
}

TEST_F(Pictures, TheRegisterIsClampedBeforeItIsWritten) {
  int image = KitCreateSoftImage(1, 1);
  SIPixelR = 300;
  SIPixelG = -5;
  SIPixelB = 128;
  SIPixelA = 256;
  // Writing clamps the registers themselves to 0..255: 300 becomes 255, -5 becomes 0 and 256
  // becomes 255, while 128 stays.
  Pic_SetSIPixel(image, 0, 0);
  EXPECT_EQ(SIPixelR, 255);
  EXPECT_EQ(SIPixelG, 0);
  EXPECT_EQ(SIPixelA, 255);
  // All four are spoiled with -1 first, so the read below must overwrite each one.
  SIPixelR = SIPixelG = SIPixelB = SIPixelA = -1;
  Pic_GetSIPixel(image, 0, 0);
  EXPECT_EQ(SIPixelR, 255);
  EXPECT_EQ(SIPixelG, 0);
  EXPECT_EQ(SIPixelB, 128);
  EXPECT_EQ(SIPixelA, 255);
  KitDeleteSoftImage(image);
}

TEST_F(Pictures, PixelsOutsideTheSoftImageFail) {
  int image = KitCreateSoftImage(1, 1);
  // The image is 1 by 1, so only (0, 0) is inside; x = 1 and y = -1 each fail.
  EXPECT_FAILURE_RUNNING(Pic_GetSIPixel(image, 1, 0), "Picture.cpp", 82,
                         "Pic_GetSIPixel");
  EXPECT_FAILURE_RUNNING(Pic_SetSIPixel(image, 0, -1), "Picture.cpp", 96,
                         "Pic_SetSIPixel");
}

TEST_F(Pictures, AnEntryThatIsNoPictureFails) {
  // Ten bytes that decode as no image, so loading fails while turning the file data into a soft
  // image.
  writePictureBytes(3, {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
  EXPECT_FAILURE_RUNNING(GetPicHandle(3), "Picture.cpp", 9,
                         "Pic_FileData2SoftImage");
}

TEST_F(Pictures, EveryFileFormatLoads) {
  const ImageFormat formats[] = {ImageFormat::Bmp, ImageFormat::Jpeg,
                                 ImageFormat::Tga, ImageFormat::Tiff};
  const int first = 10;
  // Entries 10 to 13 each get a different format and a width equal to their index, so each width
  // read back shows which entry was decoded.
  for (int i = 0; i < 4; ++i)
    writePicture(first + i, TestPicture::Filled(first + i, 8, OpaqueWhite),
                 formats[i]);
  for (int i = first; i < first + 4; ++i)
    EXPECT_EQ(GetPicWidth(i), i);
}

TEST_F(Pictures, ReleasingAGraphicTheKitNoLongerHasFails) {
  // The info of a fresh 4 by 4 render target; its handle is deleted directly through the kit, so
  // releasing the info afterwards fails.
  PicInfo_st *info = Pic_GetGraphicHandleSize(KitCreateRenderTarget(4, 4, 0));
  KitDeleteHandle(info->handle, 0);
  EXPECT_FAILURE_RUNNING(Pic_ReleasePicInfo(info), "Picture.cpp", 56,
                         "Pic_ReleasePicInfo");
  // The info block is freed directly once its release has failed.
  memFree(info);
}

TEST_F(Pictures, SizesOfWhatIsNoGraphicFail) {
  EXPECT_FAILURE_RUNNING(Pic_GetGraphicHandleSize(4242), "Picture.cpp", 69,
                         "Pic_GetGraphicHandleSize");
}

TEST(PictureDeath, ClustersNeedBothCallbacks) {
  // The constructor checks the load callback and the release callback separately, and each missing
  // one fails at its own check.
  EXPECT_FAILURE(CreatePictureCluster(nullptr, Pic_ReleasePicInfo),
                 "Resource.h", 78,
                 "resCluster<struct PicInfo_st *>::resCluster");
  EXPECT_FAILURE(CreatePictureCluster(loadPicInfo, nullptr), "Resource.h", 79,
                 "resCluster<struct PicInfo_st *>::resCluster");
}

TEST_F(Pictures, DerivedIndicesDrawFromTheCurrentCluster) {
  // DerivedPicture marks index 2 as a derived picture rather than a file entry.
  const int cut = DerivedPicture | 2;
  int colourCut = GetPicHandle(cut);
  // With the override set, the same derived index is served by the grey cluster and gets a handle
  // of its own.
  PicClusterOverride = greyCluster();
  int greyCut = GetPicHandle(cut);
  PicClusterOverride = nullptr;
  EXPECT_NE(greyCut, colourCut);
  // Clearing the override gives back the colour cluster's cached handle, not a new one.
  EXPECT_EQ(GetPicHandle(cut), colourCut);
  // The grey cluster keeps the derived handle in derHandles under index 2, and making it loaded
  // the grey cluster's entry 0.
  EXPECT_EQ(greyCluster()->derHandles->GetElement(2), greyCut);
  EXPECT_TRUE(greyCluster()->loaded->RefBit(0));
}

} // namespace
