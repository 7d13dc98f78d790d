#include "world/BattleUnit.h"

#include "vantrel/sound.h"

CBattleUnit::~CBattleUnit() { delete m_pHurtVoice; }

// The battle-unit rules fill these slots.
void CBattleUnit::OnArrive() {}
void CBattleUnit::Draw(DDSURFACEDESC2* sd, int x, int y) { CUnitCharactor::Draw(sd, x, y); }
void CBattleUnit::DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) { CUnitCharactor::DrawClip(sd, clip, pos); }

bool CBattleUnit::Setup(int career, int index, int side) { return CUnitCharactor::Setup(career, index, side); }
