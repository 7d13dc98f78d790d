#include "battle/MissionBar.h"

CMissionBar::CMissionBar() = default;
CMissionBar::~CMissionBar() = default;
void CMissionBar::OnBeginProc() {}
BOOL CMissionBar::OnUpdate() { return TRUE; }
void CMissionBar::OnLButtonUp() {}
void CMissionBar::DrawTo(IDirectDrawSurface7*) {}
void CMissionBar::FillTexts() {}
void CMissionBar::UpdateHoverTip() {}
void CMissionBar::ReleaseImages() {}

CQuitMission::~CQuitMission() = default;
void CQuitMission::OnBeginProc() {}
BOOL CQuitMission::OnUpdate() { return TRUE; }
void CQuitMission::OnLButtonUp() {}
void CQuitMission::Release() {}
