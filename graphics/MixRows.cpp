#include "graphics/MixRows.h"

#include "graphics/Mix16.h"

#if defined(__x86_64__) || defined(__i386__)
#define QUEL_MIX_X86 1
#endif

namespace gfx {

namespace {

// The compiler's own vector types: the same source gives SSE2 code at the
// baseline and AVX2 code inside the functions built for it.
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));

#define QUEL_MIX_INLINE __attribute__((always_inline)) inline

template <class V>
QUEL_MIX_INLINE constexpr int Lanes() {
  return int(sizeof(V) / sizeof(uint16_t));
}

// FixedMix's arithmetic lane by lane: channels down to their small values,
// so every product stays inside 16 bits, wrapped as the scalar casts wrap.
template <class V, int RS, int GS, int GM>
QUEL_MIX_INLINE int ColorLoop(const uint16_t* src, uint16_t* dst, int n, uint16_t colour, uint32_t level) {
  const auto l = static_cast<uint16_t>(level), inv = static_cast<uint16_t>(kFullLevel - level);
  const auto cr = static_cast<uint16_t>(((colour >> RS) & 31) * inv);
  const auto cg = static_cast<uint16_t>(((colour >> GS) & GM) * inv);
  const auto cb = static_cast<uint16_t>((colour & 31) * inv);
  int i = 0;
  for (; i + Lanes<V>() <= n; i += Lanes<V>()) {
    V a;
    __builtin_memcpy(&a, src + i, sizeof a);
    const V ar = RS + 5 == 16 ? a >> RS : a >> RS & 31;  // 5-6-5 red is the top five bits
    const V r = static_cast<V>(ar * l + cr) >> 5;
    const V g = static_cast<V>(((a >> GS) & GM) * l + cg) >> 5;
    const V b = static_cast<V>((a & 31) * l + cb) >> 5;
    const V mixed = r << RS | g << GS | b;
    __builtin_memcpy(dst + i, &mixed, sizeof mixed);
  }
  return i;
}

// Each channel of b moved toward a by floor((a - b) * L / 32), which is
// floor((a * L + b * (32 - L)) / 32) with one product instead of two; the
// channel terms are added onto b in place, as none leaves its channel. L
// may differ lane by lane. (By reference: a wide vector by value would be
// passed differently with and without the wide registers.)
template <class V, int RS, int GS, int GM>
QUEL_MIX_INLINE void Toward(const V& a, const V& b, const V& l, V& out) {
  using S = decltype(V{} == V{});  // the signed lanes, for shifts that floor
  static_assert(GS == 5, "green's term is floored in place");
  const V blue = (V)((S)(((a & 31) - (b & 31)) * l) >> 5);
  const V green = (V)((S)((a & GM << GS) - (b & GM << GS)) >> GS) * l & 0xFFE0;
  const V ar = RS + 5 == 16 ? a >> RS : a >> RS & 31, br = RS + 5 == 16 ? b >> RS : b >> RS & 31;
  const V red = (V)((S)((ar - br) * l) >> 5) << RS;
  out = b + blue + green + red;
}

template <int RS>
inline constexpr uint16_t kTopKept = RS == 11 ? 0xFFFF : 0x7FFF;  // 5-5-5 leaves its top bit clear

// Two pictures; a keyed pixel mixes at level 0 and so keeps d.
template <class V, int RS, int GS, int GM, bool Keyed>
QUEL_MIX_INLINE int PairLoop(const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level) {
  constexpr uint16_t kTop = kTopKept<RS>;
  const V all = V{} + static_cast<uint16_t>(level);
  int i = 0;
  for (; i + Lanes<V>() <= n; i += Lanes<V>()) {
    V s, d;
    __builtin_memcpy(&s, src + i, sizeof s);
    __builtin_memcpy(&d, dst + i, sizeof d);
    V l = all, keep{};
    if constexpr (Keyed) {
      keep = static_cast<V>(s == key);
      l = ~keep & all;
    }
    V out;
    Toward<V, RS, GS, GM>(s, d, l, out);
    if constexpr (kTop != 0xFFFF) out &= keep | kTop;
    __builtin_memcpy(dst + i, &out, sizeof out);
  }
  return i;
}

// The source pixel's own weight, as GlowWeight, ShadeWeight or its red
// gives it; shade weighs the picture below, so the sides swap.
template <class V, int RS, int GS, int GM, PixelWeight W>
QUEL_MIX_INLINE void WeightLanes(const V& s, V& d) {
  using S = decltype(V{} == V{});
  const S r = (S)(RS + 5 == 16 ? s >> RS : s >> RS & 31);
  V l;
  if constexpr (W == PixelWeight::Red) {
    l = (V)r;
  } else {
    const S g = (S)(s >> (GM == 63 ? 6 : 5) & 31), b = (S)(s & 31);  // 5-6-5 green by its top five bits
    if constexpr (W == PixelWeight::Glow) {
      const S rg = r > g ? r : g, top = rg > b ? rg : b;
      l = (V)(top & (top > S{} + static_cast<int16_t>(kGlowCutOff)));
    } else {
      const S rg = r < g ? r : g;
      l = (V)(rg < b ? rg : b);
    }
  }
  V out;
  if constexpr (W == PixelWeight::Shade)
    Toward<V, RS, GS, GM>(d, s, l, out);
  else
    Toward<V, RS, GS, GM>(s, d, l, out);
  if constexpr (kTopKept<RS> != 0xFFFF) out &= kTopKept<RS>;
  d = out;
}

