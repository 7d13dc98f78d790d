/*
 * Draws two picture effects with DirectDraw blits. The squeeze is a state machine moved on by one
 * Step call at a time: the first picture shrinks about its middle, the second grows, and then it
 * either rests on the second or runs back. The row wave keeps a sideways offset for each band, set
 * up by Init and moved on in Draw once the interval has passed; the clock for that is static, so
 * all row waves share it.
 */
#include "effects/PictureBands.h"

#include "frame/PathHelpers.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"

C_SqueezeTransition::~C_SqueezeTransition() { FreePictures(); }

void C_SqueezeTransition::FreePictures() {
  delete m_pPicA;
  m_pPicA = nullptr;
  delete m_pPicB;
  m_pPicB = nullptr;
}

void C_SqueezeTransition::Start(COffScSurface* a, int kind, BOOL vertical) {
  m_nKind = kind;
  m_bVertical = vertical ? 1 : 0;
  m_nTransState = 0;
  // The first picture alone sets the size; the second is stretched to it.
  m_nWidth = a ? a->m_rcSrc.right - a->m_rcSrc.left : 0;
  m_nHeight = a ? a->m_rcSrc.bottom - a->m_rcSrc.top : 0;
  m_nCurWidth = m_nWidth;
  m_nCurHeight = m_nHeight;
}

void C_SqueezeTransition::Create(const char* fileA, const char* fileB, int kind, BOOL vertical) {
  FreePictures();
  IDirectDraw7* dd = g_lpDD ? g_lpDD->m_lpDD : nullptr;
  m_pPicA = new CDibBmp(dd);
  m_pPicB = new CDibBmp(dd);
  // A picture that does not load stays empty and draws nothing.
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", fileA ? fileA : "") > 0) m_pPicA->Attach(path, 1);
  if (MakeFullPath(path, "%s", fileB ? fileB : "") > 0) m_pPicB->Attach(path, 1);
  m_bFilePictures = 1;
  // Start reads the first picture's rectangle, so it comes after the loads.
  Start(m_pPicA, kind, vertical);
}

void C_SqueezeTransition::SetSurfaces(COffScSurface* a, COffScSurface* b, int kind, BOOL vertical) {
  m_pSurfA = a;
  m_pSurfB = b;
  m_bFilePictures = 0;
  Start(a, kind, vertical);
}

