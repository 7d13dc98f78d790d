// The keyed surface blender: levels, the key, groups and leftovers, clipping
// to both surfaces and locks that fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/dd7.h"
#include "graphics/MmxBlender.h"
#include "graphics_test_surfaces.h"

namespace {

using gfxtest::LayoutTest;
using gfxtest::Surface;

// A 12 x 6 destination and an 8 x 4 source filled from different patterns. The blend functions are
// given no pixel format; the global blender carries it, so each test sets the blender up first and
// clears it at the end.
class BlenderTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    dst = Surface::Make(12, 6);
    src = Surface::Make(8, 4);
    dst.FillPattern(0x1357);
    src.FillPattern(0x2468);
    // Comes after the surfaces are made, because the masks are taken from the destination's pixel
    // format.
    g_MmxBlender.Init(dst.surface);
  }
  void TearDown() override {
    g_MmxBlender.Reset();
    LayoutTest::TearDown();
  }

  Surface dst, src;
};

TEST_P(BlenderTest, FieldsComeFromThePixelFormat) {
  const bool b565 = GetParam();
  // Halving a whole pixel with one shift lets the low bit of a channel fall into the top bit of
  // the next one. The mask clears those places: in 5-6-5 it is 01111 011111 01111, which is
  // 0x7BEF.
  EXPECT_EQ(g_MmxBlender.m_wHalfMask, b565 ? 0x7BEF : 0x3DEF);
  const uint64_t g = b565 ? 0x07E0 : 0x03E0, rb = b565 ? 0xF81F : 0x7C1F;
  EXPECT_EQ(g_MmxBlender.m_qwGRbRbG, g | rb << 16 | rb << 32 | g << 48);
  // The names read from the lowest 16 bits upwards: here g fills bits 0 to 15, then come rb, g and
  // rb.
  EXPECT_EQ(g_MmxBlender.m_qwGRbGRb, g | rb << 16 | g << 32 | rb << 48);
  EXPECT_EQ(g_MmxBlender.m_qwRbGRbG, rb | g << 16 | rb << 32 | g << 48);
  g_MmxBlender.Reset();
  EXPECT_EQ(g_MmxBlender.m_wHalfMask, 0);
  EXPECT_EQ(g_MmxBlender.m_qwGRbGRb, 0u);
}

// Source rectangle (1, 1, 1 + w, 3) onto (2, 1): every destination pixel
// checked against the rule, the key and the untouched outside.
TEST_P(BlenderTest, LevelsKeyAndWidthsOfGroupsAndLeftovers) {
  const bool b565 = GetParam();
  for (int level : {0, 1, 16, 31, 32})
    for (int w : {1, 3, 4, 5, 7}) {
      dst.FillPattern(0x1357);
      const uint16_t key = src.At(1, 1);  // top-left of the rectangle
      // The source is not refilled between rounds, but (1, 1) is never written, so the key stays
      // the same. At width 1 this second key pixel lies outside the rectangle; from width 3 on it
      // lies inside.
      src.At(3, 2) = key;                 // and once more inside it
      const auto before = dst.Copy();
      // Right and bottom are exclusive, so this is w columns by two rows. Widths 1 and 3 are
      // leftovers alone, 4 is one full group, and 5 and 7 add one or three leftovers to a group.
      RECT r{1, 1, 1 + w, 3};
      BlendSurfaceKeyed(dst.surface, 2, 1, src.surface, &r, level);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
          const int sx = x - 2 + 1, sy = y - 1 + 1;
          const bool inside = x >= 2 && x < 2 + w && y >= 1 && y < 3;
          uint16_t want = before.At(x, y);
          // The source has the weight level out of 32: at 0 the destination stays as it was, at 32
          // the source replaces it.
          if (inside && src.At(sx, sy) != key) want = gfxtest::RefMix(b565, src.At(sx, sy), before.At(x, y), level);
          ASSERT_EQ(dst.At(x, y), want) << "L" << level << " w" << w << " at " << x << "," << y;
        }
    }
}

