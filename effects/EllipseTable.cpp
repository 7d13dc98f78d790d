/*
 * Computes ellipse outlines as 360 points and uses them to paint a ring once into an off-screen
 * picture. C_ShadedRing::Create rebuilds one table for each one-pixel ellipse, going outward, and
 * Draw only blits the result with a colour key. A successful Create must come before Draw, which
 * otherwise returns an error.
 */
#include "effects/EllipseTable.h"

#include <cmath>
#include <cstring>

#include "vantrel/directdraw.h"
#include "vantrel/globals.h"

namespace {
// Degrees to radians with pi taken as 3.1415926535.
constexpr double kRadiansPerDegree = 0.017453292519444445;
}  // namespace

C_EllipseTable::~C_EllipseTable() { delete[] m_pPoints; }

int C_EllipseTable::Build(int cx, int cy, int rx, int ry) {
  m_nCx = cx;
  m_nCy = cy;
  m_nRx = rx;
  m_nRy = ry;
  // The old points go first, so one table can be rebuilt again and again; pointers taken from it
  // before are then dead.
  delete[] m_pPoints;
  m_nCount = 360;
  m_pPoints = new POINT[360]();
  for (int i = 0; i < 360; ++i) {
    const double a = i * kRadiansPerDegree;
    m_pPoints[i] = POINT{LONG(cx + rx * std::cos(a)), LONG(cy + ry * std::sin(a))};
  }
  return 360;
}

C_ShadedRing::~C_ShadedRing() { delete m_pPicture; }

int C_ShadedRing::Create(int rx, int ry, int width, BOOL shaded) {
  m_nRx = rx;
  m_nRy = ry;
  m_nWidth = width;
  delete m_pPicture;
  m_pPicture = nullptr;
  if (!g_lpDD) return 1;
  auto* pic = new COffScSurface(g_lpDD->m_lpDD);
  // A size of no pixels leaves no picture, and Draw refuses.
  if (!pic->Create(SIZE{2 * (rx + width), 2 * (ry + width)}, 1)) {
    delete pic;
    return 1;
  }
  m_pPicture = pic;
  pic->Fill(0);
  DDSURFACEDESC2 d{};
  d.dwSize = 124;
  if (pic->m_lpDDS->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) == DD_OK) {
    C_EllipseTable table;
    for (int j = 0; j < width; ++j) {
      // The centre stays put while the radii grow. The widest ellipse reaches x = 2 (rx + width) -
      // 1, the picture's last column.
      table.Build(rx + width, ry + width, rx + j, ry + j);
      // One ring alone is white: there is no outer step to darken toward.
      const int level5 = width > 1 ? 31 - (31 * j) / (width - 1) : 31;
      // For width 4 the five-bit levels run 31, 21, 11, 0 and the six-bit ones 63, 42, 21, 0.
      const int level6 = width > 1 ? 63 - (63 * j) / (width - 1) : 63;
      const WORD colour =
          g_b565 ? WORD(level5 << 11 | level6 << 5 | level5) : WORD(level5 << 10 | level5 << 5 | level5);
      for (int i = 0; i < table.m_nCount; ++i) {
        const POINT p = table.m_pPoints[i];
        if (p.x < 0 || p.y < 0 || p.x >= LONG(d.dwWidth) || p.y >= LONG(d.dwHeight)) continue;
        // lPitch counts bytes and a pixel takes two: with a pitch of 1280, row 2 begins 1280
        // pixels in.
        WORD* px = static_cast<WORD*>(d.lpSurface) + (ptrdiff_t(p.y) * d.lPitch) / 2 + p.x;
        *px = shaded ? colour : 0;
      }
    }
    pic->m_lpDDS->Unlock(nullptr);
  }
  // With positive radii the ellipses stay off the corner, which keeps the black of Fill.
  POINT corner{0, 0};
  pic->SetTransColor(&corner);
  return 1;
}

HRESULT C_ShadedRing::Draw(int x, int y, IDirectDrawSurface7* dst) {
  if (!dst || !m_pPicture || !m_pPicture->m_lpDDS) return DDERR_INVALIDPARAMS;
  return dst->BltFast(DWORD(x - m_nRx - m_nWidth), DWORD(y - m_nRy - m_nWidth), m_pPicture->m_lpDDS, nullptr,
                      DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}
