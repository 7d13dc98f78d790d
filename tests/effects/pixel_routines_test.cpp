// Pixel routines: the saturating adds over every pixel value, halving a
// rectangle and the fade toward a colour, each against a one-pixel model
// written here, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/PixelRoutines.h"
#include "graphics/MixRows.h"
#include "helpers/effect_fixture.h"
#include "vantrel/directdraw.h"

namespace {

// The channels of a pixel as plain numbers; in 5-5-5 the top bit apart.
struct Channels {
  int r, g, b;
  bool top;
};
Channels Split(uint16_t p, bool b565) {
  if (b565) return {(p >> 11) & 31, (p >> 5) & 63, p & 31, false};
  return {(p >> 10) & 31, (p >> 5) & 31, p & 31, (p & 0x8000) != 0};
}
uint16_t Join(const Channels& c, bool b565) {
  return b565 ? uint16_t(c.r << 11 | c.g << 5 | c.b) : uint16_t(c.r << 10 | c.g << 5 | c.b);
}

enum Which { kR = 1, kG = 2, kB = 4, kRGB = 7 };

// Each added channel clamped; in 5-5-5 a set top bit reads as a red beyond
// its range, and the top bit never survives.
uint16_t AddModel(uint16_t p, int ar, int ag, int ab, int which, bool b565) {
  Channels c = Split(p, b565);
  const int gMax = b565 ? 63 : 31;
  if (which & kR) c.r = c.top ? 31 : std::min(31, c.r + ar);
  if (which & kG) c.g = std::min(gMax, c.g + ag);
  if (which & kB) c.b = std::min(31, c.b + ab);
  return Join(c, b565);
}

class PixelRoutinesTest : public EffectTest {};

TEST_P(PixelRoutinesTest, AddsSaturateEachChannelAloneForEveryPixel) {
  const bool b565 = Is565();
  struct Add {
    int r, g, b;
  } adds[] = {{0, 0, 0}, {4, 8, 4}, {4, 4, 4}, {1, 63, 0}, {31, 0, 31}, {16, 32, 16}, {7, 1, 200}, {255, 255, 255}};
  int wrong = 0;
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    const auto p = uint16_t(v);
    for (const Add& a : adds) {
      const uint16_t got[4] = {AddPixelRGB(p, BYTE(a.r), BYTE(a.g), BYTE(a.b)), AddPixelR(p, BYTE(a.r)),
                               AddPixelG(p, BYTE(a.g)), AddPixelB(p, BYTE(a.b))};
      const uint16_t want[4] = {AddModel(p, a.r, a.g, a.b, kRGB, b565), AddModel(p, a.r, 0, 0, kR, b565),
                                AddModel(p, 0, a.g, 0, kG, b565), AddModel(p, 0, 0, a.b, kB, b565)};
      for (int i = 0; i < 4; ++i)
        if (got[i] != want[i] && ++wrong < 5)
          ADD_FAILURE() << "routine " << i << " pixel " << std::hex << v << " adds " << a.r << "," << a.g << "," << a.b
                        << ": " << got[i] << " want " << want[i];
    }
  }
  EXPECT_EQ(wrong, 0);
  if (b565) {
    EXPECT_EQ(AddPixelRGB(0x0000, 4, 8, 4), 0x2104);
    EXPECT_EQ(AddPixelRGB(0xFFFF, 4, 8, 4), 0xFFFF);
  } else {
    EXPECT_EQ(AddPixelRGB(0x8000, 0, 0, 0), 0x7C00);  // the top bit saturates red
    EXPECT_EQ(AddPixelG(0x8000, 0), 0x0000);
  }
}

// The halving of one pixel, channel by channel in its own field.
uint16_t HalfModel(uint16_t p, bool b565) {
  if (b565) return uint16_t(((p & 0xF800) >> 1 & 0xF800) | ((p & 0x07E0) >> 1 & 0x07E0) | ((p & 0x001F) >> 1));
  return uint16_t(((p & 0x7C00) >> 1 & 0x7C00) | ((p & 0x03E0) >> 1 & 0x03E0) | ((p & 0x001F) >> 1));
}

