/*
 * Walks the staggered grid diagonally: the direction is found once from the two cells, then each
 * cell is derived from the previous one by its row's parity.
 */
#include "battle/LineCells.h"

#include "map/Grid.h"

POINT StepDiagonal(POINT cell, int direction) {
  // From (4,2) direction 3 gives (4,3), then (5,4): x moves on every second row.
  const bool odd = (cell.y & 1) != 0;
  switch (direction) {
    case 1: return odd ? POINT{cell.x, cell.y + 1} : POINT{cell.x - 1, cell.y + 1};
    case 3: return odd ? POINT{cell.x + 1, cell.y + 1} : POINT{cell.x, cell.y + 1};
    case 7: return odd ? POINT{cell.x, cell.y - 1} : POINT{cell.x - 1, cell.y - 1};
    case 9: return odd ? POINT{cell.x + 1, cell.y - 1} : POINT{cell.x, cell.y - 1};
    default: return cell;
  }
}

std::vector<POINT> LineSpellCells(POINT caster, POINT target, int size) {
  std::vector<POINT> cells;
  if (size <= 0) return cells;
  const int direction = GetDiagonalDirection(&caster, &target);
  cells.reserve(size_t(size));
  for (POINT cell = target; int(cells.size()) < size; cell = StepDiagonal(cell, direction)) cells.push_back(cell);
  return cells;
}
