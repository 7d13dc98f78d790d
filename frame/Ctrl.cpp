/*
 * Places, draws and frees the controls. A CStaticCtrl loader makes an empty CDibBmp, attaches the
 * picture to it and sets the key; the forms that take a position also derive both rectangles from
 * the bitmap, and drawing puts it at the corner of m_rcRect, clipped to the screen. CStaticCtrlEx
 * runs the same loaders first and then narrows the bitmap's source to one frame, so a CreateFrom
 * call has to come before SetFrame, which takes its height from that frame. C_GroupCtrl passes
 * drawing and movement on to its list in insertion order and deletes the controls it holds.
 */
#include "frame/Ctrl.h"

#include "vantrel/directdraw.h"

namespace {
RECT g_rcScreenClip{0, 0, 640, 480};
LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
}  // namespace

// ---- CCtrl -------------------------------------------------------------------

CCtrl::CCtrl() = default;
CCtrl::~CCtrl() = default;
void CCtrl::Idle() {}
BOOL CCtrl::Draw() { return TRUE; }
BOOL CCtrl::DrawTo(IDirectDrawSurface7*) { return TRUE; }

// The size comes from m_rcSrc, so that must be set first: a 32 by 16 source at (100, 50) gives
// (100, 50, 132, 66) and returns 66.
int CCtrl::SetPos(int x, int y) {
  ::SetRect(&m_rcRect, x, y, x + Width(m_rcSrc), y + Height(m_rcSrc));
  return m_rcRect.bottom;
}

int CCtrl::MoveTo(int x, int y) { return SetPos(x, y); }

BOOL CCtrl::Offset(int dx, int dy) { return OffsetRect(&m_rcRect, dx, dy); }
RECT* CCtrl::GetRect() { return &m_rcRect; }
BOOL CCtrl::SetRect(int left, int top, int right, int bottom) { return ::SetRect(&m_rcRect, left, top, right, bottom); }
int CCtrl::GetID() { return -1; }
int CCtrl::GetState() { return -1; }
BOOL CCtrl::HitTest(POINT* pt) { return pt && PtInRect(&m_rcRect, *pt); }

// ---- CStaticCtrl -------------------------------------------------------------

CStaticCtrl::CStaticCtrl() = default;
CStaticCtrl::~CStaticCtrl() { delete m_pBmp; }

CDibBmp* CStaticCtrl::NewBitmap() {
  // A second load replaces the first picture instead of leaking it.
  delete m_pBmp;
  m_pBmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  return m_pBmp;
}

// Works on the bitmap NewBitmap has just made. m_bKeyed is what drawing passes on later; when not
// keyed, color is ignored.
void CStaticCtrl::ApplyKey(BOOL keyed, DWORD color) {
  m_bKeyed = keyed ? TRUE : FALSE;
  if (keyed) m_pBmp->SetTransColor(color);
}

// Must follow Attach, since the width and height are read from the bitmap, and m_rcSrc must be
// filled before SetPos, which measures it.
void CStaticCtrl::TakeBitmapSize(int x, int y) {
  ::SetRect(&m_rcSrc, 0, 0, m_pBmp->m_nWidth, m_pBmp->m_nHeight);
  SetPos(x, y);
}

BOOL CStaticCtrl::CreateFromDIB(HGLOBAL dib, int x, int y, BOOL keyed, DWORD color) {
  NewBitmap()->Attach(dib, 1);
  ApplyKey(keyed, color);
  TakeBitmapSize(x, y);
  return TRUE;
}

BOOL CStaticCtrl::CreateFromFile(const char* path, int x, int y, BOOL keyed, DWORD color) {
  NewBitmap()->Attach(path, 1);
  ApplyKey(keyed, color);
  TakeBitmapSize(x, y);
  return TRUE;
}

