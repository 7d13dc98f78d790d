// The yardstick of the path search's benchmarks: a plain textbook A* over
// the same grid (at most 128 x 128) with the same heuristic.
#pragma once

#include <climits>
#include <cstdlib>
#include <queue>
#include <vector>

#include "map/Grid.h"
#include "map/Map.h"

// Textbook A*: f-ordered binary heap, best-g table, closed set. With
// expanded, the number of cells it closed is added there.
inline int TextbookAStar(const C_Map& map, POINT start, POINT goal, int* expanded = nullptr) {
  struct Open {
    int f, g, cell;
    bool operator<(const Open& o) const { return f > o.f; }
  };
  static std::vector<int> best, parent;
  static std::vector<char> closed;
  best.assign(128 * 128, INT32_MAX);
  parent.assign(128 * 128, -1);
  closed.assign(128 * 128, 0);
  auto h = [&](int x, int y) { return std::max(std::abs(goal.x - x) + std::abs(goal.y - y) - 1, 0); };
  std::priority_queue<Open> open;
  const int s = start.y * 128 + start.x, t = goal.y * 128 + goal.x;
  best[size_t(s)] = 0;
  open.push({h(start.x, start.y), 0, s});
  while (!open.empty()) {
    Open e = open.top();
    open.pop();
    if (closed[size_t(e.cell)]) continue;
    closed[size_t(e.cell)] = 1;
    if (expanded) ++*expanded;
    if (e.cell == t) {
      int n = 1;
      for (int c = t; c != s; c = parent[size_t(c)]) ++n;
      return n;
    }
    const int x = e.cell % 128, y = e.cell / 128;
    for (int d : {kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight}) {
      POINT p = GridNeighbour(x, y, d);
      if (p.x < 0 || p.y < 0 || p.x >= 128 || p.y >= 128 || !map.CanEnterAt(p.x, p.y)) continue;
      const int c = p.y * 128 + p.x;
      if (e.g + 1 >= best[size_t(c)]) continue;
      best[size_t(c)] = e.g + 1;
      parent[size_t(c)] = e.cell;
      open.push({e.g + 1 + h(p.x, p.y), e.g + 1, c});
    }
  }
  return 0;
}
