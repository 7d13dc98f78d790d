// 360 points of an axis-aligned ellipse, one a degree, clockwise on the
// screen from (cx + rx, cy); and a grey ring drawn once from such tables,
// bright inside and darkening outwards, blitted centred on a point.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class COffScSurface;

class C_EllipseTable {
 public:
  C_EllipseTable() = default;
  ~C_EllipseTable();
  C_EllipseTable(const C_EllipseTable&) = delete;
  C_EllipseTable& operator=(const C_EllipseTable&) = delete;

  // Each point truncated toward zero; returns 360.
  int Build(int cx, int cy, int rx, int ry);

  int m_nCount = 0;
  POINT* m_pPoints = nullptr;  // owned
  int m_nCx = 0, m_nCy = 0, m_nRx = 0, m_nRy = 0;
};

class C_ShadedRing {
 public:
  C_ShadedRing() = default;
  ~C_ShadedRing();
  C_ShadedRing(const C_ShadedRing&) = delete;
  C_ShadedRing& operator=(const C_ShadedRing&) = delete;

  // width one-pixel ellipses around radii (rx, ry), white inside to black
  // at the outermost (a single ring is white), in a picture of
  // 2 (rx + width) x 2 (ry + width) keyed on its black; with shaded zero
  // every ellipse is black. Returns 1.
  int Create(int rx, int ry, int width, BOOL shaded);
  // The picture keyed onto dst centred on (x, y); a place where it does not
  // fit is refused and nothing is drawn.
  HRESULT Draw(int x, int y, IDirectDrawSurface7* dst);

  int m_nRx = 0, m_nRy = 0, m_nWidth = 0;
  COffScSurface* m_pPicture = nullptr;  // owned
};
