#include "battle/PopupProc.h"

CPopupProc::CPopupProc() = default;
CPopupProc::~CPopupProc() = default;
void CPopupProc::OnBeginProc() {}
void CPopupProc::OnEndProc() {}
BOOL CPopupProc::OnUpdate() { return TRUE; }
void CPopupProc::OnLButtonUp() {}
void CPopupProc::OnRButtonUp() {}
void CPopupProc::OpenForUnit(CBattleUnit**) {}
void CPopupProc::BuildCommandRing() {}
void CPopupProc::BuildSmallRing() {}
void CPopupProc::ClearMagicList() {}
void CPopupProc::RebuildItemFaces() {}
void CPopupProc::EnableMove(BOOL) {}
BOOL CPopupProc::ButtonEnabled(int) const { return FALSE; }
