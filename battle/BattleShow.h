// The small blocking shows of the battle's actions: a unit's screen point,
// one frame of the map with the bar, an overlay played on a cell and frames
// held over the map for a while. The view slides with the script's
// SlideViewTo.
#pragma once

#include <functional>

#include "script/ScriptMap.h"
#include "win32/win_types.h"

class CBattleUnit;
class CDibBmp;
class CNmAlphaEffect;

// Where the tip panel's numbers rise from for the unit.
POINT UnitScreenPoint(const CBattleUnit* unit);
// What one frame draws over the map, each step optional: before and after
// the bar.
struct BattleFrameDraws {
  std::function<void()> beforeBar;
  std::function<void()> afterBar;
};
// One frame: the map into the back surface, the draws, the bar and the
// present. False when nothing could be drawn or the window was closed, so
// that loops waiting on a drawing end.
bool PresentBattleFrame(const BattleFrameDraws& draws = {});
// The overlay as the map's marker on the cell until it has played, then
// rewound and back in state 2 for its next use.
void PlayBattleOverlay(CNmAlphaEffect* overlay, POINT cell);
// Frames of the map with the draws for g_nShowDlgSpeed ms.
void HoldOverMap(const BattleFrameDraws& draws);
