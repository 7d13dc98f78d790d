// The map of a fought stage: random items when loaded, the battle walk of
// its units on the battle screen's clock.
#pragma once

#include "map/Map.h"

class CBattleMap : public C_Map {
 public:
  CBattleMap();
  BOOL Create(const char* path) override;
  // Drops two or three random items on passable cells, or none.
  void OnMapLoaded() override;
  void OnMinimapClick(POINT point) override { CenterOnMinimapPoint(point); }
  // At most once every 10 ms.
  void TickUnits() override;
};

// Tick counts of the last unit update of each map kind.
extern DWORD g_dwBattleTick;
extern DWORD g_dwFieldTick;
