#include "map/PathFind.h"

#include <algorithm>
#include <cstdlib>

#include "map/Grid.h"
#include "map/Map.h"
#include "map/MapUnit.h"

int16_t g_PathCost[kPathGridSide * kPathGridSide];
PathOpenList g_PathOpenList = {{}, 0, PathOpenList::kPriorities, -1, PathOpenList::kPriorities};
PathNodePool g_PathNodePool;
int g_PathBuffer[kPathMaxCells + 1];
int g_PathNodesTaken = 0;

namespace {

// Nodes live in a fixed arena: every node waits in the open list or sits
// in the pool, so the two capacities bound how many are alive at once.
constexpr int kArenaSize = 2 * kPathListCapacity;
PathNode g_nodeArena[kArenaSize];
int g_nodesUsed = 0;
PathNode* g_freeNodes = nullptr;

PathNode* NewNode(int g, int cell, PathNode* parent) {
  PathNode* n;
  if (g_freeNodes) {
    n = g_freeNodes;
    g_freeNodes = n->next;
  } else {
    if (g_nodesUsed == kArenaSize) return nullptr;
    n = &g_nodeArena[g_nodesUsed++];
  }
  *n = PathNode{g, cell, parent, nullptr};
  return n;
}

void FreeNode(PathNode* n) {
  n->next = g_freeNodes;
  g_freeNodes = n;
}

void ResetSearch() {
  std::fill(std::begin(g_PathCost), std::end(g_PathCost), kPathCostUnset);
  g_PathNodePool.count = 0;
  g_PathNodesTaken = 0;
  PathOpenList& o = g_PathOpenList;
  if (o.highest >= o.lowestPushed) std::fill(o.head + o.lowestPushed, o.head + o.highest + 1, nullptr);
  o.count = 0;
  o.lowest = PathOpenList::kPriorities;
  o.lowestPushed = PathOpenList::kPriorities;
  o.highest = -1;
  g_nodesUsed = 0;
  g_freeNodes = nullptr;
}

// The two end marks of the list take two of its entries.
bool Push(PathNode* n, int priority) {
  PathOpenList& o = g_PathOpenList;
  if (o.count >= kPathListCapacity - 2) return false;
  priority = std::clamp(priority, 0, PathOpenList::kPriorities - 1);
  n->next = o.head[priority];
  o.head[priority] = n;
  ++o.count;
  o.lowest = std::min(o.lowest, priority);
  o.lowestPushed = std::min(o.lowestPushed, priority);
  o.highest = std::max(o.highest, priority);
  return true;
}

PathNode* Pop() {
  PathOpenList& o = g_PathOpenList;
  for (; o.lowest <= o.highest; ++o.lowest) {
    if (PathNode* n = o.head[o.lowest]) {
      o.head[o.lowest] = n->next;
      --o.count;
      ++g_PathNodesTaken;
      return n;
    }
  }
  return nullptr;
}

// The cells the map's units stand on, marked once a search with the
// search's own number, so that the enterability test reads one entry
// instead of walking every unit for each cell tried.
uint16_t g_unitMark[kPathGridSide * kPathGridSide];
uint16_t g_unitMarkNumber = 0;

void MarkUnits(const C_Map& map, SIZE size) {
  if (++g_unitMarkNumber == 0) {
    std::fill(std::begin(g_unitMark), std::end(g_unitMark), uint16_t{0});
    g_unitMarkNumber = 1;
  }
  auto mark = [&](POINT t) {
    if (t.x >= 0 && t.y >= 0 && t.x < size.cx && t.y < size.cy)
      g_unitMark[t.y * kPathGridSide + t.x] = g_unitMarkNumber;
  };
  for (int i = 0; i < map.m_arUnits.GetSize(); ++i) mark(map.m_arUnits[i]->GetTile());
  for (POINT t : map.m_arUnitTiles) mark(t);
}

inline int Heuristic(int ax, int ay, int bx, int by) { return std::max(std::abs(bx - ax) + std::abs(by - ay) - 1, 0); }

template <bool kIgnoreUnits>
int Search(const C_Map* map, int** out, POINT start, POINT goal, bool terminate) {
  ResetSearch();
  auto fail = [out] {
    if (out) *out = nullptr;
    return 0;
  };
  if (!map) return fail();
  const SIZE size = map->GetMapSize();
  if (size.cx > kPathGridSide || size.cy > kPathGridSide) return fail();
  const bool sameCell = start.x == goal.x && start.y == goal.y;
  // Only in-map cells are ever entered; a goal outside is reached by
  // standing on it from the start or not at all.
  if (!sameCell && (goal.x < 0 || goal.y < 0 || goal.x >= size.cx || goal.y >= size.cy)) return fail();

  // C_Map::CanEnterAt (or IsWalkable) for a cell already known to lie
  // inside the usable size, which never passes the map's columns or rows.
  if (!kIgnoreUnits) MarkUnits(*map, size);
  const MapCell* const grid = map->m_arCells.data();
  const size_t cellCount = map->m_arCells.size();
  const size_t rows = size_t(map->m_nRows);
  auto enterable = [&](POINT p) {
    const size_t i = size_t(p.x) * rows + size_t(p.y);
    if (i >= cellCount || !(grid[i].nFlags & kCellPassable)) return false;
    return kIgnoreUnits || g_unitMark[p.y * kPathGridSide + p.x] != g_unitMarkNumber;
  };

  PathNode* startNode = NewNode(0, PackCell(start.x, start.y), nullptr);
  Push(startNode, Heuristic(start.x, start.y, goal.x, goal.y));
  const int goalCell = PackCell(goal.x, goal.y);
  PathNode* found = nullptr;
  for (;;) {
    PathNode* n = Pop();
    if (!n || g_PathNodePool.count == kPathListCapacity) return fail();
    g_PathNodePool.nodes[g_PathNodePool.count++] = n;
    if (n == startNode ? sameCell : n->cell == goalCell) {
      found = n;
      break;
    }
    const POINT c = n == startNode ? start : UnpackCell(n->cell);
    const int g1 = n->g + 1;
    bool accepted = false;
    static constexpr int kOrder[4] = {kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight};
    for (int dir : kOrder) {
      const POINT p = GridNeighbour(c.x, c.y, dir);
      if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy) continue;
      int16_t& cost = g_PathCost[p.y * kPathGridSide + p.x];
      // Every ancestor but the start already holds a cost below g + 1, so
      // the cost test turns them away; the start holds none.
      if (g1 >= cost) continue;
      if (p.x == start.x && p.y == start.y) continue;
      if (!enterable(p)) continue;
      cost = int16_t(g1);
      PathNode* child = NewNode(g1, PackCell(p.x, p.y), n);
      if (!child || !Push(child, g1 + Heuristic(p.x, p.y, goal.x, goal.y))) return fail();
      accepted = true;
    }
    if (!accepted) FreeNode(g_PathNodePool.nodes[--g_PathNodePool.count]);
  }

  const int cells = found->g + 1;
  if (cells > kPathMaxCells) return fail();
  int i = 0;
  for (PathNode* n = found; n; n = n->parent) g_PathBuffer[i++] = n->cell;
  if (out || terminate) g_PathBuffer[i] = -1;
  if (out) *out = g_PathBuffer;
  return cells;
}

}  // namespace

int FindPath(const C_Map* map, int** out, POINT start, POINT goal) {
  return Search<false>(map, out, start, goal, false);
}

int FindPathIgnoreUnits(const C_Map* map, int** out, POINT start, POINT goal) {
  return Search<true>(map, out, start, goal, true);
}

int PathLength(POINT start, POINT goal) {
  int n = FindPath(g_pCurMap, nullptr, start, goal);
  return n ? n - 1 : 255;
}

void ClearPathNodePool() {
  std::fill(std::begin(g_PathNodePool.nodes), std::end(g_PathNodePool.nodes), nullptr);
  g_PathNodePool.count = 0;
}
