/*
 * Runs the system menu panel and its yes/no quit box. OnBeginProc makes the buttons, adds them to
 * a group and paints them into the panel picture; OnUpdate draws that picture and then the group,
 * and OnLButtonUp hit-tests the mouse against the group and acts on the button found. Close frees
 * what OnBeginProc made but leaves m_bClosed alone, so the click handlers set that flag
 * themselves.
 */
#include "system/System.h"

#include <cstdio>
#include <utility>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/DeferDelete.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "package/PackageBitmap.h"
#include "system/Load.h"
#include "system/Option.h"
#include "system/Save.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_window.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

// A keyed package picture with the buttons painted into it once.
CDibBmp* PanelPicture(const char* name, C_GroupCtrl& buttons) {
  auto* bmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(bmp, name, 1);
  POINT key{0, 0};
  bmp->SetTransColor(&key);
  // A picture without a surface is still returned; DrawKeyed then skips it, so the panel is merely
  // not painted.
  if (bmp->m_lpDDS) buttons.DrawTo(bmp->m_lpDDS);
  return bmp;
}

void DrawKeyed(CDibBmp* bmp, int x, int y) {
  if (bmp && bmp->m_lpDDS && Back()) bmp->DrawTrans(x, y, Back());
}

}  // namespace

CQuit::~CQuit() { Close(); }

void CQuit::Close() {
  m_group.RemoveAll();
  // RemoveAll has just freed the buttons, which the group owns, so these pointers are only
  // cleared.
  m_pYes = m_pNo = nullptr;
  delete m_pBox;
  m_pBox = nullptr;
  delete m_pPrompt;
  m_pPrompt = nullptr;
}

void CQuit::OnBeginProc() {
  Close();
  m_bClosed = 0;
  CreatePackageButton(&m_pYes, "MainUI\\b1.bmp", 360, 276);
  m_group.Add(m_pYes);
  CreatePackageButton(&m_pNo, "MainUI\\b2.bmp", 288, 276);
  m_group.Add(m_pNo);
  m_pBox = PanelPicture("MainUI\\xt600.bmp", m_group);
  m_pPrompt = new CSingleTextView;
  m_pPrompt->Create(RECT{203, 222, 400, 276}, 0, 1, m_dwTextColor);
  m_pPrompt->AddString(g_strQuitPrompt.GetString());
}

BOOL CQuit::OnUpdate() {
  DrawKeyed(m_pBox, 121, 137);
  m_group.Draw();
  if (m_pPrompt) m_pPrompt->Show();
  return TRUE;
}

void CQuit::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit || (hit != m_pYes && hit != m_pNo)) return;
  // The choice is read before Close, which frees the hit button and clears m_pYes.
  const bool quit = hit == m_pYes;
  Close();
  m_bClosed = 1;
  if (quit) PostQuitMessage(0);
}

CSystem::~CSystem() { Close(); }

void CSystem::Close() {
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  delete m_pPanel;
  m_pPanel = nullptr;
}

void CSystem::OnBeginProc() {
  Close();  // opening again never adds to what is there
  m_bClosed = 0;
  for (int b = 0; b < kButtons; ++b) {
    char name[32];
    // Button 0 loads xth902.bmp at y 161, button 4 loads xth906.bmp at y 161 + 37 * 4 = 309.
    std::snprintf(name, sizeof name, "MainUI\\xth90%d.bmp", b + 2);
    CreatePackageButton(&m_pButtons[b], name, 197, 161 + 37 * b);
    m_group.Add(m_pButtons[b]);
  }
  m_pPanel = PanelPicture("MainUI\\xth901.bmp", m_group);
}

BOOL CSystem::OnUpdate() {
  DrawKeyed(m_pPanel, 151, 107);
  m_group.Draw();
  if (!m_Quit.m_bClosed) m_Quit.OnUpdate();
  return TRUE;
}

void CSystem::OnLButtonUp() {
  // An open quit box takes the click whole, so the menu buttons beneath it cannot react.
  if (!m_Quit.m_bClosed) {
    m_Quit.OnLButtonUp();
    return;
  }
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  CPlayWnd* wnd = AppPlayWnd();
  if (hit == m_pButtons[kClose]) {
    Close();
    m_bClosed = 1;
  } else if (hit == m_pButtons[kSave]) {
    if (wnd) wnd->PushProc(new CSave);
  } else if (hit == m_pButtons[kLoad]) {
    if (wnd) wnd->PushProc(new CLoad);
  } else if (hit == m_pButtons[kOptions]) {
    if (wnd) wnd->PushProc(new COption);
  } else if (hit == m_pButtons[kTitle]) {
    // The state ends first (its music with it), so the pop finds none to
    // restart the town music for; its memory goes after what the popped
    // screen retires, since that map still points at its units.
    CGameWorld* ended = std::exchange(g_pGameWorld, nullptr);
    if (ended) g_MusicPlayer.Stop();
    if (wnd) wnd->PopProc();  // the owner, and this menu with it
    // Uses only the local pointer, since this menu's members must not be relied on after the pop.
    DeferDelete(ended);
  }
}
