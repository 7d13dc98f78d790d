// Falling rain over a locked 16-bit picture of the screen: short slanted
// streaks, one point a row, brightened a little and lengthened by 32 points
// a pass; a streak that has run its length starts again at a random place.
// An optional flash now and then whitens the whole picture.
#pragma once

#include <cstdint>

#include "dx/dd7.h"
#include "win32/win_types.h"

class C_LineLocus;

class CRainEffect {
 public:
  CRainEffect() = default;
  ~CRainEffect();
  CRainEffect(const CRainEffect&) = delete;
  CRainEffect& operator=(const CRainEffect&) = delete;

  // Replaces the streaks; each streak's end lies 10 x slant pixels further
  // right than a plain random slant.
  void Create(unsigned count, int slant, int flash);
  // Gives streak i a new random place; its point count after clipping to
  // the screen (0 for no such streak).
  int ResetStreak(unsigned i);
  // One pass into the locked picture (at most 640 x 480 of it is drawn).
  int Draw(DDSURFACEDESC2* desc);
  // Nothing calls these: scattered crosses, black or grey (the grey is the
  // 5-6-5 word in either layout), and a white picture.
  void DrawSparkle(DDSURFACEDESC2* desc);
  void Flash(DDSURFACEDESC2* desc);

  uint32_t m_nCount = 0;
  int m_nSlant = 0;
  int m_bFlash = 0;
  uint32_t* m_pDrawn = nullptr;       // owned, one per streak
  C_LineLocus* m_pStreaks = nullptr;  // owned, made with new[]
};
