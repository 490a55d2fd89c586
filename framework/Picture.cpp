/*
 * Loads each picture of the picture file through a picture cluster. The file image is decoded to a
 * soft image and copied into a new ARGB soft image, which may then be turned grey pixel by pixel.
 * That image becomes a graphic handle, which is recorded with its size. Every cluster is listed,
 * so UnloadAllPictureCluster can release all loaded pictures and cut graphics, after which each
 * loads again on its next use. A picture index with the DerivedPicture bit names a cut handled
 * through the Der functions; otherwise it names a cluster entry.
 */
#include "Picture.h"

#include "Derivation.h"
#include "Kit.h"

#include <algorithm>
#include <initializer_list>

autoList<PicCluster *> *PicClusterList;
PicCluster *DefaultPicCluster;
PicCluster *PicClusterOverride;
int SIPixelR;
int SIPixelG;
int SIPixelB;
int SIPixelA;

namespace {

constexpr int SizeLimit = 1000000000;
constexpr int ChannelLimit = 255;

// Accepts 1..1000000000; a zero or negative size fails.
bool isSize(int value) {
  return value >= 1 && value <= SizeLimit;
}

bool isChannel(int value) {
  return value >= 0 && value <= ChannelLimit;
}

autoList<PicCluster *> *getPicClusterList() {
  if (PicClusterList == nullptr)
    PicClusterList = new autoList<PicCluster *>();
  return PicClusterList;
}

void Pic_GetSoftImageSize(int softImage, int &width, int &height) {
  if (KitGetSoftImageSize(softImage, &width, &height) != 0)
    errorExit(__FILE__, 62, "Pic_GetSoftImageSize");
  if (!isSize(width))
    errorExit(__FILE__, 64, "Pic_GetSoftImageSize");
  if (!isSize(height))
    errorExit(__FILE__, 65, "Pic_GetSoftImageSize");
}

// Consumes the soft image: it is deleted once the graphic is made, so callers must not use it
// afterwards.
int Pic_SoftImage2GraphicHandle(int softImage) {
  int handle = KitPictureFromSoftImage(softImage);
  if (handle == KIT_NO_HANDLE)
    errorExit(__FILE__, 35, "Pic_SoftImage2GraphicHandle");
  if (KitDeleteSoftImage(softImage) == -1)
    errorExit(__FILE__, 36, "Pic_SoftImage2GraphicHandle");
  return handle;
}

// Grey is the plain mean of the three channels; alpha stays.
void turnPixelGrey(int softImage, int x, int y) {
  Pic_GetSIPixel(softImage, x, y);
  // The integer mean rounds down: 255, 0, 0 gives 85.
  int grey = (SIPixelR + SIPixelG + SIPixelB) / 3;
  SIPixelR = SIPixelG = SIPixelB = grey;
  Pic_SetSIPixel(softImage, x, y);
}

void clampPixelRegister() {
  for (int *channel : {&SIPixelR, &SIPixelG, &SIPixelB, &SIPixelA})
    *channel = std::clamp(*channel, 0, ChannelLimit);
}

} // namespace

int Pic_FileData2SoftImage(autoList<unsigned char> *fileData) {
  int decoded = KitLoadSoftImageFromMemory(fileData->elements, fileData->count);
  if (decoded == KIT_NO_HANDLE)
    errorExit(__FILE__, 9, "Pic_FileData2SoftImage");
  int width = 0, height = 0;
  if (KitGetSoftImageSize(decoded, &width, &height) != 0)
    errorExit(__FILE__, 14, "Pic_FileData2SoftImage");
  if (!isSize(width))
    errorExit(__FILE__, 16, "Pic_FileData2SoftImage");
  if (!isSize(height))
    errorExit(__FILE__, 17, "Pic_FileData2SoftImage");
  // The decoded image is copied whole into a freshly created soft image and then deleted, so the
  // caller gets only the new one.
  int argb = KitCreateSoftImage(width, height);
  if (argb == KIT_NO_HANDLE)
    errorExit(__FILE__, 23, "Pic_FileData2SoftImage");
  if (KitCopySoftImageRect(0, 0, width, height, decoded, 0, 0, argb) != 0)
    errorExit(__FILE__, 24, "Pic_FileData2SoftImage");
  if (KitDeleteSoftImage(decoded) == -1)
    errorExit(__FILE__, 25, "Pic_FileData2SoftImage");
  return argb;
}