TEST_P(BlenderTest, ClipsToBothSurfaces) {
  const bool b565 = GetParam();
  struct Case {
    RECT r;
    int x, y;
  };
  // The place belongs to the corner of the rectangle as given, not as cut. With {-2, -1, 6, 3} at
  // (0, 0) the source pixel (0, 0) therefore lands on (2, 1), and columns 0 and 1 stay untouched.
  const Case cases[] = {
      {{0, 0, 8, 4}, -3, -2},                          // off the top-left of the destination
      {{0, 0, 8, 4}, 9, 4},                            // off the bottom-right
      {{-2, -1, 6, 3}, 0, 0},                          // the rectangle leaves the source
      {{4, 2, 20, 30}, 1, 1}, {{0, 0, 8, 4}, 40, 40},  // nowhere
  };
  for (const Case& c : cases) {
    dst.FillPattern(0x1357);
    const auto before = dst.Copy();
    RECT r = c.r;
    BlendSurfaceKeyed(dst.surface, c.x, c.y, src.surface, &r, 32);
    // The key is the top-left pixel of the rectangle's part on the source.
    const int kx = std::max<int>(c.r.left, 0), ky = std::max<int>(c.r.top, 0);
    // The key follows the cut to the source but not the cut to the destination: placed at (-3,
    // -2), the first visible pixel is source (3, 2), yet the key is still source (0, 0).
    const uint16_t k = src.At(kx, ky);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) {
        const int sx = x - c.x + c.r.left, sy = y - c.y + c.r.top;
        const bool inside = sx >= std::max<int>(c.r.left, 0) && sx < std::min<int>(c.r.right, 8) &&
                            sy >= std::max<int>(c.r.top, 0) && sy < std::min<int>(c.r.bottom, 4);
        const uint16_t want = inside && src.At(sx, sy) != k ? gfxtest::RefMix(b565, src.At(sx, sy), before.At(x, y), 32)
                                                            : before.At(x, y);
        ASSERT_EQ(dst.At(x, y), want) << x << "," << y;
      }
  }
}

TEST_P(BlenderTest, ALockThatFailsLeavesTheDestination) {
  dst.FillPattern(0x1357);
  const auto before = dst.Copy();
  DDSURFACEDESC2 held{};
  held.dwSize = sizeof(held);
  ASSERT_EQ(src.surface->Lock(nullptr, &held, 0, nullptr), DD_OK);
  RECT r{0, 0, 8, 4};
  BlendSurfaceKeyed(dst.surface, 0, 0, src.surface, &r, 32);
  src.surface->Unlock(nullptr);
  ASSERT_EQ(dst.surface->Lock(nullptr, &held, 0, nullptr), DD_OK);
  BlendSurfaceKeyed(dst.surface, 0, 0, src.surface, &r, 32);
  dst.surface->Unlock(nullptr);
  EXPECT_EQ(dst.Copy().pixels, before.pixels);
  // A blend that got one lock and failed on the other has to give the first one back, or that
  // surface would stay locked.
  EXPECT_FALSE(src.surface->IsLocked());
  EXPECT_FALSE(dst.surface->IsLocked());
}

// The whole-surface blends: every form against the channel rule (or the
// half-and-half average), placed at (x, y) and cut at the destination's edges.
TEST_P(BlenderTest, WholeSurfaceBlendsMixEveryPixelWherePlaced) {
  const bool b565 = GetParam();
  using Blend = void (*)(IDirectDrawSurface7*, int, int, IDirectDrawSurface7*, int);
  // These three share a signature. The half blend takes no level and is called separately as form
  // 3, so its three level rounds expect the same result.
  const Blend levelled[] = {BlendSurfaceEach, BlendSurfacePairs, BlendSurfaceQuads};
  // (3, 1) fits whole. (-3, -1) leaves 5 x 3 pixels and (7, 4) leaves 5 x 2, a width that is no
  // multiple of two or four.
  const POINT places[] = {{0, 0}, {3, 1}, {-3, -1}, {7, 4}};
  for (int form = 0; form < 4; ++form)
    for (int level : {0, 13, 32})
      for (const POINT& at : places) {
        dst.FillPattern(0x1357);
        const auto before = dst.Copy();
        if (form < 3)
          levelled[form](dst.surface, at.x, at.y, src.surface, level);
        else
          BlendSurfaceHalf(dst.surface, at.x, at.y, src.surface);
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 12; ++x) {
            const int sx = x - at.x, sy = y - at.y;
            const uint16_t d = before.At(x, y);
            uint16_t want = d;
            if (sx >= 0 && sx < 8 && sy >= 0 && sy < 4) {
              const uint16_t s = src.At(sx, sy);
              const uint16_t half = b565 ? 0x7BEF : 0x3DEF;
              // The half form drops the low bit of both pixels before adding, so two channels of
              // 31 give 15 + 15 = 30 and not 31.
              want = form < 3 ? gfxtest::RefMix(b565, s, d, level)
                              : static_cast<uint16_t>(((s >> 1) & half) + ((d >> 1) & half));
            }
            ASSERT_EQ(dst.At(x, y), want) << "form " << form << " L" << level << " at " << x << "," << y;
          }
      }
}

TEST_P(BlenderTest, APixelByPixelBlendOfASurfaceOntoItselfIsRefused) {
  const auto before = dst.Copy();
  BlendSurfaceEach(dst.surface, 0, 0, dst.surface, 16);
  EXPECT_EQ(dst.Copy().pixels, before.pixels);
  EXPECT_TRUE(Logged("Invalid surface pointer!"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlenderTest, testing::Bool(), LayoutName);

}  // namespace
