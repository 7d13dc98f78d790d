#include "effects/FireField.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "effects/RedBlend.h"
#include "graphics/MixRows.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"

namespace {
constexpr int kCold = 16;

constexpr uint32_t kMul = 1664525u, kAdd = 1013904223u;

// The generator k steps on at once: seed -> seed * mul + add.
struct Jump {
  uint32_t mul = 1, add = 0;
};
constexpr Jump JumpOf(int k) {
  Jump j;
  for (int i = 0; i < k; ++i) j = Jump{j.mul * kMul, j.add * kMul + kAdd};
  return j;
}

// Eight cells a step, three draws a cell.
typedef uint32_t U32x8 __attribute__((vector_size(32)));
typedef int32_t I32x8 __attribute__((vector_size(32)));
typedef double F64x8 __attribute__((vector_size(64)));
constexpr int kCells = 8;

// Lane j's draws for its cell: 3 j + 1, 3 j + 2 and 3 j + 3 steps on.
constexpr std::array<std::array<Jump, kCells>, 3> kLaneDraw = [] {
  std::array<std::array<Jump, kCells>, 3> a{};
  for (int draw = 0; draw < 3; ++draw)
    for (int j = 0; j < kCells; ++j) a[size_t(draw)][size_t(j)] = JumpOf(3 * j + draw + 1);
  return a;
}();
constexpr Jump kBlock = JumpOf(3 * kCells);

// Divisors this large leave the double estimate of a quotient short; the
// cell-by-cell loop takes them.
constexpr uint32_t kLargestLaneDivisor = 1u << 24;

#define QUEL_FIRE_INLINE __attribute__((always_inline)) inline

// value % divisor for values below 2^27: the quotient from a double is
// exact or one short (only for exact multiples), which the last step mends.
// (Taken and given by reference: a wide vector passed by value would mean
// a different call on machines with and without the wide registers.)
QUEL_FIRE_INLINE void LaneMod(const I32x8& v, int32_t divisor, double inverse, I32x8& out) {
  if ((divisor & (divisor - 1)) == 0) {
    out = v & (divisor - 1);
    return;
  }
  const I32x8 q = __builtin_convertvector(__builtin_convertvector(v, F64x8) * inverse, I32x8);
  const I32x8 r = v - q * divisor;
  out = r - (divisor & (r >= divisor));
}

// Eight cells' draws from the seed: side steps and decays. Each of a
// cell's three draws is its own jump from the seed, so none waits on another.
struct Lanes {
  U32x8 mul[3], add[3];
  int32_t spread, decay;
  double spreadInv, decayInv;
};

QUEL_FIRE_INLINE void Block(uint32_t seed, const Lanes& l, I32x8& offset, I32x8& d) {
  const U32x8 first = seed * l.mul[0] + l.add[0], second = seed * l.mul[1] + l.add[1],
              third = seed * l.mul[2] + l.add[2];
  I32x8 s;
  LaneMod((I32x8)(first >> 5), l.spread, l.spreadInv, s);
  LaneMod((I32x8)(second >> 5), l.decay, l.decayInv, d);
  offset = (I32x8)(third & 0x20) != 0 ? s : -s;
}

QUEL_FIRE_INLINE Lanes LanesFor(int32_t spread, int32_t decay) {
  Lanes l{};
  for (int draw = 0; draw < 3; ++draw)
    for (int j = 0; j < kCells; ++j) {
      l.mul[draw][j] = kLaneDraw[size_t(draw)][size_t(j)].mul;
      l.add[draw][j] = kLaneDraw[size_t(draw)][size_t(j)].add;
    }
  l.spread = spread;
  l.decay = decay;
  l.spreadInv = 1.0 / spread;
  l.decayInv = 1.0 / decay;
  return l;
}

// The draws of the first multiple of eight of n cells from the seed, the
// seed moved on past them; gives how many cells it did. Cell i's go to
// [i], or as bytes by column (n - 1 - i when the row runs leftward).
template <bool Bytes, bool Reverse>
QUEL_FIRE_INLINE int StepsLoop(uint32_t& seed, int n, int32_t spread, int32_t decay, void* offsets, void* decays) {
  typedef int8_t I8x8 __attribute__((vector_size(8)));
  const Lanes l = LanesFor(spread, decay);
  int i = 0;
  for (; i + kCells <= n; i += kCells) {
    I32x8 offset, d;
    Block(seed, l, offset, d);
    if constexpr (Bytes) {
      // Every value fits its lane's lowest byte: those bytes, in order or turned round.
      typedef int8_t I8x32 __attribute__((vector_size(32)));
      const I8x32 ob = (I8x32)offset, db = (I8x32)d;
      I8x8 o8, d8;
      if constexpr (Reverse) {
        o8 = __builtin_shufflevector(ob, ob, 28, 24, 20, 16, 12, 8, 4, 0);
        d8 = __builtin_shufflevector(db, db, 28, 24, 20, 16, 12, 8, 4, 0);
      } else {
        o8 = __builtin_shufflevector(ob, ob, 0, 4, 8, 12, 16, 20, 24, 28);
        d8 = __builtin_shufflevector(db, db, 0, 4, 8, 12, 16, 20, 24, 28);
      }
      const int x = Reverse ? n - kCells - i : i;
      __builtin_memcpy(static_cast<int8_t*>(offsets) + x, &o8, sizeof o8);
      __builtin_memcpy(static_cast<int8_t*>(decays) + x, &d8, sizeof d8);
    } else {
      __builtin_memcpy(static_cast<int32_t*>(offsets) + i, &offset, sizeof offset);
      __builtin_memcpy(static_cast<int32_t*>(decays) + i, &d, sizeof d);
    }
    seed = seed * kBlock.mul + kBlock.add;
  }
  return i;
}

// form 0: cell order, 1: bytes by column, 2: bytes by column leftward.
QUEL_FIRE_INLINE int StepsForm(int form, uint32_t& seed, int n, int32_t spread, int32_t decay, void* offsets,
                               void* decays) {
  switch (form) {
    case 1: return StepsLoop<true, false>(seed, n, spread, decay, offsets, decays);
    case 2: return StepsLoop<true, true>(seed, n, spread, decay, offsets, decays);
    default: return StepsLoop<false, false>(seed, n, spread, decay, offsets, decays);
  }
}

int StepsBase(int form, uint32_t& seed, int n, int32_t spread, int32_t decay, void* offsets, void* decays) {
  return StepsForm(form, seed, n, spread, decay, offsets, decays);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int StepsAvx2(int form, uint32_t& seed, int n, int32_t spread, int32_t decay,
                                              void* offsets, void* decays) {
  return StepsForm(form, seed, n, spread, decay, offsets, decays);
}
#else
int StepsAvx2(int form, uint32_t& seed, int n, int32_t spread, int32_t decay, void* offsets, void* decays) {
  return StepsForm(form, seed, n, spread, decay, offsets, decays);
}
#endif

// The palette's ramp: heat h is j = top + 16 - h steps below the hottest,
// each channel falling by four a step from its own start.
QUEL_FIRE_INLINE int RampChannel(int start, int j, int shift) { return std::clamp(start - 4 * j, 0, 255) >> shift; }

// A row of the picture straight from the ramp, sixteen cells a step,
// turned over as Paint lays it; gives how many cells it did.
template <bool B565>
QUEL_FIRE_INLINE int RampLoop(const BYTE* heat, uint16_t* out, int width, int top) {
  typedef uint8_t U8x16 __attribute__((vector_size(16)));
  typedef int16_t I16x16 __attribute__((vector_size(32)));
  typedef uint16_t U16x16 __attribute__((vector_size(32)));
  const I16x16 zero{}, full = zero + 255;
  auto channel = [&](const I16x16& four, int16_t start, int shift, U16x16& out) {
    const I16x16 v = start - four;
    const I16x16 c = v < zero ? zero : v > full ? full : v;
    out = (U16x16)(c >> shift);
  };
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    U8x16 h8;
    __builtin_memcpy(&h8, heat + x, sizeof h8);
    const I16x16 h = __builtin_convertvector(h8, I16x16), j = int16_t(top + kCold) - h, four = j * 4;
    U16x16 r, g, b;
    channel(four, 767, 3, r);
    channel(four, 511, 2, g);
    channel(four, 255, 3, b);
    U16x16 c = B565 ? (r << 11 | g << 5 | b) : (r << 10 | (g >> 1) << 5 | b);
    c &= (U16x16)((j >= zero) & (j <= zero + int16_t(top)));
    c = __builtin_shufflevector(c, c, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    __builtin_memcpy(out + width - 16 - x, &c, sizeof c);
  }
  return x;
}

int RampBase(bool b565, const BYTE* heat, uint16_t* out, int width, int top) {
  return b565 ? RampLoop<true>(heat, out, width, top) : RampLoop<false>(heat, out, width, top);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int RampAvx2(bool b565, const BYTE* heat, uint16_t* out, int width, int top) {
  return b565 ? RampLoop<true>(heat, out, width, top) : RampLoop<false>(heat, out, width, top);
}
#else
int RampAvx2(bool b565, const BYTE* heat, uint16_t* out, int width, int top) {
  return RampBase(b565, heat, out, width, top);
}
#endif
}  // namespace

C_FireField::~C_FireField() { Release(); }

void C_FireField::Release() {
  delete m_pPicture;
  m_pPicture = nullptr;
  delete[] m_pSeedRow;
  m_pSeedRow = nullptr;
  delete[] m_pHeat;
  m_pHeat = nullptr;
}

BOOL C_FireField::Create(int w, int h) {
  Release();
  m_nWidth = m_nHeight = m_nStride = 0;
  if (w <= 0 || h <= 0 || !g_lpDD) return FALSE;
  m_nWidth = w;
  m_nHeight = h;
  m_nStride = (w + 3) & ~3;
  m_pHeat = new BYTE[size_t(m_nStride) * size_t(h)];
  std::memset(m_pHeat, kCold, size_t(m_nStride) * size_t(h));
  m_pSeedRow = new BYTE[size_t(w)];
  std::memset(m_pSeedRow, kCold, size_t(w));
  m_pPicture = new COffScSurface(g_lpDD->m_lpDD);
  if (!m_pPicture->Create(SIZE{w, h}, 1)) {
    Release();
    return FALSE;
  }
  m_pPicture->Fill(0);
  if (m_nBandWidth == 0) m_nBandWidth = w / 2;
  if (m_nAnimRows == 0) m_nAnimRows = int(h * 0.75);
  BuildPalette();
  return TRUE;
}

void C_FireField::BuildPalette() {
  // Only 16..239 are ever looked up; the rest stay black.
  std::memset(m_aPalette, 0, sizeof m_aPalette);
  for (int j = 0; j <= m_nTopHeat; ++j) {
    BYTE* e = m_aPalette[m_nTopHeat + kCold - j];
    e[2] = BYTE(RampChannel(767, j, 3));
    e[1] = BYTE(RampChannel(511, j, 2));
    e[0] = BYTE(RampChannel(255, j, 3));
  }
}

bool C_FireField::PaletteIsRamp() const {
  if (m_nTopHeat < 0 || m_nTopHeat + kCold > 255) return false;
  for (int h = 0; h < 256; ++h) {
    const int j = m_nTopHeat + kCold - h;
    const bool on = j >= 0 && j <= m_nTopHeat;
    const BYTE* e = m_aPalette[h];
    if (e[2] != (on ? RampChannel(767, j, 3) : 0) || e[1] != (on ? RampChannel(511, j, 2) : 0) ||
        e[0] != (on ? RampChannel(255, j, 3) : 0))
      return false;
  }
  return true;
}

void C_FireField::DrawSteps(int from, int form) {
  const uint32_t spread = uint32_t(m_nSpread + 1), decay = uint32_t(m_nDecayRange + 1);
  for (int i = from; i < m_nWidth; ++i) {
    const int s = int(NextRandom() % spread);
    const int d = int(NextRandom() % decay);
    NextRandom();
    // Bit 5 of the new seed picks the side.
    const int offset = (m_nSeed & 0x20) ? s : -s;
    if (form == 0) {
      m_aOffset[size_t(i)] = offset;
      m_aDecay[size_t(i)] = d;
    } else {
      const size_t x = size_t(form == 2 ? m_nWidth - 1 - i : i);
      m_aOffset8[x] = int8_t(offset);
      m_aDecay8[x] = uint8_t(d);
    }
  }
}

void C_FireField::DrawStepsWide(int form) {
  const uint32_t spread = uint32_t(m_nSpread + 1), decay = uint32_t(m_nDecayRange + 1);
  const gfx::MixPath path = gfx::ActiveMixPath();
  if (spread == 0 || decay == 0 || spread > kLargestLaneDivisor || decay > kLargestLaneDivisor ||
      path == gfx::MixPath::Portable)
    return DrawSteps(0, form);
  const auto run = path == gfx::MixPath::Vector16 ? StepsAvx2 : StepsBase;
  void* offsets = form == 0 ? static_cast<void*>(m_aOffset.data()) : m_aOffset8.data();
  void* decays = form == 0 ? static_cast<void*>(m_aDecay.data()) : m_aDecay8.data();
  DrawSteps(run(form, m_nSeed, m_nWidth, int32_t(spread), int32_t(decay), offsets, decays), form);
}

namespace {

// One row's writes in the order the cells are drawn: cell i is column x(i)
// and lands offset[i] further on, cooled by decay[i] from the cell below.
// at + x + offset must stay in [0, cells); only the map's own ends are kept.
template <bool Leftward, bool Checked>
void RiseRow(BYTE* heat, long long rowStart, long long cells, const BYTE* below, int width, const int32_t* offset,
             const int32_t* decay) {
  for (int i = 0; i < width; ++i) {
    const int x = Leftward ? width - 1 - i : i;
    const long long at = rowStart + x + offset[i];
    if (Checked && (at < 0 || at >= cells)) continue;
    heat[at] = BYTE(std::max(int(below[x]) - decay[i], kCold));
  }
}

// The wide row: every cell's draws by column (offset and decay as bytes)
// and the heat it carries, then each target cell takes the last of the
// cells that land on it, in the order the row is drawn. Only targets
// reach or more cells inside the row are done so; the cells that can land
// anywhere else (reach either side of them) are written one by one.
struct WideRow {
  BYTE* row;          // the row's own cells
  const BYTE* below;  // the row under it
  int width, reach;
  const int8_t* offset;
  const uint8_t* decay;
  uint8_t* carried;
};

typedef uint8_t U8x32 __attribute__((vector_size(32)));
typedef int8_t I8x32 __attribute__((vector_size(32)));
constexpr int kByteLanes = 32;

QUEL_FIRE_INLINE uint8_t Carried(uint8_t below, uint8_t decay) {
  return uint8_t(std::max(int(below) - int(decay), kCold));
}

// carried[x] for x in [from, to).
QUEL_FIRE_INLINE void CarriedLoop(const WideRow& w, int from, int to) {
  int x = from;
  for (; x + kByteLanes <= to; x += kByteLanes) {
    U8x32 b, d;
    __builtin_memcpy(&b, w.below + x, sizeof b);
    __builtin_memcpy(&d, w.decay + x, sizeof d);
    const U8x32 cooled = b > d ? b - d : U8x32{};
    const U8x32 c = cooled > kCold ? cooled : U8x32{} + uint8_t(kCold);
    __builtin_memcpy(w.carried + x, &c, sizeof c);
  }
  for (; x < to; ++x) w.carried[x] = Carried(w.below[x], w.decay[x]);
}

// Targets [reach, width - reach): the cells that may land on p lie within
// reach of it; the one drawn last wins.
template <bool Leftward>
QUEL_FIRE_INLINE void TargetLoop(const WideRow& w) {
  const int from = w.reach, to = w.width - w.reach;
  int p = from;
  for (; p + kByteLanes <= to; p += kByteLanes) {
    U8x32 out;
    __builtin_memcpy(&out, w.row + p, sizeof out);
    for (int k = 0; k <= 2 * w.reach; ++k) {
      const int o = Leftward ? w.reach - k : k - w.reach;
      I8x32 off;
      U8x32 c;
      __builtin_memcpy(&off, w.offset + p + o, sizeof off);
      __builtin_memcpy(&c, w.carried + p + o, sizeof c);
      out = (U8x32)(off == int8_t(-o)) ? c : out;
    }
    __builtin_memcpy(w.row + p, &out, sizeof out);
  }
  for (; p < to; ++p)
    for (int k = 0; k <= 2 * w.reach; ++k) {
      const int o = Leftward ? w.reach - k : k - w.reach;
      if (w.offset[p + o] == -o) w.row[p] = w.carried[p + o];
    }
}

void WideBase(const WideRow& w, bool leftward, int carriedFrom) {
  if (carriedFrom < w.width) CarriedLoop(w, carriedFrom, w.width);
  leftward ? TargetLoop<true>(w) : TargetLoop<false>(w);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void WideAvx2(const WideRow& w, bool leftward, int carriedFrom) {
  if (carriedFrom < w.width) CarriedLoop(w, carriedFrom, w.width);
  leftward ? TargetLoop<true>(w) : TargetLoop<false>(w);
}
#else
void WideAvx2(const WideRow& w, bool leftward, int carriedFrom) { WideBase(w, leftward, carriedFrom); }
#endif

}  // namespace

bool C_FireField::WideRows() const {
  const int reach = m_nSpread;
  // Narrow rows, long steps and decays past a byte take the cell-by-cell loop.
  return gfx::ActiveMixPath() != gfx::MixPath::Portable && reach >= 0 && reach <= 15 && m_nDecayRange >= 0 &&
         m_nDecayRange <= 255 && m_nWidth >= 4 * reach + 2 * kByteLanes && m_nStride - reach >= 2 * reach;
}

void C_FireField::RiseRowWide(int r, bool leftward) {
  const int width = m_nWidth, reach = m_nSpread;
  const long long stride = m_nStride, cells = stride * m_nHeight;
  const gfx::MixPath path = gfx::ActiveMixPath();
  DrawStepsWide(leftward ? 2 : 1);
  BYTE* const heat = m_pHeat;
  const long long rowStart = r * stride;
  const WideRow w{heat + rowStart,  heat + rowStart - stride, width, reach, m_aOffset8.data(),
                  m_aDecay8.data(), m_aCarried.data()};
  // A cell near an end: its write unless its target is one the wide loop does.
  auto edge = [&](int x) {
    const int p = x + w.offset[x];
    if (p >= reach && p < width - reach) return;
    const long long at = rowStart + p;
    if (at >= 0 && at < cells) heat[at] = w.carried[x];
  };
  const int edgeCells = 2 * reach;
  const auto wide = path == gfx::MixPath::Vector16 ? WideAvx2 : WideBase;
  if (!leftward) {
    // The first cells may step into the row below before the last cells
    // read it: they go first, carrying what they read.
    for (int x = 0; x < edgeCells; ++x) {
      w.carried[x] = Carried(w.below[x], w.decay[x]);
      edge(x);
    }
    wide(w, false, edgeCells);
    for (int x = width - edgeCells; x < width; ++x) edge(x);
  } else {
    wide(w, true, 0);
    for (int x = width - 1; x >= width - edgeCells; --x) edge(x);
    for (int x = edgeCells - 1; x >= 0; --x) edge(x);
  }
}

void C_FireField::Rise() {
  const int top = std::min(m_nAnimRows, m_nHeight - 1);
  const int width = m_nWidth;
  const long long stride = m_nStride, cells = stride * m_nHeight;
  const bool wide = WideRows();
  m_aOffset.resize(size_t(width));
  m_aDecay.resize(size_t(width));
  if (wide) {
    m_aOffset8.resize(size_t(width));
    m_aDecay8.resize(size_t(width));
    m_aCarried.resize(size_t(width));
  }
  BYTE* const heat = m_pHeat;
  // The side steps reach no further than the spread either way.
  const long long reach = m_nSpread >= 0 ? m_nSpread : cells;
  for (int r = top; r >= 1; --r) {
    const BYTE* below = heat + size_t(r - 1) * size_t(stride);
    const long long rowStart = r * stride;
    const bool leftward = (plat::rand() & 1) != 0;
    if (wide) {
      RiseRowWide(r, leftward);
      continue;
    }
    DrawStepsWide(0);
    // A side step past a row's end lands in the neighbouring row, as it
    // always has.
    const bool inside = rowStart - reach >= 0 && rowStart + width - 1 + reach < cells;
    const auto row = leftward ? (inside ? RiseRow<true, false> : RiseRow<true, true>)
                              : (inside ? RiseRow<false, false> : RiseRow<false, true>);
    row(heat, rowStart, cells, below, width, m_aOffset.data(), m_aDecay.data());
  }
}

void C_FireField::SeedRow() {
  const int top = m_nTopHeat + kCold;
  const int b = (m_nWidth - m_nBandWidth) / 2;
  const int e = std::min(b + m_nBandWidth + 1, m_nWidth);
  // A band of five cells or fewer has no room for a flare: it is left out.
  if (plat::rand() % (400 - m_nFlareChance) == 0 && m_nBandWidth > 5) {
    const int at = b + plat::rand() % (m_nBandWidth - 5);
    for (int i = at; i < at + 5 && i < m_nWidth; ++i) m_pSeedRow[i] = BYTE(top);
  }
  for (int x = std::max(b, 0); x < e; ++x) {
    if (m_pSeedRow[x] >= top) continue;
    const int v = m_pSeedRow[x] + plat::rand() % m_nHeatRange + 1 + (m_nHeatBias - m_nHeatRange / 2);
    m_pSeedRow[x] = BYTE(std::clamp(v, kCold, top));
  }
  for (int x = std::max(b + m_nSmoothRadius, 0); x < e - m_nSmoothRadius; ++x)
    m_pSeedRow[x] = BYTE((m_pSeedRow[x - 1] + m_pSeedRow[x] + m_pSeedRow[x + 1]) / 3);
}

void C_FireField::Paint() {
  DDSURFACEDESC2* d = m_pPicture->Lock(nullptr);
  if (!d) return;
  // The 5-5-5 display gets the same colours in its own layout, green at
  // its top five bits.
  const bool b565 = g_b565;
  std::array<uint16_t, 256> colour;
  for (size_t h = 0; h < colour.size(); ++h) {
    const BYTE* e = m_aPalette[h];
    colour[h] = b565 ? uint16_t(e[2] << 11 | e[1] << 5 | e[0]) : uint16_t(e[2] << 10 | (e[1] >> 1) << 5 | e[0]);
  }
  const int width = m_nWidth;
  // The palette as built is worked out lane by lane instead of looked up.
  const gfx::MixPath path = gfx::ActiveMixPath();
  const auto ramp = path == gfx::MixPath::Portable || !PaletteIsRamp() ? nullptr
                    : path == gfx::MixPath::Vector16                   ? RampAvx2
                                                                       : RampBase;
  for (int row = 0; row < m_nHeight; ++row) {
    auto* out =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + (long long)(m_nHeight - 1 - row) * d->lPitch);
    const BYTE* heat = m_pHeat + size_t(row) * size_t(m_nStride);
    // The row turned over, four pixels a store: cells x..x+3 are the
    // pixels width-4-x..width-1-x, the last of them first.
    int x = ramp ? ramp(b565, heat, out, width, m_nTopHeat) : 0;
    for (; x + 4 <= width; x += 4) {
      const uint64_t four = uint64_t{colour[heat[x]]} << 48 | uint64_t{colour[heat[x + 1]]} << 32 |
                            uint64_t{colour[heat[x + 2]]} << 16 | colour[heat[x + 3]];
      std::memcpy(out + width - 4 - x, &four, sizeof four);
    }
    for (; x < width; ++x) out[width - 1 - x] = colour[heat[x]];
  }
  m_pPicture->UnLock();
}

void C_FireField::Update() {
  if (!m_pHeat) return;
  const int b = (m_nWidth - m_nBandWidth) / 2;
  const int e = b + m_nBandWidth + 1;
  for (int x = 0; x < m_nWidth; ++x)
    if (x < b + m_nSpread || x >= e - m_nSpread) m_pSeedRow[x] = kCold;
  std::memcpy(m_pHeat, m_pSeedRow, size_t(m_nWidth));
  Rise();
  SeedRow();
  Paint();
}

void C_FireField::Draw(int x, int y, DDSURFACEDESC2* dst) {
  if (!m_pPicture) return;
  Update();
  DDSURFACEDESC2* s = m_pPicture->Lock(nullptr);
  if (!s) return;
  BlendByOwnRed(*s, x, y, dst);
  m_pPicture->UnLock();
}
