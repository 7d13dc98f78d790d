/*
 * Converts between map pixels and the cells of a staggered diamond grid, and measures distances
 * and directions on it. Rows lie 16 pixels apart and odd rows are shifted half a cell to the
 * right, so the parity of y decides most results. Picking a cell splits the pixel into a block and
 * an offset that indexes a mask built at compile time.
 */
#include "map/Grid.h"

#include <cstdlib>

namespace {

constexpr int kBlockW = 68;
constexpr int kBlockH = 32;

struct PickMask {
  uint8_t v[kBlockH][kBlockW];
};

// Value 0 marks the odd-row diamond inside the block; 1 to 4 mark the corners, which belong to the
// even rows above and below. The diamond covers columns 32 to 35 in row 0 and 2 to 65 in row 15.
constexpr PickMask BuildPickMask() {
  PickMask m{};
  for (int r = 0; r < kBlockH; ++r) {
    int d = r < 16 ? r : 31 - r;
    for (int c = 0; c < kBlockW; ++c) {
      uint8_t e;
      if (32 - 2 * d <= c && c <= 35 + 2 * d)
        e = 0;
      else if (r < 16)
        e = c < 34 ? 1 : 2;
      else
        e = c < 34 ? 3 : 4;
      m.v[r][c] = e;
    }
  }
  return m;
}

constexpr PickMask kPickMask = BuildPickMask();

// Floor division and its remainder (0..b-1), so that pixels left of or
// above the map still pick a mask entry (and an off-map cell) instead of
// indexing before the table; exact for every int, INT_MIN included.
struct FloorSplit {
  int q, r;
};
// Needs a positive b. For -1 and 68, C++ division gives 0 remainder -1, which becomes -1 remainder
// 67.
constexpr FloorSplit FloorDiv(int a, int b) {
  int q = a / b, r = a % b;
  if (r < 0) {
    --q;
    r += b;
  }
  return {q, r};
}

}  // namespace

const uint8_t (&g_CellPickMask)[32][68] = kPickMask.v;

// Top-left corner of the cell's box: (3, 5) gives (206, 64) and (3, 4) gives (172, 48).
POINT CellToPixelXY(int x, int y) { return POINT{(y & 1) ? x * 68 + 2 : x * 68 - 32, y * 16 - 16}; }

POINT CellToPixel(const POINT* cell) { return CellToPixelXY(cell->x, cell->y); }

// Pixel (70, 3) is in block (1, 0) at offset (2, 3), where the mask holds 1, so the cell is (1,
// 0).
POINT PixelToCell(const POINT* pixel) {
  const auto [bx, u] = FloorDiv(pixel->x, kBlockW);
  const auto [by, v] = FloorDiv(pixel->y, kBlockH);
  const int m = g_CellPickMask[v][u];
  switch (m) {
    case 1: return POINT{bx, 2 * by};
    case 2: return POINT{bx + 1, 2 * by};
    case 3: return POINT{bx, 2 * by + 2};
    case 4: return POINT{bx + 1, 2 * by + 2};
    default: return POINT{bx, 2 * by + 1};
  }
}

bool IsOnDiagonal(const POINT* a, const POINT* b) {
  int dy = std::abs(a->y - b->y);
  int t = 2 * std::abs(a->x - b->x);
  bool aOdd = a->y & 1;
  // A column is worth two rows on a diagonal; with differing parity the half-cell shift adds or
  // removes one, so (0, 0) and (1, 3) match.
  if (aOdd == bool(b->y & 1)) return dy == t;
  if ((!aOdd && a->x < b->x) || (aOdd && a->x >= b->x)) return dy == std::abs(t + 1);
  return dy == std::abs(t - 1);
}

int CellDistanceXY(int ax, int ay, int bx, int by) {
  if (ax == bx) return std::abs(ay - by);
  if (ay == by) return 2 * std::abs(ax - bx);
  const POINT b{bx, by};
  POINT c{ax, ay};
  if (IsOnDiagonal(&c, &b)) return std::abs(ay - by);
  bool down = ay < by;
  bool right = ((ay & 1) && ax < bx) || (!(ay & 1) && ax <= bx);
  int dir = down ? (right ? kDirDownRight : kDirDownLeft) : (right ? kDirUpRight : kDirUpLeft);
  // The row reaches by after |ay - by| steps at the latest, so this ends.
  for (int k = 1;; ++k) {
    c = GridNeighbour(c.x, c.y, dir);
    if (c.x == bx) return std::abs(c.y - by) + k;
    if (c.y == by) return k + 2 * std::abs(c.x - bx);
    if (IsOnDiagonal(&c, &b)) return std::abs(c.y - by) + k;
  }
}

int CellDistance(const POINT* a, const POINT* b) { return CellDistanceXY(a->x, a->y, b->x, b->y); }

int GetDiagonalDirection(const POINT* from, const POINT* to) {
  if (from->x == to->x) {
    // In the same column an odd row lies further right than an even one, so parity alone decides
    // the side.
    if (from->y & 1) return from->y > to->y ? kDirUpLeft : kDirDownLeft;
    return from->y > to->y ? kDirUpRight : kDirDownRight;
  }
  if (from->y <= to->y) return from->x > to->x ? kDirDownLeft : kDirDownRight;
  return from->x > to->x ? kDirUpLeft : kDirUpRight;
}

// The outer columns take every second row, the inner ones just top and bottom. Centre (5, 4) with
// r = 2 gives 3 + 2 + 3 = 8 cells; r = 0 gives the centre.
int GetRingCells(const POINT* centre, int r, POINT* out, int max) {
  if (max < 1) return 0;
  const int cx = centre->x, cy = centre->y;
  const int y0 = cy - r, y1 = cy + r;
  int xL, xR;
  if (cy & 1) {
    xL = cx - (r >> 1);
    xR = cx + ((r + 1) >> 1);
  } else {
    xL = cx - ((r + 1) >> 1);
    xR = cx + (r >> 1);
  }
  int n = 0;
  for (int x = xL; x <= xR; ++x) {
    if (x == xL || x == xR) {
      for (int y = y0; y <= y1; y += 2) {
        out[n++] = POINT{x, y};
        if (n == max) return n;
      }
    } else {
      out[n++] = POINT{x, y0};
      if (n == max) return n;
      out[n++] = POINT{x, y1};
      if (n == max) return n;
    }
  }
  return n;
}

POINT RectCentre(const RECT* rect) {
  return POINT{rect->left + ((rect->right - rect->left) >> 1) + (rect->top & 1), (rect->top + rect->bottom) >> 1};
}
