// The title screen and main menu: the intro movie, a fresh game state, five
// menu buttons over the title picture and a quit box. It lies at the bottom
// of the screen stack for the whole run.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;

// Reads the five settings into their globals; a missing one (or one of
// another type, or a stored -1) is written back from the global's current
// value. Values found are brought into the ranges the options screen keeps.
// The walking step and the sounds' volume follow their settings.
void LoadTitleSettings();

class CMainUIProc : public CGameProc {
 public:
  // Sets up the global blender for the display, then reads the settings.
  CMainUIProc();
  ~CMainUIProc() override;

  BOOL OnUpdate() override;
  // The intro movie, then (guarded against library failures) a fresh game
  // state, the menu, the quit prompt and the fade in from black.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // Mode 0 with the five menu buttons over a clean title picture.
  void BuildMenu();
  void PlayIntroMovie();
  void PlayOpeningMovie();

  int Mode() const { return m_nMode; }
  C_GroupCtrl& Group() { return m_group; }

 private:
  void OpenQuitBox();
  void FadeIn();
  void DrawPicture();

  CDibBmp* m_pBackground = nullptr;  // owned
  CDibBmp* m_pQuitBox = nullptr;     // owned, while the quit box is up
  C_GroupCtrl m_group{0};
  int m_nMode = 0;                       // 0 menu, 1 quit box
  CBtn3State* m_pMenu[5] = {};           // new game, load, options, gallery, quit; owned by the group
  CBtn3State* m_pYes = nullptr;          // owned by the group
  CBtn3State* m_pNo = nullptr;           // owned by the group
  CSingleTextView* m_pPrompt = nullptr;  // owned
};
