#include "battle/TipProc.h"

CTipProc::CTipProc() = default;
CTipProc::~CTipProc() = default;
void CTipProc::OnBeginProc() {}
BOOL CTipProc::OnUpdate() { return TRUE; }
void CTipProc::OnLButtonUp() {}
void CTipProc::OnRButtonUp() {}
void CTipProc::SetTipPosition(int, int, int, BOOL) {}
void CTipProc::ShowUnitPanel(CBattleUnit*, BOOL) {}
void CTipProc::ShowUnitPair(CBattleUnit*, CBattleUnit*) {}
void CTipProc::DrawUnitPanels() {}
void CTipProc::ShowTurnBanner(int) {}
void CTipProc::ShowItem(ITEMTYPE, int, POINT) {}
void CTipProc::ShowDamage(int, int, CBattleUnit*) {}
void CTipProc::DrawPanel(CBattleUnit*, int) {}
int CTipProc::DrawNumber(int, CDibBmp*, POINT) { return 0; }
