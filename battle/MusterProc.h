// The deployment screen before a battle: the player picks up to eight heroes
// (the leader and those the stage script placed always among them), looks at
// each hero's values, opens the equipment panel and starts the battle.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "town/MArmProc.h"
#include "win32/win_types.h"

class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CSingleTextView;

constexpr int kMusterCells = 8;    // hero cells, and rows of the chosen list
constexpr int kMusterFields = 15;  // detail fields

// Deployments since the new game, from -1: the first shows the tutorial.
// Loading a save adds 2, so a loaded game does not show it again.
extern int g_nMusterTutorial;

class CMusterProc : public CGameProc {
 public:
  CMusterProc();
  ~CMusterProc() override;
  CMusterProc(const CMusterProc&) = delete;
  CMusterProc& operator=(const CMusterProc&) = delete;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  void OnKeyDown() override;
  // The music paused by the screen goes on.
  void OnTeardown() override;

  // The detail panel shows the hero at the available position.
  void ShowUnitInfo(int pos);
  // Chosen-list row c leaves the list.
  void Deselect(int row);
  // Back to the fixed heroes alone.
  void ClearSelection();
  // The free cells show the current page.
  void RefreshPage();

  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_Group{0};
  // Owned through the group.
  CBtn3State* m_pClear = nullptr;
  CBtn3State* m_pStart = nullptr;
  CBtn3State* m_pPageUp = nullptr;
  CBtn3State* m_pPageDown = nullptr;
  CBtn3State* m_pEquip = nullptr;
  int m_nChosen = 1;
  int m_nFixed = 1;
  CSingleTextView* m_pCellText[kMusterCells][2] = {};  // name line, level line
  CSingleTextView* m_pField[kMusterFields] = {};
  CSingleTextView* m_pListText[kMusterCells][2] = {};  // personal name, career name
  int m_nChosenPos[kMusterCells] = {};                 // positions in the available list
  RECT m_rcCell[kMusterCells]{};
  RECT m_rcRow[kMusterCells]{};
  CArray<int, int> m_arSelected;   // one per available position
  CArray<int, int> m_arAvailable;  // indexes into m_arUnits
  int m_nHover = -1;
  CDibBmp* m_pShownPhoto = nullptr;  // not owned
  CDibBmp* m_pCellLight = nullptr;   // owned
  CDibBmp* m_pRowLight = nullptr;    // owned
  int m_nPageFirst = 1;
  int m_nPageEnd = 1;
  CMArmProc m_MArm;
  COLORREF m_crNormal = 0x00FFFF;
  COLORREF m_crChosen = 0x009CEE;

  // What the frame highlights: a cell, a chosen row or nothing.
  int m_nLitCell = -1;
  int m_nLitRow = -1;

 private:
  // Null outside the available list.
  CBattleUnit* AvailableUnit(int pos) const;
  bool IsSelected(int pos) const;
  void SetSelected(int pos, bool on);
  // Cells in use: the fixed heroes, then the page.
  int ShownCells() const;
  // The available position cell r shows.
  int CellHero(int r) const;
  void ShowCell(int k, int pos);
  void ShowRow(int r, int pos);
  // Full HP and MP for the chosen, every unit onto the map, then the battle.
  void Start();
};
