// The turn flow of the battle screen. Until it is built the player phase
// never ends: there is no computer phase and no computer-rule object.
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"

void CMissionProc::CheckPlayerPhaseEnd() {}
void CMissionProc::EndPlayerPhase() {
  if (g_pMissionBar) g_pMissionBar->m_bEndPhaseRequest = 0;
}
void CMissionProc::RunComputerPhase() {}
void CMissionProc::NextComputerUnit() {}
int CMissionProc::StartPlayerPhase() { return 0; }
void CMissionProc::NextTurn() {}
void CMissionProc::ResetComputerUnits() {}
void CMissionProc::RefreshPlayerSprites() {}
void CMissionProc::SelectNextUnit() {}
void CMissionProc::AdvanceCompanionCareer() {}
void CMissionProc::CreateSmart() {}
void CMissionProc::DeleteSmart() {}
