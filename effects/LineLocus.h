// The points of a straight line, one every step pixels along its longer
// axis, ending on its end point; the map's smooth slide and the rain walk them.
#pragma once

#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"
#include "win32/win_types.h"

class C_LineLocus {
 public:
  C_LineLocus() = default;
  virtual ~C_LineLocus() = default;

  // step below 1 is taken as 1.
  void Create(int x1, int y1, int x2, int y2, int step);
  // Keeps the points inside rect (PtInRect rule), in order; returns how many.
  int ClipToRect(const RECT* rect);
  // The point dist away from (x, y) at right angles to the line (a
  // positive dist lies to the left of the travel on screen); (x, y) itself
  // for a line of no length.
  POINT* GetOffsetPoint(POINT* out, int x, int y, int dist) const;

  CArray<CPoint, CPoint&> m_arPoints;
  int m_nCount = 0;
  int m_nX1 = 0, m_nY1 = 0, m_nX2 = 0, m_nY2 = 0;
};
