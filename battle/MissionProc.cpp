#include "battle/MissionProc.h"

#include "battle/MissionBar.h"
#include "battle/MusterProc.h"
#include "frame/DeferDelete.h"
#include "frame/LoadingScreen.h"
#include "map/Map.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

CMissionBar* g_pMissionBar = nullptr;
int g_nAiUnitIndex = -1;
CBattleUnit* g_pAiTarget = nullptr;

namespace {

constexpr int kTutorialBattle = 3;

}  // namespace

CMissionProc::CMissionProc() {
  m_ring.SetOwner(this);
  m_tip.SetOwner(this);
}

CMissionProc::~CMissionProc() {
  if (!m_bTornDown) OnTeardown();
  DeleteSmart();
  DeleteEffects();
}

bool CMissionProc::BattleGoesOn() { return g_pCurMap && g_pMissionBar; }

bool CMissionProc::BarFree() const { return g_pMissionBar && !g_pMissionBar->m_bPanelOpen; }

void CMissionProc::OnBeginProc() {
  if (g_pGameWorld && g_pGameWorld->m_nTurn < 2) g_pGameWorld->m_nTurn = 1;
  DeferDelete(g_pMissionBar);
  g_pMissionBar = new CMissionBar;
  g_pMissionBar->OnBeginProc();
  m_ring.OnBeginProc();
  m_tip.OnBeginProc();
  CreateSmart();
  CreateEffects();
  if (g_nMusterTutorial == 0) PlayTutorialFlc(0, 0, kTutorialBattle);
}

void CMissionProc::TakeBackBonuses() {
  if (!g_pGameWorld) return;
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) {
    CBattleUnit* u = g_pGameWorld->m_arUnits[i];
    if (!u) continue;
    u->m_nAttack -= u->m_nBonusAttack;
    u->m_nDefence -= u->m_nBonusDefence;
    u->m_nEvasion -= u->m_nBonusEvasion;
    u->m_nMove -= u->m_nBonusMove;
    u->m_nBonusAttack = u->m_nBonusDefence = u->m_nBonusEvasion = u->m_nBonusMove = 0;
    u->m_nBonusAttackTurns = u->m_nBonusDefenceTurns = u->m_nBonusEvasionTurns = u->m_nBonusMoveTurns = 0;
  }
}

// The pop may come from a call on this screen's own stack (the script's
// poll, a bar panel): the map and the bar end now, their memory at the end
// of the frame.
void CMissionProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  TakeBackBonuses();
  DeferSafeDelete(g_pCurMap);
  DeferSafeDelete(g_pMissionBar);
}

BOOL CMissionProc::OnUpdate() { return TRUE; }
void CMissionProc::OnLButtonUp() {}
void CMissionProc::OnRButtonUp() {}
void CMissionProc::OnKeyDown() {}
int CMissionProc::SelectUnitAt(POINT) { return -1; }
int CMissionProc::MoveSelectedTo(POINT) { return 0; }
void CMissionProc::ActOnTarget(POINT) {}
bool CMissionProc::ConfirmTarget(CBattleUnit*, CBattleUnit*, CRealMagic*, int) { return false; }
void CMissionProc::ShowTipAt(int, POINT) {}
void CMissionProc::EndActionOf(CBattleUnit*, bool) {}
void CMissionProc::UpdateHoverMarker(POINT, POINT) {}
void CMissionProc::DrawFrame(POINT) {}
