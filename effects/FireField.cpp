#include "effects/FireField.h"

#include <algorithm>
#include <cstring>

#include "effects/RedBlend.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"

namespace {
constexpr int kCold = 16;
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

void C_FireField::Rise() {
  const int top = std::min(m_nAnimRows, m_nHeight - 1);
  const long long cells = (long long)m_nStride * m_nHeight;
  for (int r = top; r >= 1; --r) {
    const BYTE* below = m_pHeat + size_t(r - 1) * size_t(m_nStride);
    const long long rowStart = (long long)r * m_nStride;
    const bool leftward = (plat::rand() & 1) != 0;
    for (int i = 0; i < m_nWidth; ++i) {
      const int x = leftward ? m_nWidth - 1 - i : i;
      const int s = int(NextRandom() % uint32_t(m_nSpread + 1));
      const int d = int(NextRandom() % uint32_t(m_nDecayRange + 1));
      NextRandom();
      // Bit 5 of the new seed picks the side. A side step past a row's end
      // lands in the neighbouring row, as it always has; only the map's own
      // ends are kept.
      const long long at = rowStart + ((m_nSeed & 0x20) ? x + s : x - s);
      if (at < 0 || at >= cells) continue;
      m_pHeat[at] = BYTE(std::max(int(below[x]) - d, kCold));
    }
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
  for (int row = 0; row < m_nHeight; ++row) {
    auto* out =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + (long long)(m_nHeight - 1 - row) * d->lPitch);
    const BYTE* heat = m_pHeat + size_t(row) * size_t(m_nStride);
    for (int x = 0; x < m_nWidth; ++x) {
      const BYTE* e = m_aPalette[heat[x]];
      out[m_nWidth - 1 - x] =
          b565 ? uint16_t(e[2] << 11 | e[1] << 5 | e[0]) : uint16_t(e[2] << 10 | (e[1] >> 1) << 5 | e[0]);
    }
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
