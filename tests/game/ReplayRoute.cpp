// Records the replays of tests/game/replays anew, by a beam search over held
// buttons through a built-in floor. Re-record after a change to the
// movement, the enemies or a floor, in a Release build's tests/game (floor
// index 1 for floor 2, 0 for floor 1), then copy the file over the old one:
//   ROUTE_FLOOR=1 ROUTE_OUT=$PWD/floor2.rpy ./game_replay_route
//   --gtest_also_run_disabled_tests
#include "GameResources.h"

#include "Keyboard.h"
#include "Resource.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"
#include "_GameMain.h"
#include "_ReplayData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Each step holds one choice of buttons for five frames; the beam keeps
// the 300 states nearest the goal, at most four in a cell.
constexpr int StepFrames = 5;
constexpr int BeamWidth = 300;
constexpr int StatesPerCell = 4;
constexpr int MostSteps = 4000;

constexpr unsigned char Right = 1 << FB_RIGHT, Left = 1 << FB_LEFT,
                        Jump = 1 << FB_JUMP, Slow = 1 << FB_SLOW;
constexpr unsigned char Choices[] = {
    Right, Right | Jump, Left,        Left | Jump,         Jump,
    0,     Right | Slow, Left | Slow, Right | Slow | Jump, Left | Slow | Jump};

// The play of the floor loop without its drawing: the same state, frame
// by frame.
struct Snapshot {
  Game_st game;
  std::vector<Enemy_st> enemies;
};

Snapshot take() {
  Snapshot s{Game, {}};
  for (int i = 0; i < Game.Enemies->count; ++i)
    s.enemies.push_back(*Game.Enemies->GetElement(i));
  return s;
}

void restore(const Snapshot &s) {
  autoList<Enemy_st *> *enemies = Game.Enemies;
  autoList<Enemy_st *> *spawned = Game.NewEnemies;
  FreeEnemies(enemies);
  enemies->count = 0;
  Game = s.game;
  Game.Enemies = enemies;
  Game.NewEnemies = spawned;
  for (const Enemy_st &e : s.enemies) {
    CreateEnemy(e.kind, e.x, e.y, enemies);
    *enemies->GetElement(enemies->count - 1) = e;
  }
}

enum Outcome { Going, Died, Reached };

Outcome playFrame(unsigned char held) {
  for (int i = 0; i < FloorButtonCount; ++i)
    Game.Held[i] = (held >> i) & 1;
  EachFrameEnemies();
  MovePlayer();
  const bool crashed = IsEnemyCrashed(Game.PlayerX - HalfCellUnits,
                                      Game.PlayerY - HalfCellUnits);
  SettleEnemies();
  return Game.HitDeadly || crashed ? Died : Game.HitGoal ? Reached : Going;
}

// The first play frame of the first attempt: the appearing frames move
// nothing.
void startFloor(int floor) {
  InitGame();
  Game.Floor = floor;
  Game.MapData = GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor);
  Game.MapDataShared = 1;
  Game.ReplayMode = 1;
  Game.MapPixels = ReadMapPicture(Game.MapData);
  Game.FloorRandom = newRnd(GetMapSeed(Game.MapPixels));
  LoadMap(Game.MapPixels);
  ResetBornPos();
  RestartPlayer();
  CreateFieldEnemies();
}

// Steps to the goal through cells neither solid nor deadly, gravity
// ignored.
class GoalDistance {
public:
  GoalDistance() : table(Game.FloorTable), width(table->GetWidth()) {
    steps.assign(size_t(width * table->GetHeight()), 1 << 29);
    std::deque<int> queue;
    for (int at = 0; at < int(steps.size()); ++at)
      if (cell(at)->kind == GoalKind) {
        steps[size_t(at)] = 0;
        queue.push_back(at);
      }
    for (; !queue.empty(); queue.pop_front())
      for (int next : neighbours(queue.front()))
        if (steps[size_t(next)] > steps[size_t(queue.front())] + 1) {
          steps[size_t(next)] = steps[size_t(queue.front())] + 1;
          queue.push_back(next);
        }
  }

  int of(const Game_st &g) const {
    return steps[size_t(g.PlayerY / CellUnits * width + g.PlayerX / CellUnits)];
  }

private:
  MCell_st *cell(int at) const { return table->CellAt(at % width, at / width); }

  std::vector<int> neighbours(int at) const {
    std::vector<int> found;
    const int x = at % width, y = at / width;
    const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto &m : moves) {
      MCell_st *next = GetCellOrNull(table, x + m[0], y + m[1]);
      if (next != nullptr && !IsSolidKind(next->kind) &&
          next->kind != DeadlyKind)
        found.push_back((y + m[1]) * width + x + m[0]);
    }
    return found;
  }

  autoTable<MCell_st *> *table;
  int width;
  std::vector<int> steps;
};

