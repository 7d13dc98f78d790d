/*
 * Puts two package buttons and a text panel into one control group and answers releases on them:
 * the second button makes OnLButtonUp return TRUE, while the first steps the stage shown in the
 * panel.
 */
#include "town/TitleControls.h"

#include "frame/Btn3State.h"
#include "frame/EmployeeInfoCtrl.h"
#include "frame/GlobalTexts.h"
#include "package/PackageBitmap.h"

void CTitleControls::Create() {
  m_group.RemoveAll();
  m_pButton = nullptr;
  m_pNewGame = nullptr;
  CreatePackageButton(&m_pButton, "MainUI\\demo_btn.bmp", 280, 300);
  m_group.Add(m_pButton);
  CreatePackageButton(&m_pNewGame, "MainUI\\demo_new.bmp", 280, 340);
  m_group.Add(m_pNewGame);
  m_pPanel = new CEmployeeInfoCtrl(1);
  SIZE size{200, 16};
  POINT at{270, 260};
  m_pPanel->Create(&size, &at, RGB(255, 230, 120));
  m_group.Add(m_pPanel);
  m_nStage = 1;
  m_pPanel->SetText(0, StageNameAt(m_nStage), TRUE);
}

void CTitleControls::Draw() { m_group.Draw(); }

BOOL CTitleControls::OnLButtonUp() {
  if (m_pNewGame && m_pNewGame->IsClicked()) return TRUE;
  if (!m_pButton || !m_pButton->IsClicked()) return FALSE;
  // Cycles 1 to 30: 29 % 30 + 1 is 30, then 30 % 30 + 1 is 1.
  m_nStage = m_nStage % 30 + 1;
  m_pPanel->SetText(0, StageNameAt(m_nStage), TRUE);
  return FALSE;
}
