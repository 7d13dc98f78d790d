// The roster: the party's heroes five to a page with name, level, career
// and five numbers, arrows between pages, and a button that opens the
// equipment panel, which it holds. An embedded panel of the world map and
// the battle bar: the owner reads the closed flag.
#pragma once

#include "frame/Ctrl.h"
#include "town/MArmProc.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;

class CUnitView : public CTownPanel {
 public:
  CUnitView() = default;
  ~CUnitView() override;
  CUnitView(const CUnitView&) = delete;
  CUnitView& operator=(const CUnitView&) = delete;

  BOOL OnUpdate() override;
  // Opens on the first page of heroes.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // The list page's buttons and background.
  void BuildListPage();
  // The rows of the heroes from the list start to the list end.
  void FillListRows();
  // Frees every box, picture and button the view made.
  void Close();

  CSingleTextView* Cell(int row, int column) const { return m_pGrid[row][column]; }
  CBtn3State* Up() const { return m_pUp; }
  CBtn3State* Down() const { return m_pDown; }
  CBtn3State* Equip() const { return m_pEquip; }
  CBtn3State* Back() const { return m_pBack; }
  int ListStart() const { return m_nListStart; }
  int ListEnd() const { return m_nListEnd; }
  int HighlightY() const { return m_nHighlightY; }

  int m_nPage = 0;  // 0 closed, 1 the list
  CMArmProc m_MArm;

 private:
  int PartySize() const;

  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pBack = nullptr;        // owned by the group
  CBtn3State* m_pEquip = nullptr;       // owned by the group
  CBtn3State* m_pUp = nullptr;          // owned by the group
  CBtn3State* m_pDown = nullptr;        // owned by the group
  CSingleTextView* m_pGrid[6][8] = {};  // owned; rows 0 to 4 are used
  CDibBmp* m_pHighlight = nullptr;      // owned
  int m_nHighlightX = 25;
  int m_nHighlightY = 87;
  int m_nListStart = 0;
  int m_nListEnd = 0;
  DWORD m_dwTextColor = 0xFFFFFF;
};
