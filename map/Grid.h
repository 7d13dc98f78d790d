// Geometry of the staggered isometric grid: 64x32 diamonds, columns 68
// pixels apart, rows 16 apart, odd rows shifted 34 pixels to the right.
// A cell is a POINT (column x, row y); each cell touches four others, one
// at each corner, and every move changes the row by one.
#pragma once

#include <cstdint>

#include "win32/win_types.h"

// Keypad direction codes, also the unit facings.
enum GridDirection {
  kDirDownLeft = 1,
  kDirDownRight = 3,
  kDirUpLeft = 7,
  kDirUpRight = 9,
};

// 0 own diamond, 1 upper-left, 2 upper-right, 3 lower-left, 4 lower-right
// corner of one 68x32 pixel block; indexed [row][column].
extern const uint8_t (&g_CellPickMask)[32][68];

// Top-left corner of the cell's 64x32 box in map pixels.
POINT CellToPixel(const POINT* cell);
POINT CellToPixelXY(int x, int y);
// The cell whose diamond holds a map pixel.
POINT PixelToCell(const POINT* pixel);

// Corner steps between two cells on an empty grid.
int CellDistance(const POINT* a, const POINT* b);
int CellDistanceXY(int ax, int ay, int bx, int by);
// b lies on one of the two diagonal lines through a.
bool IsOnDiagonal(const POINT* a, const POINT* b);
// Direction code (1, 3, 7 or 9) from one cell toward another.
int GetDiagonalDirection(const POINT* from, const POINT* to);
// The cells exactly r steps from the centre, at most max of them; returns
// how many were written. Cells off the map are included.
int GetRingCells(const POINT* centre, int r, POINT* out, int max);
// Middle cell of a rectangle of cells (left column, top row, right, bottom).
POINT RectCentre(const RECT* rect);

// Corner neighbour of a cell in a direction, by the cell's row parity.
// Inline: the path search asks it four times a cell.
inline POINT GridNeighbour(int x, int y, int direction) {
  // On even rows the cells above and below sit half a column to the left.
  const int left = (y & 1) ? x : x - 1;
  switch (direction) {
    case kDirUpLeft: return POINT{left, y - 1};
    case kDirDownLeft: return POINT{left, y + 1};
    case kDirUpRight: return POINT{left + 1, y - 1};
    default: return POINT{left + 1, y + 1};
  }
}

// A cell packed into one integer: column in the high 16 bits, row in the low.
constexpr int PackCell(int x, int y) { return int(uint32_t(x) << 16 | (uint32_t(y) & 0xFFFFu)); }
constexpr POINT UnpackCell(int packed) { return POINT{packed >> 16, int16_t(packed & 0xFFFF)}; }