TEST_P(PixelRoutinesTest, HalveRectChangesWholeGroupsInsideTheSurfaceOnly) {
  const bool b565 = Is565();
  const uint16_t kPadWord = 0x5AA5;
  struct Case {
    int w, h;
    RECT r;
  } cases[] = {
      {1, 3, {0, 0, 1, 3}},      {3, 2, {0, 0, 3, 2}},    {4, 2, {0, 0, 4, 2}},   {7, 3, {0, 0, 7, 3}},
      {9, 3, {1, 1, 9, 3}},      {13, 4, {2, 0, 13, 4}},  {33, 5, {0, 0, 33, 5}}, {37, 4, {3, 1, 36, 3}},
      {21, 4, {-6, -2, 30, 9}},  {21, 4, {15, 2, 40, 3}}, {21, 4, {5, 3, 5, 4}},  {21, 4, {9, 3, 4, 1}},
      {21, 4, {-40, -9, -1, 2}}, {21, 4, {22, 0, 60, 4}}, {21, 4, {0, 4, 21, 9}}, {640, 3, {0, 0, 640, 3}},
  };
  for (const Case& c : cases) {
    DDSurface* s = DDSurface::Create(c.w, c.h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    ASSERT_NE(s, nullptr);
    const plat::Pixels16 px = s->Pixels();
    const int padWords = px.pitch / 2 - c.w;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) px.At(x, y) = PatternPixel(x, y);
      for (int i = 0; i < padWords; ++i) px.Row(y)[c.w + i] = kPadWord;
    }
    HalveRect(c.r, s);
    const LONG left = std::max<LONG>(c.r.left, 0), right = std::min<LONG>(c.r.right, c.w);
    const LONG top = std::max<LONG>(c.r.top, 0), bottom = std::min<LONG>(c.r.bottom, c.h);
    const LONG groupsEnd = right - left >= 4 ? left + (right - left) / 4 * 4 : left;
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const bool halved = y >= top && y < bottom && x >= left && x < groupsEnd;
        const uint16_t want = halved ? HalfModel(PatternPixel(x, y), b565) : PatternPixel(x, y);
        wrong += px.At(x, y) != want;
      }
      for (int i = 0; i < padWords; ++i) wrong += px.Row(y)[c.w + i] != kPadWord;
    }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " rect " << c.r.left << "," << c.r.top << "," << c.r.right << ","
                        << c.r.bottom;
    EXPECT_FALSE(s->IsLocked());
    s->Release();
  }
  DDSurface* white = DDSurface::Create(4, 1, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  white->Fill(nullptr, plat::WhitePixel(b565));
  HalveRect(RECT{0, 0, 4, 1}, white);
  EXPECT_EQ(white->Pixels().At(3, 0), b565 ? 0x7BEF : 0x3DEF);
  white->Release();
  HalveRect(RECT{0, 0, 4, 1}, nullptr);
}

// One pixel blended k / 32 of the way toward the 5-bit colour channels.
uint16_t FadeModel(uint16_t p, int k, int cr, int cg, int cb, bool b565) {
  auto mix = [k](int v, int c) { return (v * (32 - k) + c * k) >> 5; };
  if (b565) return uint16_t(mix((p & 0xF800) >> 11, cr) << 11 | mix((p & 0x07E0) >> 6, cg) << 6 | mix(p & 0x1F, cb));
  return uint16_t(mix((p & 0x7C00) >> 10, cr) << 10 | mix((p & 0x03E0) >> 5, cg) << 5 | mix(p & 0x1F, cb));
}

std::vector<uint16_t> Screen(const plat::test::SurfaceView& v) {
  std::vector<uint16_t> out;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.push_back(v.At(x, y));
  return out;
}

// The fade's row loop on every mix path against the pixel-by-pixel one:
// every 16-bit pixel, in place and from another row, at rows of odd width.
TEST_P(PixelRoutinesTest, FadeRowsGiveTheSamePixelsOnEveryPath) {
  std::vector<uint16_t> src(0x10000 + 29);
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint16_t(i * 0x9E37u);
  auto run = [&](gfx::MixPath path, int k) {
    gfx::SetMixPath(path);
    std::vector<uint16_t> inPlace = src, out(src.size());
    pixel_rows::FadeToward(inPlace.data(), int(src.size()), Is565(), k, 31, 16, 3);
    pixel_rows::FadeToward(src.data(), out.data(), int(src.size()), Is565(), k, 7, 0, 29);
    inPlace.insert(inPlace.end(), out.begin(), out.end());
    return inPlace;
  };
  for (int k : {0, 1, 12, 20, 31}) {
    const std::vector<uint16_t> want = run(gfx::MixPath::Portable, k);
    for (gfx::MixPath path : {gfx::MixPath::Vector8, gfx::MixPath::Vector16})
      if (gfx::MixPathRuns(path)) {
        EXPECT_EQ(run(path, k), want) << "k = " << k;
      }
  }
  gfx::SetMixPath(gfx::BestMixPath());
}

