/*
 * Checks the staggered diamond grid of the map: cells to pixels and back, neighbours, distances,
 * diagonals, rings, rectangle centres and packed cells. Columns lie 68 pixels apart and rows 16,
 * with odd rows shifted 34 to the right, so a neighbour's column depends on the row's parity.
 * Fixed tables pin single values, and sweeps then set one function against another: picking
 * against CellToPixel, distances and rings against Bfs. Bfs itself walks by GridNeighbour, so the
 * neighbour table has to hold before the sweeps mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "map/Grid.h"

namespace {

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Corner-step distances from one cell over a region, by breadth-first walk.
struct Bfs {
  static constexpr int kW = 40, kH = 80, kOx = 20, kOy = 40;  // region -20..19 x -40..39
  int dist[kW][kH];
  // from must lie inside the region, as its slot is written without a check. -1 marks a cell not
  // reached and doubles as the visited flag. The region's edge cuts the walk, so a distance holds
  // where the shortest path stays inside.
  explicit Bfs(POINT from) {
    for (auto& col : dist) std::fill(std::begin(col), std::end(col), -1);
    std::deque<POINT> q{from};
    dist[from.x + kOx][from.y + kOy] = 0;
    while (!q.empty()) {
      POINT c = q.front();
      q.pop_front();
      for (int d : {kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight}) {
        POINT n = GridNeighbour(c.x, c.y, d);
        if (n.x + kOx < 0 || n.x + kOx >= kW || n.y + kOy < 0 || n.y + kOy >= kH) continue;
        int& slot = dist[n.x + kOx][n.y + kOy];
        if (slot >= 0) continue;
        slot = dist[c.x + kOx][c.y + kOy] + 1;
        q.push_back(n);
      }
    }
  }
  int At(int x, int y) const { return dist[x + kOx][y + kOy]; }
};

// Cell (2, 3) gives 2 * 68 + 34 for the odd row - 32 = 138, and 3 * 16 - 16 = 32. Row -1 counts as
// odd too: -68 + 34 - 32 = -66.
TEST(GridGeometry, CellToPixelCorners) {
  struct Case {
    POINT cell, pixel;
  } cases[] = {
      {{0, 0}, {-32, -16}}, {{0, 1}, {2, 0}}, {{2, 3}, {138, 32}}, {{3, 2}, {172, 16}}, {{-1, -1}, {-66, -32}},
  };
  for (auto& c : cases) {
    POINT p = CellToPixel(&c.cell);
    EXPECT_TRUE(Same(p, c.pixel)) << c.cell.x << "," << c.cell.y << " -> " << p.x << "," << p.y;
    EXPECT_TRUE(Same(CellToPixelXY(c.cell.x, c.cell.y), c.pixel));
  }
}

// At y = 0, pixel 35 is the last in the top row of cell (0, 1), whose box starts at x = 2, and
// pixel 36 opens cell (1, 0). Negative pixels must round down, not toward zero: x = -40 belongs to
// column -1.
TEST(GridGeometry, PixelToCellPicks) {
  struct Case {
    POINT pixel, cell;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{34, 16}, {0, 1}},
      {{1, 16}, {0, 2}},
      {{67, 0}, {1, 0}},
      {{66, 16}, {1, 2}},
      {{33, 31}, {0, 1}},
      {{0, 31}, {0, 2}},
      {{35, 0}, {0, 1}},
      {{36, 0}, {1, 0}},
      {{31, 0}, {0, 0}},
      // Left of and above the map: the cell under the pixel, off the map.
      {{-1, -1}, {0, 0}},
      {{-40, 0}, {-1, 0}},
      {{-68, -32}, {-1, -2}},
      {{5, -20}, {0, -2}},
      // The ends of the int range still pick inside the mask.
      {{INT32_MIN, INT32_MIN}, {-31580642, -134217728}},
      {{INT32_MAX, INT32_MAX}, {31580642, 134217728}},
  };
  for (auto& c : cases) {
    POINT p = PixelToCell(&c.pixel);
    EXPECT_TRUE(Same(p, c.cell)) << c.pixel.x << "," << c.pixel.y << " -> " << p.x << "," << p.y;
  }
}

// Every pixel of a cell's diamond picks that cell, and every pixel of the
// plane picks a cell whose box holds it.
TEST(GridGeometry, PixelToCellInvertsCellToPixel) {
  for (int y = -3; y < 9; ++y) {
    for (int x = -2; x < 5; ++x) {
      POINT cell{x, y};
      POINT box = CellToPixel(&cell);
      for (int v = 0; v < 32; ++v) {
        // Row v of a diamond is 4 + 4 * d pixels wide: columns 30 to 33 at v = 0, and the full 0
        // to 63 at v = 15 and 16.
        int d = std::min(v, 31 - v);
        for (int u = 30 - 2 * d; u <= 33 + 2 * d; ++u) {
          POINT px{box.x + u, box.y + v};
          ASSERT_TRUE(Same(PixelToCell(&px), cell)) << "cell " << x << "," << y << " pixel " << u << "," << v;
        }
      }
    }
  }
  for (int py = -40; py < 100; ++py) {
    for (int px = -80; px < 150; ++px) {
      POINT p{px, py};
      POINT c = PixelToCell(&p);
      POINT box = CellToPixel(&c);
      ASSERT_TRUE(px >= box.x && px < box.x + 64 && py >= box.y && py < box.y + 32) << px << "," << py;
    }
  }
}

TEST(GridGeometry, PickMaskShape) {
  // Zeros mark the diamond in the middle of a 68-pixel mask row, 64 of them from column 2 to 65 at
  // its widest. Values 1 to 4 stand in the upper left, upper right, lower left and lower right
  // corners around it.
  auto ownWidth = [](int r) { return int(std::count(g_CellPickMask[r], g_CellPickMask[r] + 68, 0)); };
  EXPECT_EQ(ownWidth(0), 4);
  EXPECT_EQ(ownWidth(31), 4);
  EXPECT_EQ(ownWidth(15), 64);
  EXPECT_EQ(ownWidth(16), 64);
  EXPECT_EQ(g_CellPickMask[0][32], 0);
  EXPECT_EQ(g_CellPickMask[0][35], 0);
  EXPECT_EQ(g_CellPickMask[15][2], 0);
  EXPECT_EQ(g_CellPickMask[15][1], 1);
  EXPECT_EQ(g_CellPickMask[15][66], 2);
  EXPECT_EQ(g_CellPickMask[0][0], 1);
  EXPECT_EQ(g_CellPickMask[0][67], 2);
  EXPECT_EQ(g_CellPickMask[31][0], 3);
  EXPECT_EQ(g_CellPickMask[31][67], 4);
  EXPECT_EQ(g_CellPickMask[16][1], 3);
  EXPECT_EQ(g_CellPickMask[16][66], 4);
}

// On an even row the left neighbours have column - 1 and the right ones keep the column; on an odd
// row the left ones keep it and the right ones have column + 1. Row -1 is odd as well.
TEST(GridGeometry, NeighboursFollowRowParity) {
  struct Case {
    POINT cell;
    int dir;
    POINT n;
  } cases[] = {
      {{3, 4}, kDirUpLeft, {2, 3}},    {{3, 4}, kDirDownLeft, {2, 5}},  {{3, 4}, kDirUpRight, {3, 3}},
      {{3, 4}, kDirDownRight, {3, 5}}, {{3, 5}, kDirUpLeft, {3, 4}},    {{3, 5}, kDirDownLeft, {3, 6}},
      {{3, 5}, kDirUpRight, {4, 4}},   {{3, 5}, kDirDownRight, {4, 6}}, {{0, -1}, kDirUpLeft, {0, -2}},
  };
  for (auto& c : cases)
    EXPECT_TRUE(Same(GridNeighbour(c.cell.x, c.cell.y, c.dir), c.n)) << c.cell.x << "," << c.cell.y << " " << c.dir;
}

// A corner step moves one row and half a column, so the larger difference decides. From (4, 7) to
// (1, 2) the half columns 4 * 2 + 1 = 9 and 1 * 2 = 2 differ by 7, the rows by 5, hence 7 steps.
TEST(GridGeometry, DistanceKnownCases) {
  struct Case {
    int ax, ay, bx, by, d;
  } cases[] = {
      {0, 0, 1, 0, 2},  {0, 0, 0, 1, 1}, {3, 4, 3, 9, 5}, {3, 9, 3, 4, 5}, {2, 2, 2, 2, 0},
      {0, 0, 5, 0, 10}, {0, 0, 1, 1, 3}, {0, 0, 1, 2, 2}, {4, 7, 1, 2, 7},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CellDistanceXY(c.ax, c.ay, c.bx, c.by), c.d) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
    POINT a{c.ax, c.ay}, b{c.bx, c.by};
    EXPECT_EQ(CellDistance(&a, &b), c.d);
  }
}

// The distance is the number of corner steps on an empty grid; the diagonal
// test holds exactly for the cells reached by repeating one direction.
TEST(GridGeometry, DistanceAndDiagonalsMatchWalking) {
  for (POINT from : {POINT{0, 0}, POINT{1, 1}, POINT{-3, 2}, POINT{2, -5}}) {
    Bfs bfs(from);
    std::map<std::pair<int, int>, bool> diagonal;
    for (int d : {kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight}) {
      POINT c = from;
      // Twelve steps reach 12 rows and 6 columns out, the full window compared below; fewer would
      // leave true diagonals unmarked.
      for (int k = 0; k < 12; ++k) {
        c = GridNeighbour(c.x, c.y, d);
        diagonal[{c.x, c.y}] = true;
      }
    }
    for (int y = -12; y <= 12; ++y) {
      for (int x = -6; x <= 6; ++x) {
        POINT to{from.x + x, from.y + y};
        ASSERT_EQ(CellDistance(&from, &to), bfs.At(to.x, to.y))
            << from.x << "," << from.y << " -> " << to.x << "," << to.y;
        bool expect = diagonal.count({to.x, to.y}) > 0 || Same(to, from);
        ASSERT_EQ(IsOnDiagonal(&from, &to), expect) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
      }
    }
  }
}

// 1 is down left, 3 down right, 7 up left and 9 up right. With equal columns the start row's
// parity picks the side, right from an even row and left from an odd one. Equal rows give a
// downward direction, even for the same cell twice.
TEST(GridGeometry, DiagonalDirection) {
  struct Case {
    POINT from, to;
    int dir;
  } cases[] = {
      {{5, 4}, {5, 2}, 9}, {{5, 5}, {5, 2}, 7}, {{5, 4}, {5, 6}, 3}, {{5, 5}, {5, 8}, 1},
      {{5, 4}, {5, 4}, 3}, {{5, 5}, {5, 5}, 1}, {{6, 4}, {2, 4}, 1}, {{2, 4}, {6, 4}, 3},
      {{6, 4}, {2, 1}, 7}, {{2, 4}, {6, 1}, 9}, {{6, 1}, {2, 9}, 1}, {{2, 1}, {6, 9}, 3},
  };
  for (auto& c : cases)
    EXPECT_EQ(GetDiagonalDirection(&c.from, &c.to), c.dir)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(GridGeometry, RingOrderAndCapacity) {
  POINT out[64];
  POINT even{4, 6};
  ASSERT_EQ(GetRingCells(&even, 2, out, 64), 8);
  // Cells come column by column, each from the top down, so a short buffer keeps the front of this
  // list: capacity 3 ends at (3, 8).
  std::vector<std::pair<int, int>> got, want{{3, 4}, {3, 6}, {3, 8}, {4, 4}, {4, 8}, {5, 4}, {5, 6}, {5, 8}};
  for (int i = 0; i < 8; ++i) got.push_back({out[i].x, out[i].y});
  EXPECT_EQ(got, want);

  ASSERT_EQ(GetRingCells(&even, 0, out, 64), 1);
  EXPECT_TRUE(Same(out[0], even));
  EXPECT_EQ(GetRingCells(&even, 2, out, 3), 3);
  EXPECT_TRUE(Same(out[2], (POINT{3, 8})));
  EXPECT_EQ(GetRingCells(&even, 2, out, 0), 0);
  EXPECT_EQ(GetRingCells(&even, 2, out, -5), 0);
  EXPECT_EQ(GetRingCells(&even, -1, out, 64), 0);

  // Ring 1 is the four corner neighbours, on either row parity.
  for (POINT c : {POINT{4, 6}, POINT{4, 7}}) {
    ASSERT_EQ(GetRingCells(&c, 1, out, 64), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CellDistance(&c, &out[i]), 1);
  }
}

// Every ring cell lies exactly r steps out; together the rings up to r
// cover all cells within r steps.
TEST(GridGeometry, RingsAreDistanceShells) {
  for (POINT c : {POINT{0, 0}, POINT{3, 7}}) {
    Bfs bfs(c);
    for (int r = 1; r <= 7; ++r) {
      POINT out[256];
      int n = GetRingCells(&c, r, out, 256);
      // Counts cells exactly r steps out, not up to r. Ring r holds 4 * r cells, 28 for r = 7, so
      // the 256 slots do not cut it.
      int within = 0;
      for (int y = -10; y <= 10; ++y)
        for (int x = -10; x <= 10; ++x) within += bfs.At(c.x + x, c.y + y) == r;
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(bfs.At(out[i].x, out[i].y), r) << "r " << r << " cell " << out[i].x << "," << out[i].y;
      EXPECT_EQ(n, within) << "r " << r;
    }
  }
}

// With an odd top row the wanted column is one past the midpoint: columns 1 and 5 meet at 3, and
// the case wants 4. In the reversed case 2 - 5 = -3 shifts down to -2 and 5 - 2 = 3, where
// division toward zero would give 4.
TEST(GridGeometry, RectCentre) {
  struct Case {
    RECT r;
    POINT c;
  } cases[] = {
      {{0, 0, 4, 4}, {2, 2}}, {{1, 1, 5, 3}, {4, 2}}, {{2, 3, 2, 3}, {3, 3}},
      {{3, 2, 6, 7}, {4, 4}}, {{5, 0, 2, 0}, {3, 0}},  // reversed columns: halving by shift rounds down
  };
  for (auto& c : cases) EXPECT_TRUE(Same(RectCentre(&c.r), c.c)) << c.r.left << "," << c.r.top;
}

// The column sits above bit 16 and the row below it. A negative row must not spill its sign bits
// into the column, and unpacking must restore the sign of both halves; (-3, -2) needs both.
TEST(GridGeometry, PackedCells) {
  EXPECT_EQ(PackCell(3, 9), (3 << 16) | 9);
  for (POINT c : {POINT{0, 0}, POINT{127, 127}, POINT{-1, 5}, POINT{-3, -2}, POINT{200, 4}}) {
    POINT u = UnpackCell(PackCell(c.x, c.y));
    EXPECT_TRUE(Same(u, c)) << c.x << "," << c.y;
  }
}

}  // namespace
