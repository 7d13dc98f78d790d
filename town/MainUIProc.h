// The title screen. For now it loads the settings, shows a black screen with
// the stand-in controls and starts a new game from their "new game" button;
// the menu, the intro movie and the fades join it with the title screen.
#pragma once

#include "frame/GameProc.h"
#include "town/TitleControls.h"

class CMainUIProc : public CGameProc {
 public:
  // Sets up the global blender for the display, then reads the five
  // settings into their globals; a missing one is stored from the global's
  // current value.
  CMainUIProc();
  // Clears the global blender again.
  ~CMainUIProc() override;

  // A fresh game state, no loading screen left up, then the town music as
  // the title's music.
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  // A fresh game state and the world map pushed over the title.
  void StartNewGame();

 private:
  CTitleControls m_controls;  // two buttons and Big5 text until the menu arrives
};
