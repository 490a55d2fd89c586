// Cuts: rectangles of the picture file's sheets drawn as pictures of their
// own, numbered in one fixed table and made per picture cluster on first
// use.
#pragma once

#include "Picture.h"

struct DerInfo_st {
  int picture;
  int x;
  int y;
  int width;
  int height;
};
TOLVO_TYPE_NAME(DerInfo_st, "struct DerInfo_st");

constexpr int DerCount = 3251;

// The cut table, null until first needed.
extern autoList<DerInfo_st *> *DerList;

void CreateDerList();
// The cut table, built on first use.
autoList<DerInfo_st *> *getDerList();
// The graphic of cut n for the cluster, made and cached on first use.
int Der(PicCluster *cluster, int n);
int LoadDer(int x, int y, int width, int height, PicInfo_st *source);
void UnloadDer(PicCluster *cluster);
autoList<int> *getDerHandleList(PicCluster *cluster);
