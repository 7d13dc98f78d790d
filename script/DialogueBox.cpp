/*
 * Runs the script's blocking pictures, each in a loop of its own that draws, polls input and
 * presents until time, a click or a closed window ends it. The dialogue box draws the live map
 * anew in each pass. The banner and the message box copy the back surface once and put that copy
 * back before each frame.
 */
#include "script/DialogueBox.h"

#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "graphics/GoxBmp.h"
#include "package/PackageBitmap.h"
#include "script/ScriptFrame.h"
#include "script/ScriptMap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

using script_frame::Back;
using script_frame::CloseRequested;
using script_frame::DirectDraw;
using script_frame::Present;

// Texts of these pictures are yellow.
constexpr COLORREF kTextColour = 0xFFFF;
// A lost surface gets this many copies before the banner goes on without
// the saved screen.
constexpr int kCopyTries = 64;

// A package picture keyed by its pixel (0, 0); empty when it is missing.
void LoadKeyedPicture(CDibBmp& bmp, const char* name) {
  // A missing picture leaves bmp without a surface, which is why the drawing code tests m_lpDDS
  // first.
  if (!LoadPackageBitmap(&bmp, name, 0)) return;
  POINT corner{0, 0};
  bmp.SetTransColor(&corner);
}

void LoadFlcAt(CGoxBmp& gox, const char* name) {
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) gox.LoadFlc(path, g_b565, nullptr);
}

// The unsigned difference survives a wrap of the tick counter: start 0xFFFFFFF0 and now 0x10 give
// 32 ms. With ms at 0 or below the loops do not run at all.
bool TimeLeft(DWORD start, int ms) { return ms > 0 && GetTickCount() - start < DWORD(ms); }

// The back surface into `saved` (kept for the banner's later passes).
void SaveBackSurface(COffScSurface& saved) {
  if (!saved.Create(SIZE{640, 480}) || !Back()) return;
  RECT all{0, 0, 640, 480};
  for (int i = 0; i < kCopyTries; ++i) {
    if (saved.m_lpDDS->BltFast(0, 0, Back(), &all, DDBLTFAST_WAIT) == DD_OK) return;
    // Either surface can be the lost one, so both are restored before the next try. Restoring
    // brings back the memory and not the picture.
    Back()->Restore();
    saved.m_lpDDS->Restore();
  }
  OutputDebugStringA("ShowBattleStartBanner: the screen could not be saved\n");
}

void RestoreBackSurface(COffScSurface& saved) {
  RECT all{0, 0, 640, 480};
  // Does nothing when the saved surface could not be created; the picture then goes over whatever
  // the back surface holds.
  if (Back() && saved.m_lpDDS) Back()->BltFast(0, 0, saved.m_lpDDS, &all, DDBLTFAST_WAIT);
}

// The banner's timed phase and the message box: the picture and its text
// box over the saved screen for g_nShowDlgSpeed ms.
void ShowTimedPicture(const char* picture, RECT textRect, const char* text, COffScSurface& saved) {
  CDibBmp bmp(DirectDraw());
  LoadKeyedPicture(bmp, picture);
  CTextView box;
  box.Create(textRect, 0, 1, kTextColour);
  if (text) box.AddString(text);
  const DWORD start = GetTickCount();
  while (TimeLeft(start, g_nShowDlgSpeed)) {
    // Wipes the picture and text of the last pass, which would otherwise be drawn over again and
    // again.
    RestoreBackSurface(saved);
    if (bmp.m_lpDDS && Back()) bmp.DrawTrans(123, 80, Back());
    box.Show();
    // Keeps input and the cursor current; clicks are not looked at here.
    g_pInput->Update();
    Present();
    g_pInput->ShowMouseShape();
    if (CloseRequested()) break;
  }
}

}  // namespace

int ShowDialogueBox(const char* text, int unit) {
  CGoxBmp pointer;
  LoadFlcAt(pointer, "MainUI\\mouse.flc");
  pointer.m_nDelay = 400;
  CDibBmp box(DirectDraw());
  LoadKeyedPicture(box, "MainUI\\dh201.bmp");
  CTextView lines;
  lines.Create(RECT{220, 209, 401, 293}, 0, 0, kTextColour);
  lines.AddString(text ? text : "");
  // An index outside the roster shows no portrait.
  const CBattleUnit* speaker = unit == -1 ? nullptr : GetUnitByIndex(unit);

  const DWORD start = GetTickCount();
  while (TimeLeft(start, g_nShowDlgSpeed)) {
    // The order sets what covers what: map, battle bar, box, portrait, text and the pointer
    // animation on top.
    DrawCurMapToBack();
    if (BattleBarExists()) DrawBattleBar();
    if (IDirectDrawSurface7* back = Back()) {
      if (box.m_lpDDS) box.DrawTrans(116, 178, back);
      if (speaker && speaker->m_pPhoto && speaker->m_pPhoto->m_lpDDS) speaker->m_pPhoto->DrawFast(138, 191, back);
    }
    lines.Show();
    // The animation needs locked memory. The blits and the text view, which takes a lock itself,
    // have to be finished before this lock, and it must be undone before the frame is shown.
    if (IDirectDrawSurface7* back = Back()) {
      DDSURFACEDESC2 sd{};
      sd.dwSize = sizeof sd;
      if (back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
        pointer.Draw(&sd, 390, 260);
        back->Unlock();
      }
    }
    g_pInput->Update();
    g_pInput->ShowMouseShape();
    Present();
    if (g_pInput->MouseLBUp() || CloseRequested()) break;
  }
  // The closing click stays here.
  g_pInput->Update();
  return -1;
}

void ShowBattleStartBanner(CString text) {
  // Lives for the whole function because the timed picture and the animation both draw over the
  // same saved screen.
  COffScSurface saved(DirectDraw());
  SaveBackSurface(saved);
  char path[kPathBufferSize];
  // Started once and released at the end, so it can sound through both phases. It is null when the
  // path cannot be built.
  CDS_Buffer* sound = MakeFullPath(path, "sound\\p47.wav") ? PlaySoundFx(path, FALSE) : nullptr;
  ShowTimedPicture("MainUI\\zd401.bmp", RECT{163, 142, 403, 211}, text.GetString(), saved);

  CGoxBmp anim;
  LoadFlcAt(anim, "effectflic\\bt_begin.FLC");
  // The loop below waits for state 3 and has no time limit, so the animation must not repeat.
  anim.m_bLoop = FALSE;
  while (anim.m_nState != 3) {
    RestoreBackSurface(saved);
    anim.DrawToBack(189, 209);
    Present();
    if (CloseRequested()) break;
  }
  ReleaseSoundFx(&sound);
}

void ShowTimedMessageBox() {
  COffScSurface saved(DirectDraw());
  SaveBackSurface(saved);
  ShowTimedPicture("MainUI\\zd601.bmp", RECT{186, 204, 428, 282}, nullptr, saved);
}
