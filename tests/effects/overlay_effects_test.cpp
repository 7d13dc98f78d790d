// The battle's overlays: loading, the corner above the unit, the end on
// the last frame, replays from the first frame, and the parameter-change
// stub that never ends.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "effects/OverlayEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "support/screen_compare.h"
#include "vantrel/directdraw.h"

namespace {

class OverlayTest : public EffectTest {
 protected:
  std::string Path(const std::string& rel) const { return prog.path() + "/" + rel; }
};

TEST_P(OverlayTest, SlotsLoadAndEndOnTheLastFrame) {
  Flc("effectflic/item.flc", 40, 30, 3, 0);
  CNmAlphaEffect overlay;
  EXPECT_EQ(overlay.GetMagicID(), -1);
  EXPECT_EQ(overlay.Clone(), nullptr);
  EXPECT_EQ(overlay.GetSize(), int(sizeof(CNmAlphaEffect)));
  EXPECT_EQ(overlay.m_nState, kEffectConstructed);
  EXPECT_EQ(overlay.Load(Path("effectflic/item.flc").c_str()), TRUE);
  // A second Load replaces the first animation (freed: ASan sees no leak).
  EXPECT_EQ(overlay.Load(Path("EffectFlic/ITEM.FLC").c_str()), TRUE);
  EXPECT_FALSE(overlay.m_pAlpha->m_pGox->m_bLoop);

  GuardedPicture pic(640, 480);
  std::vector<BOOL> results;
  for (int i = 0; i < 3; ++i) results.push_back(overlay.Draw(&pic.desc, 300, 200));
  EXPECT_EQ(results, (std::vector<BOOL>{1, 1, 0}));
  EXPECT_EQ(overlay.m_nState, kEffectFinished);
  // Called again it shows the last frame again and reports the end again.
  pic.Fill([](int, int) { return uint16_t(0); });
  EXPECT_EQ(overlay.Draw(&pic.desc, 300, 200), FALSE);
  EXPECT_NE(pic.At(204 + 1, 60 + 1), 0);  // the corner lies 96 left of and 140 above the point
  EXPECT_EQ(pic.At(204, 60), 0);
  EXPECT_TRUE(pic.GuardIntact());
  EXPECT_TRUE(Sounds(plat::test::SoundEvent::Load).empty());  // an overlay has no sound

  CNmAlphaEffect missing;
  EXPECT_EQ(missing.Load(Path("effectflic/none.flc").c_str()), FALSE);
  EXPECT_EQ(missing.Draw(&pic.desc, 300, 200), FALSE);
  EXPECT_EQ(missing.m_nState, kEffectFinished);
}

// Each play through the overlay loop shows every frame from the first, and
// leaves the overlay ready for the next; missing and one-frame files end
// in the first pass.
TEST_P(OverlayTest, ReplaysShowEveryFrameEachTime) {
  MakeMap();
  Flc("effectflic/Promote.flc", 40, 30, 4, 0);
  Flc("effectflic/Death.flc", 40, 30, 1, 0);
  struct Case {
    const char* file;
    int passes;
  } cases[] = {{"effectflic/Promote.flc", 4}, {"effectflic/Death.flc", 1}, {"effectflic/cardlvup2.flc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CNmAlphaEffect overlay;
    overlay.Load(Path(c.file).c_str());
    for (int play = 0; play < 2; ++play) {
      std::vector<int> shown;
      const int hook = plat::test::OnPresent([&](uint64_t) {
        if (overlay.m_pAlpha->m_pGox) shown.push_back(overlay.m_pAlpha->m_pGox->m_nCurIndex);
      });
      const EffectRun run = Play(overlay, EffectLoop::Overlay, POINT{3, 5});
      plat::test::RemovePresentHook(hook);
      EXPECT_EQ(run.passes(), c.passes) << "play " << play;
      if (c.passes == 4) {
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4})) << "play " << play;
      }
      EXPECT_EQ(overlay.m_nState, kEffectCreated);
    }
  }
}

// A unit at the top-left of the screen: only the visible part is drawn,
// still hung from the unit's point.
TEST_P(OverlayTest, TopLeftCornerShowsTheVisiblePart) {
  Put("effectflic/item.flc", quel::tools::EffectPlaceholderFlc(160, 120, "ITEM", 2, {255, 220, 60}, 0));
  OnBack([&](DDSURFACEDESC2* sd) {
    const plat::Pixels16 back = g_lpDD->m_lpDDSBack->Pixels();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 120; ++x) back.At(x, y) = Px({uint8_t(x * 2), uint8_t(40 + y), 90});
    CNmAlphaEffect overlay;
    overlay.Load(Path("effectflic/item.flc").c_str());
    overlay.Draw(sd, 40, 50);  // corner (-56, -90)
  });
  EXPECT_SCREEN_MATCHES("effects", std::string("overlay_corner_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 120, 100}));
}

TEST_P(OverlayTest, ParamChangeNeverEnds) {
  CParamChangeEffect stub;
  EXPECT_EQ(stub.GetMagicID(), -2);
  EXPECT_EQ(stub.Clone(), nullptr);
  EXPECT_EQ(stub.GetSize(), int(sizeof(CParamChangeEffect)));
  EXPECT_EQ(stub.SetParamName("HP", 1), TRUE);
  EXPECT_EQ(stub.SetParamChange(10, 20), TRUE);
  EXPECT_EQ(stub.Create(), FALSE);  // the base one: the tick stamp
  EXPECT_NE(stub.m_dwStartTick, 0u);
  GuardedPicture pic(64, 48);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stub.Draw(&pic.desc, 10, 10), TRUE);
  EXPECT_EQ(stub.m_nState, kEffectConstructed);
  stub.m_pPicture = new CDibBmp;  // owned: freed with the effect
}

FRAME_LAYOUTS(OverlayTest);

}  // namespace
