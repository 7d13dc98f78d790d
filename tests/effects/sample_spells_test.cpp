// On the sample game folder every id of the battle's table drawn on the
// map, aliases included, plays its clone to the end through the marker
// loop with its animations shown and its sound started once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/LineCells.h"
#include "effects/EffectClasses.h"
#include "effects/helpers/effect_fixture.h"
#include "support/sample_folder.h"

namespace {

class SampleSpellTest : public EffectTest {};

TEST_P(SampleSpellTest, EveryMapSpellIdPlaysToTheEnd) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  MakeMap();
  EffectPrototypeTable table;
  table.Build();
  for (int id : {42, 43, 44, 66, 74, 75, 76, 52, 53, 62, 63, 57, 80, 46, 47, 48, 49, 50, 78,
                 61, 60, 59, 38, 39, 65, 58, 70, 71, 34, 35, 36, 64, 69, 30, 31, 32, 67, 68}) {
    SCOPED_TRACE(id);
    plat::test::ClearSoundEvents();
    std::unique_ptr<CBaseEffect> e(FindEffectPrototype(table, id)->Clone());
    e->Create();
    ASSERT_FALSE(IsFullScreenEffectId(e->GetMagicID()));
    const EffectRun run = Play(*e, EffectLoop::Marker, POINT{5, 9});
    EXPECT_GE(run.passes(), 6);  // six frames of placeholder, each shown
    EXPECT_EQ(run.states.back(), kEffectFinished);
    EXPECT_EQ(Sounds(plat::test::SoundEvent::Play).size(), id == 34 ? 0u : 1u);  // the first ice is silent
  }
}

// The line fire in each diagonal, its cells made as the battle makes them,
// and the full-screen fire with its movie.
TEST_P(SampleSpellTest, LineFireInEachDiagonalAndTheFireMovie) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  MakeMap();
  const POINT caster{5, 9};
  for (POINT target : {POINT{3, 12}, POINT{7, 12}, POINT{3, 6}, POINT{7, 6}}) {
    CFireLevel3 line;
    line.Create();
    for (POINT c : LineSpellCells(caster, target, 3)) line.m_arCells.Add(c);
    const EffectRun run = Play(line, EffectLoop::Marker, target);
    EXPECT_GE(run.passes(), 3 * 12);  // three cells of twelve steps
  }
  for (int id : {41, 73}) {
    EffectPrototypeTable table;
    table.Build();
    std::unique_ptr<CBaseEffect> e(FindEffectPrototype(table, id)->Clone());
    e->Create();
    ASSERT_TRUE(IsFullScreenEffectId(e->GetMagicID()));
    EXPECT_GE(Play(*e, EffectLoop::FullScreen).passes(), 6);
  }
}

// Every full-screen id and alias over the sample's full-screen movies.
TEST_P(SampleSpellTest, EveryFullScreenIdPlaysToTheEnd) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  EffectPrototypeTable table;
  table.Build();
  for (int id : {33, 37, 45, 77, 51, 79, 55, 56}) {
    SCOPED_TRACE(id);
    std::unique_ptr<CBaseEffect> e(FindEffectPrototype(table, id)->Clone());
    e->Create();
    ASSERT_TRUE(IsFullScreenEffectId(e->GetMagicID()));
    const EffectRun run = Play(*e, EffectLoop::FullScreen, POINT{}, 2000);
    EXPECT_GE(run.passes(), 3000 / 16 / 2);  // most of a 3 s movie at 16 ms a pass
    EXPECT_EQ(run.states.back(), kEffectFinished);
  }
}

FRAME_LAYOUTS(SampleSpellTest);

}  // namespace
