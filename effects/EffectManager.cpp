/*
 * Plays a single effect over a darkened or tinted still of the screen. FadeScreen blends the back
 * surface toward a colour in the caller's work surface and keeps the last step as the background,
 * which PlayEffect then lays down before every pass. Calling FadeScreen first is what gives
 * PlayEffect its picture. The work surface and effect are supplied by the caller and have to
 * outlive the calls.
 */
#include "effects/EffectManager.h"

#include <cstdint>

#include "effects/BaseEffect.h"
#include "effects/PixelRoutines.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/BattleUnit.h"

namespace {

RECT kScreen{0, 0, 640, 480};

HRESULT CopyInto(IDirectDrawSurface7* dst, IDirectDrawSurface7* src) {
  // Surfaces may be missing, so a null one becomes an ordinary failure code.
  if (!dst || !src) return DDERR_GENERIC;
  return dst->Blt(&kScreen, src, &kScreen, DDBLT_WAIT, nullptr);
}

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }
IDirectDrawSurface7* Front() { return g_lpDD ? g_lpDD->m_lpDDSFront : nullptr; }

LONG ScreenY(CBattleUnit* unit) {
  POINT p{};
  unit->GetScreenPos(&p);
  return p.y;
}

}  // namespace

// Runs the row routine on a row of one pixel, so single pixels and whole rows fade alike.
WORD FadePixelToward(WORD px, int r5, int g5, int b5, int k, bool b565) {
  uint16_t out = px;
  pixel_rows::FadeToward(&out, 1, b565, k, r5, g5, b5);
  return out;
}

CEffectManager::CEffectManager() {
  if (!g_lpDD) return;
  m_pBackground = new COffScSurface(g_lpDD->m_lpDD);
  m_pBackground->Create(SIZE{640, 480}, 1);
}

CEffectManager::~CEffectManager() {
  m_listUnits.RemoveAll();
  delete m_pBackground;
}

void CEffectManager::WalkUnits() const {
  for (POSITION pos = m_listUnits.GetHeadPosition(); pos;) m_listUnits.GetNext(pos);
}

BOOL CEffectManager::FadeScreen(COLORREF colour) {
  if (!m_lpWork) return TRUE;
  // A copy that keeps failing would hold the program here for ever.
  for (int i = 0; i < kCopyTries && CopyInto(m_lpWork, Back()) != DD_OK; ++i) {
  }
  // A COLORREF holds red in its low byte. Each channel drops from 8 to 5 bits, so 255 becomes 31.
  const int r5 = int(colour & 0xFF) >> 3, g5 = int(colour >> 8 & 0xFF) >> 3, b5 = int(colour >> 16 & 0xFF) >> 3;
  // The last step is 20 of 32, so the picture stops five eighths of the way to the colour.
  for (int k = 0; k <= 20; k += 4) {
    FadeScreenInto(m_lpWork, Back(), k, r5, g5, b5, [&] { CopyInto(m_lpWork, Back()); });
    WalkUnits();
    CopyInto(Front(), m_lpWork);
  }
  if (m_pBackground) CopyInto(m_pBackground->m_lpDDS, m_lpWork);
  return TRUE;
}

BOOL CEffectManager::PlayEffect() {
  if (!m_lpWork || !m_pEffect) return FALSE;
  do {
    if (m_pBackground) CopyInto(m_lpWork, m_pBackground->m_lpDDS);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    // A surface that cannot be drawn on would never see the end.
    if (m_lpWork->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) break;
    const POINT at = m_pEffect->m_ptTarget;
    m_pEffect->DrawUnder(&d, int(at.x), int(at.y));
    WalkUnits();
    m_pEffect->Draw(&d, int(at.x), int(at.y));
    // DirectDraw does not blit from a locked surface, so the unlock has to precede the copy to the
    // front.
    m_lpWork->Unlock(nullptr);
    CopyInto(Front(), m_lpWork);
  } while (m_pEffect->m_nState != kEffectFinished);
  return TRUE;
}

BOOL CEffectManager::Present() {
  if (m_lpWork) CopyInto(Front(), m_lpWork);
  return TRUE;
}

void CEffectManager::AddUnitSorted(CBattleUnit* unit) {
  if (!unit) return;
  const LONG y = ScreenY(unit);
  for (POSITION pos = m_listUnits.GetTailPosition(); pos;) {
    // GetPrev moves pos on, so the node being compared is saved for InsertAfter.
    const POSITION at = pos;
    // Strictly less: adding y 20 to 10, 20, 30 walks past 30 and 20 and inserts after 10.
    if (ScreenY(m_listUnits.GetPrev(pos)) < y) {
      m_listUnits.InsertAfter(at, unit);
      return;
    }
  }
  // Reached when the list is empty or no unit has a smaller y.
  m_listUnits.AddHead(unit);
}
