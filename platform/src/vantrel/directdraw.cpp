/*
 * Owns the DirectDraw object and the front and back surfaces, and shows frames by copying back to
 * front. CreatePrimary must succeed before UpdateFrontBuf or FillBackBuf can work. It can be
 * called again, which replaces both surfaces.
 */
#include "vantrel/directdraw.h"

#include "plat/config.h"
#include "plat/present.h"

CDirectDraw* g_lpDD = nullptr;

CDirectDraw::CDirectDraw() {
  void* dd = nullptr;
  if (DirectDrawCreateEx(nullptr, &dd, IID_IDirectDraw7, nullptr) == DD_OK) m_lpDD = static_cast<IDirectDraw7*>(dd);
}

CDirectDraw::~CDirectDraw() {
  if (m_lpDDSBack) m_lpDDSBack->Release();
  if (m_lpDDSFront) m_lpDDSFront->Release();
  if (m_lpDD) m_lpDD->Release();
}

HRESULT CDirectDraw::CreatePrimary(HWND wnd, int w, int h, int bpp, int, int) {
  if (plat::InjectedFailure("CDirectDraw::CreatePrimary")) return DDERR_GENERIC;
  if (!m_lpDD) return DDERR_GENERIC;
  if (bpp != 16) return DDERR_INVALIDPIXELFORMAT;
  if (w < 1 || h < 1) return DDERR_INVALIDPARAMS;
  // The old surfaces go only after the arguments have passed, so a refused call keeps them.
  if (m_lpDDSBack) m_lpDDSBack->Release();
  if (m_lpDDSFront) m_lpDDSFront->Release();
  // Cleared at once, so that a failure below leaves no released pointer for the destructor to
  // release again.
  m_lpDDSBack = m_lpDDSFront = nullptr;
  g_b565 = plat::GetConfig().layout == plat::PixelLayout::R565;
  g_hMainWnd = wnd;

  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = DWORD(w);
  d.dwHeight = DWORD(h);
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  HRESULT hr = m_lpDD->CreateSurface(&d, &m_lpDDSFront, nullptr);
  if (hr != DD_OK) return hr;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  hr = m_lpDD->CreateSurface(&d, &m_lpDDSBack, nullptr);
  if (hr != DD_OK) {
    // Both surfaces exist or neither does.
    m_lpDDSFront->Release();
    m_lpDDSFront = nullptr;
  }
  return hr;
}

HRESULT CDirectDraw::UpdateFrontBuf(RECT* src, RECT* dst) {
  if (!m_lpDDSFront || !m_lpDDSBack) {
    plat::PresentFront();
    return DDERR_GENERIC;
  }
  // Without dst the region lands at the same place it came from.
  const HRESULT hr = m_lpDDSFront->Blt(dst ? dst : src, m_lpDDSBack, src, DDBLT_WAIT, nullptr);
  // A successful copy onto the primary has shown the frame already.
  if (hr != DD_OK) plat::PresentFront();
  return hr;
}

HRESULT CDirectDraw::FillBackBuf(RECT* rect, DWORD pixel) {
  if (!m_lpDDSBack) return DDERR_GENERIC;
  return m_lpDDSBack->Fill(rect, uint16_t(pixel));
}
