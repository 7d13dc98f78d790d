// Small helpers of the graphics tests: a fixture over both pixel layouts,
// owned test surfaces with pixel access, and the plain per-channel blend
// the expectations are written with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "gfx_fixture.h"
#include "plat/config.h"

namespace gfxtest {

// Both pixel layouts, for the library flag and for the surfaces made.
class LayoutTest : public GfxLayoutTest {
 protected:
  void SetUp() override {
    GfxLayoutTest::SetUp();
    plat::MutableConfig().layout = GetParam() ? plat::PixelLayout::R565 : plat::PixelLayout::R555;
  }
};

// A plain copy of a surface's pixels.
struct Snapshot {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// A surface of the display layout, released with the helper.
struct Surface {
  DDSurface* surface = nullptr;
  int width = 0, height = 0;
  bool is565 = true;

  static Surface Make(int w, int h) {
    Surface s;
    s.surface = DDSurface::Create(w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    s.width = w;
    s.height = h;
    s.is565 = s.surface && s.surface->Is565();
    return s;
  }
  Surface() = default;
  Surface(Surface&& o) noexcept { *this = std::move(o); }
  Surface& operator=(Surface&& o) noexcept {
    std::swap(surface, o.surface);
    width = o.width, height = o.height, is565 = o.is565;
    return *this;
  }
  ~Surface() {
    if (surface) surface->Release();
  }

  uint16_t& At(int x, int y) const { return surface->Pixels().At(x, y); }
  // Pixels that differ from place to place and from seed to seed, in range
  // for the layout.
  void FillPattern(uint16_t seed) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto v = static_cast<uint16_t>(seed * (x + 7) + 0x9E37 * y + x * x * 0x0123);
        At(x, y) = is565 ? v : static_cast<uint16_t>(v & 0x7FFF);
      }
  }
  Snapshot Copy() const {
    Snapshot s{width, height, {}};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) s.pixels.push_back(At(x, y));
    return s;
  }

  // The whole surface locked for the length of a scope.
  struct Locked {
    DDSurface* surface;
    DDSURFACEDESC2 desc{};
    explicit Locked(DDSurface* s) : surface(s) {
      desc.dwSize = sizeof(desc);
      EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    }
    Locked(const Locked&) = delete;
    ~Locked() { surface->Unlock(nullptr); }
  };
  Locked LockDesc() const { return Locked(surface); }
};

// Channels by shift and width, unpacked to plain integers.
struct Field {
  int shift, bits;
};
inline std::array<Field, 3> FieldsOf(bool b565) {
  if (b565) return {{{11, 5}, {5, 6}, {0, 5}}};
  return {{{10, 5}, {5, 5}, {0, 5}}};
}
inline int Get(uint16_t p, Field f) { return (p >> f.shift) & ((1 << f.bits) - 1); }
inline uint16_t Pack(bool b565, const std::array<int, 3>& ch) {
  const auto f = FieldsOf(b565);
  int p = 0;
  for (int i = 0; i < 3; ++i) p |= ch[i] << f[i].shift;
  return static_cast<uint16_t>(p);
}

// floor((a * L + b * (32 - L)) / 32) on each channel.
inline uint16_t RefMix(bool b565, uint16_t a, uint16_t b, int level) {
  const auto f = FieldsOf(b565);
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = (Get(a, f[i]) * level + Get(b, f[i]) * (32 - level)) / 32;
  return Pack(b565, out);
}

// Glow: weight a = brightest 5-bit channel of the sprite pixel, 0 up to 4;
// out = (s * a + d * (32 - a)) >> 5 on the full channels.
inline uint16_t RefGlow(bool b565, uint16_t s, uint16_t d) {
  const auto f = FieldsOf(b565);
  const int sg5 = b565 ? Get(s, f[1]) >> 1 : Get(s, f[1]);
  int a = std::max({Get(s, f[0]), sg5, Get(s, f[2])});
  if (a <= 4) a = 0;
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = (Get(s, f[i]) * a + Get(d, f[i]) * (32 - a)) >> 5;
  return Pack(b565, out);
}
// Shade: weight of the picture = darkest 5-bit channel of the sprite pixel.
inline uint16_t RefShade(bool b565, uint16_t s, uint16_t d) {
  const auto f = FieldsOf(b565);
  const int sg5 = b565 ? Get(s, f[1]) >> 1 : Get(s, f[1]);
  const int a = std::min({Get(s, f[0]), sg5, Get(s, f[2])});
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = (Get(s, f[i]) * (32 - a) + Get(d, f[i]) * a) >> 5;
  return Pack(b565, out);
}

// Colourised: grey = (R + G + B) / 4 with the 5-bit green, each channel
// grey + add saturating at 31, negative adds as 0.
inline uint16_t RefColorize(bool b565, uint16_t p, int r, int g, int b) {
  const int R = b565 ? p >> 11 : (p >> 10) & 31;
  const int G = b565 ? (p >> 6) & 31 : (p >> 5) & 31;
  const int B = p & 31;
  const int grey = (R + G + B) / 4;
  auto sat = [&](int add) { return std::min(grey + std::max(add, 0), 31); };
  if (b565) return static_cast<uint16_t>(sat(r) << 11 | sat(g) * 2 << 5 | sat(b));
  return static_cast<uint16_t>(sat(r) << 10 | sat(g) << 5 | sat(b));
}

}  // namespace gfxtest
