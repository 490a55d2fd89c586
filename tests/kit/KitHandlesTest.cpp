/*
 * Checks the handle rules of render targets. Handles are at least 1 and distinct, and deleted ones
 * are not handed out again. Bad sizes get KIT_NO_HANDLE, and unknown or deleted handles are
 * refused by select, delete and copy. The back buffer can be selected but not deleted or copied
 * from, a target cannot be copied into itself, and shutdown forgets every handle.
 */
#include "KitFixture.h"
#include "KitState.h"

#include <ostream>
#include <set>

namespace {

TEST_F(KitFixture, HandlesArePositiveDistinctAndNeverReserved) {
  std::set<int> handles;
  // Two opaque and two alpha targets; the set of four shows that both kinds get distinct handles.
  for (int alpha : {0, 1, 0, 1}) {
    int handle = KitCreateRenderTarget(16, 8, alpha);
    EXPECT_GE(handle, 1);
    handles.insert(handle);
  }
  EXPECT_EQ(handles.size(), 4u);
}

TEST_F(KitFixture, DeletedHandlesAreNotHandedOutAgain) {
  int first = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitDeleteHandle(first, 0), 0);
  int second = KitCreateRenderTarget(4, 4, 0);
  EXPECT_NE(second, first);
  EXPECT_GE(second, 1);
}

struct BadSize {
  int width;
  int height;
};

void PrintTo(const BadSize &size, std::ostream *out) {
  *out << size.width << "x" << size.height;
}

class KitBadTargetSize : public KitFixture,
                         public ::testing::WithParamInterface<BadSize> {};

TEST_P(KitBadTargetSize, IsRefused) {
  EXPECT_EQ(KitCreateRenderTarget(GetParam().width, GetParam().height, 0),
            KIT_NO_HANDLE);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitBadTargetSize,
                         ::testing::Values(BadSize{0, 8}, BadSize{8, 0},
                                           BadSize{-1, 8},
                                           BadSize{1 << 20, 1 << 20}));

TEST_F(KitFixture, UnknownHandlesAreRefused) {
  int deleted = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitDeleteHandle(deleted, 0), 0);
  // KIT_NO_HANDLE, 0, a number not handed out in this case, and a deleted handle.
  for (int unknown : {KIT_NO_HANDLE, 0, 4242, deleted}) {
    SCOPED_TRACE(unknown);
    EXPECT_NE(KitSetRenderTarget(unknown), 0);
    EXPECT_NE(KitDeleteHandle(unknown, 0), 0);
    EXPECT_NE(KitBlitStretched(0, 0, 10, 10, unknown, 0), 0);
  }
}

TEST_F(KitFixture, TheBackBufferIsATargetButNoHandleToDelete) {
  EXPECT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  EXPECT_NE(KitDeleteHandle(KIT_BACK_BUFFER, 0), 0);
  EXPECT_NE(KitBlitStretched(0, 0, 10, 10, KIT_BACK_BUFFER, 0), 0);
}

TEST_F(KitFixture, ATargetCannotBeDrawnIntoItself) {
  int target = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  EXPECT_NE(KitBlitStretched(0, 0, 4, 4, target, 0), 0);
}

TEST_F(KitFixture, DeletingTheCurrentTargetReturnsDrawingToTheBackBuffer) {
  int source = KitCreateRenderTarget(2, 2, 0);
  Paint(source, {0, 0, 2, 2}, kRed);
  int doomed = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitSetRenderTarget(doomed), 0);
  ASSERT_EQ(KitDeleteHandle(doomed, 0), 0);
  ASSERT_EQ(KitBlitStretched(0, 0, 20, 20, source, 0), 0);
  // After the selected target is deleted, the copy lands in the back buffer and shows red at
  // 10,10.
  EXPECT_EQ(PresentAndCapture().At(10, 10), kRed);
}

TEST_F(KitFixture, ShutdownReleasesEveryHandle) {
  int target = KitCreateRenderTarget(4, 4, 0);
  KitShutdown();
  ASSERT_EQ(KitInit(), 0);
  EXPECT_NE(KitSetRenderTarget(target), 0);
}

} // namespace
