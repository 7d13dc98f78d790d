#include "world/GameWorld.h"

CGameWorld* g_pGameWorld = nullptr;
