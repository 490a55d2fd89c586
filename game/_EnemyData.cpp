/*
 * Creates one enemy: checks the kind (0 to 93) and the position, allocates a zeroed enemy and
 * appends it to the given list.
 */
#include "_Enemy.h"

#include "MemAlloc.h"
#include "System.h"

#include <cstring>

namespace {

constexpr int LastKind = 93;

} // namespace

void CreateEnemy(int kind, int x, int y, autoList<Enemy_st *> *list) {
  if (kind < 0 || kind > LastKind)
    errorExit(__FILE__, 5, "CreateEnemy");
  if (!IsPlace(x))
    errorExit(__FILE__, 6, "CreateEnemy");
  if (!IsPlace(y))
    errorExit(__FILE__, 7, "CreateEnemy");
  auto *enemy = static_cast<Enemy_st *>(memAlloc_NC(sizeof(Enemy_st)));
  std::memset(enemy, 0, sizeof(Enemy_st));
  enemy->kind = kind;
  enemy->x = x;
  enemy->y = y;
  // Starts one before frame 0, the frame the orbiter sets itself up on.
  enemy->frame = -1;
  list->AddElement(enemy);
}
