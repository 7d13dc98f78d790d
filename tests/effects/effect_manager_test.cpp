// The effect manager: six fade frames toward a colour, the last kept as the
// background; the play loop over the background at the effect's target
// point; the unit list's sorted insert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectManager.h"
#include "effects/helpers/effect_fixture.h"
#include "effects/helpers/stand_in_effect.h"
#include "support/screen_compare.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/BattleUnit.h"

namespace {

// Records its calls; finishes on its third Draw.
class Scripted : public CEffectStandIn<Scripted> {
 public:
  static constexpr int kMagicId = 98;
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override {
    calls.push_back('U');
    at = POINT{x, y};
    if (sd) reinterpret_cast<uint16_t*>(sd->lpSurface)[0] = 0x1234;
    return TRUE;
  }
  BOOL Draw(DDSURFACEDESC2*, int x, int y) override {
    calls.push_back('D');
    EXPECT_EQ(x, at.x);
    EXPECT_EQ(y, at.y);
    if (++draws == 3) m_nState = kEffectFinished;
    return TRUE;
  }
  std::vector<char> calls;
  POINT at{};
  int draws = 0;
};

class EffectManagerTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    work = new COffScSurface(g_lpDD->m_lpDD);
    ASSERT_TRUE(work->Create(SIZE{640, 480}, 1));
  }
  void TearDown() override {
    delete work;
    EffectTest::TearDown();
  }
  static void Paint(IDirectDrawSurface7* s, uint16_t px) {
    const plat::Pixels16 p = s->Pixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) p.At(x, y) = px;
  }
  static uint16_t At(IDirectDrawSurface7* s, int x, int y) { return s->Pixels().At(x, y); }
  int Presents(const std::function<void()>& fn) {
    int n = 0;
    const int hook = plat::test::OnPresent([&](uint64_t) { ++n; });
    fn();
    plat::test::RemovePresentHook(hook);
    return n;
  }
  COffScSurface* work = nullptr;
};

TEST(EffectManagerPixel, ChannelsTowardTheColour) {
  struct Case {
    WORD px;
    int r5, g5, b5, k;
    bool b565;
    WORD want;
  } cases[] = {
      {0x7FFF, 0, 0, 0, 20, false, WORD(11 << 10 | 11 << 5 | 11)},  // 31 toward 0: 11
      {0xFFFF, 0, 0, 0, 20, true, WORD(11 << 11 | 11 << 6 | 11)},   // green's low bit comes out 0
      {0x0000, 31, 31, 31, 20, false, WORD(19 << 10 | 19 << 5 | 19)},
      {0x0000, 31, 0, 0, 0, true, 0x0000},  // k = 0: unchanged
      {0x7C00, 0, 0, 31, 12, false, WORD(19 << 10 | 11)},
      {0x0020, 0, 0, 0, 0, true, 0x0000},  // even at k = 0 the 5-6-5 green's low bit goes
  };
  for (const Case& c : cases) EXPECT_EQ(FadePixelToward(c.px, c.r5, c.g5, c.b5, c.k, c.b565), c.want) << c.px;
}

// Six frames presented; the red byte is the lowest of the colour; the
// background keeps the last frame, and a work surface with a wider pitch
// is faded row by row.
TEST_P(EffectManagerTest, FadeKeepsTheLastOfSixFramesAsTheBackground) {
  const uint16_t grey = Is565() ? uint16_t(16 << 11 | 16 << 6 | 16) : uint16_t(16 << 10 | 16 << 5 | 16);
  Paint(g_lpDD->m_lpDDSBack, grey);
  CEffectManager m;
  m.m_lpWork = work->m_lpDDS;
  EXPECT_EQ(Presents([&] { EXPECT_TRUE(m.FadeScreen(RGB(255, 0, 0))); }), 6);
  const uint16_t want = FadePixelToward(grey, 31, 0, 0, 20, Is565());
  for (POINT p : {POINT{0, 0}, POINT{639, 479}, POINT{320, 17}}) {
    EXPECT_EQ(At(m.m_pBackground->m_lpDDS, int(p.x), int(p.y)), want);
    EXPECT_EQ(At(g_lpDD->m_lpDDSFront, int(p.x), int(p.y)), want);
  }
  EXPECT_EQ(At(g_lpDD->m_lpDDSBack, 5, 5), grey);  // the screen itself is left alone
  CEffectManager none;
  EXPECT_EQ(Presents([&] { EXPECT_TRUE(none.FadeScreen(0)); }), 0);
}

