#include "town/MArmProc.h"

#include "world/BattleUnit.h"
#include "world/GameWorld.h"

void CMArmProc::OnBeginProc() {
  m_bClosed = 0;
  ShowMember(m_nPartyIndex);
}

BOOL CMArmProc::OnUpdate() { return TRUE; }

void CMArmProc::OnLButtonUp() { m_bClosed = 1; }

void CMArmProc::ShowMember(int index) {
  const CGameWorld* w = g_pGameWorld;
  const int n = w ? w->m_arPlayerIdx.GetSize() : 0;
  m_pUnit = nullptr;
  if (n == 0) return;
  m_nPartyIndex = index < 0 ? 0 : index >= n ? n - 1 : index;
  m_pUnit = GetUnitByIndex(w->m_arPlayerIdx[m_nPartyIndex]);
}
