#include "effects/PixelRoutines.h"

#include <algorithm>
#include <functional>

#include "graphics/MixRows.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

namespace {

struct Layout {
  int rShift, gMax;
  WORD keepR, keepG, keepB;  // the bits AddPixelR, G and B leave as they were
};
constexpr Layout k565{11, 63, 0x07FF, 0xF81F, 0xFFE0};
constexpr Layout k555{10, 31, 0x03FF, 0x7C1F, 0x7FE0};
const Layout& Current() { return g_b565 ? k565 : k555; }

// Red is the whole word shifted down, so in 5-5-5 a set top bit reads as a
// red above 31 and saturates.
int RedOf(WORD p, const Layout& l) { return p >> l.rShift; }
int GreenOf(WORD p, const Layout& l) { return (p >> 5) & l.gMax; }
int Sat(int v, int max) { return std::min(v, max); }

// The compiler's own vector type: sixteen pixels a step on any target it
// builds for, with the same arithmetic as the one-pixel loops after them.
typedef uint16_t U16x16 __attribute__((vector_size(32)));
constexpr int kLanes = int(sizeof(U16x16) / sizeof(uint16_t));

template <WORD Mask>
void HalveLoop(uint16_t* row, int n) {
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    U16x16 v;
    __builtin_memcpy(&v, row + i, sizeof v);
    v = (v >> 1) & Mask;
    __builtin_memcpy(row + i, &v, sizeof v);
  }
  for (; i < n; ++i) row[i] = uint16_t((row[i] >> 1) & Mask);
}

#define QUEL_FADE_INLINE __attribute__((always_inline)) inline

// RS and GS place red and green (green's top five bits in 5-6-5); every
// product stays below 1024. Does the first multiple of the lanes and
// gives how many pixels that was.
template <class V, int RS, int GS>
QUEL_FADE_INLINE int FadeLanes(const uint16_t* src, uint16_t* row, int n, int k, int cr, int cg, int cb) {
  const auto inv = uint16_t(32 - k);
  const auto ckr = uint16_t(cr * k), ckg = uint16_t(cg * k), ckb = uint16_t(cb * k);
  constexpr int lanes = int(sizeof(V) / sizeof(uint16_t));
  int i = 0;
  for (; i + lanes <= n; i += lanes) {
    V a;
    __builtin_memcpy(&a, src + i, sizeof a);
    const V r = ((RS + 5 == 16 ? a >> RS : (a >> RS) & 31) * inv + ckr) >> 5;  // 5-6-5 red is the top five bits
    const V g = (((a >> GS) & 31) * inv + ckg) >> 5;
    const V b = ((a & 31) * inv + ckb) >> 5;
    const V out = r << RS | g << GS | b;
    __builtin_memcpy(row + i, &out, sizeof out);
  }
  return i;
}

template <int RS, int GS>
int FadeBase(const uint16_t* src, uint16_t* row, int n, int k, int cr, int cg, int cb) {
  return FadeLanes<U16x16, RS, GS>(src, row, n, k, cr, cg, cb);
}

#if defined(__x86_64__) || defined(__i386__)
// The same source built for the wider registers, chosen when the machine has them.
typedef uint16_t U16x32 __attribute__((vector_size(64)));
template <int RS, int GS>
__attribute__((target("avx2"))) int FadeAvx2(const uint16_t* src, uint16_t* row, int n, int k, int cr, int cg, int cb) {
  return FadeLanes<U16x32, RS, GS>(src, row, n, k, cr, cg, cb);
}
#else
template <int RS, int GS>
int FadeAvx2(const uint16_t* src, uint16_t* row, int n, int k, int cr, int cg, int cb) {
  return FadeBase<RS, GS>(src, row, n, k, cr, cg, cb);
}
#endif

template <int RS, int GS>
void FadeLoop(const uint16_t* src, uint16_t* row, int n, int k, int cr, int cg, int cb) {
  int i = 0;
  // Rows that overlap other than exactly are left to the pixel loop.
  if (src == row || src >= row + n || row >= src + n) switch (gfx::ActiveMixPath()) {
      case gfx::MixPath::Portable: break;
      case gfx::MixPath::Vector8: i = FadeBase<RS, GS>(src, row, n, k, cr, cg, cb); break;
      case gfx::MixPath::Vector16: i = FadeAvx2<RS, GS>(src, row, n, k, cr, cg, cb); break;
    }
  const auto inv = uint16_t(32 - k);
  const auto ckr = uint16_t(cr * k), ckg = uint16_t(cg * k), ckb = uint16_t(cb * k);
  for (; i < n; ++i) {
    const int a = src[i];
    const int r = (((a >> RS) & 31) * inv + ckr) >> 5;
    const int g = (((a >> GS) & 31) * inv + ckg) >> 5;
    const int b = ((a & 31) * inv + ckb) >> 5;
    row[i] = uint16_t(r << RS | g << GS | b);
  }
}

uint16_t* RowOf(const DDSURFACEDESC2& d, LONG y) {
  return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + ptrdiff_t(y) * d.lPitch);
}

}  // namespace

