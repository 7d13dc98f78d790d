/*
 * Draws and tracks a button whose state images are stacked top to bottom in one bitmap. A create
 * call loads the bitmap, sets the source, screen and hit rectangles, loads the sounds and copies
 * the first image's pixels for hit tests. There is no separate input step: Draw, DrawTo and
 * DrawClip call Track, which reads the mouse, updates the flags and picks the image. A button must
 * therefore be drawn regularly for IsClicked to report anything.
 */
#include "frame/Btn3State.h"

#include "frame/PathHelpers.h"
#include "package/ZipPackage.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"

namespace {
RECT g_rcScreenClip{0, 0, 640, 480};
}

CBtn3State::CBtn3State() = default;

CBtn3State::~CBtn3State() {
  delete m_pBmp;
  delete m_pPressSound;
  delete m_pHoverSound;
}

CDibBmp* CBtn3State::NewBitmap() {
  delete m_pBmp;
  m_pBmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  return m_pBmp;
}

void CBtn3State::LoadSounds() {
  struct {
    CDS_Buffer** buffer;
    const char* name;
  } const sounds[] = {{&m_pPressSound, "Sound\\btndown.wav"}, {&m_pHoverSound, "Sound\\btnmove.wav"}};
  for (const auto& s : sounds) {
    char path[kPathBufferSize];
    delete *s.buffer;
    *s.buffer = new CDS_Buffer;
    // A program folder too long for the buffer gives no path, never an
    // overflow; the buffer then stays silent.
    if (MakeFullPath(path, "%s", s.name)) (*s.buffer)->LoadWave(g_lpSound, path, 1);
  }
}

// Needs m_rcHit set beforehand, since that gives the size to copy, cut to the surface if it is
// smaller. The copy starts at the bitmap's top left, so it covers the first state image, and its
// first pixel becomes the key colour. On an early return the copy stays empty and a keyed button
// cannot be hit.
void CBtn3State::TakeHitPixels() {
  m_hitPixels.clear();
  m_hitWidth = m_hitHeight = 0;
  m_wKeyColor = 0;
  if (!m_pBmp || !m_pBmp->m_lpDDS) return;
  DDSURFACEDESC2* sd = m_pBmp->Lock();
  if (!sd) return;
  // The copy is taken while the surface is locked; nothing reads the
  // surface memory after the unlock.
  const int w = m_rcHit.right - m_rcHit.left, h = m_rcHit.bottom - m_rcHit.top;
  const int cw = w < int(sd->dwWidth) ? w : int(sd->dwWidth);
  const int ch = h < int(sd->dwHeight) ? h : int(sd->dwHeight);
  if (cw > 0 && ch > 0) {
    m_hitWidth = cw;
    m_hitHeight = ch;
    m_hitPixels.resize(size_t(cw) * size_t(ch));
    const BYTE* bits = static_cast<const BYTE*>(sd->lpSurface);
    for (int y = 0; y < ch; ++y) {
      // Rows are lPitch bytes apart, which can be more than the width times two.
      const WORD* row = reinterpret_cast<const WORD*>(bits + LONG(y) * sd->lPitch);
      for (int x = 0; x < cw; ++x) m_hitPixels[size_t(y) * size_t(cw) + size_t(x)] = row[x];
    }
    m_wKeyColor = m_hitPixels[0];
  }
  m_pBmp->UnLock();
}

// Shared end of the create calls. A count below 1 becomes 1, which keeps the divisions valid. An
// 80 by 120 bitmap with n = 4 at (10, 20) gets the screen rectangle (10, 20, 90, 50) and a hit
// area of 80 by 30. TakeHitPixels comes last because it reads m_rcHit.
BOOL CBtn3State::Finish(int x, int y, BOOL keyed, int n) {
  if (keyed) {
    POINT origin{0, 0};
    m_pBmp->SetTransColor(&origin);
  }
  m_bKeyed = keyed ? TRUE : FALSE;
  m_nStates = n < 1 ? 1 : n;
  const LONG w = m_pBmp->m_nWidth, h = m_pBmp->m_nHeight;
  ::SetRect(&m_rcSrc, 0, 0, w, h);
  ::SetRect(&m_rcRect, x, y, x + w, y + h / m_nStates);
  ::SetRect(&m_rcHit, 0, 0, w, h / m_nStates);
  LoadSounds();
  TakeHitPixels();
  return TRUE;
}

BOOL CBtn3State::CreateFromDIB(HGLOBAL hDib, int x, int y, BOOL keyed, int n) {
  NewBitmap()->Attach(hDib, 1);
  return Finish(x, y, keyed, n);
}
BOOL CBtn3State::CreateFromDIB0(HGLOBAL hDib, int x, int y, BOOL keyed, int n) {
  NewBitmap()->Attach(hDib, 0);
  return Finish(x, y, keyed, n);
}
BOOL CBtn3State::CreateFromFile(const char* path, int x, int y, BOOL keyed, int n) {
  NewBitmap()->Attach(path, 0);
  return Finish(x, y, keyed, n);
}
BOOL CBtn3State::CreateFromFile1(const char* path, int x, int y, BOOL keyed, int n) {
  NewBitmap()->Attach(path, 1);
  return Finish(x, y, keyed, n);
}