TEST_P(PixelRoutinesTest, FadeShowsEachStepFromTheUntouchedBackSurface) {
  const bool b565 = Is565();
  IDirectDrawSurface7* back = g_lpDD->m_lpDDSBack;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) back->Pixels().At(x, y) = PatternPixel(x, y);
  const std::vector<uint16_t> before = Screen(plat::test::Back());
  // A screen-sized work surface, read straight from the back surface, and
  // one a column and a row larger (rows padded past 640 pixels), copied
  // into by stretching first.
  for (const SIZE size : {SIZE{640, 480}, SIZE{641, 481}}) {
    COffScSurface work(g_lpDD->m_lpDD);
    ASSERT_TRUE(work.Create(size, 1));
    const int w = int(size.cx), h = int(size.cy);

    std::vector<std::vector<uint16_t>> shown;
    const int hook = plat::test::OnPresent([&](uint64_t) { shown.push_back(Screen(plat::test::Front())); });
    FadeTo(255, 130, 7, 32, &work, 5);  // 5-bit colour 31, 16, 0
    plat::test::RemovePresentHook(hook);

    ASSERT_EQ(shown.size(), 7u);  // k = 0, 5, ... 30
    for (size_t i = 0; i < shown.size(); ++i) {
      const int k = int(i) * 5;
      int wrong = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          // The copies into a larger work surface stretch by nearest pixel.
          const uint16_t src = before[size_t(y * 480 / h) * 640 + size_t(x * 640 / w)];
          wrong += shown[i][size_t(y) * 640 + size_t(x)] != FadeModel(src, k, 31, 16, 0, b565);
        }
      EXPECT_EQ(wrong, 0) << "step k = " << k << " work " << w;
    }
    EXPECT_EQ(Screen(plat::test::Back()), before);
    // The column past the screen keeps its plain copy of the back surface.
    const plat::test::SurfaceView v = plat::test::View(work.m_lpDDS);
    if (w > 640) {
      for (int y : {0, 1, 240, 479}) EXPECT_EQ(v.At(640, y), before[size_t(y * 480 / 481) * 640 + 639]) << y;
    }
    EXPECT_FALSE(work.m_lpDDS->IsLocked());
    EXPECT_FALSE(back->IsLocked());
  }
}

TEST_P(PixelRoutinesTest, FadeRefusesItsArgumentBoundsAndCountsItsFrames) {
  COffScSurface work(g_lpDD->m_lpDD);
  ASSERT_TRUE(work.Create(SIZE{640, 480}, 1));
  struct Case {
    int levels, step;
    bool refused;
    int frames;
  } cases[] = {{-1, 1, true, 0}, {33, 1, true, 0}, {32, 0, true, 0},   {32, 17, true, 0},  {4, -3, true, 0},
               {0, 1, false, 0}, {1, 1, false, 1}, {32, 16, false, 2}, {32, 1, false, 32}, {3, 2, false, 2}};
  for (const Case& c : cases) {
    plat::test::ClearRecorders();
    work.Fill(0x1111);
    const uint64_t presents = plat::test::PresentCount();
    FadeTo(0, 0, 0, c.levels, &work, c.step);
    EXPECT_EQ(int(plat::test::PresentCount() - presents), c.frames) << c.levels << " " << c.step;
    const auto& lines = plat::test::DebugLines();
    EXPECT_EQ(lines.size(), c.refused ? 1u : 0u) << c.levels << " " << c.step;
    if (c.refused && !lines.empty()) {
      EXPECT_EQ(lines[0].bytes, "Addvalue out of ranger in FadeTo()!!!\n");
    }
    // A refusal leaves the work surface as it was; otherwise it holds a copy.
    EXPECT_EQ(plat::test::View(work.m_lpDDS).At(7, 7) == 0x1111, c.refused) << c.levels << " " << c.step;
  }
  // A work surface that refuses every copy: the fade gives up and shows nothing.
  ASSERT_NE(work.Lock(), nullptr);
  const uint64_t presents = plat::test::PresentCount();
  FadeTo(0, 0, 0, 32, &work, 1);
  EXPECT_EQ(plat::test::PresentCount(), presents);
  work.UnLock();
  FadeTo(0, 0, 0, 32, nullptr, 1);
}

FRAME_LAYOUTS(PixelRoutinesTest);

}  // namespace