PicInfo_st *Pic_GetGraphicHandleSize(int handle) {
  // The caller owns this record; Pic_ReleasePicInfo frees it together with the graphic.
  auto *info = static_cast<PicInfo_st *>(memAlloc(sizeof(PicInfo_st)));
  int width = 0, height = 0;
  if (KitGetPictureSize(handle, &width, &height) != 0)
    errorExit(__FILE__, 69, "Pic_GetGraphicHandleSize");
  if (!isSize(width))
    errorExit(__FILE__, 71, "Pic_GetGraphicHandleSize");
  if (!isSize(height))
    errorExit(__FILE__, 72, "Pic_GetGraphicHandleSize");
  *info = {handle, width, height};
  return info;
}

void Pic_GetSIPixel(int softImage, int x, int y) {
  // Results land in the shared SIPixel register, so each read overwrites the pixel read before it.
  if (KitGetSoftPixel(softImage, x, y, &SIPixelR, &SIPixelG, &SIPixelB,
                      &SIPixelA) != 0)
    errorExit(__FILE__, 82, "Pic_GetSIPixel");
  // Each channel must lie in 0..255.
  if (!isChannel(SIPixelR))
    errorExit(__FILE__, 84, "Pic_GetSIPixel");
  if (!isChannel(SIPixelG))
    errorExit(__FILE__, 85, "Pic_GetSIPixel");
  if (!isChannel(SIPixelB))
    errorExit(__FILE__, 86, "Pic_GetSIPixel");
  if (!isChannel(SIPixelA))
    errorExit(__FILE__, 87, "Pic_GetSIPixel");
}

void Pic_SetSIPixel(int softImage, int x, int y) {
  clampPixelRegister();
  if (KitSetSoftPixel(softImage, x, y, SIPixelR, SIPixelG, SIPixelB,
                      SIPixelA) != 0)
    errorExit(__FILE__, 96, "Pic_SetSIPixel");
}

PicInfo_st *loadPicInfo(autoList<unsigned char> *fileData) {
  int softImage = Pic_FileData2SoftImage(fileData);
  return Pic_GetGraphicHandleSize(Pic_SoftImage2GraphicHandle(softImage));
}

PicInfo_st *loadGrayPicInfo(autoList<unsigned char> *fileData) {
  int softImage = Pic_FileData2SoftImage(fileData);
  int width = 0, height = 0;
  Pic_GetSoftImageSize(softImage, width, height);
  // Reads and rewrites every pixel, column by column.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      turnPixelGrey(softImage, x, y);
  return Pic_GetGraphicHandleSize(Pic_SoftImage2GraphicHandle(softImage));
}

void Pic_ReleasePicInfo(PicInfo_st *info) {
  if (KitDeleteHandle(info->handle, 0) != 0)
    errorExit(__FILE__, 56, "Pic_ReleasePicInfo");
  memFree(info);
}

PicCluster *CreatePictureCluster(PicCluster::Load load,
                                 PicCluster::Release release) {
  // Every cluster is listed and none is ever removed, so UnloadAllPictureCluster reaches all of
  // them.
  auto *cluster = new PicCluster(PictureFormat, load, release);
  getPicClusterList()->AddElement(cluster);
  return cluster;
}

void UnloadAllPictureCluster() {
  autoList<PicCluster *> *clusters = getPicClusterList();
  for (int i = 0; i < clusters->count; ++i)
    unloadPictureCluster(clusters->GetElement(i));
}

void unloadPictureCluster(PicCluster *cluster) {
  // The cut graphics are unloaded before the pictures.
  UnloadDer(cluster);
  for (int i = 0; i < cluster->count; ++i) {
    if (!cluster->loaded->RefBit(i))
      continue;
    // The index of the entry being released is published in LoadingResIndex for the release
    // callback.
    LoadingResIndex = i;
    cluster->release(cluster->handles[i]);
  }
  // Clearing the loaded bits makes each entry load again on its next GetHandle.
  cluster->loaded->Clear();
}

PicCluster *GetPictureCluster() {
  // An override set for a draw request wins over the default cluster.
  if (PicClusterOverride != nullptr)
    return PicClusterOverride;
  if (DefaultPicCluster == nullptr)
    DefaultPicCluster = CreatePictureCluster(loadPicInfo, Pic_ReleasePicInfo);
  return DefaultPicCluster;
}

int GetPicHandle(int picture) {
  // Example: 0x40000005 names cut 5.
  if (picture & DerivedPicture)
    return Der(GetPictureCluster(), picture & ~DerivedPicture);
  return GetPictureCluster()->GetHandle(picture)->handle;
}

int GetPicWidth(int picture) {
  // The size of a cut comes from the cut list, without making its graphic.
  if (picture & DerivedPicture)
    return getDerList()->GetElement(picture & ~DerivedPicture)->width;
  return GetPictureCluster()->GetHandle(picture)->width;
}

int GetPicHeight(int picture) {
  if (picture & DerivedPicture)
    return getDerList()->GetElement(picture & ~DerivedPicture)->height;
  return GetPictureCluster()->GetHandle(picture)->height;
}
