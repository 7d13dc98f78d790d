/*
 * Runs the tavern: a picture for its level, buttons that open rooms or raise the level, and boxes
 * for day, gold and upgrade terms. Rooms are pushed onto the play window over this screen, and
 * ReturnToTavern pops one and refreshes the texts beneath. The world's tavern level steers the
 * buttons, the picture and the terms, so a change of level needs both UpdateButtons and
 * UpdateTexts. Entering costs a day and pauses the music, which the destructor resumes.
 */
#include "town/Inn.h"

#include <cstdio>
#include <memory>

#include "frame/Btn3State.h"
#include "frame/FadeLoops.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "map/MessagePopup.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "town/CardPromote.h"
#include "town/Dismiss.h"
#include "town/MissionBrief.h"
#include "town/Recruit.h"
#include "town/TestMipProc.h"
#include "town/TestRulProc.h"
#include "town/TownScreen.h"
#include "town/TownTexts.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RecruitPool.h"

namespace {

constexpr int kTopLevel = 3;
constexpr int kUpgradeDays = 10;

int TavernLevel() { return g_pGameWorld ? g_pGameWorld->m_nTavernLevel[0] : 0; }

CDibBmp* LeaderPortrait() {
  if (!g_pGameWorld || g_pGameWorld->m_arUnits.GetSize() == 0 || !g_pGameWorld->m_arUnits[0]) return nullptr;
  return g_pGameWorld->m_arUnits[0]->m_pPhoto;
}

}  // namespace

// Grows by 20 gold per stage: 3000 at stage 0, 3200 at stage 10.
int TavernCost() { return ((g_pGameWorld ? g_pGameWorld->m_nStage : 0) + 150) * 20; }

void ShowTavernPopup(bool raise) {
  std::unique_ptr<CDibBmp> first(LoadTownBitmap(raise ? "MainUI\\jd02.bmp" : "MainUI\\jd01.bmp"));
  std::unique_ptr<CDibBmp> second(LoadTownBitmap(raise ? "MainUI\\jd04.bmp" : "MainUI\\jd03.bmp"));
  char text[32];
  std::snprintf(text, sizeof text, "%d", TavernCost());
  const RECT rect{124, 116, 214, 140};
  ShowMessagePopup(first.get(), second.get(), LeaderPortrait(), text, &rect);
}

void ReturnToTavern() {
  CPlayWnd* wnd = TownWindow();
  if (!wnd) return;
  wnd->PopProc();
  // Only a tavern has texts to refresh; any other screen is left alone.
  if (auto* inn = dynamic_cast<CInn*>(wnd->m_pCurProc)) inn->UpdateTexts();
}

CInn::~CInn() {
  delete m_pGroup;
  delete m_pBack;
  for (CSingleTextView* b : m_pTopBar) delete b;
  for (CSingleTextView* b : m_pInfo) delete b;
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

void CInn::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  for (int i = 0; i < kButtons; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xth20%d.bmp", i);
    // Two columns, filled row by row: button 3 lands at 335, 358.
    m_pButtons[i] = AddTownButton(m_pGroup, name, i % 2 == 0 ? 137 : 335, 313 + 45 * (i / 2));
  }
  UpdateButtons();
  m_pClose = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 559, 422);
  LoadBackground();
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  const RECT top[3] = {{78, 13, 164, 27}, {247, 13, 427, 27}, {513, 13, 624, 27}};
  const RECT info[4] = {{279, 128, 500, 140}, {352, 162, 500, 178}, {380, 197, 500, 220}, {360, 234, 500, 250}};
  for (int i = 0; i < 3; ++i) m_pTopBar[i] = NewTownBox(top[i], m_crText);
  for (int i = 0; i < 4; ++i) m_pInfo[i] = NewTownBox(info[i], m_crText);
  UpdateTexts();
  // Counted after UpdateTexts: on entry at day 5 the box reads 5 while the world is already at 6,
  // and it catches up at the next UpdateTexts.
  if (g_pGameWorld) ++g_pGameWorld->m_nDay;  // the box keeps the day of entry
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
}

void CInn::LoadBackground() {
  static const char* const kBacks[kTopLevel] = {"MainUI\\xth206.bmp", "MainUI\\xth207.bmp", "MainUI\\xth208.bmp"};
  // The bitmap object is made once and reloaded, as UpdateTexts comes through here on each
  // refresh.
  if (!m_pBack) m_pBack = NewTownBitmap();
  const int level = TavernLevel();
  // A level from outside 1..3 (a damaged save) draws no background at all.
  if (level < 1 || level > kTopLevel) {
    m_pBack->Release();
    return;
  }
  LoadPackageBitmap(m_pBack, kBacks[level - 1], 1);
}

BOOL CInn::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pBack) && back) m_pBack->DrawFast(0, 0, back);
  // Checked every frame because returning from a room refreshes the texts but not the buttons, and
  // the pool may have run out meanwhile.
  if (g_bRecruitPoolExhausted) EnableButton(m_pButtons[kRecruit], false);
  if (m_pGroup) m_pGroup->Draw();
  for (CSingleTextView* b : m_pTopBar)
    if (b) b->Show();
  for (CSingleTextView* b : m_pInfo)
    if (b) b->Show();
  return TRUE;
}

