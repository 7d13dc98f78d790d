// The map of a walked stage: units picked by the pointer, their patrol and
// go-to walks, and the stage's tavern at the level built in town.
#pragma once

#include "map/BattleMap.h"

class CFieldMap : public C_Map {
 public:
  CFieldMap();
  C_MapUnit* UnitFromPoint(POINT point) override;
  void OnMinimapClick(POINT point) override { CenterOnMinimapPoint(point); }
  // At most once every 10 ms.
  void TickUnits() override;
  int StageTavernLevel() const override;
};
