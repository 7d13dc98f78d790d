/*
 * Offers one mission drawn at random from the mission list and routes the answer. OnBeginProc
 * builds the controls and has FillTexts load the record into the game world; a failed load sets
 * m_bRefused, and the screen leaves at once. Accepting goes on to CMissionApoint, while declining
 * writes -1 to m_nMissionUnitId.
 */
#include "town/MissionBrief.h"

#include <cstdio>
#include <string>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "mfc/mfc_app.h"
#include "plat/crt.h"
#include "town/Inn.h"
#include "town/MissionApoint.h"
#include "town/MissionList.h"
#include "town/TownScreen.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"

namespace {

constexpr const char* kMissionList = "data\\0519.mis";

}  // namespace

CMissionBrief::~CMissionBrief() {
  delete m_pGroup;
  delete m_pBack;
  for (CSingleTextView* b : m_pBoxes) delete b;
  delete m_pDescription;
}

void CMissionBrief::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  m_pAccept = AddTownButton(m_pGroup, "MainUI\\rw01.bmp", 434, 411);
  m_pDecline = AddTownButton(m_pGroup, "MainUI\\rw02.bmp", 531, 411);
  m_pBack = LoadTownBitmap("MainUI\\rw03.bmp");
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  const RECT boxes[4] = {{78, 13, 164, 27}, {247, 13, 427, 27}, {513, 13, 624, 27}, {563, 55, 600, 70}};
  for (int i = 0; i < 4; ++i) m_pBoxes[i] = NewTownBox(boxes[i], m_crText);
  m_pDescription = new CTextView(false);
  m_pDescription->Create(RECT{160, 170, 490, 330}, 0, 0, m_crText);
  FillTexts();
  // Nothing to offer: back to the tavern, which spent its offer of the visit.
  if (m_bRefused) ReturnToTavern();
}

// Day and gold are filled before the mission is loaded, and box 3 takes the deadline. Without a
// game world the boxes stay blank and m_bRefused is not set here.
void CMissionBrief::FillTexts() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  ShowTownDay(m_pBoxes[0], w->m_nDay);
  ShowTownNumber(m_pBoxes[2], w->m_nGold);
  if (!LoadMission() || !w->m_pMission) {
    m_bRefused = true;
    return;
  }
  if (m_pDescription) m_pDescription->AddString(w->m_pMission->strDescription);
  char text[64];
  // The deadline is shown one higher than stored: a mission of 5 days drawn on day 10 has
  // nDeadlineDay 15 and reads 16.
  std::snprintf(text, sizeof text, "%s %d%s", g_strTurnWords[0].GetString(), w->m_pMission->nDeadlineDay + 1,
                g_strDays.GetString());
  if (m_pBoxes[3]) m_pBoxes[3]->AddString(text);
}

// Reads into a local record and copies it only on success, so a failed load leaves an earlier
// m_pMission as it was. The modulo in the lambda cannot divide by zero, since a count of 0 is
// refused before pick is called.
bool CMissionBrief::LoadMission() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return false;
  MissionRecord rec;
  std::string why;
  if (!LoadMissionRecord(
          kMissionList, w->m_nDay, [](int n) { return plat::rand() % n; }, &rec, &why)) {
    const std::string text = std::string("The mission list ") + kMissionList + " cannot be used: " + why + ".";
    AfxMessageBox(text.c_str(), MB_OK);
    return false;
  }
  if (!w->m_pMission) w->m_pMission = new MissionRecord;
  *w->m_pMission = rec;
  return true;
}

BOOL CMissionBrief::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pBack) && back) m_pBack->DrawFast(0, 0, back);
  if (m_pGroup) m_pGroup->Draw();
  for (CSingleTextView* b : m_pBoxes)
    if (b) b->Show();
  if (m_pDescription) m_pDescription->Show();
  return TRUE;
}

void CMissionBrief::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (hit && hit == m_pAccept) {
    // The tavern must be back before the push, so that CMissionApoint lies on it and later pops to
    // it. No member may be used after this call.
    ReturnToTavern();  // this screen is gone from here on
    if (CPlayWnd* wnd = TownWindow()) wnd->PushProc(new CMissionApoint);
  } else if (hit && hit == m_pDecline) {
    if (g_pGameWorld) g_pGameWorld->m_nMissionUnitId = -1;
    ReturnToTavern();
  }
}
