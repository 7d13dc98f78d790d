/*
 * Slides a source window by a sine whose phase Draw advances at most once a call, and only when
 * more than 2 ms have gone by since the last step.
 */
#include "effects/SwingBlit.h"

#include <cmath>

#include "win32/win_api.h"

void C_SwingBlit::Init(const RECT* dest, IDirectDrawSurface7* source) {
  m_pSource = source;
  if (dest) m_rcDest = *dest;
  Reset();
}

void C_SwingBlit::Reset() {
  m_dPhase = 0.2;
  m_dPhaseStep = 0.3;
  m_nAmplitude = 8;
  m_nState = 0;
  m_dwLastTick = GetTickCount();
}

int C_SwingBlit::Draw(IDirectDrawSurface7* dst) {
  // Runs from 0 to 16 with amplitude 8; the starting phase 0.2 gives 8 + int(1.59) = 9.
  const int d = m_nAmplitude + int(m_nAmplitude * std::sin(m_dPhase));
  const LONG w = m_rcDest.right - m_rcDest.left, h = m_rcDest.bottom - m_rcDest.top;
  RECT src{0, d, w, h + d};
  // From 0.2 in steps of 0.3 the phase passes 10 after 33 steps, at 10.1.
  if (m_dPhase > 10.0) {
    src = RECT{0, 0, w, h};
    m_nState = 2;
  }
  // The blit refuses a window that leaves the source: nothing is drawn then.
  if (dst) dst->Blt(&m_rcDest, m_pSource, &src, DDBLT_WAIT, nullptr);
  const DWORD now = GetTickCount();
  if (now - m_dwLastTick > 2) {
    m_dPhase += m_dPhaseStep;
    m_dwLastTick = now;
  }
  return m_nState;
}
