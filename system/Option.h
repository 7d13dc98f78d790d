// The options screen: five rows (message speed, move speed, unit size, sound,
// music) with arrows and a bar each, OK and cancel. The arrows change the
// screen's own values; OK applies and stores them, cancel drops them.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;

class COption : public CGameProc {
 public:
  // Start values from the globals; a music volume below 5000 is raised to
  // 5000 in the global first.
  COption();
  // Resumes the music when it is not stopped.
  ~COption() override;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // Disables the arrows at the row limits and sets the bar widths.
  void UpdateControls();
  // Applies the five values to the globals and writes the five settings.
  void ApplyAndStore();

  int Value(int row) const { return m_nValues[row]; }
  int BarWidth(int row) const;
  CBtn3State* Arrow(int row, int right) const { return m_pArrows[row][right]; }
  CBtn3State* Ok() const { return m_pOk; }
  CBtn3State* Cancel() const { return m_pCancel; }

 private:
  void Press(int row, int right);

  CDibBmp* m_pBackground = nullptr;  // owned
  CDibBmp* m_pBars[5] = {};          // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pArrows[5][2] = {};  // left, right per row; owned by the group
  CBtn3State* m_pOk = nullptr;       // owned by the group
  CBtn3State* m_pCancel = nullptr;   // owned by the group
  DWORD m_dwTextColor = 0xFFFFFF;
  CSingleTextView* m_pLabels[5] = {};  // owned
  int m_nMax[5] = {10000, 100, 192, 100, 10000};
  int m_nValues[5] = {};
  int m_nWidths[5] = {};
};
