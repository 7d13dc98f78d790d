/*
 * Runs the modal name dialog over a still copy of the game screen. N1ChineseInput copies the
 * window's 640 by 480 pixels into a memory bitmap, lets the platform edit the caller's buffer,
 * then frees the copy. N1ChineseInputPaint draws from that copy through the file-wide handle, so
 * it does nothing before or after the dialog's run.
 */
#include "frame/NameInput.h"

#include <string>

#include "frame/FrameTexts.h"
#include "plat/backend.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"

namespace {
// Held for the dialog's one run.
HBITMAP g_hSnapshot = nullptr;
HDC g_hSnapshotDC = nullptr;
}  // namespace

BOOL N1ChineseInput(char* buffer, int maxLength) {
  HDC wnd = GetDC(g_hMainWnd);
  HBITMAP snapshot = wnd ? CreateCompatibleBitmap(wnd, 640, 480) : nullptr;
  if (!snapshot) {
    if (wnd) ReleaseDC(g_hMainWnd, wnd);
    OutputDebugStringA("N1ChineseInput: CreateCompatibleBitmap failed.");
    return FALSE;
  }
  g_hSnapshotDC = CreateCompatibleDC(wnd);
  g_hSnapshot = snapshot;
  HBITMAP old = g_hSnapshotDC ? SelectObject(g_hSnapshotDC, snapshot) : nullptr;
  if (g_hSnapshotDC) BitBlt(g_hSnapshotDC, 0, 0, 640, 480, wnd, 0, 0, SRCCOPY);
  ReleaseDC(g_hMainWnd, wnd);

  // GDI draws to its own surface; with page flipping another one may be on show, which would hide
  // the dialog.
  if (g_lpDD && g_lpDD->m_lpDD) g_lpDD->m_lpDD->FlipToGDISurface();

  if (buffer && maxLength >= 0) {
    plat::NameDialogRequest req;
    req.title = g_szNameDlgTitle;
    req.label = g_szNameDlgLabel;
    req.okText = g_szNameDlgOk;
    req.cancelText = g_szNameDlgCancel;
    req.onTimer = [] {
      const std::string ime = plat::ImeDescription();
      return ime.empty() ? std::string(g_szNameDlgNoIme) : "(" + ime + ")";
    };
    // The backend counts the limit in CP950 bytes and never splits a
    // character; Cancel leaves the buffer alone.
    plat::RunNameDialog(req, buffer, maxLength);
  }

  if (g_hSnapshotDC) {
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back in
    // first.
    SelectObject(g_hSnapshotDC, old);
    DeleteDC(g_hSnapshotDC);
  }
  DeleteObject(snapshot);
  g_hSnapshotDC = nullptr;
  g_hSnapshot = nullptr;
  return TRUE;
}

void N1ChineseInputPaint(HDC dc, const RECT* area) {
  if (!dc || !area || !g_hSnapshotDC) return;
  BitBlt(dc, area->left, area->top, area->right - area->left, area->bottom - area->top, g_hSnapshotDC, area->left,
         area->top, SRCCOPY);
}
