// The church: the fallen heroes listed, any of them marked, and the marked
// ones brought back for 500 gold a level, one per press of revive. The
// screen costs no day and pops itself from its exit button.
#pragma once

#include "frame/GameProc.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CBattleUnit;
class CBtn3State;
class CDibBmp;

class CResurgeProc : public CGameProc {
 public:
  static constexpr int kRows = 10;  // fallen heroes shown; later ones wait their turn

  CResurgeProc();
  ~CResurgeProc() override;
  CResurgeProc(const CResurgeProc&) = delete;
  CResurgeProc& operator=(const CResurgeProc&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  // One row per shown fallen hero: name, career and level.
  void FillList();
  // Brings the hero of the row back into the party and takes the price.
  void Revive(int row);
  // The fallen heroes with a row, at most kRows.
  int ShownCount() const;

  CDibBmp* m_pBack = nullptr;
  CDibBmp* m_pMark = nullptr;
  RECT m_rcRows[kRows]{};
  BYTE m_bMarks[kRows] = {};
  CSingleTextView m_rowBoxes[kRows];
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pExit = nullptr;
  CBtn3State* m_pRevive = nullptr;
  CSingleTextView* m_pPriceBox = nullptr;
  int m_nPrice = 0;
  CSingleTextView* m_pDayBox = nullptr;
  CSingleTextView* m_pGoldBox = nullptr;

 private:
  // Revive enabled while 1 <= price <= gold.
  void UpdateRevive();
};