void C_SqueezeTransition::DrawAt(COffScSurface* pic, int x, int y, int cur) const {
  if (!pic || !pic->m_lpDDS || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  RECT r;
  // With m_nHeight 100, y 10 and cur 40 the rows 40 to 79 are covered; a cur of 1 halves to 0 and
  // leaves the rectangle empty.
  if (m_bVertical)
    r = {x, y + m_nHeight / 2 - cur / 2, x + m_nWidth, y + m_nHeight / 2 + cur / 2};
  else
    r = {x + m_nWidth / 2 - cur / 2, y, x + m_nWidth / 2 + cur / 2, y + m_nHeight};
  // An empty or off-screen rectangle is refused by the blit: nothing drawn.
  g_lpDD->m_lpDDSBack->Blt(&r, pic->m_lpDDS, nullptr, DDBLT_WAIT, nullptr);
}

void C_SqueezeTransition::Step(int x, int y) {
  COffScSurface* a = m_bFilePictures ? m_pPicA : m_pSurfA;
  COffScSurface* b = m_bFilePictures ? m_pPicB : m_pSurfB;
  const int full = m_bVertical ? m_nHeight : m_nWidth;
  int& cur = m_bVertical ? m_nCurHeight : m_nCurWidth;
  const int step = m_nStep;
  switch (m_nTransState) {
    case 0:
      DrawAt(a, x, y, cur);
      // Squeezing the height, cur may reach 0; squeezing the width, it stops while still above 0.
      // Neither test lets it go negative.
      if (m_bVertical ? cur < step : cur <= step)
        m_nTransState = 1;
      else
        cur -= step;
      break;
    case 1:
      DrawAt(b, x, y, cur);
      // Size 10 and step 4: a is drawn at 10, 6 and 2, then b at 2 and 6. cur does not reach the
      // full size here, so state 10 draws b at full size itself.
      if (cur < full - step)
        cur += step;
      else
        m_nTransState = m_nKind == 1 ? 10 : 2;
      break;
    case 2:
      DrawAt(b, x, y, cur);
      if (cur <= step)
        m_nTransState = 3;
      else
        cur -= step;
      break;
    case 3:
      DrawAt(a, x, y, cur);
      if (cur < full - step)
        cur += step;
      else
        m_nTransState = 0;
      break;
    case 10:
      if (b && b->m_lpDDS && g_lpDD && g_lpDD->m_lpDDSBack) {
        RECT r{x, y, x + m_nWidth, y + m_nHeight};
        g_lpDD->m_lpDDSBack->Blt(&r, b->m_lpDDS, nullptr, DDBLT_WAIT, nullptr);
      }
      break;
    default: break;
  }
}

DWORD C_RowWave::s_dwTick = 0;
bool C_RowWave::s_bTickStarted = false;

C_RowWave::~C_RowWave() {
  delete[] m_pOffsets;
  m_pOffsets = nullptr;
  delete[] m_pWidths;
  m_pWidths = nullptr;
}

void C_RowWave::Init(COffScSurface* picture, DWORD interval) {
  delete[] m_pOffsets;
  delete[] m_pWidths;
  m_pOffsets = m_pWidths = nullptr;
  m_pPicture = picture;
  m_dwInterval = interval;
  const int h = picture ? picture->m_rcSrc.bottom - picture->m_rcSrc.top : 0;
  m_nBands = h > 0 ? h / m_nBandHeight : 0;
  if (m_nBands == 0) return;
  m_pOffsets = new int[size_t(m_nBands)]{};
  m_pWidths = new int[size_t(m_nBands)]{};
  m_pWidths[0] = picture->m_rcSrc.right - picture->m_rcSrc.left;
  for (int i = 1; i < m_nBands; ++i) {
    // From the default step 1 and limit 2 the offsets run 0, 1, 2, 1, 0, 1.
    m_pOffsets[i] = m_pOffsets[i - 1] + m_nStep;
    if (m_pOffsets[i] >= m_nMaxOffset || m_pOffsets[i] <= 0) m_nStep = -m_nStep;
  }
}

void C_RowWave::Draw(IDirectDrawSurface7* dst, int x, int y) {
  m_nX = x;
  m_nY = y;
  if (!m_pOffsets || !m_pPicture || !m_pPicture->m_lpDDS || !dst) return;
  auto turn = [this](int offset) {
    if (offset >= m_nMaxOffset)
      m_nStep = m_nStep > 0 ? -m_nStep : m_nStep;
    else if (offset <= 0)
      m_nStep = m_nStep < 0 ? -m_nStep : m_nStep;
  };
  // Sets the direction for the first band; m_nStep then carries over from band to band in the
  // loop, so 0, 1, 2, 1 becomes 1, 2, 1, 0 and the wave travels.
  turn(m_pOffsets[0]);
  const DWORD flags = DDBLT_WAIT | (m_pPicture->m_bKeyed ? DDBLT_KEYSRC : 0);
  const DWORD now = GetTickCount();
  if (!s_bTickStarted) {
    s_bTickStarted = true;
    s_dwTick = now;
  }
  const bool animate = now - s_dwTick > m_dwInterval;
  const RECT& pic = m_pPicture->m_rcSrc;
  const int width = pic.right - pic.left;
  for (int i = 0; i < m_nBands; ++i) {
    const int off = m_pOffsets[i], top = m_nBandHeight * i;
    // off columns are cut from the right of the source and the left of the target, so both stay
    // equally wide and nothing is scaled.
    RECT from{pic.left, pic.top + top, pic.left + width - off, pic.top + top + m_nBandHeight};
    RECT to{x + off, y + top, x + width, y + top + m_nBandHeight};
    // A band that leaves the destination is refused by the blit whole.
    dst->Blt(&to, m_pPicture->m_lpDDS, &from, flags, nullptr);
    if (animate) {
      turn(off);
      m_pOffsets[i] += m_nStep;
    }
  }
  if (animate) s_dwTick = now;
}
