// A red disc, brightest in the middle and black at its rim, drawn once into
// its own picture and blended onto a surface with its red as the weight.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class C_EllipseTable;
class COffScSurface;

class C_GlowDisc {
 public:
  C_GlowDisc() = default;
  ~C_GlowDisc();
  C_GlowDisc(const C_GlowDisc&) = delete;
  C_GlowDisc& operator=(const C_GlowDisc&) = delete;

  // FALSE when the size is not positive or the picture cannot be made.
  BOOL Create(int w, int h);
  // The disc's top-left corner at (x, y); cut to the destination.
  void Draw(int x, int y, DDSURFACEDESC2* dst);

  C_EllipseTable* m_pTable = nullptr;  // alive only while Create draws
  COffScSurface* m_pPicture = nullptr;
  int m_nWidth = 0, m_nHeight = 0;
};
