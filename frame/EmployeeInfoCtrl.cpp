/*
 * Keeps the texts in slots and renders them only when asked, so the per-frame draw is a single
 * keyed blit of the finished panel. Create has to come first, as it makes the surface and the
 * default font; the setters then change slots or font and repaint at once only if redraw is set.
 * Several changes can therefore be made with redraw FALSE and shown together by one Redraw.
 */
#include "frame/EmployeeInfoCtrl.h"

#include <cstdlib>
#include <cstring>

#include "frame/FrameTexts.h"
#include "frame/TextCopy.h"
#include "vantrel/directdraw.h"
#include "win32/win_gdi.h"

namespace {
RECT g_rcScreenClip{0, 0, 640, 480};
}

// The trailing parentheses zero the slots, so each starts as an empty text at (0, 0). A negative
// count is taken as 0.
CEmployeeInfoCtrl::CEmployeeInfoCtrl(int slots)
    : m_pSlots(new Slot[slots > 0 ? slots : 0]()), m_nSlots(slots > 0 ? slots : 0) {}

CEmployeeInfoCtrl::~CEmployeeInfoCtrl() {
  delete m_pSurface;
  if (m_hFont) DeleteObject(m_hFont);
  delete[] m_pSlots;
}

BOOL CEmployeeInfoCtrl::Create(SIZE* size, POINT* pt, COLORREF textColor) {
  if (!size || !pt) return FALSE;
  delete m_pSurface;
  m_pSurface = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  if (!m_pSurface->Create(*size, 1)) return FALSE;
  m_pSurface->Fill(0);
  // Colour 0 is the key, so text drawn in black would be as invisible as the background.
  m_pSurface->SetTransColor(DWORD(0));
  m_nX = pt->x;
  m_nY = pt->y;
  ::SetRect(&m_rcRect, m_nX, m_nY, m_nX + size->cx, m_nY + size->cy);
  SetFont(g_szPanelFace, -6, 12, FW_NORMAL, textColor, FALSE);
  return TRUE;
}

void CEmployeeInfoCtrl::SetFont(const char* face, int width, int height, int weight, COLORREF color, BOOL redraw) {
  // The old font can be deleted because SetFont and Redraw both select the previous font back
  // before releasing their device context.
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = CreateFont(height, width, 0, 0, weight, 0, 0, 0, CHINESEBIG5_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, face);
  m_nCharWidth = std::abs(width);
  m_nCharHeight = std::abs(height);
  // Only a zero size needs measuring, which borrows the back surface's device context. If none can
  // be had, the stored size stays 0.
  if ((width == 0 || height == 0) && g_lpDD && g_lpDD->m_lpDDSBack) {
    HDC dc = nullptr;
    if (g_lpDD->m_lpDDSBack->GetDC(&dc) == DD_OK) {
      HFONT old = SelectObject(dc, m_hFont);
      TEXTMETRICA tm{};
      if (GetTextMetrics(dc, &tm)) {
        if (width == 0) m_nCharWidth = tm.tmMaxCharWidth;
        if (height == 0) m_nCharHeight = tm.tmHeight;
      }
      SelectObject(dc, old);
      g_lpDD->m_lpDDSBack->ReleaseDC(dc);
    }
  }
  m_crText = color;
  if (redraw) Redraw();
}

void CEmployeeInfoCtrl::SetText(int i, const char* text, BOOL redraw) {
  // Rejects the index before the slot array is touched.
  if (i < 0 || i >= m_nSlots) return;
  CopyBig5Bounded(m_pSlots[i].text, kSlotBytes, text);
  if (redraw) Redraw();
}

void CEmployeeInfoCtrl::SetTextPos(int i, int x, int y, BOOL redraw) {
  if (i < 0 || i >= m_nSlots) return;
  m_pSlots[i].x = x;
  m_pSlots[i].y = y;
  if (redraw) Redraw();
}

void CEmployeeInfoCtrl::Redraw() {
  if (!m_pSurface || !m_pSurface->m_lpDDS) return;
  // The whole panel is cleared and every slot drawn again, so nothing of a replaced or moved text
  // remains. The fill comes before GetDC because DirectDraw keeps the surface locked until
  // ReleaseDC.
  m_pSurface->Fill(0);
  HDC dc = nullptr;
  if (m_pSurface->m_lpDDS->GetDC(&dc) == DD_OK) {
    HFONT oldFont = SelectObject(dc, m_hFont);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, m_crText);
    for (int i = 0; i < m_nSlots; ++i) {
      const Slot& s = m_pSlots[i];
      if (s.text[0]) TextOut(dc, s.x, s.y, s.text, int(std::strlen(s.text)));
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    m_pSurface->m_lpDDS->ReleaseDC(dc);
  }
  // Black is the background whatever the texts cover, so a text over the
  // top left pixel never turns the background opaque.
  m_pSurface->SetTransColor(DWORD(0));
}

BOOL CEmployeeInfoCtrl::DrawInto(IDirectDrawSurface7* surface) {
  if (!m_pSurface || !m_pSurface->m_lpDDS || !m_bVisible || !surface) return FALSE;
  return m_pSurface->DrawClip(m_nX, m_nY, surface, &g_rcScreenClip, 1) == DD_OK;
}

BOOL CEmployeeInfoCtrl::Draw() { return DrawInto(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr); }
BOOL CEmployeeInfoCtrl::DrawTo(IDirectDrawSurface7* surface) { return DrawInto(surface); }
