// Range marking: the movement range by the walk fill (units and walls
// stop it), attack and card areas by the area fill (walls stop it), lines
// and unit cells, one marking at a time.
#include "map/Grid.h"
#include "map/Map.h"

int g_nRangeMode = 0;
int g_nRangeShape = 9;

namespace {

constexpr int kFillOrder[4] = {kDirUpLeft, kDirUpRight, kDirDownRight, kDirDownLeft};

// The single neighbour a line shape follows.
int LineDirection(int shape) {
  switch (shape) {
    case 2: return kDirUpLeft;
    case 3: return kDirUpRight;
    case 4: return kDirDownLeft;
    default: return kDirDownRight;
  }
}

}  // namespace

void C_Map::FillNeighbours(bool walk, POINT origin, int steps, POINT cell, int remaining, int value) {
  for (int d : kFillOrder) RangeFill(walk, origin, steps, GridNeighbour(cell.x, cell.y, d), remaining, value, 0);
}

// The walk fill enters only cells a unit can step on; the area fill any
// passable cell, and lines ignore the distance.
void C_Map::RangeFill(bool walk, POINT origin, int steps, POINT cell, int remaining, int value, int direction) {
  if (walk) {
    if (!CanEnter(&cell) || CellDistance(&cell, &origin) < steps) return;
  } else {
    if (!IsWalkable(&cell) || remaining < 0) return;
    if (direction == 0 && CellDistance(&cell, &origin) < steps) return;
  }
  MapCell* c = CellAt(cell.x, cell.y);
  if (c->nHighlight == value) return;
  c->nHighlight = value;
  if (remaining <= 0 || direction == 1) return;
  if (direction == 0) {
    FillNeighbours(walk, origin, steps + 1, cell, remaining - 1, value);
  } else if (direction >= 2 && direction <= 5) {
    const POINT n = GridNeighbour(cell.x, cell.y, LineDirection(direction));
    RangeFill(walk, origin, steps + 1, n, remaining - 1, value, direction);
  }
}

void C_Map::MarkUnitsOfShape(int shape, int value) {
  for (int i = 0; i < m_arUnits.GetSize(); ++i) {
    const int side = m_arUnits[i]->GetSide();
    if ((shape == 6 && side != 1) || (shape == 7 && side != 0)) continue;
    const POINT t = m_arUnits[i]->GetTile();
    if (MapCell* c = CellAt(t.x, t.y)) c->nHighlight = value;
  }
}

// Marks (value = kind) or clears (value = 0, one step further) one marking.
void C_Map::ApplyShape(int kind, int shape, POINT centre, int range, int value) {
  const int extra = value == 0 ? 1 : 0;
  if (kind == 1) {
    if (shape == 0) FillNeighbours(true, centre, 1, centre, range - 1 + extra, value);
    return;
  }
  switch (shape) {
    case 0: FillNeighbours(false, centre, 1, centre, range - 1, value); break;
    case 1:
      RangeFill(false, centre, 0, centre, 0, value, 0);
      if (range / 2 > 0) FillNeighbours(false, centre, 1, centre, range / 2 - 1, value);
      break;
    case 2:
    case 3:
    case 4:
    case 5: RangeFill(false, centre, 0, centre, range - 1 + extra, value, shape); break;
    case 6:
    case 7:
    case 8: MarkUnitsOfShape(shape, value); break;
    default: break;
  }
}

void C_Map::MarkRange(POINT centre, int range, int kind, int shape) {
  if (kind != 0 && range < 1) return;
  if (g_nRangeMode >= 1 && g_nRangeMode <= 3) ApplyShape(g_nRangeMode, g_nRangeShape, m_ptRangeCentre, m_nRange, 0);
  if (kind == 0) {
    m_nRange = 0;
  } else {
    m_nRange = range;
    ApplyShape(kind, shape, centre, range, kind);
  }
  g_nRangeMode = kind;
  g_nRangeShape = shape;
  m_ptRangeCentre = centre;
  RebuildBackground();
  BuildFrameList();
}