namespace pixel_rows {

void Halve(uint16_t* row, int n, bool b565) {
  if (b565)
    HalveLoop<0x7BEF>(row, n);
  else
    HalveLoop<0x3DEF>(row, n);
}

void FadeToward(uint16_t* row, int n, bool b565, int k, int cr, int cg, int cb) {
  FadeToward(row, row, n, b565, k, cr, cg, cb);
}

void FadeToward(const uint16_t* src, uint16_t* dst, int n, bool b565, int k, int cr, int cg, int cb) {
  if (b565)
    FadeLoop<11, 6>(src, dst, n, k, cr, cg, cb);
  else
    FadeLoop<10, 5>(src, dst, n, k, cr, cg, cb);
}

}  // namespace pixel_rows

WORD AddPixelRGB(WORD pixel, BYTE r, BYTE g, BYTE b) {
  const Layout& l = Current();
  const int R = Sat(RedOf(pixel, l) + r, 31), G = Sat(GreenOf(pixel, l) + g, l.gMax), B = Sat((pixel & 31) + b, 31);
  return WORD(R << l.rShift | G << 5 | B);
}

WORD AddPixelR(WORD pixel, BYTE add) {
  const Layout& l = Current();
  return WORD(Sat(RedOf(pixel, l) + add, 31) << l.rShift | (pixel & l.keepR));
}

WORD AddPixelG(WORD pixel, BYTE add) {
  const Layout& l = Current();
  return WORD(Sat(GreenOf(pixel, l) + add, l.gMax) << 5 | (pixel & l.keepG));
}

WORD AddPixelB(WORD pixel, BYTE add) {
  const Layout& l = Current();
  return WORD((pixel & l.keepB) | Sat((pixel & 31) + add, 31));
}

void HalveRect(RECT rect, IDirectDrawSurface7* surface) {
  if (!surface) return;
  DDSURFACEDESC2 d{};
  d.dwSize = 124;
  if (surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return;
  // Cut to the surface first; the groups of four then count from the cut edge.
  const LONG left = std::max<LONG>(rect.left, 0), top = std::max<LONG>(rect.top, 0);
  const LONG right = std::min<LONG>(rect.right, LONG(d.dwWidth)),
             bottom = std::min<LONG>(rect.bottom, LONG(d.dwHeight));
  if (right - left >= 4)
    for (LONG y = top; y < bottom; ++y) pixel_rows::Halve(RowOf(d, y) + left, int(right - left) & ~3, g_b565);
  surface->Unlock(nullptr);
}

void FadeScreenInto(IDirectDrawSurface7* work, IDirectDrawSurface7* back, int k, int cr, int cg, int cb,
                    const std::function<void()>& copy) {
  if (!work || !back) return;
  // Two screen-sized surfaces: the fade reads the back surface straight
  // into work, one pass instead of a copy and a pass over the copy.
  const auto screenSized = [](IDirectDrawSurface7* s) { return s->Width() == 640 && s->Height() == 480; };
  if (screenSized(work) && screenSized(back) && work != back && !back->IsPrimary()) {
    DDSURFACEDESC2 from{}, to{};
    from.dwSize = to.dwSize = sizeof(DDSURFACEDESC2);
    if (back->Lock(nullptr, &from, DDLOCK_WAIT, nullptr) == DD_OK) {
      const bool locked = work->Lock(nullptr, &to, DDLOCK_WAIT, nullptr) == DD_OK;
      if (locked) {
        for (LONG y = 0; y < 480; ++y) pixel_rows::FadeToward(RowOf(from, y), RowOf(to, y), 640, g_b565, k, cr, cg, cb);
        work->Unlock(nullptr);
      }
      back->Unlock(nullptr);
      if (locked) return;
    }
  }
  copy();
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  if (work->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return;
  // Row by row along the pitch, whatever the surface's rows are padded to.
  const int w = std::min<int>(640, int(d.dwWidth)), h = std::min<int>(480, int(d.dwHeight));
  for (int y = 0; y < h; ++y) pixel_rows::FadeToward(RowOf(d, y), w, g_b565, k, cr, cg, cb);
  work->Unlock(nullptr);
}

void FadeTo(int r, int g, int b, int levels, COffScSurface* work, int step) {
  if (levels > 32 || levels < 0 || step <= 0 || step > 16) {
    OutputDebugStringA("Addvalue out of ranger in FadeTo()!!!\n");
    return;
  }
  if (!g_lpDD || !g_lpDD->m_lpDDSBack || !g_lpDD->m_lpDDSFront || !work || !work->m_lpDDS) return;
  IDirectDrawSurface7* back = g_lpDD->m_lpDDSBack;
  // A copy that keeps failing (the work surface held locked, say) would
  // fail forever on this one thread: a few tries, then nothing is shown.
  constexpr int kFirstCopyTries = 8;
  int tries = 0;
  while (work->m_lpDDS->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr) != DD_OK)
    if (++tries == kFirstCopyTries) return;
  // The channels of an 8-bit colour as 5-bit values.
  const int cr = (r & 0xFF) >> 3, cg = (g & 0xFF) >> 3, cb = (b & 0xFF) >> 3;
  RECT screen{0, 0, 640, 480};
  for (int k = 0; k < levels; k += step) {
    FadeScreenInto(work->m_lpDDS, back, k, cr, cg, cb,
                   [&] { work->m_lpDDS->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr); });
    g_lpDD->m_lpDDSFront->Blt(&screen, work->m_lpDDS, nullptr, DDBLT_WAIT, nullptr);
  }
}
