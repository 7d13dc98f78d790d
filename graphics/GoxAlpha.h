// An animated sprite drawn as light over the picture below it: each pixel
// is mixed with the surface by a weight from its own brightness, so black
// parts vanish and bright parts glow.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class CGoxBmp;

class CGoxAlpha {
 public:
  CGoxAlpha() = default;
  virtual ~CGoxAlpha();
  CGoxAlpha(const CGoxAlpha&) = delete;
  CGoxAlpha& operator=(const CGoxAlpha&) = delete;

  // Each replaces any sprite held before and gives the load's result.
  BOOL LoadFlc(LPCSTR path, BOOL b565, LPCSTR palettePath);
  BOOL LoadFlcScaled(LPCSTR path, BOOL b565, LPCSTR palettePath);  // g_nUnitSize square
  BOOL LoadFlcMirrored(LPCSTR path, LPCSTR palettePath);
  BOOL LoadFlcMirroredScaled(LPCSTR path, LPCSTR palettePath);
  BOOL LoadGmp(LPCSTR path);

  // Timed draws with the brightness blend: 1 when stopped without drawing,
  // else 0. In the clipped forms (x, y) is where the clip's top-left goes.
  int Draw(DDSURFACEDESC2* sd, int x, int y);
  int DrawClip(DDSURFACEDESC2* sd, RECT* clip, int x, int y);
  int DrawClipPt(DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  // The same with the darkness blend.
  int DrawPlain(DDSURFACEDESC2* sd, int x, int y);
  int DrawClipPlain(DDSURFACEDESC2* sd, RECT* clip, int x, int y);

  // One run: groups of four pixels, then the leftovers, whose masks come
  // from the description's pixel format.
  static void BlendSpan565(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers);
  static void BlendSpan555(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers);
  static void BlendSpanPlain565(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers);
  static void BlendSpanPlain555(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers);

  CGoxBmp* m_pGox = nullptr;
  int m_nPlayed = 0;  // frames moved on since the load or the last wrap

 private:
  CGoxBmp* Fresh();
  template <class DrawFn>
  int Timed(DrawFn draw);
  int DrawAs(bool glow, DDSURFACEDESC2* sd, int x, int y);
  int DrawClipAs(bool glow, DDSURFACEDESC2* sd, RECT* clip, int x, int y);
};