void CInn::OnLButtonUp() {
  if (g_pInput) g_pInput->Update();
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (!hit) return;
  CPlayWnd* wnd = TownWindow();
  if (hit == m_pClose) {
    if (wnd) wnd->PopProc();
    return;  // gone at the end of the frame; nothing of it is touched
  }
  // The index found is also the value switched on below, so the order of m_pButtons must match the
  // button constants.
  int b = 0;
  while (b < kButtons && m_pButtons[b] != hit) ++b;
  if (b == kButtons || !ButtonEnabled(m_pButtons[b])) return;
  switch (b) {
    case kRecruit:
      if (wnd) wnd->PushProc(new CRecruit);
      break;
    case kCardUpgrade:
      if (wnd) wnd->PushProc(new CCardPromote);
      break;
    case kDismiss:
      if (wnd) wnd->PushProc(new CDismiss);
      break;
    case kMission:
      if (wnd) wnd->PushProc(new CMissionBrief);
      EnableButton(m_pButtons[kMission], false);  // one offer a visit
      break;
    case kMiniGame:
      if (wnd) {
        if (plat::rand() % 2 == 1)
          wnd->PushProc(new CTestMipProc);
        else
          wnd->PushProc(new CTestRulProc);
      }
      EnableButton(m_pButtons[kMiniGame], false);  // one game a visit
      break;
    case kUpgrade:
      if (!g_pGameWorld) break;
      // Gold equal to the cost is enough: 3000 against 3000 leaves 0 and passes.
      if (g_pGameWorld->m_nGold - TavernCost() < 0)
        ShowNoMoney();
      else
        UpgradeTavern();
      break;
  }
}

void CInn::UpdateTexts() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  const int level = TavernLevel();
  ShowTownDay(m_pTopBar[0], w->m_nDay);
  ShowTownNumber(m_pTopBar[2], w->m_nGold);
  ShowTownNumber(m_pInfo[0], level);
  // At the top level there is nothing left to buy, so the price reads 0.
  ShowTownNumber(m_pInfo[1], level >= kTopLevel ? 0 : TavernCost(), "$ %d");
  if (level >= kTopLevel) {
    if (m_pInfo[2]) m_pInfo[2]->AddString(g_pszTavernNextUnlock[2]);
  } else {
    ShowTownNumber(m_pInfo[2], kUpgradeDays);
  }
  if (m_pInfo[3]) {
    // Level 1 takes entry 0, level 2 entry 1 and level 3 the text for none; a level outside 1..3
    // writes nothing here.
    if (level == 1 || level == 2)
      m_pInfo[3]->AddString(g_pszTavernNextUnlock[level - 1]);
    else if (level == kTopLevel)
      m_pInfo[3]->AddString(g_strNone);
  }
  // Reloaded here so the picture follows a level that has just changed.
  LoadBackground();
}

void CInn::UpdateButtons() {
  const int level = TavernLevel();
  // Level 2 opens the mini game; level 3 opens the mission as well and closes the upgrade.
  if (level <= 1) {
    EnableButton(m_pButtons[kMiniGame], false);
    EnableButton(m_pButtons[kMission], false);
  } else if (level == 2) {
    EnableButton(m_pButtons[kMiniGame], true);
    EnableButton(m_pButtons[kMission], false);
  } else {
    EnableButton(m_pButtons[kMiniGame], true);
    EnableButton(m_pButtons[kMission], true);
    EnableButton(m_pButtons[kUpgrade], false);
  }
  // These two checks come last because they must overrule what the level allows.
  if (g_bRecruitPoolExhausted) EnableButton(m_pButtons[kRecruit], false);
  if (g_pGameWorld && g_pGameWorld->m_nMissionUnitId != -1) EnableButton(m_pButtons[kMission], false);
}

// Fade redraws just the background and the buttons, so the texts must be painted into the picture
// beforehand or they would be missing during the fade.
void CInn::PaintIntoBackground() {
  if (!HasPicture(m_pBack)) return;
  if (m_pGroup) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  for (CSingleTextView* b : m_pTopBar)
    if (b) b->UpdateTo(m_pBack->m_lpDDS);
  for (CSingleTextView* b : m_pInfo)
    if (b) b->UpdateTo(m_pBack->m_lpDDS);
}

void CInn::Fade(int type) {
  FadeRedrawnBackSurface(type, [this] {
    if (HasPicture(m_pBack)) m_pBack->DrawFast(0, 0, TownBack());
    if (m_pGroup) m_pGroup->Draw();
  });
}

// Expects the caller to have checked the gold. At stage 0 with 5000 gold it leaves 2000 and moves
// the day on by 10.
void CInn::UpgradeTavern() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  ShowTavernPopup(true);
  PaintIntoBackground();
  Fade(2);
  const int cost = TavernCost();  // the stage before anything changes
  ++w->m_nTavernLevel[0];
  w->m_nGold -= cost;
  w->m_nDay += kUpgradeDays;
  UpdateButtons();
  UpdateTexts();
  // UpdateTexts has just loaded the new level's picture, so the buttons and texts have to be
  // painted in again for the second fade.
  PaintIntoBackground();
  Fade(1);
}

void CInn::ShowNoMoney() { ShowTimedRefusal("MainUI\\sd2.bmp", 200, 150, 1500); }
