// The fire field: its palette and generator, heat kept in range and below
// the animated rows, the map turned over into the picture, and the blend by
// the picture's red cut to any destination.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/FireField.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/Mix16.h"
#include "graphics/MixRows.h"
#include "plat/crt.h"
#include "support/screen_compare.h"
#include "vantrel/directdraw.h"

namespace {

class FireFieldTest : public EffectTest {
 protected:
  uint16_t Packed(const C_FireField& f, int heat) const {
    const BYTE* e = f.m_aPalette[heat];
    return Is565() ? uint16_t(e[2] << 11 | e[1] << 5 | e[0]) : uint16_t(e[2] << 10 | (e[1] >> 1) << 5 | e[0]);
  }
  static std::vector<uint16_t> Picture(C_FireField& f) {
    std::vector<uint16_t> out;
    DDSURFACEDESC2* d = f.m_pPicture->Lock(nullptr);
    for (int y = 0; y < f.m_nHeight; ++y)
      for (int x = 0; x < f.m_nWidth; ++x)
        out.push_back(reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + y * d->lPitch)[x]);
    f.m_pPicture->UnLock();
    return out;
  }
};

TEST_P(FireFieldTest, PaletteAndGenerator) {
  C_FireField f;
  ASSERT_TRUE(f.Create(16, 8));
  struct Entry {
    int heat;
    BYTE b, g, r;
  } entries[] = {{239, 31, 63, 31}, {176, 0, 63, 31}, {175, 0, 63, 31}, {174, 0, 62, 31},
                 {112, 0, 0, 31},   {80, 0, 0, 16},   {48, 0, 0, 0},    {16, 0, 0, 0}};
  for (const Entry& e : entries) {
    EXPECT_EQ(f.m_aPalette[e.heat][0], e.b) << e.heat;
    EXPECT_EQ(f.m_aPalette[e.heat][1], e.g) << e.heat;
    EXPECT_EQ(f.m_aPalette[e.heat][2], e.r) << e.heat;
  }
  EXPECT_EQ(f.m_nBandWidth, 8);
  EXPECT_EQ(f.m_nAnimRows, 6);
  f.m_nSeed = 0;
  EXPECT_EQ(f.NextRandom(), 31684506u);
  EXPECT_EQ(f.NextRandom(), 37388617u);
  EXPECT_EQ(f.NextRandom(), 109995959u);
  f.m_nSeed = 12345;
  EXPECT_EQ(f.NextRandom(), 2738402u);
  EXPECT_EQ(f.NextRandom(), 2221014u);
  EXPECT_FALSE(f.Create(0, 8));
  EXPECT_EQ(f.m_pPicture, nullptr);
}

TEST_P(FireFieldTest, HeatRisesInRangeAndTurnsOverIntoThePicture) {
  for (int w : {16, 10, 3}) {  // widths that are and are not a multiple of four
    C_FireField f;
    ASSERT_TRUE(f.Create(w, 12));
    f.m_nSeed = 7;
    plat::srand(99);
    for (const uint16_t p : Picture(f)) ASSERT_EQ(p, 0);
    for (int i = 0; i < 40; ++i) f.Update();
    bool hot = false;
    for (int row = 0; row < 12; ++row)
      for (int x = 0; x < w; ++x) {
        const int h = f.Heat(x, row);
        ASSERT_GE(h, 16);
        ASSERT_LE(h, 239);
        if (row > f.m_nAnimRows) {
          EXPECT_EQ(h, 16) << "row " << row;  // above the animated rows
        }
        hot |= h > 48;
      }
    // Three cells leave no seed cell inside the spread: that fire never lights.
    EXPECT_EQ(hot, w > 3) << w;
    const std::vector<uint16_t> pic = Picture(f);
    for (int row = 0; row < 12; ++row)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(pic[size_t((11 - row) * w + (w - 1 - x))], Packed(f, f.Heat(x, row))) << x << "," << row;
    for (int x = 0; x < w; ++x) EXPECT_EQ(pic[size_t(x)], 0) << "top row stays black";
  }
}

