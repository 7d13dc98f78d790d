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

// Two pictures: each channel as d + floor((s - d) * L / 32), which is the
// same value with one product instead of two; the channel terms are added
// onto d in place, as none leaves its channel. A keyed pixel mixes at level
// 0 and so keeps d.
template <class V, int RS, int GS, int GM, bool Keyed>
QUEL_MIX_INLINE int PairLoop(const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level) {
  using S = decltype(V{} == V{});  // the signed lanes, for shifts that floor
  static_assert(GS == 5, "green's term is floored in place");
  constexpr uint16_t kTop = RS == 11 ? 0xFFFF : 0x7FFF;  // 5-5-5 leaves its top bit clear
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
    const V b = (V)((S)(((s & 31) - (d & 31)) * l) >> 5);
    const V g = (V)((S)((s & GM << GS) - (d & GM << GS)) >> GS) * l & 0xFFE0;
    const V sr = RS + 5 == 16 ? s >> RS : s >> RS & 31, dr = RS + 5 == 16 ? d >> RS : d >> RS & 31;
    const V r = (V)((S)((sr - dr) * l) >> 5) << RS;
    V out = d + b + g + r;
    if constexpr (kTop != 0xFFFF) out &= keep | kTop;
    __builtin_memcpy(dst + i, &out, sizeof out);
  }
  return i;
}

enum class Op { Color, Pair, Keyed };

template <class V, Op K>
QUEL_MIX_INLINE int Run(bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t value, uint32_t level) {
  if constexpr (K == Op::Color)
    return b565 ? ColorLoop<V, 11, 5, 63>(src, dst, n, value, level)
                : ColorLoop<V, 10, 5, 31>(src, dst, n, value, level);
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

}  // namespace gfx
