/*
 * Builds the battle's top bar from one background picture, a button group and three text boxes
 * painted into that picture, and turns mouse releases into open panels, a minimap toggle or
 * request flags. OnBeginProc must come first, since it makes the buttons, pictures and texts that
 * the frame and click handlers work on. While a panel is open, OpenPanel hands it both the frame
 * and the click, so the bar's own buttons rest. A small yes/no box follows the same pattern and
 * reports its answer through two flags.
 */
#include "battle/MissionBar.h"

#include <cstdio>

#include "battle/BattleFrame.h"
#include "battle/MissionProc.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/GameWorld.h"

using battle::Back;
using battle::DrawPicture;
using battle::FreePicture;
using battle::HasSurface;
using battle::LoadPicture;

namespace {

constexpr const char* kBackground = "MainUI\\xtg05.bmp";
constexpr POINT kMinimapFrame{473, 37};
// Relative to the frame picture: 473 + 3 and 37 + 3 give the screen corner (476, 40), and 473 +
// 163 and 37 + 123 give (636, 160), exactly kMinimapArea. Change them together.
constexpr RECT kMinimapInFrame{3, 3, 163, 123};

POINT Mouse() { return g_pInput ? g_pInput->m_ptMouse : POINT{0, 0}; }

CSingleTextView* NewTextBox(RECT r, COLORREF colour) {
  auto* box = new CSingleTextView;
  box->Create(r, 0, 0, colour);
  return box;
}

template <class T>
void DeleteNull(T*& p) {
  delete p;
  p = nullptr;
}

}  // namespace

CMissionBar::CMissionBar() = default;

CMissionBar::~CMissionBar() { ReleaseImages(); }

// The buttons are left out because the group owns them, and the owner screen is only forgotten,
// not deleted.
void CMissionBar::ReleaseImages() {
  FreePicture(m_pBackground);
  FreePicture(m_pMinimapFrame);
  DeleteNull(m_pTurnText);
  DeleteNull(m_pPlaceText);
  DeleteNull(m_pGoldText);
  for (CDibBmp*& t : m_pTips) FreePicture(t);
  m_pOwnerProc = nullptr;
}

// Starts again from the bare picture, which FillTexts relies on; the group gets the new surface
// because the old picture has just been freed.
void CMissionBar::LoadBackground() {
  FreePicture(m_pBackground);
  m_pBackground = LoadPicture(kBackground);
  if (HasSurface(m_pBackground)) m_group.DrawTo(m_pBackground->m_lpDDS);
}

void CMissionBar::OnBeginProc() {
  m_group.RemoveAll();
  char name[32];
  for (int i = 0; i < kBarButtons; ++i) {
    std::snprintf(name, sizeof name, "MainUI\\xtg_%d.bmp", i + 1);
    CreatePackageButton(&m_pButtons[i], name, 412 + 32 * i, 5);
    m_group.Add(m_pButtons[i]);
  }
  for (int i = 0; i < kBarButtons; ++i) {
    FreePicture(m_pTips[i]);
    // i = 0 to 2 name tip07 to tip09, and i = 3 to 6 name tip10 to tip13; the extra 0 keeps two
    // digits.
    std::snprintf(name, sizeof name, i < 3 ? "tip\\tip0%d.bmp" : "tip\\tip%d.bmp", 7 + i);
    m_pTips[i] = LoadPicture(name);
  }
  LoadBackground();
  FreePicture(m_pMinimapFrame);
  m_pMinimapFrame = LoadPicture("MainUI\\xtg13.bmp");
  CPlayWnd* wnd = AppPlayWnd();
  m_pOwnerProc = wnd ? wnd->m_pCurProc : nullptr;
  DeleteNull(m_pTurnText);
  DeleteNull(m_pPlaceText);
  DeleteNull(m_pGoldText);
  m_pTurnText = NewTextBox(RECT{54, 10, 153, 27}, m_crText);
  m_pPlaceText = NewTextBox(RECT{160, 10, 300, 27}, m_crText);
  m_pGoldText = NewTextBox(RECT{309, 10, 461, 27}, m_crText);
  FillTexts();
}

// The texts are painted into the background itself, so it is reloaded first; otherwise a new gold
// figure would land on top of the old one.
void CMissionBar::FillTexts() {
  LoadBackground();
  if (!m_pTurnText || !m_pPlaceText || !m_pGoldText) return;
  const CGameWorld* w = g_pGameWorld;
  char text[96];
  std::snprintf(text, sizeof text, "%s %d %s", g_strTurnWords[0].GetString(), w ? w->m_nTurn : 0,
                g_strTurnWords[1].GetString());
  m_pTurnText->AddString(text);
  // The stage number comes from a save; a number without a name shows none.
  m_pPlaceText->AddString(StageNameAt(GetStageNumber()));
  std::snprintf(text, sizeof text, "%d", w ? w->m_nGold : 0);
  m_pGoldText->AddString(text);
  if (!HasSurface(m_pBackground)) return;
  for (CSingleTextView* box : {m_pTurnText, m_pPlaceText, m_pGoldText}) box->UpdateTo(m_pBackground->m_lpDDS);
}

bool CMissionBar::OwnerActing() const {
  const auto* owner = dynamic_cast<const CMissionProc*>(m_pOwnerProc);
  return owner && owner->m_bActing;
}

