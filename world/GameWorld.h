// The one game-state object. So far only the stage-script executor that the
// screen stack asks about and the stage progress that the loading screen
// reads; the party, gold and the rest join it with the game state itself.
#pragma once

#include "script/TriggleExecutor.h"

class CGameWorld {
 public:
  CGameWorld() : m_pTriggleExecutor(new CTriggleExecutor) {}
  virtual ~CGameWorld() { delete m_pTriggleExecutor; }
  CGameWorld(const CGameWorld&) = delete;
  CGameWorld& operator=(const CGameWorld&) = delete;

  int m_nStage = 0;           // stage now entered or chosen, 1..18
  int m_nStoryStage = 0;      // newest stage the story has reached
  int m_nStageStep[18] = {};  // story step of stage s at element s - 1
  int m_bBattle = 0;          // the loaded script starts a battle (set by its reader)
  CTriggleExecutor* m_pTriggleExecutor;  // owned
};

// Null until the title screen begins; deleted at exit.
extern CGameWorld* g_pGameWorld;
