// PROVISIONAL: the game state comes with its own issue; until then only the
// members the frame's loading screen and stage number read are declared.
// The game state replaces this header and world/GameWorld_provisional.cpp.
#pragma once

class CTriggleExecutor;

class CGameWorld {
 public:
  int m_nStage = 0;        // stage now entered or chosen, 1..18
  int m_nStoryStage = 0;   // newest stage the story has reached
  int m_nStageStep[18] = {};  // story step of stage s at element s - 1
  CTriggleExecutor* m_pTriggleExecutor = nullptr;  // not owned by this stand-in
};

extern CGameWorld* g_pGameWorld;
