// The one game-state object. So far only the stage-script executor that the
// screen stack asks about; the party, gold, stage and the rest join it with
// the game state itself.
#pragma once

#include "script/TriggleExecutor.h"

class CGameWorld {
 public:
  CGameWorld() : m_pTriggleExecutor(new CTriggleExecutor) {}
  virtual ~CGameWorld() { delete m_pTriggleExecutor; }
  CGameWorld(const CGameWorld&) = delete;
  CGameWorld& operator=(const CGameWorld&) = delete;

  CTriggleExecutor* m_pTriggleExecutor;  // owned
};

// Null until the title screen begins; deleted at exit.
extern CGameWorld* g_pGameWorld;
