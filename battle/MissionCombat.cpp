// The combat rules of the battle screen. Until they are built an action has
// no effect and every card is affordable.
#include "battle/MissionProc.h"

void CMissionProc::PerformAction(CRealMagic*, int, CBattleUnit*, CBattleUnit*, bool) {}
void CMissionProc::ApplyDamage(CRealMagic*, CBattleUnit*, CBattleUnit*) {}
void CMissionProc::ApplySpecialTo(CRealMagic*, CBattleUnit*, CBattleUnit*) {}
void CMissionProc::ApplyMagicTo(CRealMagic*, CBattleUnit*, CBattleUnit*) {}
void CMissionProc::ApplyLine(CRealMagic*, int, CBattleUnit*, CBattleUnit*) {}
void CMissionProc::ApplyArea(CRealMagic*, int, CBattleUnit*, CBattleUnit*) {}
void CMissionProc::KillUnit(CBattleUnit*, CBattleUnit*) {}
int CMissionProc::TickStatus(CBattleUnit*) { return 0; }
bool CMissionProc::CanAffordCard(int, CRealMagic*, CBattleUnit*) { return true; }
void CMissionProc::ShowStatusPicture(const char*, CBattleUnit*) {}
void CMissionProc::UseItem() {}
void CMissionProc::ApplyItemEffect(CRealItem*, CBattleUnit*) {}
void CMissionProc::UseEnemyItem(CRealItem*) {}
int CMissionProc::EstimateDamage(CRealMagic*, CBattleUnit*) { return 0; }
int CMissionProc::EstimateAreaDamage(CRealMagic*, CBattleUnit*, CBattleUnit*, CBattleUnit*) { return 0; }
