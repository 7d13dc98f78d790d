// PROVISIONAL stand-in, replaced by the game state.
#include "world/GameWorld.h"

CGameWorld* g_pGameWorld = nullptr;
