// The effect runner itself: the state after each pass through each loop,
// and the pass cap that stops (and fails) an effect that would never end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "effects/EffectClasses.h"
#include "effects/helpers/effect_fixture.h"
#include "effects/helpers/stand_in_effect.h"

namespace {

// Ends on its third Draw; state 4 before that.
class ThreePasses : public CEffectStandIn<ThreePasses> {
 public:
  static constexpr int kMagicId = 98;
  BOOL Draw(DDSURFACEDESC2*, int, int) override {
    m_nState = ++draws < 3 ? 4 : kEffectFinished;
    return TRUE;
  }
  int draws = 0;
};

class Endless : public CEffectStandIn<Endless> {
 public:
  static constexpr int kMagicId = 97;
  BOOL Draw(DDSURFACEDESC2*, int, int) override { return TRUE; }
};

class HarnessTest : public EffectTest {
 public:
  using EffectTest::Play;
  static inline HarnessTest* self = nullptr;
};

TEST_P(HarnessTest, RecordsEachPassOfEachLoop) {
  for (EffectLoop loop : {EffectLoop::FullScreen, EffectLoop::Marker, EffectLoop::Overlay}) {
    ThreePasses e;
    e.Create();
    const EffectRun run = Play(e, loop);
    EXPECT_EQ(run.states, (std::vector<DWORD>{4, 4, kEffectFinished}));
    EXPECT_FALSE(run.capped);
  }
}

TEST_P(HarnessTest, CapStopsAndFailsAnEndlessEffect) {
  self = this;
  EXPECT_NONFATAL_FAILURE(
      {
        Endless e;
        e.Create();
        const EffectRun run = self->Play(e, EffectLoop::Marker, POINT{2, 2}, 5);
        EXPECT_TRUE(run.capped);
        EXPECT_EQ(run.passes(), 5);
      },
      "did not end in 5 passes");
}

FRAME_LAYOUTS(HarnessTest);

}  // namespace