BOOL CStaticCtrl::CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed, DWORD color) {
  // A null rectangle keeps the value already held. The bitmap's own size is not consulted here.
  if (src) m_rcSrc = *src;
  if (screen) m_rcRect = *screen;
  NewBitmap()->Attach(path, 1);
  ApplyKey(keyed, color);
  return TRUE;
}

BOOL CStaticCtrl::LoadFromDIB(HGLOBAL dib, int attachFlag, BOOL keyed, DWORD color) {
  NewBitmap()->Attach(dib, attachFlag);
  ApplyKey(keyed, color);
  return TRUE;
}

BOOL CStaticCtrl::LoadFromFile(const char* path, int attachFlag, BOOL keyed, DWORD color) {
  NewBitmap()->Attach(path, attachFlag);
  ApplyKey(keyed, color);
  return TRUE;
}

BOOL CStaticCtrl::DrawInto(IDirectDrawSurface7* surface) {
  // A control without a usable bitmap, a hidden one and a missing target surface all give FALSE,
  // the same result as a failed blit.
  if (!m_pBmp || !m_pBmp->m_lpDDS || !m_bVisible || !surface) return FALSE;
  return m_pBmp->DrawClip(m_rcRect.left, m_rcRect.top, surface, &g_rcScreenClip, m_bKeyed) == DD_OK;
}

BOOL CStaticCtrl::Draw() { return DrawInto(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr); }
BOOL CStaticCtrl::DrawTo(IDirectDrawSurface7* surface) { return DrawInto(surface); }

// ---- CStaticCtrlEx -----------------------------------------------------------

CStaticCtrlEx::CStaticCtrlEx(int frames) : m_nFrames(frames < 1 ? 1 : frames) {}

void CStaticCtrlEx::UseFrame() {
  if (m_pBmp) m_pBmp->SetSrc(&m_rcFrame);
}

void CStaticCtrlEx::FirstFrame(int width, int height) {
  ::SetRect(&m_rcFrame, 0, 0, width, height / m_nFrames);
  UseFrame();
}

void CStaticCtrlEx::CurrentFrame() {
  // Multiplying before dividing spreads the remainder over the frames: a strip 100 high with 3
  // frames gives 0-33, 33-66 and 66-100. The size is that of m_rcSrc, which a LoadFrom call leaves
  // alone, so a replacement strip is cut as the earlier one was.
  const LONG w = Width(m_rcSrc), h = Height(m_rcSrc);
  ::SetRect(&m_rcFrame, 0, h * m_nFrame / m_nFrames, w, h * (m_nFrame + 1) / m_nFrames);
  UseFrame();
  ::SetRect(&m_rcRect, m_rcRect.left, m_rcRect.top, m_rcRect.left + Width(m_rcFrame), m_rcRect.top + Height(m_rcFrame));
}

BOOL CStaticCtrlEx::CreateFromDIB(HGLOBAL dib, int x, int y, BOOL keyed, DWORD color) {
  CStaticCtrl::CreateFromDIB(dib, x, y, keyed, color);
  // The base has just made m_rcRect as high as the whole strip; the lines below cut it down to one
  // frame, so hit tests cover only what is drawn.
  FirstFrame(Width(m_rcSrc), Height(m_rcSrc));
  ::SetRect(&m_rcRect, x, y, x + Width(m_rcFrame), y + Height(m_rcFrame));
  return TRUE;
}

BOOL CStaticCtrlEx::CreateFromFile(const char* path, int x, int y, BOOL keyed, DWORD color) {
  CStaticCtrl::CreateFromFile(path, x, y, keyed, color);
  FirstFrame(Width(m_rcSrc), Height(m_rcSrc));
  ::SetRect(&m_rcRect, x, y, x + Width(m_rcFrame), y + Height(m_rcFrame));
  return TRUE;
}

BOOL CStaticCtrlEx::CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed, DWORD color) {
  CStaticCtrl::CreateFromFileRect(src, screen, path, keyed, color);
  FirstFrame(Width(m_rcSrc), Height(m_rcSrc));
  return TRUE;
}

