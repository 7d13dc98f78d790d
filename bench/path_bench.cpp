// The path search on a 128 x 128 battle map with walls and units, against a
// plain textbook A* (binary heap, closed set) over the same grid with the
// same heuristic, and the searches of one computer phase.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include "map/Grid.h"
#include "map/Map.h"
#include "map/PathFind.h"
#include "textbook_astar.h"

namespace {

struct Query {
  POINT from, to;
};

struct Scene {
  C_Map map;
  std::vector<Query> across;  // top edge to bottom edge, up to 50 columns aside
  std::vector<Query> phase;   // 200 searches of computer units toward targets

  Scene() {
    std::mt19937 rng(4711);
    map.m_nColumns = map.m_nRows = 128;
    map.m_arCells.assign(128 * 128, MapCell{0, 0, kCellPassable, 0});
    auto block = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < 128 && y < 128) map.m_arCells[size_t(x * 128 + y)].nFlags = 0;
    };
    for (int i = 0; i < 128 * 128 / 5; ++i) block(int(rng() % 128), int(rng() % 128));
    // Long walls with gaps, so that the search has to go round.
    for (int wall = 0; wall < 12; ++wall) {
      POINT c{int(rng() % 128), int(rng() % 128)};
      int dir = (rng() & 1) ? kDirDownRight : kDirDownLeft;
      for (int k = 0; k < 60; ++k) {
        if (k % 20 != 10) block(c.x, c.y);
        c = GridNeighbour(c.x, c.y, dir);
      }
    }
    for (int u = 0; u < 40; ++u) map.m_arUnitTiles.push_back(POINT{int(rng() % 128), int(rng() % 128)});
    auto freeCell = [&](int x0, int x1, int y0, int y1) {
      for (;;) {
        POINT p{x0 + int(rng() % unsigned(x1 - x0)), y0 + int(rng() % unsigned(y1 - y0))};
        if (map.CanEnterAt(p.x, p.y)) return p;
      }
    };
    // A path holds at most 255 cells; a column aside costs two steps.
    while (across.size() < 8) {
      POINT a = freeCell(10, 118, 0, 6);
      Query q{a, freeCell(std::max(0, int(a.x) - 50), std::min(128, int(a.x) + 50), 122, 128)};
      if (FindPath(&map, nullptr, q.from, q.to)) across.push_back(q);
    }
    while (phase.size() < 200) {
      POINT a = freeCell(0, 128, 0, 128);
      POINT b = freeCell(std::max(0, int(a.x) - 12), std::min(128, int(a.x) + 12), std::max(0, int(a.y) - 24),
                         std::min(128, int(a.y) + 24));
      phase.push_back(Query{a, b});
    }
  }
};

const Scene& GetScene() {
  static Scene scene;
  return scene;
}

// Both searches must find a path for the same queries, or the timings
// compare different work. Their lengths are compared too, but may differ:
// on this grid one step can change both x and y, so |dx| + |dy| - 1 can
// overstate the distance left, and neither search is then bound to a
// shortest path; which of the paths it finds follows the order of equal
// priorities (newest first in ours, heap order in the textbook one). The
// queries whose lengths differ are counted in "length_differs".
int LengthsThatDiffer(const Scene& s, const std::vector<Query>& queries) {
  int differ = 0;
  for (const Query& q : queries) {
    const int ours = FindPath(&s.map, nullptr, q.from, q.to), textbook = TextbookAStar(s.map, q.from, q.to);
    if ((ours == 0) != (textbook == 0)) {
      std::fprintf(stderr, "path benchmark: only one search found a path from (%d, %d) to (%d, %d)\n", int(q.from.x),
                   int(q.from.y), int(q.to.x), int(q.to.y));
      std::abort();
    }
    differ += ours != textbook;
  }
  return differ;
}

void BM_FindPathAcross(benchmark::State& state) {
  const Scene& s = GetScene();
  for (auto _ : state)
    for (const Query& q : s.across) benchmark::DoNotOptimize(FindPath(&s.map, nullptr, q.from, q.to));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.across.size()));
}
BENCHMARK(BM_FindPathAcross);

void BM_TextbookAStarAcross(benchmark::State& state) {
  const Scene& s = GetScene();
  for (auto _ : state)
    for (const Query& q : s.across) benchmark::DoNotOptimize(TextbookAStar(s.map, q.from, q.to));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.across.size()));
}
BENCHMARK(BM_TextbookAStarAcross);

// Both searches timed in turn in the same run; "ratio" is the path search's
// time over the textbook one (below 1 means faster). The path search's order
// takes stale open entries too, so it expands more cells than the textbook
// one closes; "ratio_per_cell" is the ratio of the time per expanded cell.
void BM_AcrossRatio(benchmark::State& state) {
  const Scene& s = GetScene();
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, textbook{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const Query& q : s.across) benchmark::DoNotOptimize(FindPath(&s.map, nullptr, q.from, q.to));
    auto t1 = Clock::now();
    for (const Query& q : s.across) benchmark::DoNotOptimize(TextbookAStar(s.map, q.from, q.to));
    auto t2 = Clock::now();
    ours += t1 - t0;
    textbook += t2 - t1;
  }
  int oursCells = 0, textbookCells = 0;
  for (const Query& q : s.across) {
    FindPath(&s.map, nullptr, q.from, q.to);
    oursCells += g_PathNodesTaken;
    TextbookAStar(s.map, q.from, q.to, &textbookCells);
  }
  const double ratio = double(ours.count()) / double(textbook.count());
  state.counters["ratio"] = ratio;
  state.counters["ratio_per_cell"] = ratio * textbookCells / oursCells;
  state.counters["cells"] = oursCells;
  state.counters["textbook_cells"] = textbookCells;
  state.counters["length_differs"] = LengthsThatDiffer(s, s.across);
}
BENCHMARK(BM_AcrossRatio);

// One computer phase's worth of searches: 200 walks toward nearby targets.
void BM_ComputerPhase200(benchmark::State& state) {
  const Scene& s = GetScene();
  for (auto _ : state)
    for (const Query& q : s.phase) benchmark::DoNotOptimize(FindPath(&s.map, nullptr, q.from, q.to));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.phase.size()));
}
BENCHMARK(BM_ComputerPhase200)->Unit(benchmark::kMicrosecond);

void BM_TextbookComputerPhase200(benchmark::State& state) {
  const Scene& s = GetScene();
  for (auto _ : state)
    for (const Query& q : s.phase) benchmark::DoNotOptimize(TextbookAStar(s.map, q.from, q.to));
  state.counters["length_differs"] = LengthsThatDiffer(s, s.phase);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.phase.size()));
}
BENCHMARK(BM_TextbookComputerPhase200)->Unit(benchmark::kMicrosecond);

}  // namespace
