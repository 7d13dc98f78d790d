/*
 * Owns one DirectDraw surface together with its size, source rectangle and colour key. Both ways
 * of creating a surface end in Adopt, which drops the old surface through Release before it stores
 * the new one.
 */
#include "vantrel/directdraw.h"

COffScSurface::COffScSurface(IDirectDraw7* dd) : m_lpDD(dd) {}

COffScSurface::~COffScSurface() { Release(); }

void COffScSurface::Release() {
  // Outstanding locks are undone before the reference is given up. m_lpDD is kept, so Create can
  // be called again.
  if (m_lpDDS) {
    while (m_lpDDS->IsLocked()) m_lpDDS->Unlock(nullptr);
    m_lpDDS->Release();
  }
  m_lpDDS = nullptr;
  m_nWidth = m_nHeight = 0;
  m_rcSrc = RECT{0, 0, 0, 0};
  m_bKeyed = FALSE;
  m_wTransColor = 0;
}

// Takes over the caller's reference without adding one. s must not be null, since its size is read
// at once.
void COffScSurface::Adopt(IDirectDrawSurface7* s) {
  Release();
  m_lpDDS = s;
  m_nWidth = s->Width();
  m_nHeight = s->Height();
  m_rcSrc = RECT{0, 0, m_nWidth, m_nHeight};
}

BOOL COffScSurface::Create(SIZE size, int) {
  if (plat::InjectedFailure("COffScSurface::Create")) return FALSE;
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = DWORD(size.cx);
  d.dwHeight = DWORD(size.cy);
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  // Adopt is the step that releases the old surface, so a Create that fails keeps it.
  if (size.cx < 1 || size.cy < 1) return FALSE;
  IDirectDrawSurface7* s = nullptr;
  // Without a DirectDraw object the surface is made directly.
  if (m_lpDD) {
    if (m_lpDD->CreateSurface(&d, &s, nullptr) != DD_OK) return FALSE;
  } else {
    s = DDSurface::Create(size.cx, size.cy, d.ddsCaps.dwCaps);
    if (!s) return FALSE;
  }
  Adopt(s);
  return TRUE;
}

BOOL COffScSurface::Create(SIZE size) { return Create(size, 0); }

HRESULT COffScSurface::Fill(DWORD pixel) {
  if (!m_lpDDS) return DDERR_GENERIC;
  return m_lpDDS->Fill(nullptr, uint16_t(pixel));
}

BOOL COffScSurface::SetTransColor(POINT* pt) {
  if (!m_lpDDS || !pt) return FALSE;
  const plat::Pixels16 px = m_lpDDS->Pixels();
  if (!px.Contains(pt->x, pt->y)) return FALSE;
  return SetTransColor(DWORD(px.At(pt->x, pt->y)));
}

// Low and high end of the key are the same, so exactly one pixel value is transparent.
BOOL COffScSurface::SetTransColor(DWORD pixel) {
  m_wTransColor = WORD(pixel);
  m_bKeyed = TRUE;
  if (!m_lpDDS) return FALSE;
  DDCOLORKEY key{m_wTransColor, m_wTransColor};
  m_lpDDS->SetColorKey(DDCKEY_SRCBLT, &key);
  return TRUE;
}

void COffScSurface::SetSrc(RECT* rect) {
  if (rect) m_rcSrc = *rect;
}

DDSURFACEDESC2* COffScSurface::Lock(RECT* rect) {
  if (!m_lpDDS) return nullptr;
  m_ddsd = DDSURFACEDESC2{};
  m_ddsd.dwSize = sizeof m_ddsd;
  if (m_lpDDS->Lock(rect, &m_ddsd, DDLOCK_WAIT, nullptr) != DD_OK) return nullptr;
  // Points into this object: the next Lock overwrites it.
  return &m_ddsd;
}

HRESULT COffScSurface::UnLock(RECT* rect) {
  if (!m_lpDDS) return DDERR_GENERIC;
  return m_lpDDS->Unlock(rect);
}
