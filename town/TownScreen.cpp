/*
 * Wraps the making of pictures, animations, sounds, buttons and text boxes, so that screens need
 * not build paths or check for a display themselves. The loaders return an object even when the
 * file could not be loaded, so a caller tests the content and not the pointer. Pictures, sounds
 * and boxes belong to the caller, while a button passes to the group it is added to. Drawing goes
 * to the back surface and is shown by PresentTown.
 */
#include "town/TownScreen.h"

#include <cstdio>
#include <memory>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "graphics/GoxBmp.h"
#include "mfc/mfc_app.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/sound.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"

// RandomBetween(5, 8) gives 5, 6 or 7; hi must differ from lo, because a remainder by zero is
// undefined.
int RandomBetween(int lo, int hi) { return int(plat::rand()) % (hi - lo) + lo; }

CDibBmp* NewTownBitmap() { return new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr); }

CDibBmp* LoadTownBitmap(const char* path) {
  CDibBmp* b = NewTownBitmap();
  LoadPackageBitmap(b, path, 1);
  return b;
}

// A failed load still leaves an object, so the surface pointer tells whether there is a picture.
bool HasPicture(const CDibBmp* b) { return b && b->m_lpDDS; }

void ReloadLooseBitmap(CDibBmp* b, const char* name, bool keyed) {
  char path[kPathBufferSize];
  // The chain stops at the first failure, so the colour key is set only on a picture that was just
  // attached.
  if (b && MakeFullPath(path, "%s", name) && b->Attach(path, 1) && keyed) {
    POINT origin{0, 0};
    b->SetTransColor(&origin);
  }
}

CDibBmp* LoadLooseBitmap(const char* name, bool keyed) {
  CDibBmp* b = NewTownBitmap();
  ReloadLooseBitmap(b, name, keyed);
  return b;
}

CGoxBmp* LoadLooseFlc(const char* name, int delayMs) {
  auto* g = new CGoxBmp;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) g->LoadFlc(path, g_b565, nullptr);
  g->m_nDelay = delayMs;
  return g;
}

void ReloadLooseWave(CDS_Buffer* s, const char* name) {
  char path[kPathBufferSize];
  if (s && MakeFullPath(path, "%s", name)) s->LoadWave(g_lpSound, path, 1);
}

CDS_Buffer* LoadLooseWave(const char* name) {
  auto* s = new CDS_Buffer;
  ReloadLooseWave(s, name);
  return s;
}

void DrawGoxInto(CGoxBmp* anim, IDirectDrawSurface7* surface, int x, int y, int frame) {
  if (!anim || !surface) return;
  DDSURFACEDESC2 sd{};
  // DirectDraw checks this size field, so it must be set before Lock.
  sd.dwSize = sizeof sd;
  if (surface->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
  if (frame < 0) {
    anim->Draw(&sd, x, y);
  } else {
    RECT screen{0, 0, 640, 480};
    POINT at{x, y};
    anim->DrawFrameClip(frame, &sd, &screen, &at);
  }
  surface->Unlock(nullptr);
}

void StopIfPlaying(CDS_Buffer* s) {
  if (!s || !s->m_bPlaying) return;
  // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and a
  // present tick of 0x10 give 32 ms.
  if (GetTickCount() - s->m_dwStartTick < s->m_dwLength)
    s->Stop();
  else
    s->m_bPlaying = FALSE;
}

CBtn3State* AddTownButton(C_GroupCtrl* group, const char* path, int x, int y) {
  CBtn3State* b = nullptr;
  CreatePackageButton(&b, path, x, y);
  if (group) group->Add(b);
  return b;
}

CBtn3State* AddLooseButton(C_GroupCtrl* group, const char* name, int x, int y) {
  auto* b = new CBtn3State;
  char path[kPathBufferSize];
  // A name too long for the folder leaves an empty path: the button then
  // has no picture, as with a missing file.
  if (!MakeFullPath(path, "%s", name)) path[0] = '\0';
  b->CreateFromFile(path, x, y, TRUE, 4);
  // Without a group the button is left to the caller to delete.
  if (group) group->Add(b);
  return b;
}

CSingleTextView* NewTownBox(RECT r, COLORREF color, DWORD format) {
  auto* box = new CSingleTextView;
  box->Create(r, format, 0, color);
  return box;
}

void ShowTownNumber(CSingleTextView* box, int v, const char* format) {
  if (!box) return;
  char text[32];
  std::snprintf(text, sizeof text, format, v);
  box->AddString(text);
}

void ShowTownDay(CSingleTextView* box, int day) {
  if (!box) return;
  char text[48];
  std::snprintf(text, sizeof text, "%d%s", day, g_strDays.GetString());
  box->AddString(text);
}

bool ButtonEnabled(const CBtn3State* b) { return b && b->m_bEnabled; }

void EnableButton(CBtn3State* b, bool on) {
  if (b) b->m_bEnabled = on ? TRUE : FALSE;
}

CPlayWnd* TownWindow() {
  // The cast gives null when the main window is of another class, so callers must check the
  // result.
  CWinApp* app = AfxGetApp();
  return app ? dynamic_cast<CPlayWnd*>(app->m_pMainWnd) : nullptr;
}

IDirectDrawSurface7* TownBack() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

void PresentTown() {
  if (g_lpDD) g_lpDD->UpdateFrontBuf(nullptr, nullptr);
}

void ShowTimedRefusal(const char* picture, int x, int y, DWORD ms) {
  std::unique_ptr<CDibBmp> pic(LoadTownBitmap(picture));
  CDS_Buffer sound;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\slg_sound\\p20.wav")) sound.LoadWave(g_lpSound, path, 1);
  const DWORD start = GetTickCount();
  // Holds the calling thread until ms have passed; the picture and the sound are released on
  // return.
  while (GetTickCount() - start < ms) {
    sound.Play(0);  // a sound still playing goes on
    if (HasPicture(pic.get()) && TownBack()) pic->DrawTrans(x, y, TownBack());
    PresentTown();
  }
}