// The caller gives the rectangles, and a null one leaves the current value. The state count is not
// touched, and the hit area takes its size from the screen rectangle, not from the bitmap.
BOOL CBtn3State::CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed) {
  NewBitmap()->Attach(path, 1);
  if (keyed) {
    POINT origin{0, 0};
    m_pBmp->SetTransColor(&origin);
  }
  m_bKeyed = keyed ? TRUE : FALSE;
  if (src) m_rcSrc = *src;
  if (screen) m_rcRect = *screen;
  ::SetRect(&m_rcHit, 0, 0, m_rcRect.right - m_rcRect.left, m_rcRect.bottom - m_rcRect.top);
  LoadSounds();
  TakeHitPixels();
  return TRUE;
}

// Changes the picture alone: rectangles, state count, m_bKeyed and sounds stay, so the new hit
// pixels are taken with the existing m_rcHit.
BOOL CBtn3State::LoadBitmapFile(const char* path, BOOL keyed) {
  BOOL result = NewBitmap()->Attach(path, 1);
  if (keyed) {
    POINT origin{0, 0};
    result |= m_pBmp->SetTransColor(&origin);
  }
  TakeHitPixels();
  return result;
}

bool CBtn3State::Hit(POINT mouse) const {
  RECT onScreen = m_rcHit;
  OffsetRect(&onScreen, m_rcRect.left, m_rcRect.top);
  if (!PtInRect(&onScreen, mouse)) return false;
  // Without the colour key the whole rectangle is the button.
  if (!m_bKeyed) return true;
  const int dx = mouse.x - m_rcRect.left, dy = mouse.y - m_rcRect.top;
  // The copy can be smaller than m_rcHit when the bitmap is; points beyond it count as misses.
  if (dx < 0 || dy < 0 || dx >= m_hitWidth || dy >= m_hitHeight) return false;
  return m_hitPixels[size_t(dy) * size_t(m_hitWidth) + size_t(dx)] != m_wKeyColor;
}

bool CBtn3State::PressStillPlaying() const {
  // The unsigned difference stays right when the tick count wraps to zero.
  return m_pPressSound && m_pPressSound->m_bPlaying &&
         GetTickCount() - m_pPressSound->m_dwStartTick < m_pPressSound->m_dwLength;
}

void CBtn3State::StartPressSound(bool stillPlayingTests) {
  if (!m_pPressSound || (stillPlayingTests && PressStillPlaying())) return;
  m_pPressSound->m_bPlaying = FALSE;
  m_pPressSound->Play(0);
}

// It is the press sound that is tested here, so that a hover does not cut into a press still being
// heard.
void CBtn3State::StartHoverSound(bool stillPlayingTests) {
  if (!m_pHoverSound || (stillPlayingTests && PressStillPlaying())) return;
  if (m_pPressSound) m_pPressSound->m_bPlaying = FALSE;
  m_pHoverSound->Play(0);
}

// Returns the image to draw: 0 at rest, 1 under the mouse, 2 held down, 3 disabled.
int CBtn3State::Track(bool stillPlayingTests) {
  const POINT mouse = g_pInput->m_ptMouse;
  int image;
  if (Hit(mouse)) {
    m_bHoverEntered = !m_bHovering;
    m_bHovering = TRUE;
    if (g_pInput->MouseLBUp()) {
      // A release counts as a click only if an earlier call saw the button held here.
      m_bClicked = m_bPressed;
      if (m_bPressed) m_bToggled = !m_bToggled;
      m_bPressed = FALSE;
      image = 1;
    } else if (g_pInput->m_nLButtonHeld) {
      if (m_bEnabled && !m_bPressed) StartPressSound(stillPlayingTests);
      m_bPressed = TRUE;
      m_bClicked = TRUE;
      // A toggle button shows in advance what the release will bring: image 0 if it is on now,
      // image 2 if it is off.
      image = m_bToggleMode && m_bToggled ? 0 : 2;
    } else {
      m_bPressed = FALSE;
      image = 1;
      if (m_bEnabled && m_bHoverEntered) StartHoverSound(stillPlayingTests);
    }
  } else {
    m_bPressed = FALSE;
    m_bHoverBefore = m_bHovering;
    m_bHoverEntered = FALSE;
    m_bHovering = FALSE;
    image = m_bToggleMode && m_bToggled ? 2 : 0;
  }
  if (!m_bEnabled) {
    m_bClicked = FALSE;
    RECT onScreen = m_rcHit;
    OffsetRect(&onScreen, m_rcRect.left, m_rcRect.top);
    if (PtInRect(&onScreen, mouse)) {
      m_bHoverEntered = !m_bHovering;
      m_bHovering = TRUE;
    }
    // A bitmap with three states has no fourth image, so its last one stands for disabled.
    image = m_nStates == 3 ? 2 : 3;
  }
  return image;
}

