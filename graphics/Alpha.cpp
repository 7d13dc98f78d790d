/*
 * Blends locked 16-bit surfaces with a solid colour, either at a level the caller picks or as a
 * fade driven by the clock. Init comes first: it takes the channel masks from a surface into
 * globals that the fades share, and the blends split pixels by them. SetColor then stores the
 * colour and, in the timed classes, restarts the fade. A timed pass draws at the current level and
 * only then lets the clock move it, until it returns FALSE with status 1.
 */
#include "graphics/Alpha.h"

#include <algorithm>

#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"

DWORD g_dwAlphaMaskA = 0;
DWORD g_dwAlphaMaskB = 0;
uint64_t g_qwAlphaMaskA = 0;
uint64_t g_qwAlphaMaskB = 0;

// Zero masks mean not yet read, so the next Init fills them again. Both widths are cleared because
// the 64-bit pair is derived only while it is zero too.
void ForgetAlphaMasks() { g_dwAlphaMaskA = g_dwAlphaMaskB = 0, g_qwAlphaMaskA = g_qwAlphaMaskB = 0; }

namespace {

// Mask A holds red and blue in its low half and green in its high half.
gfx::ChannelMasks MasksOfPairs() {
  // With 5-6-5 pixels mask A is 0x07E0F81F, which splits into 0xF81F and 0x07E0.
  const auto a = static_cast<uint32_t>(g_qwAlphaMaskA);
  return gfx::FromPairMasks(a & 0xFFFF, a >> 16);
}

// The block both descriptions hold: 0 takes it whole, a larger size is cut.
bool Extent(const DDSURFACEDESC2* a, const DDSURFACEDESC2* b, int& w, int& h) {
  if (!a || !b || !a->lpSurface || !b->lpSurface || w < 0 || h < 0) return false;
  // The cap keeps the casts to int positive. Widths of 640 and 320 give 320 for a request of 0 or
  // 400.
  const int fw = static_cast<int>(std::min({a->dwWidth, b->dwWidth, DWORD{0x7FFF}}));
  const int fh = static_cast<int>(std::min({a->dwHeight, b->dwHeight, DWORD{0x7FFF}}));
  w = w == 0 ? fw : std::min(w, fw);
  h = h == 0 ? fh : std::min(h, fh);
  return w > 0 && h > 0;
}

gfx::PixelView View(const DDSURFACEDESC2* d) { return {d->lpSurface, d->lPitch}; }

}  // namespace

void CAlpha::Init(IDirectDrawSurface7* surface, UINT stepMs, UINT levelStep) {
  // After a failed query the masks stay zero, so a later Init tries again.
  if (g_dwAlphaMaskA == 0 && g_dwAlphaMaskB == 0 && surface) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (surface->GetSurfaceDesc(&desc) == DD_OK) {
      const DWORD r = desc.ddpfPixelFormat.dwRBitMask, g = desc.ddpfPixelFormat.dwGBitMask,
                  b = desc.ddpfPixelFormat.dwBBitMask;
      g_dwAlphaMaskA = (g << 16) | r | b;
      g_dwAlphaMaskB = ((r | b) << 16) | g;
    }
  }
  m_uStepMs = stepMs;
  m_uLevelStep = levelStep;
}

void CAlpha::SetColor(COLORREF, UINT stepMs, UINT levelStep) {
  if (stepMs) m_uStepMs = stepMs;
  if (levelStep) m_uLevelStep = levelStep;
}

int* CAlpha::GetStatus() { return &m_nStatus; }
void CAlpha::BlendSurface(DDSURFACEDESC2*, DDSURFACEDESC2*, UINT, int, int) {}
void CAlpha::BlendSurfaceAlt(DDSURFACEDESC2*, DDSURFACEDESC2*, UINT, int, int) {}
BOOL CAlpha::StepSurface(DDSURFACEDESC2*, DDSURFACEDESC2*, int, int) { return FALSE; }
void CAlpha::BlendColor(DDSURFACEDESC2*, UINT, int, int) {}
BOOL CAlpha::Step(DDSURFACEDESC2*, int, int) { return FALSE; }
void CAlpha::OnStep() {}