// The rise draws eight cells at once, writes wide rows and paints many
// cells a step unless the mix path is the portable one; both must leave
// the same heat, generator and picture, at widths around the steps, rows
// with and without padding, and spreads and decays of every kind of divisor.
TEST_P(FireFieldTest, WideAndCellByCellRisesLeaveTheSameHeat) {
  struct Case {
    int w, spread, decay;
  } cases[] = {{8, 1, 5},  {13, 1, 5},  {64, 0, 0},  {67, 2, 6},   {40, 3, 7},
               {17, 6, 2}, {130, 1, 5}, {200, 3, 7}, {97, 0, 255}, {160, 15, 3}};
  auto run = [](const Case& c, gfx::MixPath path) {
    gfx::SetMixPath(path);
    C_FireField f;
    f.m_nSpread = c.spread;
    f.m_nDecayRange = c.decay;
    EXPECT_TRUE(f.Create(c.w, 20));
    f.m_nSeed = 0xC0FFEE;
    plat::srand(11);
    for (int i = 0; i < 25; ++i) f.Update();
    std::vector<int> heat{int(f.m_nSeed)};
    for (int row = 0; row < 20; ++row)
      for (int x = 0; x < c.w; ++x) heat.push_back(f.Heat(x, row));
    for (const uint16_t p : Picture(f)) heat.push_back(p);
    return heat;
  };
  for (const Case& c : cases) {
    const std::vector<int> want = run(c, gfx::MixPath::Portable);
    for (gfx::MixPath path : {gfx::MixPath::Vector8, gfx::MixPath::Vector16})
      if (gfx::MixPathRuns(path)) {
        EXPECT_EQ(run(c, path), want) << c.w << " " << c.spread << " " << c.decay;
      }
  }
  gfx::SetMixPath(gfx::BestMixPath());
}

TEST_P(FireFieldTest, BlendByRedCutToTheDestination) {
  C_FireField f;
  ASSERT_TRUE(f.Create(12, 10));
  f.m_nSeed = 3;
  plat::srand(5);
  for (int i = 0; i < 30; ++i) f.Update();
  const gfx::ChannelMasks m = plat::MasksFor(Is565());
  const int rs = Is565() ? 11 : 10;
  struct At {
    int x, y;
  } places[] = {{0, 0}, {3, 2}, {-5, -4}, {14, 10}, {-12, 0}, {20, 16}, {-100, 3}};
  for (const At& at : places) {
    GuardedPicture dst(20, 16);
    dst.Fill(PatternPixel);
    const std::vector<uint16_t> before = dst.Pixels();
    f.Draw(at.x, at.y, &dst.desc);
    ASSERT_TRUE(dst.GuardIntact()) << at.x << "," << at.y;
    const std::vector<uint16_t> pic = Picture(f);  // the picture this draw blended
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        const int px = x - at.x, py = y - at.y;
        const uint16_t d = before[size_t(y * 20 + x)];
        uint16_t want = d;
        if (px >= 0 && py >= 0 && px < 12 && py < 10) {
          const uint16_t s = pic[size_t(py * 12 + px)];
          want = gfx::MixGroup(s, d, (s >> rs) & 31, m);
          if (s == 0) {
            ASSERT_EQ(want, d & (m.r | m.g | m.b));  // black fire leaves the colour alone
          }
        }
        ASSERT_EQ(dst.At(x, y), want) << x << "," << y;
      }
  }
}

TEST_P(FireFieldTest, FirePictureAfterFixedUpdates) {
  C_FireField f;
  ASSERT_TRUE(f.Create(128, 96));
  f.m_nSeed = 1;
  plat::srand(7);
  for (int i = 0; i < 80; ++i) f.Update();
  g_lpDD->FillBackBuf(nullptr, Px({40, 40, 120}));
  OnBack([&](DDSURFACEDESC2* d) { f.Draw(0, 0, d); });
  EXPECT_SCREEN_MATCHES("effects", std::string("fire_field_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 128, 96}));
}

FRAME_LAYOUTS(FireFieldTest);

}  // namespace