// Multiplying before dividing makes neighbouring images meet without gaps: a height of 50 in 4
// states is cut at 0, 12, 25, 37 and 50.
RECT CBtn3State::StateRect(int i) const {
  const LONG w = m_rcSrc.right - m_rcSrc.left, h = m_rcSrc.bottom - m_rcSrc.top;
  return RECT{m_rcSrc.left, m_rcSrc.top + h * i / m_nStates, m_rcSrc.left + w, m_rcSrc.top + h * (i + 1) / m_nStates};
}

BOOL CBtn3State::BltState(IDirectDrawSurface7* dst, int i) {
  if (!dst || !m_pBmp || !m_pBmp->m_lpDDS) return FALSE;
  RECT src = StateRect(i);
  LONG x = m_rcRect.left, y = m_rcRect.top;
  if (!Clip(&x, &y, &src, &g_rcScreenClip)) return FALSE;
  // The target is rebuilt from the clipped source, so both have the same size and nothing is
  // stretched.
  RECT d{x, y, x + (src.right - src.left), y + (src.bottom - src.top)};
  return dst->Blt(&d, m_pBmp->m_lpDDS, &src, DDBLT_WAIT | (m_bKeyed ? DDBLT_KEYSRC : 0), nullptr) == DD_OK;
}

BOOL CBtn3State::Draw() {
  // A hidden button is not tracked either; its hover and press flags keep their last values.
  if (!m_bVisible) return FALSE;
  BltState(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr, Track(true));
  return TRUE;
}

BOOL CBtn3State::DrawTo(IDirectDrawSurface7* surface) {
  if (!m_bVisible) return FALSE;
  BltState(surface, Track(false));
  return TRUE;
}

BOOL CBtn3State::DrawClip(RECT* clip) {
  if (!m_bVisible) return FALSE;
  // A highlighted button skips Track, so it notices no hover or click while the flag is set.
  const int image = m_bHighlight ? 1 : Track(false);
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (!back || !m_pBmp || !m_pBmp->m_lpDDS) return TRUE;
  RECT src = StateRect(image);
  LONG x = m_rcRect.left, y = m_rcRect.top;
  if (clip && !Clip(&x, &y, &src, clip)) return TRUE;
  back->BltFast(DWORD(x), DWORD(y), m_pBmp->m_lpDDS, &src, DDBLTFAST_WAIT | (m_bKeyed ? DDBLTFAST_SRCCOLORKEY : 0));
  return TRUE;
}

// Draws an image without tracking the mouse. The bitmap is cut in thirds whatever m_nStates says:
// with a height of 90, i = 2 takes rows 60 to 89, and values other than 2 from 1 up take the
// middle. Blt fits the piece to m_rcRect.
BOOL CBtn3State::DrawState(int i) {
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (!back || !m_pBmp || !m_pBmp->m_lpDDS) return FALSE;
  const LONG w = m_rcSrc.right - m_rcSrc.left, h = m_rcSrc.bottom - m_rcSrc.top;
  const int third = i < 1 ? 0 : i == 2 ? 2 : 1;
  RECT src{m_rcSrc.left, m_rcSrc.top + h * third / 3, m_rcSrc.left + w, m_rcSrc.top + h * (third + 1) / 3};
  RECT dst = m_rcRect;
  return back->Blt(&dst, m_pBmp->m_lpDDS, &src, DDBLT_WAIT | (m_bKeyed ? DDBLT_KEYSRC : 0), nullptr) == DD_OK;
}

// Reading a click uses it up, so a second call returns FALSE until Track sets the flag again.
BOOL CBtn3State::IsClicked() {
  if (m_bClicked && m_bEnabled && m_bVisible) {
    m_bClicked = FALSE;
    return TRUE;
  }
  return FALSE;
}

BOOL CreatePackageButton(CBtn3State** ppButton, const char* path, int x, int y) {
  if (!ppButton) return FALSE;
  HGLOBAL hDib = nullptr;
  const BOOL loaded = g_pZipPackage && g_pZipPackage->LoadDIB(path, &hDib);
  *ppButton = new CBtn3State;
  // The caller gets a button even when loading fails; it has no bitmap, draws nothing and still
  // has to be deleted.
  if (!loaded) return FALSE;
  // The button's bitmap takes the block over and frees it.
  return (*ppButton)->CreateFromDIB(hDib, x, y, TRUE, 4);
}
