// Casting, career attacks, the level check and the skills of the battle
// screen. Until they are built the prototype table is made and nothing
// plays.
#include "battle/MissionProc.h"

void CMissionProc::CreateEffects() { m_effects.Build(); }
void CMissionProc::DeleteEffects() { DeleteEffectPrototypes(); }
void CMissionProc::DeleteEffectPrototypes() { m_effects.Free(); }
void CMissionProc::PlayCardAttack(CRealMagic*, int, POINT, CBattleUnit*) {}
void CMissionProc::ShowCardBanner(const void*, int, CBattleUnit*) {}
void CMissionProc::CheckLevelUp(CBattleUnit*) {}
void CMissionProc::ApplySkill(CRealAst*, CBattleUnit*, CBattleUnit*, int) {}
