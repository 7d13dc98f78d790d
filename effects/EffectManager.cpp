#include "effects/EffectManager.h"

#include <algorithm>
#include <cstdint>

#include "effects/BaseEffect.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/BattleUnit.h"

namespace {

RECT kScreen{0, 0, 640, 480};

HRESULT CopyInto(IDirectDrawSurface7* dst, IDirectDrawSurface7* src) {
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

WORD FadePixelToward(WORD px, int r5, int g5, int b5, int k, bool b565) {
  auto mix = [k](int c, int col) { return (c * (32 - k) + col * k) >> 5; };
  if (b565) {
    const int r = mix(px >> 11 & 31, r5), g = mix(px >> 6 & 31, g5), b = mix(px & 31, b5);
    return WORD(r << 11 | g << 6 | b);
  }
  const int r = mix(px >> 10 & 31, r5), g = mix(px >> 5 & 31, g5), b = mix(px & 31, b5);
  return WORD(r << 10 | g << 5 | b);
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
  const int r5 = int(colour & 0xFF) >> 3, g5 = int(colour >> 8 & 0xFF) >> 3, b5 = int(colour >> 16 & 0xFF) >> 3;
  for (int k = 0; k <= 20; k += 4) {
    CopyInto(m_lpWork, Back());
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    if (m_lpWork->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) == DD_OK) {
      // Row by row along the pitch (one run when rows are 1280 bytes apart).
      const int w = int(std::min<DWORD>(d.dwWidth, 640)), h = int(std::min<DWORD>(d.dwHeight, 480));
      for (int y = 0; y < h; ++y) {
        WORD* row = reinterpret_cast<WORD*>(static_cast<uint8_t*>(d.lpSurface) + ptrdiff_t(y) * d.lPitch);
        for (int x = 0; x < w; ++x) row[x] = FadePixelToward(row[x], r5, g5, b5, k, g_b565);
      }
      m_lpWork->Unlock(nullptr);
    }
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
    const POSITION at = pos;
    if (ScreenY(m_listUnits.GetPrev(pos)) < y) {
      m_listUnits.InsertAfter(at, unit);
      return;
    }
  }
  m_listUnits.AddHead(unit);
}
