// The deployment screen before a battle. PROVISIONAL least form until the
// stage road builds it: its teardown retires the battle map it was given.
#pragma once

#include "frame/DeferDelete.h"
#include "frame/GameProc.h"
#include "map/Map.h"

class CMusterProc : public CGameProc {
 public:
  void OnTeardown() override { DeferSafeDelete(g_pCurMap); }
};
