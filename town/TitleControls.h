// What the title stand-in shows until the title screen itself arrives: a
// "new game" button, and a package button with a Big5 text panel where each
// click shows the next stage name.
#pragma once

#include "frame/Ctrl.h"

class CBtn3State;
class CEmployeeInfoCtrl;

class CTitleControls {
 public:
  // Builds the buttons from "MainUI\demo_btn.bmp" and "MainUI\demo_new.bmp"
  // and the panel; a missing picture leaves a button that draws nothing.
  void Create();
  void Draw();
  // TRUE when the click asks for a new game.
  BOOL OnLButtonUp();
  int Stage() const { return m_nStage; }

 private:
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButton = nullptr;        // owned by the group
  CBtn3State* m_pNewGame = nullptr;       // owned by the group
  CEmployeeInfoCtrl* m_pPanel = nullptr;  // owned by the group
  int m_nStage = 1;
};
