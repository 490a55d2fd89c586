// Shared helpers of the enemy cases: a floor with the lists the floor
// loop gives its enemies, enemy records, their play frames and the crash
// boxes they leave.
#pragma once

#include "DrawingTest.h"
#include "FloorTest.h"

#include "CommonEffect.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

// World units across one cell.
constexpr int CellSpan = 32000;

// World centre of a cell.
constexpr int CentreOf(int cell) {
  return CellSpan * cell + CellSpan / 2;
}

// A quarter wave as the data resource holds it: sin(i * 0.09 degrees) in
// billionths; made once and kept.
void InstallSineTable();

// With the enemy lists, the sine table and the effect list, the effect
// settings reset and the camera at the origin.
class EnemyFloor : public Floor {
protected:
  void SetUp() override;
  void TearDown() override;
};

// A 40 x 30 floor of empty cells; the cases put their own cells in.
class OpenEnemyFloor : public EnemyFloor {
protected:
  void SetUp() override;
};

// The kit running, with an empty floor state but for the camera.
class EnemyPictures : public PictureFolder {
protected:
  explicit EnemyPictures(int cameraX = 0, int cameraY = 0)
      : cameraPixelX(cameraX), cameraPixelY(cameraY) {}
  void SetUp() override;
  void TearDown() override;

private:
  int cameraPixelX, cameraPixelY;
};

// A record outside any list; it has not been updated yet unless told.
Enemy_st EnemyAt(int kind, int x, int y, int frame = -1);
// Made into the floor's enemy list; the list keeps it.
Enemy_st *MakeEnemy(int kind, int x, int y);
// Play frames of one enemy, as the enemy step runs them.
void UpdateEnemy(Enemy_st &e, void (*step)(Enemy_st *), int frames = 1);

// The rows at the floor's top-left corner, as PictureOfRows draws them,
// with letters for enemy kinds.
void LoadEnemyRows(const std::vector<std::string> &rows,
                   const std::map<char, int> &kinds);

// The effects made so far, oldest first.
int TaskCount();
CommonEffect_st *EffectAt(int i);

struct Box {
  int left, top, width, height;
  bool operator==(const Box &o) const {
    return left == o.left && top == o.top && width == o.width &&
           height == o.height;
  }
};
std::ostream &operator<<(std::ostream &out, const Box &b);

// The crash boxes of this frame, in the order they were left.
std::vector<Box> CurrentBoxes();
// The box an enemy at the point leaves.
Box BoxAround(int x, int y);

// The brightness changes and the stretched rectangles as
// "KitBlitStretchedF(left,top,right,bottom)", without the graphic.
std::vector<std::string> DrawnSquares();
