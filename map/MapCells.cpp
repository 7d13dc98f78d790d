// The map's cell queries: size, occupancy, enterability, free cells in a
// direction and the units an attacker can reach.
#include <algorithm>
#include <vector>

#include "map/Grid.h"
#include "map/Map.h"
#include "map/PathFind.h"

// Answers what stands on a cell and whether it can be entered, and builds two searches on those
// answers. CanEnter asks CanEnterAt, which joins IsWalkable (the cell's stored flags) with
// IsUnitAt (the units' present tiles). FindFreeCellBy walks outward with these tests, and
// FindReachableUnits uses them to sift standing places before it asks for a path. Cells lie column
// after column in m_arCells, so both coordinates must be in range before an index is formed.
C_Map* g_pCurMap = nullptr;

namespace {

constexpr int kStatusHidden = 8;
// No cell of a map within the path search's limit is further apart than
// this, so a ring of larger radius holds no cell of the map.
constexpr int kMaxCellDistance = 3 * kMaxMapSide;

const POINT kNoCell{-1, -1};

}  // namespace

SIZE C_Map::GetMapSize() const {
  // The old form's grid has a border of one cell that units never use.
  if (m_pBackground) return SIZE{m_nColumns - 2, m_nRows - 2};
  return SIZE{m_nColumns, m_nRows};
}

MapCell* C_Map::CellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= m_nColumns || y >= m_nRows) return nullptr;
  return &m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)];
}

int C_Map::GetHighlight(POINT cell) const {
  // Each axis is tested by itself, because the index alone would not show a bad row: with 10 rows,
  // (0, 10) gives index 10, which is cell (1, 0).
  if (cell.x < 0 || cell.y < 0 || cell.x >= m_nColumns || cell.y >= m_nRows) return 0;
  return m_arCells[size_t(cell.x) * size_t(m_nRows) + size_t(cell.y)].nHighlight;
}

int C_Map::HighlightAt(POINT cell) const {
  return m_arCells[size_t(cell.x) * size_t(m_nRows) + size_t(cell.y)].nHighlight;
}

BOOL C_Map::IsUnitAt(const POINT* cell) const {
  for (int i = m_arUnits.GetSize() - 1; i >= 0; --i) {
    const POINT t = m_arUnits[i]->GetTile();
    if (t.x == cell->x && t.y == cell->y) return TRUE;
  }
  for (auto it = m_arUnitTiles.rbegin(); it != m_arUnitTiles.rend(); ++it)
    if (it->x == cell->x && it->y == cell->y) return TRUE;
  return FALSE;
}

// The cell itself is not tested, so a unit standing on it does not count as adjacent.
BOOL C_Map::IsUnitAdjacent(const POINT* cell) const {
  for (int d : {kDirUpLeft, kDirUpRight, kDirDownRight, kDirDownLeft}) {
    const POINT n = GridNeighbour(cell->x, cell->y, d);
    if (IsUnitAt(&n)) return TRUE;
  }
  return FALSE;
}

BOOL C_Map::IsWalkable(const POINT* cell) const {
  if (cell->x < 0 || cell->y < 0 || cell->x >= m_nColumns || cell->y >= m_nRows) return FALSE;
  const size_t i = size_t(cell->x) * size_t(m_nRows) + size_t(cell->y);
  if (i >= m_arCells.size()) return FALSE;
  return (m_arCells[i].nFlags & kCellPassable) ? TRUE : FALSE;
}

BOOL C_Map::CanEnterAt(int x, int y) const {
  const POINT c{x, y};
  return IsWalkable(&c) && !IsUnitAt(&c);
}

BOOL C_Map::CanEnter(const POINT* cell) const { return CanEnterAt(cell->x, cell->y); }

BOOL C_Map::FindFreeCell(POINT* cell, int direction) const { return FindFreeCellBy(cell, direction, false); }

BOOL C_Map::FindFreeCellApart(POINT* cell, int direction) const { return FindFreeCellBy(cell, direction, true); }

BOOL C_Map::FindFreeCellBy(POINT* cell, int direction, bool apart) const {
  // Each row tries the asked direction first and its opposite last.
  static const int kOrder[4][4] = {{kDirDownLeft, kDirUpLeft, kDirDownRight, kDirUpRight},   // 1
                                   {kDirDownRight, kDirDownLeft, kDirUpRight, kDirUpLeft},   // 3
                                   {kDirUpLeft, kDirUpRight, kDirDownLeft, kDirDownRight},   // 7
                                   {kDirUpRight, kDirUpLeft, kDirDownRight, kDirDownLeft}};  // 9
  int row;
  switch (direction) {
    case kDirDownLeft: row = 0; break;
    case kDirDownRight: row = 1; break;
    case kDirUpLeft: row = 2; break;
    case kDirUpRight: row = 3; break;
    // Any other code reports success and leaves *cell as it was, without testing it.
    default: return TRUE;
  }
  POINT p = *cell;
  for (;;) {
    POINT n = kNoCell;
    for (int d : kOrder[row]) {
      n = GridNeighbour(p.x, p.y, d);
      if (CanEnter(&n) && !(apart && IsUnitAdjacent(&n))) {
        *cell = n;
        return TRUE;
      }
    }
    // Tested after the neighbours, so they are also tried from the first position off the map. On
    // failure *cell becomes the last neighbour tried, the one opposite to the walk: going up-right
    // from (3, 0) reaches (3, -1) and hands back (3, 0).
    if (p.x < 0 || p.y < 0 || p.x >= m_nColumns || p.y >= m_nRows) {
      *cell = n;
      return FALSE;
    }
    // The walk goes on through blocked cells; each step changes the row by one, so it must leave
    // the map in the end.
    p = GridNeighbour(p.x, p.y, direction);
  }
}

int C_Map::FindReachableUnits(POINT cell, int move, int reach, C_MapUnit** units, int* count) const {
  const int capacity = *count;
  *count = 0;
  // A ring of radius q has at most 4q cells; radii past the map hold none.
  const int rings = std::clamp(reach, 0, kMaxCellDistance);
  std::vector<POINT> work(size_t(4 * std::max(rings, 1)));
  for (int i = m_arUnits.GetSize() - 1; i >= 0 && *count < capacity; --i) {
    C_MapUnit* u = m_arUnits[i];
    if (u->GetStatus() & kStatusHidden) continue;
    if (std::find(units, units + *count, u) != units + *count) continue;
    const POINT tile = u->GetTile();
    // A unit already within reach needs no move and no path search.
    bool reached = CellDistance(&tile, &cell) <= reach;
    for (int q = rings; q >= 1 && !reached; --q) {
      const int n = GetRingCells(&tile, q, work.data(), int(work.size()));
      for (int j = n - 1; j >= 0 && !reached; --j) {
        const POINT& c = work[size_t(j)];
        // The cheap tests come before FindPath; a cell further than move steps on an empty grid
        // cannot be reached in fewer on this one.
        if (IsUnitAt(&c) || CellDistance(&c, &cell) > move || !IsWalkable(&c)) continue;
        // One is taken off the result, so 0 becomes -1 and counts as unreachable; with move 3, a
        // result of 4 passes and 5 does not.
        const int steps = FindPath(this, nullptr, cell, c) - 1;
        reached = steps != -1 && steps <= move;
      }
    }
    if (reached) units[(*count)++] = u;
  }
  return *count == 0 ? 0 : *count == 1 ? 1 : 2;
}
