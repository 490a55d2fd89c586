// Pictures of the picture file, loaded on first use through picture
// clusters, and the picture index every draw names.
#pragma once

#include "Resource.h"
#include "autoList.h"

struct PicInfo_st {
  int handle;
  int width;
  int height;
};
TOLVO_TYPE_NAME(PicInfo_st, "struct PicInfo_st");

// The resource cluster of the picture file, with the graphics of the cuts
// made from its pictures.
struct PicCluster : resCluster<PicInfo_st *> {
  using resCluster::resCluster;

  // Element n: the graphic of cut n, -1 where none is made; null until
  // first needed.
  autoList<int> *derHandles = nullptr;
};
TOLVO_TYPE_NAME(PicCluster, "class resCluster<struct PicInfo_st *>");

// Bit 30 of a picture index: the rest is a cut number, not an entry.
constexpr int DerivedPicture = 0x40000000;

// Every picture cluster, in order of creation, so that all can be
// unloaded together.
extern autoList<PicCluster *> *PicClusterList;
extern PicCluster *DefaultPicCluster;
// The cluster of the draw request being drawn, null otherwise.
extern PicCluster *PicClusterOverride;
// One soft-image pixel between Pic_GetSIPixel and Pic_SetSIPixel.
extern int SIPixelR;
extern int SIPixelG;
extern int SIPixelB;
extern int SIPixelA;

// A new 32-bit ARGB soft image of the decoded file image.
int Pic_FileData2SoftImage(autoList<unsigned char> *fileData);
PicInfo_st *Pic_GetGraphicHandleSize(int handle);
void Pic_GetSIPixel(int softImage, int x, int y);
// Clamps the pixel register to 0..255 first.
void Pic_SetSIPixel(int softImage, int x, int y);

// Load callbacks: the picture as it is, or turned grey.
PicInfo_st *loadPicInfo(autoList<unsigned char> *fileData);
PicInfo_st *loadGrayPicInfo(autoList<unsigned char> *fileData);
void Pic_ReleasePicInfo(PicInfo_st *info);

PicCluster *CreatePictureCluster(PicCluster::Load load,
                                 PicCluster::Release release);
// Every picture loads again on its next use; the clusters stay.
void UnloadAllPictureCluster();
void unloadPictureCluster(PicCluster *cluster);
// PicClusterOverride when set, else the default cluster.
PicCluster *GetPictureCluster();

int GetPicHandle(int picture);
int GetPicWidth(int picture);
int GetPicHeight(int picture);