void CAlphaFadeColor::Init(IDirectDrawSurface7* surface, UINT stepMs, UINT levelStep) {
  CAlpha::Init(surface, stepMs, levelStep);
  if (g_qwAlphaMaskA == 0 && g_qwAlphaMaskB == 0) {
    // Needs the 32-bit masks, so the base Init has to run before this.
    g_qwAlphaMaskA = uint64_t{g_dwAlphaMaskA} << 32 | g_dwAlphaMaskA;
    g_qwAlphaMaskB = uint64_t{g_dwAlphaMaskB} << 32 | g_dwAlphaMaskB;
  }
}

void CAlphaFadeColor::SetColor(COLORREF colour, UINT stepMs, UINT levelStep) {
  CAlpha::SetColor(colour, stepMs, levelStep);
  const uint64_t px = RGB2WORD(colour);
  m_qwColor = px | px << 16 | px << 32 | px << 48;
}

void CAlphaFadeColor::BlendSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height) {
  if (!Extent(src, dst, width, height)) return;
  gfx::MixRectColor(View(src), View(dst), width, height, Color(), std::min<UINT>(level, gfx::kFullLevel),
                    MasksOfPairs());
}

void CAlphaFadeColor::BlendSurfaceAlt(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height) {
  CAlphaFadeColor::BlendSurface(src, dst, level, width, height);
}

void CAlphaFadeColor::BlendColor(DDSURFACEDESC2* surface, UINT level, int width, int height) {
  CAlphaFadeColor::BlendSurface(surface, surface, level, width, height);
}

void CAlphaFadeC2S::SetColor(COLORREF colour, UINT stepMs, UINT levelStep) {
  CAlphaFadeColor::SetColor(colour, stepMs, levelStep);
  m_uLevel = 0;
  m_nStatus = 0;
}

BOOL CAlphaFadeC2S::Timed() {
  const DWORD now = GetTickCount();
  // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms. A
  // late pass still moves a single step, so slow frames lengthen the fade.
  if (now - m_uLastTick <= m_uStepMs) return TRUE;
  m_uLastTick = now;
  return Advance();
}

BOOL CAlphaFadeC2S::Advance() {
  // The end is reported one step after the level got there, so the full picture is drawn first.
  // With a step of 8 the level goes 8, 16, 24, 32 and the fifth call returns FALSE.
  if (m_uLevel >= gfx::kFullLevel) {
    m_nStatus = 1;
    return FALSE;
  }
  m_uLevel = std::min(m_uLevel + m_uLevelStep, gfx::kFullLevel);
  return TRUE;
}

BOOL CAlphaFadeC2S::StepSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, int width, int height) {
  OnStep();
  BlendSurface(src, dst, m_uLevel, width, height);
  return Timed();
}

BOOL CAlphaFadeC2S::Step(DDSURFACEDESC2* surface, int width, int height) {
  OnStep();
  BlendColor(surface, m_uLevel, width, height);
  return Timed();
}

void CAlphaFadeS2C::SetColor(COLORREF colour, UINT stepMs, UINT levelStep) {
  // Bypasses the parent's SetColor, which would start the level at 0.
  CAlphaFadeColor::SetColor(colour, stepMs, levelStep);
  m_uLevel = gfx::kFullLevel;
  m_nStatus = 0;
}

BOOL CAlphaFadeS2C::Advance() {
  if (m_uLevel == 0) {
    m_nStatus = 1;
    return FALSE;
  }
  // Compared before subtracting because the level is unsigned: 2 less 5 must give 0, not wrap.
  m_uLevel = m_uLevel > m_uLevelStep ? m_uLevel - m_uLevelStep : 0;
  return TRUE;
}

DWORD ProbeColor(IDirectDrawSurface7* surface, COLORREF colour) {
  if (!surface) return 0;
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof(d);
  if (surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return 0;
  const WORD saved = *static_cast<const WORD*>(d.lpSurface);
  const DWORD bits = d.ddpfPixelFormat.dwRGBBitCount;
  // Unlocked before GetDC, since DirectDraw gives no device context for a locked surface.
  surface->Unlock(nullptr);

  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return 0;
  HBRUSH brush = CreateSolidBrush(colour);
  HBRUSH oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 0, 1, 1);  // pixel (0, 0) only
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  surface->ReleaseDC(dc);

  if (surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return 0;
  WORD* first = static_cast<WORD*>(d.lpSurface);
  // A depth of 0 counts as 16 bits; a depth of 15 keeps 0x7FFF.
  const DWORD depthMask = bits >= 16 || bits == 0 ? 0xFFFFu : (1u << bits) - 1;
  const DWORD value = *first & depthMask;
  *first = saved;
  surface->Unlock(nullptr);
  return value;
}
