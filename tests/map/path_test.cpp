/*
 * Checks FindPath, FindPathIgnoreUnits and PathLength against cell lists written by hand and
 * against ReferenceSearch, a plain search that breaks ties the same way. Results come back in the
 * global g_PathBuffer, goal first, and the next search writes over them, so each test reads the
 * buffer before it searches again. PathLength takes its map from g_pCurMap; the tests that set it
 * put null back before their local map goes out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "helpers/grid_map.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "map/PathFind.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// An entry holds x in its high 16 bits and y in the low 16: 131075 is (2, 3). The caller gives the
// count because some searches leave no -1 behind the last cell.
Cells BufferCells(int count) {
  Cells c;
  for (int i = 0; i < count; ++i) c.push_back({g_PathBuffer[i] >> 16, g_PathBuffer[i] & 0xFFFF});
  return c;
}

// The search written the plain way, as a flat open list sorted by insertion
// with head and tail marks and a walk up the ancestors; no length limit.
// Returns the cells goal first, empty when there is no path.
Cells ReferenceSearch(const C_Map& map, POINT start, POINT goal, bool ignoreUnits) {
  struct Node {
    int g, x, y;
    Node* parent;
  };
  struct Entry {
    Node* node;
    int priority;
  };
  // Owns the nodes. Parent links and list entries are raw pointers, which stay good as the vector
  // grows because each node has its own allocation.
  std::vector<std::unique_ptr<Node>> nodes;
  // Costs lie at y * 128 + x, so the map may be at most 128 cells either way. The filler 0x7F7F
  // (32639) is more than any route over 16384 cells can cost.
  std::vector<int> cost(128 * 128, 0x7F7F);
  // The tail's 32639 stops the insertion scan, and its null node, once it moves up to place 1,
  // tells that the list is empty.
  std::vector<Entry> open{{nullptr, -1}, {nullptr, 32639}};
  // City-block distance less one, not below 0. It can exceed the true count: 126 steps down-right
  // move 63 columns and 126 rows, an estimate of 188. The path found is therefore not sure to be
  // the shortest, and a search compared with this one needs the same estimate.
  auto h = [&](int x, int y) { return std::max(std::abs(goal.x - x) + std::abs(goal.y - y) - 1, 0); };
  auto push = [&](Node* n, int p) {
    // Stops at the first entry of equal priority, so the newest of equals is taken first. From (2,
    // 4) to (3, 4) both (2, 3) and (2, 5) get 1 + 1 = 2, and (2, 5), pushed last as the down-right
    // cell, wins.
    size_t i = 1;
    while (open[i].priority < p) ++i;
    open.insert(open.begin() + long(i), Entry{n, p});
  };
  nodes.push_back(std::make_unique<Node>(Node{0, start.x, start.y, nullptr}));
  push(nodes.back().get(), h(start.x, start.y));
  SIZE size = map.GetMapSize();
  for (;;) {
    Node* n = open[1].node;
    if (!n) return {};
    open.erase(open.begin() + 1);
    // Tested when a node is taken off the list, before any look at the map, so a start equal to
    // the goal gives a path of one cell.
    if (n->x == goal.x && n->y == goal.y) {
      Cells path;
      for (; n; n = n->parent) path.push_back({n->x, n->y});
      return path;
    }
    for (int d : {kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight}) {
      POINT p = GridNeighbour(n->x, n->y, d);
      // Comes before the cell queries and the cost index. The start itself is not tested, so a
      // search from (-1, 3) can step in to (0, 2), while from (-5, 3) no neighbour is on the map
      // and the list runs empty.
      if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy) continue;
      if (ignoreUnits ? !map.IsWalkable(&p) : !map.CanEnterAt(p.x, p.y)) continue;
      // The start gets no entry in the cost table, so this walk is what keeps a route from turning
      // back through it.
      bool ancestor = false;
      for (Node* a = n; a; a = a->parent) ancestor |= a->x == p.x && a->y == p.y;
      if (ancestor || n->g + 1 >= cost[size_t(p.y * 128 + p.x)]) continue;
      cost[size_t(p.y * 128 + p.x)] = n->g + 1;
      nodes.push_back(std::make_unique<Node>(Node{n->g + 1, p.x, p.y, n}));
      push(nodes.back().get(), n->g + 1 + h(p.x, p.y));
    }
  }
}

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  POINT start, goal;
  Cells path;  // goal first; empty = no path
};

TEST(PathSearch, TieBreaksAndObstacles) {
  const std::vector<std::string> open6 = {"....", "....", "....", "....", "....", "...."};
  const std::vector<std::string> open8 = {".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."};
  const PathCase cases[] = {
      {"down-right before down-left", open6, {1, 2}, {1, 4}, {{1, 4}, {1, 3}, {1, 2}}},
      {"unit turns it down-left",
       {"....", "....", "....", ".U..", "....", "...."},
       {1, 2},
       {1, 4},
       {{1, 4}, {0, 3}, {1, 2}}},
      {"down-right before up-right", open8, {2, 4}, {3, 4}, {{3, 4}, {2, 5}, {2, 4}}},
      {"unit turns it up-right",
       {".....", ".....", ".....", ".....", ".....", "..U..", ".....", "....."},
       {2, 4},
       {3, 4},
       {{3, 4}, {2, 3}, {2, 4}}},
      {"blocked cell turns it up-right",
       {".....", ".....", ".....", ".....", ".....", "..#..", ".....", "....."},
       {2, 4},
       {3, 4},
       {{3, 4}, {2, 3}, {2, 4}}},
      {"start is goal", open6, {2, 3}, {2, 3}, {{2, 3}}},
      {"goal ringed by blocked cells", {".....", ".....", "..##.", ".....", "..##.", "....."}, {0, 0}, {2, 3}, {}},
      {"goal ringed by units", {".....", ".....", "..UU.", ".....", "..UU.", "....."}, {0, 0}, {2, 3}, {}},
      {"goal under a unit", {"....", "....", "....", "....", "....", "...U"}, {0, 0}, {3, 5}, {}},
      {"goal impassable", {"....", "....", "....", "....", "....", "...#"}, {0, 0}, {3, 5}, {}},
      {"goal off the map", open6, {0, 0}, {4, 0}, {}},
      {"start off the map steps in", open6, {-1, 3}, {0, 2}, {{0, 2}, {-1, 3}}},
      {"start off the map far away", open6, {-5, 3}, {0, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    C_Map map;
    MakeTextMap(map, c.rows);
    // Neither null nor the buffer, so a search that leaves the pointer untouched fails in both
    // outcomes.
    int* out = reinterpret_cast<int*>(1);
    int n = FindPath(&map, &out, c.start, c.goal);
    EXPECT_EQ(n, int(c.path.size()));
    if (c.path.empty()) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_EQ(out, g_PathBuffer);
    EXPECT_EQ(BufferCells(n), c.path);
    EXPECT_EQ(g_PathBuffer[n], -1);
    // Holds the reference to the hand-written paths too, since the random maps below rely on it
    // alone.
    EXPECT_EQ(ReferenceSearch(map, c.start, c.goal, false), c.path);
  }
}

TEST(PathSearch, PathLengthCountsStepsOnTheCurrentMap) {
  C_Map map;
  MakeTextMap(map, {".....", ".....", "..##.", ".....", "..##.", "....."});
  g_pCurMap = &map;
  EXPECT_EQ(PathLength({2, 3}, {2, 3}), 0);
  EXPECT_EQ(g_PathBuffer[0], PackCell(2, 3));
  // Going along a row takes two steps a column, one down and one up, so 4 columns make 8 steps
  // over 9 cells.
  EXPECT_EQ(PathLength({0, 0}, {4, 0}), 8);
  EXPECT_EQ(PathLength({0, 0}, {2, 3}), 255);
  g_pCurMap = nullptr;
  // Having no current map gives the same 255 as having no path; a caller can't tell them apart.
  EXPECT_EQ(PathLength({0, 0}, {4, 0}), 255);
  EXPECT_EQ(FindPath(nullptr, nullptr, {0, 0}, {0, 0}), 0);
}

TEST(PathSearch, TerminatorOnlyWithOutPointerOrIgnoringUnits) {
  C_Map map;
  MakeTextMap(map, {"....", "....", "....", "....", "....", "...."});
  // A filler no search writes shows whether the entry behind the three cells was touched. Without
  // an out pointer FindPath leaves it, so such a caller must go by the count.
  std::fill(std::begin(g_PathBuffer), std::end(g_PathBuffer), 12345);
  ASSERT_EQ(FindPath(&map, nullptr, {1, 2}, {1, 4}), 3);
  EXPECT_EQ(BufferCells(3), (Cells{{1, 4}, {1, 3}, {1, 2}}));
  EXPECT_EQ(g_PathBuffer[3], 12345);
  ASSERT_EQ(FindPathIgnoreUnits(&map, nullptr, {1, 2}, {1, 4}), 3);
  EXPECT_EQ(g_PathBuffer[3], -1);
}

TEST(PathSearch, IgnoringUnitsWalksThroughThem) {
  // A wall of units across the map, with blocked cells closing its ends.
  C_Map map;
  MakeTextMap(map, {"....", "....", "UUUU", "#UUU", "....", "...."});
  // Every step changes the row by one, so a fully closed row can't be jumped.
  EXPECT_EQ(FindPath(&map, nullptr, {1, 0}, {1, 5}), 0);
  int* out = nullptr;
  int n = FindPathIgnoreUnits(&map, &out, {1, 0}, {1, 5});
  EXPECT_EQ(n, int(ReferenceSearch(map, {1, 0}, {1, 5}, true).size()));
  EXPECT_EQ(BufferCells(n), ReferenceSearch(map, {1, 0}, {1, 5}, true));
  EXPECT_EQ(out, g_PathBuffer);
  // Blocked cells still count.
  MakeTextMap(map, {"....", "....", "####", "....", "....", "...."});
  EXPECT_EQ(FindPathIgnoreUnits(&map, &out, {1, 0}, {1, 5}), 0);
  EXPECT_EQ(out, nullptr);
}

// A single-width corridor zigzagging across a 128 x 128 map: down-right to
// row 126, up-right to row 0, then down-right again.
std::vector<POINT> Corridor(C_Map& map) {
  MakeOpenMap(map, 128, 128, false);
  std::vector<POINT> cells{{0, 0}};
  auto walk = [&](int dir, int steps) {
    for (int i = 0; i < steps; ++i) cells.push_back(GridNeighbour(cells.back().x, cells.back().y, dir));
  };
  // The legs end at (63, 126), (126, 0) and (127, 3), just inside 128 columns. With the first cell
  // that makes 1 + 126 + 126 + 3 = 256 cells, one more than a path may hold.
  walk(kDirDownRight, 126);
  walk(kDirUpRight, 126);
  walk(kDirDownRight, 3);
  for (POINT c : cells) SetCellPassable(map, c.x, c.y, true);
  return cells;
}

TEST(PathSearch, LongestPathIs255Cells) {
  C_Map map;
  std::vector<POINT> corridor = Corridor(map);
  // The reference has no length limit, so it proves that the corridor offers routes of exactly 255
  // and 256 cells before the limit is tried.
  ASSERT_EQ(ReferenceSearch(map, corridor[0], corridor[254], false).size(), 255u);
  ASSERT_EQ(ReferenceSearch(map, corridor[0], corridor[255], false).size(), 256u);
  int* out = nullptr;
  EXPECT_EQ(FindPath(&map, &out, corridor[0], corridor[254]), 255);
  EXPECT_EQ(out, g_PathBuffer);
  EXPECT_EQ(g_PathBuffer[255], -1);
  EXPECT_EQ(g_PathBuffer[254], PackCell(0, 0));
  EXPECT_EQ(FindPath(&map, &out, corridor[0], corridor[255]), 0);
  EXPECT_EQ(out, nullptr);
  g_pCurMap = &map;
  // 254 steps is the longest real answer, which leaves 255 free to mean no path.
  EXPECT_EQ(PathLength(corridor[0], corridor[254]), 254);
  EXPECT_EQ(PathLength(corridor[0], corridor[255]), 255);
  g_pCurMap = nullptr;
}

TEST(PathSearch, MapsOver128CellsGiveNoPath) {
  for (SIZE s : {SIZE{129, 10}, SIZE{10, 129}}) {
    C_Map map;
    MakeOpenMap(map, s.cx, s.cy);
    int* out = g_PathBuffer;
    EXPECT_EQ(FindPath(&map, &out, {0, 0}, {0, 1}), 0);
    EXPECT_EQ(out, nullptr);
  }
  C_Map map;
  MakeOpenMap(map, 128, 128);
  // Two steps a column make at least 254 steps for 127 columns, so this path just fits the 255
  // cells.
  EXPECT_GT(FindPath(&map, nullptr, {0, 0}, {127, 100}), 200);
  EXPECT_EQ(FindPath(&map, nullptr, {0, 0}, {127, 100}), int(ReferenceSearch(map, {0, 0}, {127, 100}, false).size()));
}

// Random maps with walls and units against the plain search: same length,
// same cells, search after search.
TEST(PathSearch, MatchesPlainSearchOnRandomMaps) {
  // The fixed seed repeats the maps from run to run, so the map and query numbers in a failure
  // message lead back to the case.
  std::mt19937 rng(20261218);
  for (int m = 0; m < 30; ++m) {
    C_Map map;
    // 6 to 35 columns by 6 to 55 rows. Much larger maps could need paths over 255 cells, where the
    // reference still answers and FindPath gives 0.
    const int w = 6 + int(rng() % 30), h = 6 + int(rng() % 50);
    MakeOpenMap(map, w, h);
    const unsigned density = 10 + rng() % 35;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (rng() % 100 < density) SetCellPassable(map, x, y, false);
    for (int u = 0; u < 8; ++u) PlaceUnit(map, int(rng() % unsigned(w)), int(rng() % unsigned(h)));
    for (int q = 0; q < 25; ++q) {
      POINT a{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
      POINT b{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
      // Queries 4, 9, 14, 19 and 24 of each map look through the units.
      const bool ignore = q % 5 == 4;
      Cells want = ReferenceSearch(map, a, b, ignore);
      int* out = nullptr;
      int n = ignore ? FindPathIgnoreUnits(&map, &out, a, b) : FindPath(&map, &out, a, b);
      ASSERT_EQ(n, int(want.size())) << "map " << m << " query " << q;
      if (n) {
        ASSERT_EQ(BufferCells(n), want) << "map " << m << " query " << q;
        ASSERT_EQ(g_PathBuffer[n], -1);
      } else {
        ASSERT_EQ(out, nullptr);
      }
    }
  }
}

}  // namespace
