// What the recruiting, dismissal and hero-choice screens share: a grid of
// six heroes (portrait cells and name boxes), the fifteen rows of the stats
// panel for the selected hero, its selection frame and the top bar, and
// paging through a list in pages of six.
#pragma once

#include "frame/GameProc.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CCtrl;
class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CSingleTextView;

class CHeroScreen : public CGameProc {
 public:
  static constexpr int kCells = 6;
  static constexpr int kStatRows = 15;

  CHeroScreen();
  ~CHeroScreen() override;
  CHeroScreen(const CHeroScreen&) = delete;
  CHeroScreen& operator=(const CHeroScreen&) = delete;

  // The listed heroes; null outside the list.
  virtual int ListedCount() const = 0;
  virtual CBattleUnit* Listed(int i) const = 0;

  static RECT CellRect(int k);
  static RECT NameRect(int k);
  // The fifteen rows for the hero, or all empty for none.
  void FillStatsOf(const CBattleUnit* hero);
  void FillTopTexts();
  // The hero of the selection; null for none.
  CBattleUnit* Selected() const { return m_nSelected < 0 ? nullptr : Listed(m_nSelected); }
  // The cell of a shown hero under the point, or -1.
  int CellAt(POINT pt) const;
  // A click in a shown hero's cell selects him and refills the stats.
  void SelectCell(POINT pt);
  virtual void FillStats() { FillStatsOf(Selected()); }

  CDibBmp* m_pBack = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pTopBar[3] = {};  // day, an empty middle box, gold
  CSingleTextView* m_pStats[kStatRows] = {};
  CSingleTextView* m_pNames[kCells] = {};
  int m_nSelected = -1;
  CDibBmp* m_pFrame = nullptr;
  int m_nFirst = -1;  // shown: m_nFirst <= i < m_nEnd; -1 both while none is
  int m_nEnd = -1;
  RECT m_rcCells[kCells]{};

 protected:
  // The top bar over its three rectangles, the stat boxes, the frame.
  void CreateBoxes(const RECT (&topBar)[3]);
  void CreateNameBoxes();
  // The background picture with the group's buttons drawn into it.
  void LoadBackground(const char* path);
  // Background, top bar, stats, the shown heroes and the frame; the caller
  // draws the buttons.
  void DrawHeroes();
  // The names of the shown page, the selection on its first entry.
  void FillNames();
  void ShowPageFromStart();
  // Pages of six: the buttons follow the ends of the list.
  void PageUp(CBtn3State* up, CBtn3State* down);
  void PageDown(CBtn3State* up, CBtn3State* down);
  // The page buttons' click: true when hit was one of them.
  bool Page(const CCtrl* hit, CBtn3State* up, CBtn3State* down);
  // The hero's portrait copied into the picture at (28, 62), the picture
  // keyed at (150, 150), for 1500 ms, reading no input.
  static void ShowHeroPicture(const char* path, const CBattleUnit* hero);
};
