// The deployment screen before a battle, and its tutorial counter, which the
// battle screen reads. PROVISIONAL least form until the stage road builds
// the screen: its teardown retires the battle map it was given.
#pragma once

#include "frame/DeferDelete.h"
#include "frame/GameProc.h"
#include "map/Map.h"

// 0 plays the battle tutorial when a battle begins; -1 at start.
extern int g_nMusterTutorial;

class CMusterProc : public CGameProc {
 public:
  void OnTeardown() override { DeferSafeDelete(g_pCurMap); }
};
