/*
 * Tests the cut table and the cut pictures made from it. getDerList builds the table once; each
 * DerInfo_st names a picture and a rectangle inside it. Der makes a cut's kit handle on first use
 * and caches it in the per-cluster list that getDerHandleList returns. A cut is addressed as
 * DerivedPicture ORed with its number, and its size comes from the table alone. UnloadDer deletes
 * the cached handles before the pictures go. A cut beyond its picture falls back to a 50 by 50
 * corner of picture 0.
 */
#include "DrawingTest.h"

#include "Derivation.h"
#include "DrawPicture.h"

namespace {

struct CutCase {
  int cut;
  DerInfo_st expected;
};

TEST(CutTable, HoldsEveryCutOfEveryRun) {
  ASSERT_EQ(getDerList()->count, DerCount);
  // Cuts 4 to 18 cover picture 3 in 120-pixel squares, five across and three down, so cut 18 sits
  // at 480,240. Cuts 0 to 3 are the 25-pixel quarters of picture 0.
  const CutCase cases[] = {
      {0, {0, 0, 0, 25, 25}},         {3, {0, 25, 25, 25, 25}},
      {4, {3, 0, 0, 120, 120}},       {18, {3, 480, 240, 120, 120}},
      {19, {4, 0, 0, 120, 120}},      {153, {12, 480, 240, 120, 120}},
      {154, {13, 0, 0, 120, 120}},    {318, {30, 64, 0, 16, 16}},
      {334, {31, 64, 0, 16, 16}},     {350, {29, 64, 0, 16, 16}},
      {372, {32, 0, 1440, 640, 240}}, {1140, {36, 496, 368, 16, 16}},
      {2292, {38, 224, 480, 32, 32}}, {3250, {57, 800, 200, 200, 200}}};
  for (const CutCase &c : cases) {
    SCOPED_TRACE("cut " + std::to_string(c.cut));
    const DerInfo_st *cut = getDerList()->GetElement(c.cut);
    EXPECT_EQ(cut->picture, c.expected.picture);
    EXPECT_EQ(cut->x, c.expected.x);
    EXPECT_EQ(cut->y, c.expected.y);
    EXPECT_EQ(cut->width, c.expected.width);
    EXPECT_EQ(cut->height, c.expected.height);
  }
}

TEST(CutTable, IsBuiltOnce) {
  autoList<DerInfo_st *> *table = getDerList();
  EXPECT_EQ(getDerList(), table);
  // Asking for a cut's width in between does not rebuild the table.
  EXPECT_EQ(GetPicWidth(DerivedPicture | 4), 120);
  EXPECT_EQ(getDerList(), table);
}

TEST(CutDeath, NumbersOutsideTheTableFail) {
  EXPECT_FAILURE(Der(nullptr, DerCount), "Derivation.cpp", 133, "Der");
  EXPECT_FAILURE(Der(nullptr, -1), "Derivation.cpp", 133, "Der");
  EXPECT_FAILURE(GetPicWidth(DerivedPicture | DerCount), "autoList.h", 109,
                 "autoList<struct DerInfo_st *>::GetElement");
}

struct LoadCase {
  int x, y, width, height, line;
};

// Each rectangle breaks one range check: a negative x, a y above a billion, a zero width, x plus
// width at 999999999 + 2, a zero height, and y plus height at 10 + 999999991.
TEST(CutDeath, RectanglesOutsideTheirRangesFail) {
  PicInfo_st source{1, 100, 100};
  const LoadCase cases[] = {{-1, 0, 1, 1, 100}, {0, 1000000001, 1, 1, 101},
                            {0, 0, 0, 1, 102},  {999999999, 0, 2, 1, 102},
                            {0, 0, 1, 0, 103},  {0, 10, 1, 999999991, 103}};
  for (const LoadCase &c : cases)
    EXPECT_FAILURE(LoadDer(c.x, c.y, c.width, c.height, &source),
                   "Derivation.cpp", c.line, "LoadDer");
}

using Cuts = PictureFolder;

// The two cut sizes decode nothing; only the plain picture 4 causes one decode.
TEST_F(Cuts, TheSizeOfACutNeedsNoPicture) {
  EXPECT_EQ(GetPicWidth(DerivedPicture | 4), 120);
  EXPECT_EQ(GetPicHeight(DerivedPicture | 372), 240);
  EXPECT_EQ(decodeCount(), 0);
  EXPECT_EQ(GetPicWidth(4), 64);
  EXPECT_EQ(decodeCount(), 1);
}

TEST_F(Cuts, TheFirstUseGrowsTheCacheWithEmptyPlaces) {
  writePicture(37, TestPicture::Filled(512, 512, OpaqueWhite));
  // Cut 2000 is a 16-pixel square at 432,416 of picture 37. The cache grows to 2001 places, and
  // the other places stay KIT_NO_HANDLE.
  int handle = Der(GetPictureCluster(), 2000);
  autoList<int> *cache = getDerHandleList(GetPictureCluster());
  ASSERT_EQ(cache->count, 2001);
  EXPECT_EQ(cache->GetElement(2000), handle);
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(cache->GetElement(i), KIT_NO_HANDLE) << i;
  EXPECT_TRUE(GetPictureCluster()->loaded->RefBit(37));
  EXPECT_EQ(decodeCount(), 1);
  EXPECT_EQ(countCalls("KitCreateSubPicture(432,416,16,16,"), 1);
  // The second call returns the cached handle without making another sub picture.
  EXPECT_EQ(Der(GetPictureCluster(), 2000), handle);
  EXPECT_EQ(countCalls("KitCreateSubPicture("), 1);
}

TEST_F(Cuts, ACutBeyondItsPictureShowsTheCornerOfPictureZero) {
  // The fixture's picture 57 is too small for cut 3250 at 800,200, so the cut becomes the 50 by 50
  // corner of picture 0.
  int handle = Der(GetPictureCluster(), 3250);
  int corner = GetPicHandle(0);
  EXPECT_EQ(countCalls("KitCreateSubPicture(0,0,50,50," +
                       std::to_string(corner) + ")"),
            1);
  int width = 0, height = 0;
  ASSERT_EQ(KitGetPictureSize(handle, &width, &height), 0);
  EXPECT_EQ(width, 50);
  EXPECT_EQ(height, 50);
}

TEST_F(Cuts, ASmallPictureZeroCannotStandInForACut) {
  // A 20 by 20 picture 0 cannot supply the 50 by 50 fallback corner.
  writePicture(0, TestPicture::Filled(20, 20, OpaqueWhite));
  EXPECT_FAILURE_RUNNING(Der(GetPictureCluster(), 3250), "Derivation.cpp", 120,
                         "LoadDer");
}

TEST_F(Cuts, UnloadingDeletesTheCutsAndTheNextUseMakesThemAgain) {
  PicCluster *cluster = GetPictureCluster();
  int first = Der(cluster, 1);
  int second = Der(cluster, 3);
  UnloadDer(cluster);
  EXPECT_EQ(getDerHandleList(cluster)->count, 0);
  EXPECT_EQ(countCalls("KitDeleteHandle(" + std::to_string(first) + ","), 1);
  EXPECT_EQ(countCalls("KitDeleteHandle(" + std::to_string(second) + ","), 1);
  // Only the two real handles are deleted; the KIT_NO_HANDLE places are skipped.
  EXPECT_EQ(countCalls("KitDeleteHandle("), 2) << "not the empty places";
  int again = Der(cluster, 1);
  EXPECT_NE(again, first);
  EXPECT_EQ(decodeCount(), 1) << "the picture stayed";
}

TEST_F(Cuts, CutsGoBeforeTheirPicturesWhenAClusterIsUnloaded) {
  int cut = Der(GetPictureCluster(), 0);
  int picture = GetPicHandle(0);
  UnloadAllPictureCluster();
  std::vector<std::string> deletes = callsStartingWith("KitDeleteHandle(");
  EXPECT_EQ(deletes,
            (std::vector<std::string>{
                "KitDeleteHandle(" + std::to_string(cut) + ",0)",
                "KitDeleteHandle(" + std::to_string(picture) + ",0)"}));
}

TEST_F(Cuts, CutsThatCannotBeDeletedFail) {
  int cut = Der(GetPictureCluster(), 0);
  KitDeleteHandle(cut, 0);
  EXPECT_FAILURE_RUNNING(UnloadDer(GetPictureCluster()), "Derivation.cpp", 128,
                         "UnloadDer");
  // Emptying the cache keeps the fixture's later unloading away from the handle that was already
  // deleted.
  getDerHandleList(GetPictureCluster())->count = 0;
}

// Drawn nearest and stretched: each quarter of picture 0 in its colour.
TEST_F(Cuts, ACutShowsItsRectangleOfTheSheet) {
  // Red is left in the bottom-right quarter, so cuts 0 and 3 both show red. Each cut covers 25
  // pixels from its x, which puts x 325 just past cut 3.
  TestPicture sheet = TestPicture::Filled(50, 50, 0xFFFF0000);
  sheet.Fill(25, 0, 25, 25, 0xFF00FF00);
  sheet.Fill(0, 25, 25, 25, 0xFF0000FF);
  writePicture(0, sheet);
  for (int cut = 0; cut < 4; ++cut)
    DrawSimple(DerivedPicture | cut, 100 * cut, 0);
  KitPresentFrame();
  FramePixels frame = CaptureFrame();
  EXPECT_EQ(frame.At(12, 12), 0xFF0000u);
  EXPECT_EQ(frame.At(112, 12), 0x00FF00u);
  EXPECT_EQ(frame.At(212, 12), 0x0000FFu);
  EXPECT_EQ(frame.At(312, 12), 0xFF0000u);
  EXPECT_EQ(frame.At(325, 12), 0x000000u);
}

} // namespace
