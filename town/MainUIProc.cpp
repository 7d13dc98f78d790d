#include "town/MainUIProc.h"

#include <cstdio>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/FadeLoops.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "frame/Registry.h"
#include "graphics/GoxBmp.h"
#include "graphics/MmxBlender.h"
#include "graphics/UnitSize.h"
#include "map/ControlMapProc.h"
#include "package/PackageBitmap.h"
#include "system/Load.h"
#include "system/Option.h"
#include "town/AdmireCGProc.h"
#include "vantrel/directdraw.h"
#include "vantrel/exception.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_window.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

struct Setting {
  const char* name;
  int* global;
  int lo, hi;
};

// Stored values are outside data: the unit scaling, the walking step, the
// message wait and the volumes must never see a number the options screen
// could not have set.
const Setting kSettings[] = {
    {"UnitSize", &g_nUnitSize, 52, 192},
    {"MoveSpeed", &g_nMoveSpeed, 0, 100},
    {"ShowDlgSpeed", &g_nShowDlgSpeed, 1000, 10000},
    {"SoundVolumn", &g_nSoundVolume, 0, 100},
    {"MusicVolumn", &g_nMusicVolume, 5000, 10000},
};

CPlayWnd* MainWindow() { return AppPlayWnd(); }

void FreshGameState() {
  delete g_pGameWorld;
  g_pGameWorld = new CGameWorld;
  g_pGameWorld->NewGame();
  EndLoadingScreen();
}

// The button joins the group even when its loading throws, so a failed
// set-up leaves it owned.
CBtn3State* AddButton(C_GroupCtrl& group, const char* path, int x, int y) {
  CBtn3State* b = nullptr;
  try {
    CreatePackageButton(&b, path, x, y);
  } catch (...) {
    if (b) group.Add(b);
    throw;
  }
  group.Add(b);
  return b;
}

IDirectDraw7* DirectDraw() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }
IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

}  // namespace

void LoadTitleSettings() {
  for (const Setting& s : kSettings) {
    const DWORD v = ReadRegDword("", s.name, DWORD(-1));
    if (v == DWORD(-1)) {
      WriteRegDword("", s.name, DWORD(*s.global));
      continue;
    }
    // Compared as unsigned so a huge stored number cannot wrap into range.
    *s.global = v < DWORD(s.lo) ? s.lo : v > DWORD(s.hi) ? s.hi : int(v);
  }
  // The two settings that act beyond their globals.
  SetMoveSpeed(g_nMoveSpeed);
  SetSoundVolume(g_nSoundVolume);
}

CMainUIProc::CMainUIProc() {
  // The world map's entry blends with it, so it is ready before any other
  // screen runs.
  g_MmxBlender.Init(Back());
  LoadTitleSettings();
}

CMainUIProc::~CMainUIProc() {
  delete m_pBackground;
  delete m_pQuitBox;
  delete m_pPrompt;
  g_MmxBlender.Reset();
}

void CMainUIProc::DrawPicture() {
  if (m_pBackground && Back()) m_pBackground->DrawFast(0, 0, Back());
  m_group.Draw();
}

BOOL CMainUIProc::OnUpdate() {
  DrawPicture();
  if (m_nMode == 1 && m_pPrompt) m_pPrompt->Show();
  return TRUE;
}

void CMainUIProc::OnBeginProc() {
  PlayIntroMovie();
  try {
    FreshGameState();
    BuildMenu();
    delete m_pPrompt;
    m_pPrompt = new CSingleTextView;
    m_pPrompt->Create(RECT{203, 222, 400, 276}, 0, 1, 0xFFFF);
    m_pPrompt->AddString(g_strQuitPrompt);
    FadeIn();
  } catch (CVantrelException& e) {
    e.AddDebugInfo("CMainUI::OnBeginProc() function failed!!!!!!!\n");
    e.OutputDebugInfo(true);
  }
}

void CMainUIProc::FadeIn() {
  FadeRedrawnBackSurface(1, [this] { DrawPicture(); });
}

void CMainUIProc::BuildMenu() {
  m_group.RemoveAll();
  m_nMode = 0;
  int i = 0;
  for (int y = 156; y < 326; y += 34, ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xt10%d.bmp", i + 1);
    m_pMenu[i] = AddButton(m_group, name, 251, y);
  }
  delete m_pBackground;
  m_pBackground = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pBackground, "MainUI\\xt.bmp", 1);
  m_group.DrawTo(m_pBackground->m_lpDDS);
}

void CMainUIProc::OpenQuitBox() {
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pMenu) b = nullptr;
  m_pYes = AddButton(m_group, "MainUI\\b1.bmp", 360, 276);
  m_pNo = AddButton(m_group, "MainUI\\b2.bmp", 288, 276);
  if (!m_pBackground) m_pBackground = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pBackground, "MainUI\\xt.bmp", 1);
  delete m_pQuitBox;
  m_pQuitBox = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pQuitBox, "MainUI\\xt600.bmp", 1);
  POINT key{0, 0};
  m_pQuitBox->SetTransColor(&key);
  if (m_pBackground->m_lpDDS) m_pQuitBox->Draw(151, 137, 322, 203, m_pBackground->m_lpDDS, true);
  m_group.DrawTo(m_pQuitBox->m_lpDDS);
  m_nMode = 1;
}

void CMainUIProc::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  CPlayWnd* wnd = MainWindow();
  if (m_nMode == 0) {
    if (hit == m_pMenu[0]) {
      // Back-to-the-title left no game state; straight after start-up the
      // one Begin made is used.
      if (!g_pGameWorld) FreshGameState();
      PlayOpeningMovie();
      if (wnd) wnd->PushProc(new CControlMapProc);
    } else if (hit == m_pMenu[1]) {
      if (wnd) wnd->PushProc(new CLoad);
    } else if (hit == m_pMenu[2]) {
      if (wnd) wnd->PushProc(new COption);
    } else if (hit == m_pMenu[3]) {
      if (wnd) wnd->PushProc(new CAdmireCGProc);
    } else if (hit == m_pMenu[4]) {
      OpenQuitBox();
    }
    return;
  }
  if (hit == m_pYes) {
    PostQuitMessage(0);
  } else if (hit == m_pNo) {
    delete m_pQuitBox;
    m_pQuitBox = nullptr;
    m_pYes = m_pNo = nullptr;
    BuildMenu();
  }
}

void CMainUIProc::PlayIntroMovie() {
  PlayMovieFullScreen("CGOpen.avi");
  if (g_pInput) g_pInput->Update();
}

void CMainUIProc::PlayOpeningMovie() {
  g_MusicPlayer.Stop();
  // Shown as frames like the intro: a movie drawn on the front surface alone
  // would not reach the window.
  PlayMovieFullScreen("opening2.avi");
}