BOOL CStaticCtrlEx::LoadFromDIB(HGLOBAL dib, int attachFlag, BOOL keyed, DWORD color) {
  CStaticCtrl::LoadFromDIB(dib, attachFlag, keyed, color);
  // The base made a new bitmap object, so the frame has to be handed to it again.
  CurrentFrame();
  return TRUE;
}

BOOL CStaticCtrlEx::LoadFromFile(const char* path, int attachFlag, BOOL keyed, DWORD color) {
  CStaticCtrl::LoadFromFile(path, attachFlag, keyed, color);
  CurrentFrame();
  return TRUE;
}

void CStaticCtrlEx::SetFrame(int k) {
  m_nFrame = k;
  // The height is that of the frame now selected: with 32, k = 2 selects rows 64 to 96. The caller
  // keeps k between 0 and m_nFrames - 1.
  const LONG h = Height(m_rcFrame);
  m_rcFrame.top = h * k;
  m_rcFrame.bottom = h * (k + 1);
  UseFrame();
}

// ---- C_GroupCtrl -------------------------------------------------------------

C_GroupCtrl::C_GroupCtrl(int id) : m_nID(id) {}
C_GroupCtrl::~C_GroupCtrl() { RemoveAll(); }

// A control may be added only once and to one group, because RemoveAll deletes it once per entry.
void C_GroupCtrl::Add(CCtrl* ctrl) {
  if (!ctrl) return;
  m_list.AddTail(ctrl);
  ctrl->m_pParent = this;
}

BOOL C_GroupCtrl::Draw() {
  for (POSITION pos = m_list.GetHeadPosition(); pos;) static_cast<CCtrl*>(m_list.GetNext(pos))->Draw();
  return TRUE;
}

BOOL C_GroupCtrl::DrawTo(IDirectDrawSurface7* surface) {
  for (POSITION pos = m_list.GetHeadPosition(); pos;) static_cast<CCtrl*>(m_list.GetNext(pos))->DrawTo(surface);
  return TRUE;
}

void C_GroupCtrl::Offset(int dx, int dy) {
  OffsetRect(&m_rcOrigin, dx, dy);
  for (POSITION pos = m_list.GetHeadPosition(); pos;) static_cast<CCtrl*>(m_list.GetNext(pos))->Offset(dx, dy);
}

// Moves by the difference from the current origin, so the controls keep their layout: from (10,
// 20) to (50, 20) everything shifts by (40, 0). Offset moves the origin too, which keeps the next
// call right.
void C_GroupCtrl::MoveTo(int x, int y) { Offset(x - m_rcOrigin.left, y - m_rcOrigin.top); }

CCtrl* C_GroupCtrl::GetAt(int i) {
  if (i < 0) return nullptr;
  // i counts down once per control passed, so GetAt(1) skips the first and returns the second.
  for (POSITION pos = m_list.GetHeadPosition(); pos; --i) {
    CCtrl* c = static_cast<CCtrl*>(m_list.GetNext(pos));
    if (i == 0) return c;
  }
  return nullptr;
}

CCtrl* C_GroupCtrl::HitTest(POINT* pt) {
  if (!pt) return nullptr;
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    CCtrl* c = static_cast<CCtrl*>(m_list.GetNext(pos));
    // Tests the rectangle from GetRect and not the control's own HitTest. The right and bottom
    // edges lie outside. Where controls overlap the earlier one wins, although the later one is
    // drawn over it.
    if (PtInRect(c->GetRect(), *pt)) return c;
  }
  return nullptr;
}

void C_GroupCtrl::RemoveAll() {
  // Deletes the controls first, while the list still holds their pointers, then empties the list
  // so no dangling entry remains.
  for (POSITION pos = m_list.GetHeadPosition(); pos;) delete static_cast<CCtrl*>(m_list.GetNext(pos));
  m_list.RemoveAll();
}