// Sprite runs are often short: the last part of a row goes through the
// same lanes from a copy, so the whole row is done here.
template <class V, int RS, int GS, int GM, PixelWeight W>
QUEL_MIX_INLINE int WeightLoop(const uint16_t* src, uint16_t* dst, int n) {
  int i = 0;
  for (; i + Lanes<V>() <= n; i += Lanes<V>()) {
    V s, d;
    __builtin_memcpy(&s, src + i, sizeof s);
    __builtin_memcpy(&d, dst + i, sizeof d);
    WeightLanes<V, RS, GS, GM, W>(s, d);
    __builtin_memcpy(dst + i, &d, sizeof d);
  }
  if (i < n) {
    const auto rest = static_cast<size_t>(n - i) * sizeof(uint16_t);
    V s{}, d{};
    __builtin_memcpy(&s, src + i, rest);
    __builtin_memcpy(&d, dst + i, rest);
    WeightLanes<V, RS, GS, GM, W>(s, d);
    __builtin_memcpy(dst + i, &d, rest);
  }
  return n;
}

enum class Op { Color, Pair, Keyed, Glow, Shade, Red };

template <Op K>
inline constexpr PixelWeight kWeightOf = K == Op::Glow    ? PixelWeight::Glow
                                         : K == Op::Shade ? PixelWeight::Shade
                                                          : PixelWeight::Red;

template <class V, Op K>
QUEL_MIX_INLINE int Run(bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t value, uint32_t level) {
  if constexpr (K == Op::Color)
    return b565 ? ColorLoop<V, 11, 5, 63>(src, dst, n, value, level)
                : ColorLoop<V, 10, 5, 31>(src, dst, n, value, level);
  else if constexpr (K == Op::Glow || K == Op::Shade || K == Op::Red)
    return b565 ? WeightLoop<V, 11, 5, 63, kWeightOf<K>>(src, dst, n)
                : WeightLoop<V, 10, 5, 31, kWeightOf<K>>(src, dst, n);
  else
    return b565 ? PairLoop<V, 11, 5, 63, K == Op::Keyed>(src, dst, n, value, level)
                : PairLoop<V, 10, 5, 31, K == Op::Keyed>(src, dst, n, value, level);
}

template <Op K>
int Run8(bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t value, uint32_t level) {
  return Run<U16x8, K>(b565, src, dst, n, value, level);
}

#if QUEL_MIX_X86
template <Op K>
__attribute__((target("avx2"))) int Run16(bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t value,
                                          uint32_t level) {
  return Run<U16x16, K>(b565, src, dst, n, value, level);
}
#endif

template <Op K>
int Dispatch(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t value, uint32_t level) {
  if (n <= 0 || level > kFullLevel) return 0;
  // Rows that overlap other than exactly are left to the pixel-by-pixel
  // loops, whose order decides what such a mix gives.
  if (src != dst && src < dst + n && dst < src + n) return 0;
  switch (path) {
    case MixPath::Portable: return 0;
    case MixPath::Vector8: return Run8<K>(b565, src, dst, n, value, level);
    case MixPath::Vector16:
#if QUEL_MIX_X86
      return Run16<K>(b565, src, dst, n, value, level);
#else
      return Run8<K>(b565, src, dst, n, value, level);
#endif
  }
  return 0;
}

MixPath& ChosenPath() {
  static MixPath path = BestMixPath();
  return path;
}

}  // namespace

bool MixPathRuns(MixPath path) {
#if QUEL_MIX_X86
  if (path == MixPath::Vector16) return __builtin_cpu_supports("avx2");
#else
  if (path == MixPath::Vector16) return false;
#endif
  return true;
}

MixPath BestMixPath() { return MixPathRuns(MixPath::Vector16) ? MixPath::Vector16 : MixPath::Vector8; }

MixPath ActiveMixPath() { return ChosenPath(); }

void SetMixPath(MixPath path) { ChosenPath() = MixPathRuns(path) ? path : BestMixPath(); }

int MixRowColorWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t colour,
                    uint32_t level) {
  return Dispatch<Op::Color>(path, b565, src, dst, n, colour, level);
}

int MixRowWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint32_t level) {
  return Dispatch<Op::Pair>(path, b565, src, dst, n, 0, level);
}

int MixRowKeyedWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level) {
  return Dispatch<Op::Keyed>(path, b565, src, dst, n, key, level);
}

int MixRowWeightedWide(MixPath path, bool b565, PixelWeight weight, const uint16_t* src, uint16_t* dst, int n) {
  switch (weight) {
    case PixelWeight::Glow: return Dispatch<Op::Glow>(path, b565, src, dst, n, 0, 0);
    case PixelWeight::Shade: return Dispatch<Op::Shade>(path, b565, src, dst, n, 0, 0);
    case PixelWeight::Red: return Dispatch<Op::Red>(path, b565, src, dst, n, 0, 0);
  }
  return 0;
}

}  // namespace gfx
