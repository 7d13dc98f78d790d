// The points of a cubic Bezier curve, flattened into a polyline of whole
// pixels from the first control point to the fourth, walked one at a time.
#pragma once

#include "win32/win_types.h"

class C_BezierLocus {
 public:
  C_BezierLocus() = default;
  C_BezierLocus(const C_BezierLocus&) = delete;
  C_BezierLocus& operator=(const C_BezierLocus&) = delete;

  // The point at the current index; (0, 0) when there are no points.
  virtual POINT* GetPoint(POINT* out);
  // FALSE, staying on the last point, when there is no next one.
  virtual BOOL Next();
  virtual void Reset();
  virtual ~C_BezierLocus();

  // dc is not used: the curve is flattened here, to within a fifth of a
  // pixel before the vertices are rounded; no two neighbours are equal.
  void Create(HDC dc, const POINT* control);

  int m_nCount = 0;
  POINT* m_pPoints = nullptr;  // owned
  int m_nIndex = -1;
  POINT m_ptControl[4]{};
};
