// What the title stand-in shows until the title screen itself arrives: one
// package button and a Big5 text panel; each click shows the next stage name.
#pragma once

#include "frame/Ctrl.h"

class CBtn3State;
class CEmployeeInfoCtrl;

class CTitleControls {
 public:
  // Builds the button from "MainUI\demo_btn.bmp" and the panel; a missing
  // picture leaves a button that draws nothing.
  void Create();
  void Draw();
  void OnLButtonUp();
  int Stage() const { return m_nStage; }

 private:
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButton = nullptr;        // owned by the group
  CEmployeeInfoCtrl* m_pPanel = nullptr;  // owned by the group
  int m_nStage = 1;
};
