/*
 * Shows seven movie thumbnails and plays the one that is clicked, if it is open. OnBeginProc
 * paints the thumbnails into the background picture once, so OnUpdate just copies that picture and
 * adds the close button and the hover frame. One table of cells serves painting, hovering and
 * clicking, which keeps pictures and click areas together. The mask of played movies lives in the
 * stored CGPlay value and is read again on a click.
 */
#include "town/AdmireCGProc.h"

#include <cstdio>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "frame/Registry.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/Options.h"

namespace {

struct Cell {
  RECT rect;
  const char* thumbnail;  // shown when open
};

// The order matters: cell 3 needs mask bit 2 (value 4) and plays CG03.avi, so moving a row changes
// both.
constexpr Cell kCells[7] = {
    {{163, 66, 307, 173}, "mainui\\xtd10.bmp"},  {{342, 66, 486, 173}, "mainui\\xtd03.bmp"},
    {{74, 185, 218, 292}, "mainui\\xtd04.bmp"},  {{253, 185, 397, 292}, "mainui\\xtd05.bmp"},
    {{431, 185, 575, 292}, "mainui\\xtd06.bmp"}, {{163, 303, 307, 410}, "mainui\\xtd07.bmp"},
    {{342, 303, 486, 410}, "mainui\\xtd08.bmp"},
};

constexpr RECT kCloseArea{561, 422, 625, 456};

// The right and bottom edges lie outside, so x = 307 misses cell 0.
bool Holds(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// Cell 0 is always open; cell c needs bit c - 1.
bool Open(int cell, DWORD mask) { return cell == 0 || (mask & (DWORD(1) << (cell - 1))); }

IDirectDraw7* DirectDraw() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }

}  // namespace

CAdmireCGProc::~CAdmireCGProc() {
  delete m_pBackground;
  delete m_pHover;
  delete m_pClose;
}

int CAdmireCGProc::CellAt(POINT pt) {
  for (int c = 0; c < 7; ++c)
    if (Holds(kCells[c].rect, pt)) return c;
  return -1;
}

DWORD CAdmireCGProc::PlayedMask() {
  // -1 serves as the default that marks a missing value. Passed on as a mask it would have every
  // bit set and open all the cells.
  const DWORD mask = ReadRegDword("", "CGPlay", DWORD(-1));
  return mask == DWORD(-1) ? 0 : mask;
}

void CAdmireCGProc::OnBeginProc() {
  if (ReadRegDword("", "CGPlay", DWORD(-1)) == DWORD(-1)) WriteRegDword("", "CGPlay", 0);
  const DWORD mask = PlayedMask();
  m_pBackground = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pBackground, "mainui\\xtd01.bmp", 1);
  m_pHover = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pHover, "mainui\\xtd11.bmp", 1);
  POINT key{0, 0};
  m_pHover->SetTransColor(&key);

  CDibBmp thumb(DirectDraw());
  for (int c = 0; c < 7; ++c) {
    // A thumbnail that fails to load is skipped, and the background shows through in its cell.
    if (!LoadPackageBitmap(&thumb, Open(c, mask) ? kCells[c].thumbnail : "mainui\\xtd12.bmp", 1)) continue;
    if (m_pBackground->m_lpDDS) thumb.DrawFast(kCells[c].rect.left, kCells[c].rect.top, m_pBackground->m_lpDDS);
  }
  CreatePackageButton(&m_pClose, "MainUI\\b2.bmp", 561, 422);
}

BOOL CAdmireCGProc::OnUpdate() {
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (back && m_pBackground) m_pBackground->DrawFast(0, 0, back);
  if (m_pClose) m_pClose->Draw();
  if (g_pInput && back && m_pHover) {
    const int c = CellAt(g_pInput->m_ptMouse);
    // The frame starts two pixels up and left of the cell, so for cell 0 it is drawn at 161, 64.
    if (c >= 0) m_pHover->DrawTrans(kCells[c].rect.left - 2, kCells[c].rect.top - 2, back);
  }
  return TRUE;
}

void CAdmireCGProc::OnLButtonUp() {
  if (!g_pInput) return;
  const POINT pt = g_pInput->m_ptMouse;
  if (Holds(kCloseArea, pt)) {
    auto* app = dynamic_cast<CBasicApp*>(AfxGetApp());
    if (app && app->m_pPlayWnd) app->m_pPlayWnd->PopProc();
    return;
  }
  const DWORD mask = PlayedMask();
  const int c = CellAt(pt);
  if (c >= 0 && Open(c, mask)) {
    char name[16];
    if (c == 0)
      std::snprintf(name, sizeof name, "CGOpen.avi");
    else
      std::snprintf(name, sizeof name, "CG0%d.avi", c);
    g_MusicPlayer.Stop();
    PlayMovieFullScreen(name);
    // The music resumes after the movie only if a track is loaded.
    if (g_MusicPlayer.m_bLoaded) g_MusicPlayer.Play(TRUE);
  }
  g_pInput->Update();
}
