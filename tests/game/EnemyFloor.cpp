/*
 * Gives the enemy cases their fixtures and probes. EnemyFloor::SetUp makes both enemy lists,
 * installs the shared sine table once, makes the effect task list if none exists, resets effects
 * and puts the camera at the origin. TearDown undoes this in reverse. EnemyPictures clears Game
 * around the kit and sets only the camera. The helpers make records loose or through CreateEnemy,
 * step one record frame by frame, paint enemy kinds into a floor picture, and read back effect
 * tasks, crash boxes and recorded kit calls.
 */
#include "EnemyFloor.h"

#include "Ground.h"
#include "Sine90.h"
#include "taskList.h"

#include <cmath>

// Builds 1001 entries, i from 0 to 1000, so both ends of the quarter wave are present: i = 1000
// gives sin(pi/2) * 1e9 = 1000000000, and llround takes the nearest billionth.
void InstallSineTable() {
  // The table is shared across cases and built only on the first call.
  if (SineTable != nullptr)
    return;
  SineTable = new autoList<int>();
  for (int i = 0; i <= 1000; ++i)
    SineTable->AddElement(int(std::llround(std::sin(i * M_PI / 2000) * 1e9)));
}

void EnemyFloor::SetUp() {
  Floor::SetUp();
  // Fresh lists each case; TearDown frees their records before deleting the lists.
  Game.Enemies = new autoList<Enemy_st *>();
  Game.NewEnemies = new autoList<Enemy_st *>();
  InstallSineTable();
  // The particle bursts go here; the whole floor is in view.
  if (MainTaskList == nullptr)
    MainTaskList = newTaskList();
  ResetCommonEffect();
  CameraX = CameraY = 0;
}

void EnemyFloor::TearDown() {
  // FreeEnemies leaves the lists and their counts in place, so the lists are deleted separately
  // afterwards.
  FreeEnemies(Game.Enemies);
  FreeEnemies(Game.NewEnemies);
  delete Game.Enemies;
  delete Game.NewEnemies;
  deleteTaskList(MainTaskList);
  // Nulled so the next SetUp's null check makes a new list.
  MainTaskList = nullptr;
  // The list itself lives to the end of the run, as in the game.
  if (CrashList != nullptr)
    ClearEnemyCrash();
  Floor::TearDown();
}

void OpenEnemyFloor::SetUp() {
  EnemyFloor::SetUp();
  LoadFloor(PictureOfRows({}));
}

void EnemyPictures::SetUp() {
  PictureFolder::SetUp();
  // Value-resetting Game drops any lists or floor left by an earlier case; only the constructor's
  // camera pixels are set.
  Game = {};
  Game.CameraPixelX = cameraPixelX;
  Game.CameraPixelY = cameraPixelY;
}

void EnemyPictures::TearDown() {
  // Drawing cases change the mode, so it is put back for the next case.
  GraphicMode = 0;
  Game = {};
  PictureFolder::TearDown();
}

Enemy_st EnemyAt(int kind, int x, int y, int frame) {
  Enemy_st e = {};
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.frame = frame;
  return e;
}

Enemy_st *MakeEnemy(int kind, int x, int y) {
  CreateEnemy(kind, x, y, Game.Enemies);
  // CreateEnemy appends, so the new record is the last element; the list holds the pointer.
  return Game.Enemies->GetElement(Game.Enemies->count - 1);
}

void UpdateEnemy(Enemy_st &e, void (*step)(Enemy_st *), int frames) {
  for (int i = 0; i < frames; ++i) {
    // Boxes are cleared before each step, so afterwards the crash list holds only the last frame's
    // boxes. The frame is raised before the step, so a record at frame -1 runs its first step as
    // frame 0.
    ClearEnemyCrash();
    ++e.frame;
    step(&e);
  }
}

void LoadEnemyRows(const std::vector<std::string> &rows,
                   const std::map<char, int> &kinds) {
  // Unmapped characters keep PictureOfRows' drawing; mapped ones are overpainted with their kind's
  // colour before the floor loads.
  autoTable<unsigned int> *pixels = PictureOfRows(rows, 0, 0);
  for (size_t j = 0; j < rows.size(); ++j)
    for (size_t i = 0; i < rows[j].size(); ++i) {
      auto kind = kinds.find(rows[j][i]);
      if (kind != kinds.end())
        pixels->PutCell(int(i), int(j), ColourOfKind(kind->second));
    }
  LoadFloor(pixels);
}

int TaskCount() {
  // Needs EnemyFloor::SetUp to have made MainTaskList.
  return MainTaskList->tasks->count;
}

CommonEffect_st *EffectAt(int i) {
  return static_cast<CommonEffect_st *>(
      MainTaskList->tasks->GetElement(i).data);
}

std::ostream &operator<<(std::ostream &out, const Box &b) {
  return out << "{" << b.left << "," << b.top << "," << b.width << ","
             << b.height << "}";
}

std::vector<Box> CurrentBoxes() {
  std::vector<Box> boxes;
  autoList<Crash_st *> *list = GetCrashList();
  // Boxes are copied out so they outlive the next clearing of the crash list.
  for (int i = 0; i < list->count; ++i) {
    const Crash_st *b = list->GetElement(i);
    boxes.push_back({b->left, b->top, b->width, b->height});
  }
  return boxes;
}

Box BoxAround(int x, int y) {
  // A one-cell square centred on the point: (16000, 16000) gives {0, 0, 32000, 32000}.
  return {x - CellSpan / 2, y - CellSpan / 2, CellSpan, CellSpan};
}

std::vector<std::string> DrawnSquares() {
  std::vector<std::string> seen;
  // rfind at position 0 only tests for a prefix.
  for (const std::string &call : KitScript::Calls()) {
    if (call.rfind("KitSetBrightness(", 0) == 0)
      seen.push_back(call);
    if (call.rfind("KitBlitStretchedF(", 0) == 0) {
      size_t cut = 0;
      // Keeps the text up to the fourth comma: "KitBlitStretchedF(1,2,3,4,g)" ends with cut just
      // past "4," and becomes "KitBlitStretchedF(1,2,3,4)".
      for (int commas = 0; commas < 4; ++commas)
        cut = call.find(',', cut) + 1;
      seen.push_back(call.substr(0, cut - 1) + ")");
    }
  }
  return seen;
}
