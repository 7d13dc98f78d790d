// PROVISIONAL: until the map drawing, the map view and the battle bar land,
// no map is a battle map, no bar exists, the map draws nothing, cells are
// the grid's at no scroll and the units are found by their tiles.
#include "map/Grid.h"
#include "map/Map.h"
#include "script/ScriptMap.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

bool CurMapIsBattleMap() { return false; }
bool BattleBarExists() { return false; }
void DrawBattleBar() {}
void DrawCurMapToBack() {}
POINT ScreenToMapCell(POINT screen) { return PixelToCell(&screen); }
int UnitIndexAtScreen(POINT screen) {
  if (!g_pCurMap || !g_pGameWorld) return -1;
  const POINT cell = ScreenToMapCell(screen);
  const CBattleUnit* u = g_pGameWorld->GetUnitAtTile(&cell);
  return u ? u->m_nIndex : -1;
}
void SlideViewTo(POINT) {}
