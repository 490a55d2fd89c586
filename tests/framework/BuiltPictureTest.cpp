// The packed pictures against the cut table: every cut lies inside the
// picture it is cut from, so no cut falls back to the placeholder.
#include "ResourceTest.h"

#include "Derivation.h"
#include "MemAlloc.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct PictureSize {
  int width;
  int height;
};

uint32_t bigEndian32(const autoList<unsigned char> *bytes, int at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | bytes->elements[at + i];
  return value;
}

// The size in the PNG header, right after the signature and the chunk
// length and type.
PictureSize pngSize(const autoList<unsigned char> *png) {
  constexpr int WidthOffset = 16;
  constexpr int HeightOffset = 20;
  if (png->count < HeightOffset + 4)
    return {0, 0};
  return {int(bigEndian32(png, WidthOffset)),
          int(bigEndian32(png, HeightOffset))};
}

class BuiltPictures : public DataResource {
protected:
  void SetUp() override {
    DataResource::SetUp();
    fs::copy_file(fs::path(TOLVO_RESOURCES) / PictureFormat.clusterPath,
                  PictureFormat.clusterPath);
  }
  // The cut table lives for the whole program; a case frees it.
  void TearDown() override {
    if (DerList != nullptr) {
      for (int n = 0; n < DerList->count; ++n)
        memFree(DerList->GetElement(n));
      delete DerList;
      DerList = nullptr;
    }
    DataResource::TearDown();
  }
};

TEST_F(BuiltPictures, EveryCutLiesInsideItsPicture) {
  ByteCluster cluster(PictureFormat, loadByteData, releaseByteData);
  autoList<DerInfo_st *> *cuts = getDerList();
  ASSERT_EQ(cuts->count, DerCount);
  for (int n = 0; n < cuts->count; ++n) {
    const DerInfo_st *cut = cuts->GetElement(n);
    const PictureSize size = pngSize(cluster.GetHandle(cut->picture));
    EXPECT_LE(cut->x + cut->width, size.width) << "cut " << n;
    EXPECT_LE(cut->y + cut->height, size.height) << "cut " << n;
  }
}

TEST_F(BuiltPictures, MissingCutPlaceholderCoversTheFallback) {
  ByteCluster cluster(PictureFormat, loadByteData, releaseByteData);
  const PictureSize size = pngSize(cluster.GetHandle(0));
  EXPECT_GE(size.width, 50);
  EXPECT_GE(size.height, 50);
}

} // namespace
