// The tile map of a stage: so far the grid of cells and the cell queries
// that the path search needs. Drawing, the element sets, the file reader and
// the units standing on the map join this class with the map screens.
#pragma once

#include <vector>

#include "mfc/mfc_object.h"
#include "win32/win_types.h"

// One cell of the grid.
struct MapCell {
  int nElementId;  // 10000 + 16 x terrain set, or 30000 + 16 x animated set
  int nTileCode;
  int nFlags;      // bit 0: passable
  int nHighlight;  // 0 none, 1..3 the range kind marked on the cell
};

constexpr int kCellPassable = 1;

class C_Map : public CObject {
 public:
  C_Map() = default;
  ~C_Map() override = default;

  // PROVISIONAL until the map file, drawing and unit placement land: Create
  // fails and the others do nothing (map/MapPending.cpp).
  virtual BOOL Create(const char* path);
  // Takes the unit of that unit index off the map; with redraw the
  // background is rebuilt and the dynamic list re-sorted.
  void RemoveUnit(int unitIndex, BOOL redraw);
  void RebuildBackground();
  void ResortDynamic();
  void BuildMinimap();
  void BuildFrameList();

  // Usable columns and rows; the path search and the units keep to it.
  SIZE GetMapSize() const;
  // A unit stands on the cell.
  BOOL IsUnitAt(const POINT* cell) const;
  // Inside the map, no unit on the cell, passable.
  BOOL CanEnter(const POINT* cell) const;
  BOOL CanEnterAt(int x, int y) const;
  // Inside the map and passable, units ignored.
  BOOL IsWalkable(const POINT* cell) const;

  int m_nColumns = 0;
  int m_nRows = 0;
  // columns x rows cells, cell (x, y) at index x * rows + y.
  std::vector<MapCell> m_arCells;
  // Tiles of the units standing on the map, in the order added. Stands for
  // the unit array until the units can be placed on a map.
  std::vector<POINT> m_arUnitTiles;
};

// The map of the stage being played; null on the world map and in town.
extern C_Map* g_pCurMap;
