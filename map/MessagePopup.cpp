/*
 * Shows two pictures in turn over a frozen copy of the back buffer, blocking until both are done.
 * Each gives way to a left click or to the time in g_nShowDlgSpeed. The portrait and text are
 * drawn into the second picture itself just before it appears, so they stay in the caller's
 * bitmap.
 */
#include "map/MessagePopup.h"

#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "frame/SystemSurface.h"
#include "plat/input_queue.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/Options.h"

namespace {

bool Loaded(const CDibBmp* bmp) { return bmp && bmp->m_lpDDS; }

// A closed window ends the popup; the main loop still sees the close.
bool CloseRequested() {
  // Taking the request clears it, so it is raised again for the main loop.
  if (!plat::TakeCloseRequest()) return false;
  plat::RequestClose();
  return true;
}

// The portrait and the text go onto the second picture.
void Compose(CDibBmp* second, CDibBmp* portrait, const char* text, const RECT* rect) {
  if (!Loaded(second)) return;
  if (Loaded(portrait)) portrait->DrawFast(28, 61, second->m_lpDDS);
  if (!text || !rect) return;
  CTextView view(false);
  view.Create(*rect, 0, 1, RGB(255, 255, 255));
  view.AddString(text);
  view.UpdateTo(second->m_lpDDS);
}

}  // namespace

void ShowMessagePopup(CDibBmp* first, CDibBmp* second, CDibBmp* portrait, const char* text, const RECT* rect) {
  char path[kPathBufferSize];
  CDS_Buffer* sound = MakeFullPath(path, "%s", "sound\\p54.wav") ? PlaySoundFx(path, FALSE) : nullptr;
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  IDirectDrawSurface7* copy = CreateSystemSurface(640, 480);
  if (copy && back) copy->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr);

  CDibBmp* shown = first;
  DWORD since = GetTickCount();
  for (int step = 0; step < 2;) {
    // Restoring the copy first wipes the last mouse shape and picture.
    if (back && copy) back->BltFast(0, 0, copy, nullptr, DDBLTFAST_WAIT);
    if (back && Loaded(shown)) shown->DrawTrans(172, 110, back);
    g_pInput->ShowMouseShape();
    if (g_lpDD) g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    g_pInput->Update();
    // Leaves by break, not return, so the copy and sound below are still released.
    if (CloseRequested()) break;
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    if (!g_pInput->MouseLBUp() && GetTickCount() - since <= DWORD(g_nShowDlgSpeed)) continue;
    if (step++ == 0) {
      Compose(second, portrait, text, rect);
      shown = second;
      since = GetTickCount();
    }
  }
  if (copy) copy->Release();
  ReleaseSoundFx(&sound);
}
