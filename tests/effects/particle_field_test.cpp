// The falling-particle field under the manual clock with queued rolls: the
// blob rows, the spawn draws, releases, moves, the wind and its turns, the
// wrap of the drawn column, and the blob add in both layouts cut to any
// surface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/ParticleField.h"
#include "effects/helpers/effect_fixture.h"
#include "plat/clock.h"

namespace {

class ParticleFieldTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ManualClock();
  }
};

TEST_P(ParticleFieldTest, BlobRowsSpawnDrawsReleaseAndMove) {
  C_ParticleField f;
  plat::test::QueueRand({0, 0, 0, 100, 0, 0});  // particle 0
  f.Init(3, 4);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  // Weights 0 and 32 stay; the rest move by 3 a row from 16 below.
  EXPECT_EQ(f.m_aBlob[0][0], 0);
  EXPECT_EQ(f.m_aBlob[5][27], 32);
  EXPECT_EQ(f.m_aBlob[0][27], 32);
  EXPECT_EQ(f.m_aBlob[0][1], 0);    // 5 - 16 clamped
  EXPECT_EQ(f.m_aBlob[5][1], 4);    // 5 + 15 - 16
  EXPECT_EQ(f.m_aBlob[5][11], 21);  // 22 + 15 - 16
  EXPECT_EQ(f.m_aBlob[2][54], 0);   // the 8 in the seventh row's seventh place
  EXPECT_EQ(f.m_aBlob[5][54], 7);
  EXPECT_EQ(f.m_pParticles[0].amplitude, 5);
  EXPECT_EQ(f.m_pParticles[0].period, 100);
  EXPECT_EQ(f.m_pBase[0].y, 160);
  EXPECT_EQ(f.m_pParticles[1].period, 0);  // not yet in play: zeroed

  GuardedPicture surf(640, 480);
  f.Update(&surf.desc);  // phase 1, nothing released before 100 ms
  EXPECT_EQ(f.m_nActive, 1u);
  EXPECT_NE(surf.At(103, 3), 0);
  plat::ClockAdvance(100);
  plat::test::QueueRand({3});  // phase 2: a wind roll, 4000 / 4 not yet passed
  f.Update(&surf.desc);
  EXPECT_EQ(f.m_nActive, 1u);
  plat::test::QueueRand({0});
  f.Update(&surf.desc);  // phase 0: the move
  EXPECT_EQ(f.m_pPos[0].y, 1.0);
  EXPECT_DOUBLE_EQ(f.m_pPos[0].x, std::sin(6.283185307 / 100) * 5 + 100);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);

  // Phase 1 again: one more comes into play, is spawned and drawn at once.
  plat::test::QueueRand({9, 699, 4, 5, 9, 309});
  surf.Fill([](int, int) { return uint16_t(0); });
  f.Update(&surf.desc);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  EXPECT_EQ(f.m_nActive, 2u);
  const C_ParticleField::Particle& p = f.m_pParticles[1];
  EXPECT_EQ(p.amplitude, 14);
  EXPECT_EQ(p.period, 799);
  EXPECT_EQ(p.row, 4);
  EXPECT_EQ(p.speed, 2.0);  // rows 4 and 5 fall a pixel faster
  EXPECT_EQ(f.m_pBase[1].x, 5);
  EXPECT_EQ(f.m_pPos[1].y, 9);
  EXPECT_EQ(f.m_pBase[1].y, 469);
  EXPECT_NE(surf.At(5 + 3, 9 + 3), 0);
  EXPECT_EQ(f.m_pPos[0].y, 1.0);  // moves only every third update
  EXPECT_TRUE(surf.GuardIntact());
}

TEST_P(ParticleFieldTest, WindChangesAndTurnsAtItsBounds) {
  C_ParticleField f;
  plat::test::QueueRand({0, 0, 0, 100, 0, 0});
  f.Init(1, 4);
  GuardedPicture surf(16, 16);
  std::vector<double> winds;
  for (int i = 0; i < 10; ++i) {
    plat::ClockAdvance(1000);
    plat::test::QueueRand({3});  // 4000 / 4: due after 1000 ms
    f.Update(&surf.desc);
    winds.push_back(f.m_dWind);
  }
  EXPECT_EQ(winds, (std::vector<double>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
  plat::ClockAdvance(1500);
  plat::test::QueueRand({1});  // 4000 / 2 not passed
  f.Update(&surf.desc);
  EXPECT_EQ(f.m_dWind, 2);
  plat::ClockAdvance(500);
  plat::test::QueueRand({1});
  f.Update(&surf.desc);
  EXPECT_EQ(f.m_dWind, 3);
  EXPECT_TRUE(surf.GuardIntact());
}

TEST_P(ParticleFieldTest, DrawnColumnWrapsIntoTheScreen) {
  struct Case {
    double x;
    int want;
  } cases[] = {{0, 0}, {631.9, 631}, {632, 0}, {700, 68}, {-5.5, 3}, {-640, 0}, {-700, 572}, {-2000, 536}, {-1e6, 464}};
  for (const Case& c : cases) EXPECT_EQ(C_ParticleField::WrapX(c.x), c.want) << c.x;
}

TEST_P(ParticleFieldTest, BlobAddSaturatesPerChannelAndIsCut) {
  C_ParticleField f;
  f.Init(0, 0);  // no particle at all: the update draws nothing
  GuardedPicture surf(8, 8);
  f.Update(&surf.desc);
  const bool b565 = Is565();
  const uint16_t start = b565 ? uint16_t(20 << 11 | 41 << 5 | 31) : uint16_t(0x8000 | 20 << 10 | 20 << 5 | 31);
  surf.Fill([&](int, int) { return start; });
  f.DrawBlob(&surf.desc, 0, 0, 5);
  if (b565) {
    EXPECT_EQ(surf.At(0, 0), uint16_t(20 << 11 | 40 << 5 | 31));  // green kept at five bits
    EXPECT_EQ(surf.At(1, 0), uint16_t(24 << 11 | 48 << 5 | 31));
    EXPECT_EQ(surf.At(3, 3), 0xFFFF);
  } else {
    EXPECT_EQ(surf.At(0, 0), uint16_t(20 << 10 | 20 << 5 | 31));
    EXPECT_EQ(surf.At(1, 0), uint16_t(24 << 10 | 24 << 5 | 31));
    EXPECT_EQ(surf.At(3, 3), 0x7FFF);
  }
  // Green's last five-bit step: 31 doubles to 62, 32 and over give 63.
  const int rs = b565 ? 11 : 10, gs = b565 ? 6 : 5;
  for (int g : {27, 28}) {
    surf.Fill([&](int, int) { return uint16_t(g << gs); });
    f.DrawBlob(&surf.desc, 0, 0, 5);  // weight 4 at row 0, place 1
    const int wantG = b565 ? (g + 4 <= 31 ? 2 * (g + 4) : 63) : 31;
    EXPECT_EQ(surf.At(1, 0), uint16_t(4 << rs | wantG << 5 | 4)) << g;
  }
  for (int x : {-9, -4, 4, 7, 8, 100, -100000})
    for (int y : {-9, -4, 4, 7, 8}) f.DrawBlob(&surf.desc, x, y, 5);
  f.DrawBlob(&surf.desc, 0, 0, 6);  // no such row
  EXPECT_TRUE(surf.GuardIntact());
}

FRAME_LAYOUTS(ParticleFieldTest);

}  // namespace
