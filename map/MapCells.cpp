#include "map/Map.h"

C_Map* g_pCurMap = nullptr;

SIZE C_Map::GetMapSize() const { return SIZE{m_nColumns, m_nRows}; }

BOOL C_Map::IsUnitAt(const POINT* cell) const {
  for (int i = m_arUnits.GetSize() - 1; i >= 0; --i) {
    const POINT t = m_arUnits[i]->GetTile();
    if (t.x == cell->x && t.y == cell->y) return TRUE;
  }
  for (auto it = m_arUnitTiles.rbegin(); it != m_arUnitTiles.rend(); ++it)
    if (it->x == cell->x && it->y == cell->y) return TRUE;
  return FALSE;
}

BOOL C_Map::IsWalkable(const POINT* cell) const {
  if (cell->x < 0 || cell->y < 0 || cell->x >= m_nColumns || cell->y >= m_nRows) return FALSE;
  size_t i = size_t(cell->x) * size_t(m_nRows) + size_t(cell->y);
  if (i >= m_arCells.size()) return FALSE;
  return (m_arCells[i].nFlags & kCellPassable) ? TRUE : FALSE;
}

BOOL C_Map::CanEnterAt(int x, int y) const {
  POINT c{x, y};
  return IsWalkable(&c) && !IsUnitAt(&c);
}

BOOL C_Map::CanEnter(const POINT* cell) const { return CanEnterAt(cell->x, cell->y); }

MapCell* C_Map::CellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= m_nColumns || y >= m_nRows) return nullptr;
  return &m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)];
}
