// Small maps for the path search tests, drawn as text: one string per row,
// one character per column: '.' passable, '#' blocked, 'U' a unit on a
// passable cell.
#pragma once

#include <string>
#include <vector>

#include "map/Map.h"

inline void SetCellPassable(C_Map& map, int x, int y, bool passable) {
  map.m_arCells[size_t(x) * size_t(map.m_nRows) + size_t(y)].nFlags = passable ? kCellPassable : 0;
}

inline void MakeOpenMap(C_Map& map, int columns, int rows, bool passable = true) {
  map.m_nColumns = columns;
  map.m_nRows = rows;
  map.m_arCells.assign(size_t(columns) * size_t(rows), MapCell{0, 0, passable ? kCellPassable : 0, 0});
  map.m_arUnitTiles.clear();
}

inline void PlaceUnit(C_Map& map, int x, int y) { map.m_arUnitTiles.push_back(POINT{x, y}); }

inline void MakeTextMap(C_Map& map, const std::vector<std::string>& rows) {
  MakeOpenMap(map, int(rows.empty() ? 0 : rows[0].size()), int(rows.size()));
  for (int y = 0; y < map.m_nRows; ++y) {
    for (int x = 0; x < map.m_nColumns; ++x) {
      char c = rows[size_t(y)][size_t(x)];
      SetCellPassable(map, x, y, c != '#');
      if (c == 'U') PlaceUnit(map, x, y);
    }
  }
}
