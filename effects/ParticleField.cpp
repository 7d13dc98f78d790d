/*
 * Animates falling blobs whose light is added to a 16-bit surface. Init allocates the arrays and
 * builds the blob rows; the caller then runs Update once a frame. Update works in a cycle of three
 * calls held in m_nPhase, in the order 1, 2, 0: blobs are released and respawned in phase 1, moved
 * in phase 0 and drawn in all three.
 */
#include "effects/ParticleField.h"

#include <algorithm>
#include <cmath>

#include "plat/crt.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

namespace {

constexpr int kBaseBlob[64] = {0,  5,  8,  9,  9,  8,  5,  0,  5,  9,  18, 22, 22, 18, 9,  5,  8,  18, 18, 29, 29, 18,
                               18, 8,  9,  22, 29, 32, 32, 29, 22, 9,  9,  22, 29, 32, 32, 29, 22, 9,  8,  18, 18, 29,
                               29, 18, 18, 8,  5,  9,  18, 22, 22, 18, 8,  5,  0,  5,  8,  9,  9,  8,  5,  0};

}  // namespace

C_ParticleField::~C_ParticleField() { Free(); }

void C_ParticleField::Free() {
  delete[] m_pParticles;
  delete[] m_pPos;
  delete[] m_pBase;
  m_pParticles = nullptr;
  m_pPos = m_pBase = nullptr;
}

void C_ParticleField::Init(int count, int windLimit) {
  plat::srand(GetTickCount());
  Free();
  m_nCount = count > 0 ? uint32_t(count) : 0;
  m_dWind = 0;
  m_nWindLimit = m_nWindStep = windLimit;
  // Records of particles not yet in play start zeroed: their y already
  // stands on their stop line, so they are spawned as they come in.
  m_pParticles = new Particle[m_nCount]{};
  m_pPos = new Pos[m_nCount]{};
  m_pBase = new Pos[m_nCount]{};
  for (uint32_t i = 0; i < std::min(m_nActive, m_nCount); ++i) Spawn(int(i));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 64; ++k) {
      const int w = kBaseBlob[k];
      // A middle weight of 18 becomes 2 in row 0 and 17 in row 5, so higher rows glow brighter; 0
      // and 32 are the same in all rows.
      m_aBlob[r][k] = (w == 0 || w == 32) ? w : std::clamp(w + 3 * r - 16, 0, 32);
    }
  m_dwLast = GetTickCount();
}

void C_ParticleField::Spawn(int i) {
  if (i < 0 || uint32_t(i) >= m_nCount) return;
  Particle& p = m_pParticles[i];
  p.amplitude = plat::rand() % 10 + 5;
  p.period = plat::rand() % 700 + 100;
  p.row = plat::rand() % 6;
  // Integer division: rows 0 to 3 fall 1 pixel a step and rows 4 and 5 fall 2, plus the wind's
  // strength at the spawn.
  p.speed = p.row / 4 + 1 + std::fabs(m_dWind);
  m_pBase[i].x = plat::rand() % (636 - p.amplitude);
  m_pPos[i].x = m_pBase[i].x;
  m_pPos[i].y = plat::rand() % 10;
  // 160 to 469, below the 0 to 9 of the starting y, so a fresh blob never counts as landed.
  m_pBase[i].y = plat::rand() % 310 + 160;
}

void C_ParticleField::ChangeWind() {
  // With a limit of 4 the wind goes 1, 2, 3, 4; 5 is out of range, so the step turns and half of
  // it brings the wind back to 3.
  m_dWind += m_nWindStep * 0.25;
  const double lo = std::min(0, m_nWindLimit), hi = std::max(0, m_nWindLimit);
  if (m_dWind < lo || m_dWind > hi) {
    m_nWindStep = -m_nWindStep;
    m_dWind += m_nWindStep * 0.5;
  }
}

int C_ParticleField::WrapX(double x) {
  // -100 gives 540, 635 gives 3, and -700 gives -60 and then 572.
  int X = int(x);
  if (x < 0) X += 640;
  X %= 632;
  // Further left than a screen: wrapped the same way instead of left negative.
  if (X < 0) X += 632;
  return X;
}

void C_ParticleField::Update(DDSURFACEDESC2* surface) {
  m_dwNow = GetTickCount();
  if (m_dwNow - m_dwLast >= 100) {
    if (m_nActive < m_nCount && m_nPhase == 1) {
      ++m_nActive;
      m_dwLast = m_dwNow;
    } else {
      // q is drawn afresh on each call, so the wait is 4000, 2000, 1333 or 1000 ms by chance.
      const DWORD q = DWORD(plat::rand() & 3) + 1;
      if (m_dwNow - m_dwLast >= 4000 / q) {
        ChangeWind();
        m_dwLast = m_dwNow;
      }
    }
  }
  const uint32_t n = std::min(m_nActive, m_nCount);
  for (uint32_t i = 0; i < n; ++i) {
    const Particle& p = m_pParticles[i];
    Pos& pos = m_pPos[i];
    if (m_nPhase == 1 && pos.y >= m_pBase[i].y) Spawn(int(i));
    DrawBlob(surface, WrapX(pos.x), int(pos.y), p.row);
    if (m_nPhase == 0) {
      pos.y += p.speed;
      pos.x = std::sin(pos.y * 6.283185307 / p.period) * p.amplitude + m_pBase[i].x;
      m_pBase[i].x += m_dWind;
    }
  }
  m_nPhase = m_nPhase == 1 ? 2 : m_nPhase == 2 ? 0 : 1;
}

void C_ParticleField::DrawBlob(DDSURFACEDESC2* surface, int x, int y, int row) {
  if (!surface || !surface->lpSurface || row < 0 || row > 5) return;
  const bool b565 = g_b565;
  const int rs = b565 ? 11 : 10;
  const long long w = surface->dwWidth, h = surface->dwHeight;
  for (int j = 0; j < 8; ++j) {
    const long long py = (long long)y + j;
    if (py < 0 || py >= h) continue;
    auto* line = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->lpSurface) + py * surface->lPitch);
    for (int i = 0; i < 8; ++i) {
      const long long px = (long long)x + i;
      if (px < 0 || px >= w) continue;
      const int add = int(m_aBlob[row][j * 8 + i]);
      const int v = line[px];
      const int r = std::min(((v >> rs) & 31) + add, 31);
      const int b = std::min((v & 31) + add, 31);
      int g;
      if (b565) {
        // Green 20 plus 8 is stored as 56; the sixth bit is dropped even where add is 0.
        const int s = ((v >> 6) & 31) + add;  // green at five-bit precision
        g = s <= 31 ? 2 * s : 63;
      } else {
        g = std::min(((v >> 5) & 31) + add, 31);
      }
      line[px] = uint16_t(r << rs | g << 5 | b);
    }
  }
}
