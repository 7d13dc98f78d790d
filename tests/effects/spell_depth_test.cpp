// On a real map the unit on the target cell stands between an effect's
// ground layer and its upper layer: the thorn, whose run-length layers copy
// their pixels, so each colour shows exactly.
#include <gtest/gtest.h>

#include "effects/EarthEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "map/helpers/box_unit.h"

namespace {

class SpellDepthTest : public EffectTest {};

TEST_P(SpellDepthTest, UnitBetweenTheGroundAndTheTop) {
  MakeMap();
  Flc("effectflic/msl01-0b.flc", 76, 70, 1, 0);  // ground: one white frame
  Flc("effectflic/msl01-0a.flc", 40, 30, 2, 0);  // top: ends on its yellow second frame
  const POINT cell{4, 14};
  BoxUnit unit(1, cell, Px({40, 200, 60}));
  map->AddUnit(&unit);
  CEarthThorn thorn;
  thorn.Create();
  EXPECT_EQ(Play(thorn, EffectLoop::Marker, cell).passes(), 2);
  POINT s = map->CellToScreen(&cell);
  const POINT p{s.x + 32, s.y + 16};                         // the marker's point; the unit's feet
  EXPECT_EQ(Back(p.x - 5, p.y - 40), Px({255, 255, 0}));     // the top over the unit
  EXPECT_EQ(Back(p.x - 5, p.y - 10), Px({40, 200, 60}));     // the unit over the ground
  EXPECT_EQ(Back(p.x + 20, p.y - 10), Px({255, 255, 255}));  // the ground beside it
  map->RemoveUnit(1, FALSE);
}

FRAME_LAYOUTS(SpellDepthTest);

}  // namespace
