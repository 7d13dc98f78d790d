// A picture blitted into a rectangle with its source window bobbing up and
// down along a sine, up to 16 rows, until the phase passes 10 and it stands.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class C_SwingBlit {
 public:
  // source is not owned; it must hold 16 rows more than the rectangle is
  // tall, or the blits of the bobbing frames are refused.
  void Init(const RECT* dest, IDirectDrawSurface7* source);
  // Starts the bobbing again with the same rectangle and surface.
  void Reset();
  // One frame into dst; returns the state: 0 bobbing, 2 settled.
  int Draw(IDirectDrawSurface7* dst);

  RECT m_rcDest{0, 0, 0, 0};
  DWORD m_dwLastTick = 0;
  double m_dPhase = 0.2;
  double m_dPhaseStep = 0.3;
  int m_nAmplitude = 8;
  int m_nState = 0;
  IDirectDrawSurface7* m_pSource = nullptr;
};
