// What the stage script's run time uses of the current map and the battle
// bar. The map screens and the battle bar fill these in as they land.
#pragma once

#include "win32/win_types.h"

// The current map is a battle map.
bool CurMapIsBattleMap();
// The battle bar exists; it draws itself over a script frame.
bool BattleBarExists();
void DrawBattleBar();
// Locks the back surface and composes the current map into it; nothing
// without a map.
void DrawCurMapToBack();
// The map cell under a screen point.
POINT ScreenToMapCell(POINT screen);
// The unit index of the unit under a screen point; -1 for none.
int UnitIndexAtScreen(POINT screen);
// Slides the map view smoothly to centre the tile.
void SlideViewTo(POINT tile);
