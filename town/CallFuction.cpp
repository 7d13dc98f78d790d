/*
 * Runs a six-button town menu that pushes the other town screens and sells the tavern's levels.
 * The constructor sets the click rectangles, OnBeginProc places the buttons on them, and
 * OnLButtonUp searches those rectangles instead of asking the button group. Gold, day and tavern
 * level are kept in the game world, and the enabled state of the buttons follows them. The close
 * button just sets m_bClosed.
 */
#include "town/CallFuction.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "town/Inn.h"
#include "town/PromoteProc.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"

namespace {

constexpr int kTopLevel = 3;
constexpr int kBuildDays = 10;

}  // namespace

CCallFuction::CCallFuction() {
  // Buttons are 28 high and 34 apart, which leaves gaps of six. The tavern, index 3, spans 254 to
  // 282.
  for (int i = 0; i < kButtons; ++i) m_rcButtons[i] = RECT{244, 152 + 34 * i, 369, 180 + 34 * i};
}

CCallFuction::~CCallFuction() { delete m_pPanel; }

void CCallFuction::OnBeginProc() {
  static const char* const kPictures[kButtons] = {"MainUI\\xv04.bmp", "MainUI\\xv05.bmp", "MainUI\\xv03.bmp",
                                                  "MainUI\\xv06.bmp", "MainUI\\xv09.bmp", "MainUI\\xv10.bmp"};
  m_bClosed = 0;
  // One picture and one set of buttons: an earlier opening's go first.
  delete m_pPanel;
  m_group.RemoveAll();
  m_pPanel = LoadTownBitmap("MainUI\\xv08.bmp");
  for (int i = 0; i < kButtons; ++i)
    m_pButtons[i] = AddTownButton(&m_group, kPictures[i], m_rcButtons[i].left, m_rcButtons[i].top);
  const CGameWorld* w = g_pGameWorld;
  // Without a world the level counts as 0, so both the tavern and the build button start disabled.
  const int level = w ? w->m_nTavernLevel[0] : 0;
  if (level == 0) EnableButton(m_pButtons[kTavern], false);
  if (!w || w->m_nGold - TavernCost() < 0 || level > kTopLevel - 1) EnableButton(m_pButtons[kBuild], false);
}

BOOL CCallFuction::OnUpdate() {
  if (HasPicture(m_pPanel) && TownBack()) m_pPanel->DrawTrans(224, 132, TownBack());
  m_group.Draw();
  return TRUE;
}

void CCallFuction::OnLButtonUp() {
  const POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  // A disabled button is passed over like a gap. If nothing matches, b ends at kButtons and the
  // switch does nothing.
  int b = 0;
  while (b < kButtons && !(PtInRect(&m_rcButtons[b], pt) && ButtonEnabled(m_pButtons[b]))) ++b;
  CPlayWnd* wnd = TownWindow();
  switch (b) {
    case kShop:
      if (wnd) wnd->PushProc(new CShopProc);
      break;
    case kPromote:
      if (wnd) wnd->PushProc(new CPromoteProc);
      break;
    case kChurch:
      if (wnd) wnd->PushProc(new CResurgeProc);
      break;
    case kTavern:
      if (wnd) wnd->PushProc(new CInn);
      break;
    case kBuild: BuildOrRaiseTavern(); break;
    case kClose: m_bClosed = 1; break;
    default: break;  // between the buttons, or on a disabled one
  }
}

void CCallFuction::BuildOrRaiseTavern() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  const int cost = TavernCost();  // the stage before anything changes
  // Gold equal to the cost is enough.
  if (w->m_nGold - cost < 0) {
    ShowNotEnoughGold();
    return;
  }
  // A reference, so the changes below go straight into the game world.
  int& level = w->m_nTavernLevel[0];
  if (level > kTopLevel - 1) return;
  if (ButtonEnabled(m_pButtons[kTavern]) && level >= 1) {
    ShowTavernPopup(true);
    ++level;
  } else {
    ShowTavernPopup(false);
    level = 1;
  }
  w->m_nGold -= cost;
  w->m_nDay += kBuildDays;
  // Tested after the level has changed: going from 2 to 3 turns building off. Gold is not tested
  // here, because the check above refuses the next click if it falls short.
  if (level > kTopLevel - 1) EnableButton(m_pButtons[kBuild], false);
  EnableButton(m_pButtons[kTavern], true);
}

void CCallFuction::ShowNotEnoughGold() { ShowTimedRefusal("MainUI\\jd05.bmp", 239, 187, 1500); }
