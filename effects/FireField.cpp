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

// Eight cells a step, three draws a cell: lane j starts 3 j draws on.
typedef uint32_t U32x8 __attribute__((vector_size(32)));
typedef int32_t I32x8 __attribute__((vector_size(32)));
typedef double F64x8 __attribute__((vector_size(64)));
constexpr int kCells = 8;

constexpr std::array<Jump, kCells> kLaneStart = [] {
  std::array<Jump, kCells> a{};
  for (int j = 0; j < kCells; ++j) a[size_t(j)] = JumpOf(3 * j);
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

// The draws of the first multiple of eight of n cells from the seed, the
// seed moved on past them; gives how many cells it did.
QUEL_FIRE_INLINE int StepsLoop(uint32_t& seed, int n, int32_t spread, int32_t decay, int32_t* offsets,
                               int32_t* decays) {
  const double spreadInv = 1.0 / spread, decayInv = 1.0 / decay;
  U32x8 mul, add;
  for (int j = 0; j < kCells; ++j) {
    mul[j] = kLaneStart[size_t(j)].mul;
    add[j] = kLaneStart[size_t(j)].add;
  }
  int i = 0;
  for (; i + kCells <= n; i += kCells) {
    const U32x8 start = seed * mul + add;
    const U32x8 first = start * kMul + kAdd, second = first * kMul + kAdd, third = second * kMul + kAdd;
    I32x8 s, d;
    LaneMod((I32x8)(first >> 5), spread, spreadInv, s);
    LaneMod((I32x8)(second >> 5), decay, decayInv, d);
    const I32x8 offset = (I32x8)(third & 0x20) != 0 ? s : -s;
    __builtin_memcpy(offsets + i, &offset, sizeof offset);
    __builtin_memcpy(decays + i, &d, sizeof d);
    seed = seed * kBlock.mul + kBlock.add;
  }
  return i;
}

int StepsBase(uint32_t& seed, int n, int32_t spread, int32_t decay, int32_t* offsets, int32_t* decays) {
  return StepsLoop(seed, n, spread, decay, offsets, decays);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int StepsAvx2(uint32_t& seed, int n, int32_t spread, int32_t decay, int32_t* offsets,
                                              int32_t* decays) {
  return StepsLoop(seed, n, spread, decay, offsets, decays);
}
#else
int StepsAvx2(uint32_t& seed, int n, int32_t spread, int32_t decay, int32_t* offsets, int32_t* decays) {
  return StepsLoop(seed, n, spread, decay, offsets, decays);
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
    e[2] = BYTE(std::clamp(767 - 4 * j, 0, 255) >> 3);
    e[1] = BYTE(std::clamp(511 - 4 * j, 0, 255) >> 2);
    e[0] = BYTE(std::clamp(255 - 4 * j, 0, 255) >> 3);
  }
}

void C_FireField::DrawSteps(int from) {
  const uint32_t spread = uint32_t(m_nSpread + 1), decay = uint32_t(m_nDecayRange + 1);
  for (int i = from; i < m_nWidth; ++i) {
    const int s = int(NextRandom() % spread);
    const int d = int(NextRandom() % decay);
    NextRandom();
    // Bit 5 of the new seed picks the side.
    m_aOffset[size_t(i)] = (m_nSeed & 0x20) ? s : -s;
    m_aDecay[size_t(i)] = d;
  }
}

void C_FireField::DrawStepsWide() {
  const uint32_t spread = uint32_t(m_nSpread + 1), decay = uint32_t(m_nDecayRange + 1);
  const gfx::MixPath path = gfx::ActiveMixPath();
  if (spread == 0 || decay == 0 || spread > kLargestLaneDivisor || decay > kLargestLaneDivisor ||
      path == gfx::MixPath::Portable)
    return DrawSteps(0);
  const auto run = path == gfx::MixPath::Vector16 ? StepsAvx2 : StepsBase;
  DrawSteps(run(m_nSeed, m_nWidth, int32_t(spread), int32_t(decay), m_aOffset.data(), m_aDecay.data()));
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

}  // namespace

void C_FireField::Rise() {
  const int top = std::min(m_nAnimRows, m_nHeight - 1);
  const int width = m_nWidth;
  const long long stride = m_nStride, cells = stride * m_nHeight;
  m_aOffset.resize(size_t(width));
  m_aDecay.resize(size_t(width));
  BYTE* const heat = m_pHeat;
  // The side steps reach no further than the spread either way.
  const long long reach = m_nSpread >= 0 ? m_nSpread : cells;
  for (int r = top; r >= 1; --r) {
    const BYTE* below = heat + size_t(r - 1) * size_t(stride);
    const long long rowStart = r * stride;
    const bool leftward = (plat::rand() & 1) != 0;
    DrawStepsWide();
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
  for (int row = 0; row < m_nHeight; ++row) {
    auto* out =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + (long long)(m_nHeight - 1 - row) * d->lPitch);
    const BYTE* heat = m_pHeat + size_t(row) * size_t(m_nStride);
    // The row turned over, four pixels a store: cells x..x+3 are the
    // pixels width-4-x..width-1-x, the last of them first.
    int x = 0;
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