struct Node {
  int parent;
  unsigned char held;
};

struct Live {
  int node;
  int distance;
  Snapshot snapshot;
};

class Search {
public:
  // The held buttons of every play frame up to the one that reaches the
  // goal; empty when every state died.
  Bytes run() {
    live.push_back({0, distance.of(Game), take()});
    for (int step = 0; step < MostSteps && !live.empty(); ++step) {
      std::vector<Live> next = expand();
      if (goal >= 0)
        return route();
      live = prune(std::move(next));
    }
    return {};
  }

private:
  std::vector<Live> expand() {
    std::vector<Live> next;
    for (const Live &state : live)
      for (unsigned char held : Choices) {
        restore(state.snapshot);
        Outcome outcome = Going;
        int frames = 0;
        while (frames < StepFrames && outcome == Going) {
          outcome = playFrame(held);
          ++frames;
        }
        if (outcome == Died)
          continue;
        nodes.push_back({state.node, held});
        if (outcome == Reached) {
          goal = int(nodes.size()) - 1;
          goalFrames = frames;
          return next;
        }
        next.push_back({int(nodes.size()) - 1, distance.of(Game), take()});
      }
    return next;
  }

  // The nearest states, without two alike and without crowding a cell.
  std::vector<Live> prune(std::vector<Live> next) const {
    std::stable_sort(
        next.begin(), next.end(),
        [](const Live &a, const Live &b) { return a.distance < b.distance; });
    std::unordered_set<long long> seen;
    std::unordered_map<long long, int> perCell;
    std::vector<Live> kept;
    for (Live &state : next) {
      const Game_st &g = state.snapshot.game;
      const long long alike =
          (g.PlayerX / 2000) * 1000003LL + (g.PlayerY / 2000) * 1009LL +
          (g.PlayerVX / 1000) * 31 + (g.PlayerVY / 1500) * 7 + g.OnGround * 3 +
          (g.JumpFrames != 0);
      const long long cell =
          (g.PlayerX / CellUnits) * 100000LL + g.PlayerY / CellUnits;
      if (!seen.insert(alike).second || ++perCell[cell] > StatesPerCell)
        continue;
      kept.push_back(std::move(state));
      if (int(kept.size()) == BeamWidth)
        break;
    }
    return kept;
  }

  Bytes route() const {
    Bytes held;
    int frames = goalFrames;
    for (int n = goal; nodes[size_t(n)].parent >= 0;
         n = nodes[size_t(n)].parent) {
      held.insert(held.begin(), size_t(frames), nodes[size_t(n)].held);
      frames = StepFrames;
    }
    return held;
  }

  GoalDistance distance;
  std::vector<Node> nodes{{-1, 0}};
  std::vector<Live> live;
  int goal = -1;
  int goalFrames = 0;
};

// Pushes as the floor loop records them: the first frame of a press, then
// every fourth from the eighteenth.
Bytes pushesOf(const Bytes &held) {
  Bytes pushed(held.size());
  int counters[FloorButtonCount] = {};
  for (size_t f = 0; f < held.size(); ++f)
    for (int b = 0; b < FloorButtonCount; ++b) {
      counters[b] = (held[f] >> b) & 1 ? counters[b] + 1 : 0;
      if (IsRepeatPush(counters[b]))
        pushed[f] |= (unsigned char)(1 << b);
    }
  return pushed;
}

void saveReplay(int floor, const Bytes &held, const char *path) {
  SetReplayMapHash(
      GetMapHash(GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor)));
  ResetReplayStreams();
  const Bytes pushed = pushesOf(held);
  for (size_t i = 0; i < held.size(); ++i) {
    GetHoldStream()->AddElement(held[i]);
    GetPushStream()->AddElement(pushed[i]);
  }
  SaveReplayFile(path);
}

class ReplayRoute : public OnGameResources {
protected:
  void SetUp() override {
    OnGameResources::SetUp();
    KitScript::KeepCalls(false);
  }
};

// The appearing frames, the route, then the clearing frames.
TEST_F(ReplayRoute, DISABLED_RecordsARouteToTheGoal) {
  const char *floorText = std::getenv("ROUTE_FLOOR");
  const char *path = std::getenv("ROUTE_OUT");
  ASSERT_TRUE(floorText != nullptr && path != nullptr && path[0] == '/')
      << "ROUTE_FLOOR and an absolute ROUTE_OUT are needed";
  const int floor = std::atoi(floorText);
  startFloor(floor);
  const Bytes route = Search().run();
  ReleaseGame();
  ASSERT_FALSE(route.empty()) << "no route found";
  Bytes held(AppearFrames, 0);
  held.insert(held.end(), route.begin(), route.end());
  held.insert(held.end(), ClearFrames, 0);
  saveReplay(floor, held, path);
  std::fprintf(stderr, "%s: %zu frames\n", path, held.size());
}

} // namespace
