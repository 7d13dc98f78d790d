// A bitmap whose blue channel brightens whatever lies under it: additive
// light, cut to the destination.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class CDibBmp;

class C_LightMap {
 public:
  C_LightMap() = default;
  ~C_LightMap();
  C_LightMap(const C_LightMap&) = delete;
  C_LightMap& operator=(const C_LightMap&) = delete;

  // The bitmap from its full path; FALSE when it does not load.
  BOOL Load(const char* path);
  // The whole bitmap with its top-left corner at (x, y).
  void DrawAdd(DDSURFACEDESC2* dst, int x, int y);
  // The bitmap's pixels inside src, each (c, r) going to (x + c, y + r).
  void DrawAddClip(DDSURFACEDESC2* dst, const RECT* src, int x, int y);

  CDibBmp* m_pBitmap = nullptr;

 private:
  void Add(DDSURFACEDESC2* dst, RECT cols, int x, int y);
};
