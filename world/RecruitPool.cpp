/*
 * Defines the pool, empty at first, and its exhausted flag.
 */
#include "world/RecruitPool.h"

CArray<CBattleUnit*, CBattleUnit*> g_RecruitPool;
BOOL g_bRecruitPoolExhausted = FALSE;