// The faded background of a picture of colour bands, toward a blue.
TEST_P(EffectManagerTest, FadedBackgroundScreenshot) {
  const plat::Pixels16 back = g_lpDD->m_lpDDSBack->Pixels();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      back.At(x, y) = plat::ColorToPixel(RGB((x * 2) & 0xFF, (y * 4) & 0xFF, (x + y) & 0xFF), Is565());
  CEffectManager m;
  m.m_lpWork = work->m_lpDDS;
  ASSERT_TRUE(m.FadeScreen(RGB(40, 80, 200)));
  RECT all{0, 0, 640, 480};
  ASSERT_EQ(g_lpDD->m_lpDDSBack->Blt(&all, m.m_pBackground->m_lpDDS, &all, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_SCREEN_MATCHES("effects", std::string("manager_fade_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 160, 96}));
}

TEST_P(EffectManagerTest, PlayRunsOverTheBackgroundAtTheTarget) {
  CEffectManager m;
  Scripted e;
  e.Create();
  e.m_ptTarget = POINT{123, 45};
  EXPECT_FALSE(m.PlayEffect());  // no work surface
  m.m_lpWork = work->m_lpDDS;
  m.m_pEffect = nullptr;
  EXPECT_FALSE(m.PlayEffect());  // no effect
  m.m_pEffect = &e;
  Paint(m.m_pBackground->m_lpDDS, 0x0421);
  EXPECT_EQ(Presents([&] { EXPECT_TRUE(m.PlayEffect()); }), 3);
  EXPECT_EQ(e.calls, (std::vector<char>{'U', 'D', 'U', 'D', 'U', 'D'}));
  EXPECT_EQ(e.at.x, 123);
  EXPECT_EQ(e.at.y, 45);
  EXPECT_EQ(At(g_lpDD->m_lpDDSFront, 0, 0), 0x1234);
  EXPECT_EQ(At(g_lpDD->m_lpDDSFront, 1, 0), 0x0421);
  EXPECT_EQ(At(m.m_pBackground->m_lpDDS, 0, 0), 0x0421);  // the background stays clean
  EXPECT_EQ(m.m_pEffect, &e);
  // Finished already: one pass, then the end.
  EXPECT_EQ(Presents([&] { EXPECT_TRUE(m.PlayEffect()); }), 1);
  EXPECT_EQ(Presents([&] { EXPECT_TRUE(m.Present()); }), 1);
}

TEST_P(EffectManagerTest, UnitsSortedByScreenYTiesInFront) {
  MakeMap();
  const POINT cells[] = {{2, 4}, {2, 8}, {2, 6}, {5, 6}, {1, 2}, {3, 6}};
  std::vector<CBattleUnit> units(std::size(cells));
  CEffectManager m;
  for (size_t i = 0; i < units.size(); ++i) {
    units[i].m_ptTile = cells[i];
    m.AddUnitSorted(&units[i]);
  }
  std::vector<CBattleUnit*> got;
  for (POSITION pos = m.m_listUnits.GetHeadPosition(); pos;) got.push_back(m.m_listUnits.GetNext(pos));
  auto y = [](CBattleUnit* u) {
    POINT p{};
    u->GetScreenPos(&p);
    return p.y;
  };
  // The order expected: by y; among equal y the later insert first.
  std::vector<CBattleUnit*> want;
  for (auto& u : units) want.push_back(&u);
  std::reverse(want.begin(), want.end());
  std::stable_sort(want.begin(), want.end(), [&](CBattleUnit* a, CBattleUnit* b) { return y(a) < y(b); });
  EXPECT_EQ(got, want);
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [&](CBattleUnit* a, CBattleUnit* b) { return y(a) < y(b); }));
}

FRAME_LAYOUTS(EffectManagerTest);

}  // namespace