// A map whose minimap surface could not be made shows no minimap.
void CMissionBar::DrawMinimapInto(IDirectDrawSurface7* dst) {
  if (!m_bMinimapShown || !dst || !HasSurface(m_pMinimapFrame)) return;
  if (g_pCurMap && g_pCurMap->m_pMinimap) {
    // Blt wants a non-const RECT, hence the copy; the null source rectangle takes the whole
    // minimap, scaled to 160 by 120.
    RECT inFrame = kMinimapInFrame;
    m_pMinimapFrame->m_lpDDS->Blt(&inFrame, g_pCurMap->m_pMinimap, nullptr, DDBLT_WAIT, nullptr);
  }
  DrawPicture(m_pMinimapFrame, kMinimapFrame.x, kMinimapFrame.y, dst, true);
}

CGameProc* CMissionBar::OpenPanel() {
  if (!m_UnitView.m_bClosed) return &m_UnitView;
  if (!m_System.m_bClosed) return &m_System;
  if (!m_ItemView.m_bClosed) return &m_ItemView;
  if (!m_MissionMention.m_bClosed) return &m_MissionMention;
  return nullptr;
}

BOOL CMissionBar::OnUpdate() {
  IDirectDrawSurface7* back = Back();
  DrawPicture(m_pBackground, 0, 0, back, true);
  auto* owner = dynamic_cast<CMissionProc*>(m_pOwnerProc);
  if (owner && owner->m_bActing) owner->m_tip.DrawUnitPanels();
  DrawMinimapInto(back);
  // An open panel comes after the background and minimap, and the return keeps the bar's buttons
  // and tips out of the frame.
  if (CGameProc* panel = OpenPanel()) return panel->OnUpdate();
  m_group.Draw();
  UpdateHoverTip();
  if (m_nHoverButton >= 0 && !OwnerActing()) DrawPicture(m_pTips[m_nHoverButton], m_ptTip.x, m_ptTip.y, back, true);
  return TRUE;
}

void CMissionBar::UpdateHoverTip() {
  POINT mouse = Mouse();
  m_nHoverButton = -1;
  CCtrl* hit = m_group.HitTest(&mouse);
  for (int i = 0; i < kBarButtons; ++i)
    if (hit && hit == m_pButtons[i]) m_nHoverButton = i;
  if (m_nHoverButton < 0) return;
  // The tip sits below and right of the pointer unless it would leave the 640 by 480 screen: at x
  // = 604, 714 is too far, so it moves to 494.
  m_ptTip = POINT{mouse.x + 16, mouse.y + 32};
  if (mouse.x + 110 > 640) m_ptTip.x = mouse.x - 110;
  if (mouse.y + 54 > 480) m_ptTip.y = mouse.y - 32;
}

void CMissionBar::OnLButtonUp() {
  if (CGameProc* panel = OpenPanel()) {
    panel->OnLButtonUp();
    return;
  }
  // Both flags last until the next click that reaches the bar; clicks passed to a panel leave them
  // alone.
  m_bPanelOpen = 0;
  m_bNextUnitRequest = 0;
  POINT mouse = Mouse();
  CCtrl* hit = m_group.HitTest(&mouse);
  int button = -1;
  for (int i = 0; i < kBarButtons; ++i)
    if (hit && hit == m_pButtons[i]) button = i;
  switch (button) {
    case kBarRoster:
      m_bPanelOpen = 1;
      m_UnitView.OnBeginProc();
      break;
    case kBarItems:
      m_bPanelOpen = 1;
      m_ItemView.OnBeginProc();
      break;
    case kBarSystem:
      m_bPanelOpen = 1;
      m_System.OnBeginProc();
      break;
    case kBarObjective: m_MissionMention.OnBeginProc(); break;
    case kBarMinimap: m_bMinimapShown = !m_bMinimapShown; break;
    case kBarNextUnit: m_bNextUnitRequest = 1; break;
    case kBarEndPhase:
      m_bEndPhaseRequest = 1;
      // The bar strip ends at y = 37, so 40 puts the stored pointer just below it.
      if (g_pInput) g_pInput->m_ptMouse.y = 40;
      break;
    default: break;
  }
}

void CMissionBar::DrawTo(IDirectDrawSurface7* surface) {
  if (!surface) return;
  DrawPicture(m_pBackground, 0, 0, surface, true);
  DrawMinimapInto(surface);
}

CQuitMission::~CQuitMission() { Release(); }

void CQuitMission::Release() {
  m_group.RemoveAll();
  m_pYes = m_pNo = nullptr;
  FreePicture(m_pPicture);
}

void CQuitMission::OnBeginProc() {
  m_bClosed = m_bConfirmed = 0;
  Release();
  CreatePackageButton(&m_pYes, "MainUI\\xtg08.bmp", 289, 281);
  CreatePackageButton(&m_pNo, "MainUI\\xtg09.bmp", 340, 281);
  m_group.Add(m_pYes);
  m_group.Add(m_pNo);
  m_pPicture = LoadPicture("MainUI\\xtg07.bmp");
  if (HasSurface(m_pPicture)) m_group.DrawTo(m_pPicture->m_lpDDS);
}

BOOL CQuitMission::OnUpdate() {
  DrawPicture(m_pPicture, 151, 137, Back(), true);
  m_group.Draw();
  return TRUE;
}

// No frees the picture and buttons and closes the box; Yes only sets its flag and leaves the box
// open, so the caller has to act on it.
void CQuitMission::OnLButtonUp() {
  POINT mouse = Mouse();
  CCtrl* hit = m_group.HitTest(&mouse);
  if (!hit) return;
  if (hit == m_pNo) {
    Release();
    m_bClosed = 1;
  } else if (hit == m_pYes) {
    m_bConfirmed = 1;
  }
}
