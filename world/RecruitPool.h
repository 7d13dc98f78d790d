// The tavern's recruit candidates: units the tavern offers that are not yet
// units of the game, owned by the pool. The world map thins and empties it,
// the save game stores it.
#pragma once

#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CBattleUnit;

extern CArray<CBattleUnit*, CBattleUnit*> g_RecruitPool;  // owned
extern BOOL g_bRecruitPoolExhausted;                      // no more candidates are offered
