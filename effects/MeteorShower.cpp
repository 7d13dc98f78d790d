/*
 * Flies flame sprites along straight paths and plays an impact where each path ends. A part is a
 * small state machine stepped by Pass, once per draw call, from flying through impact begun and
 * impact to finished. The shower builds its parts up front but activates only the first; each
 * impact that begins is reported to the owner and activates the next part. Drawing is therefore
 * what drives the whole sequence, and a shower that is not drawn stands still.
 */
#include "effects/MeteorShower.h"

#include "frame/GameProc.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"
#include "vantrel/exception.h"
#include "win32/win_api.h"

namespace {

// A given path is used as it is; a null one picks the default from the folder matching the
// display's pixel format. The caller owns the sprite, which is returned without a picture when no
// path could be built.
CGoxBmp* LoadSprite(LPCSTR given, const char* name) {
  auto* s = new CGoxBmp;
  if (given) {
    s->LoadGmp(given);
  } else {
    char path[kPathBufferSize];
    const std::string rel = std::string(g_b565 ? "GoxFSF\\effect\\" : "GoxFFF\\effect\\") + name;
    if (MakeDirPath(path, rel.c_str()) > 0) s->LoadGmp(path);
  }
  return s;
}

}  // namespace

C_MeteorPart::~C_MeteorPart() {
  delete m_pFire;
  m_pFire = nullptr;
  delete m_pBoom;
  m_pBoom = nullptr;
}

BOOL C_MeteorPart::Create(LPCSTR lpszFireAni, LPCSTR lpszBoomAni, double accel, const RECT* line) {
  try {
    delete m_pFire;
    delete m_pBoom;
    m_pFire = LoadSprite(lpszFireAni, "fire02.gmp");
    m_pBoom = nullptr;
    m_pBoom = LoadSprite(lpszBoomAni, "BOOM2.gmp");
    // The impact must play only once, since Pass waits for it to stop before finishing the part.
    m_pBoom->m_bLoop = FALSE;
    if (line) m_Path.Create(line->left, line->top, line->right, line->bottom, 1);
    m_dwStart = GetTickCount();
    m_dAccel = accel;
    m_dwDelay = 40;
    m_nState = kMade;
    // Offsets from a sprite's top-left corner to the spot that sits on the path: half the width
    // across, and 20 (impact) or 10 (flame) above the bottom edge. An impact 100 by 80 is drawn 50
    // left of and 60 above the landing point.
    m_nImpactX = m_pBoom->m_Header.maxX / 2;
    m_nImpactY = m_pBoom->m_Header.maxY - 20;
    m_nFlightX = m_pFire->m_Header.maxX / 2;
    m_nFlightY = m_pFire->m_Header.maxY - 10;
  } catch (CVantrelException& e) {
    e.AddDebugInfo("BOOL C_MeteorPart::Create(LPCSTR lpszFireAni, LPCSTR lpszBoomAni)");
    e.OutputDebugInfo(true);
  }
  return TRUE;
}

// Puts both sprites on their first frame and the part at the start of its path at the initial
// speed. The part's own state is left alone, because Pass sets it to flying as soon as the index
// lies within the path.
void C_MeteorPart::Restart() {
  for (CGoxBmp* s : {m_pFire, m_pBoom}) {
    if (!s) continue;
    s->m_posCur = s->m_FrameList.GetHeadPosition();
    s->m_nCurIndex = 0;
    s->m_nState = 1;
  }
  m_dSpeed = 20.0;
  m_nIndex = 0;
}

void C_MeteorPart::Reset(double accel, const RECT* line) {
  Restart();
  m_dAccel = accel;
  // A null line keeps the old path.
  if (line) m_Path.Create(line->left, line->top, line->right, line->bottom, 1);
}

void C_MeteorPart::Rewind() { Restart(); }

template <class DrawFn>
int C_MeteorPart::Pass(DrawFn draw) {
  const int n = m_Path.m_arPoints.GetSize();
  if (m_nIndex < n) {
    m_nState = kFlying;
    const CPoint& p = m_Path.m_arPoints[m_nIndex];
    if (m_pFire) draw(m_pFire, int(p.x) - m_nFlightX, int(p.y) - m_nFlightY);
    // The start tick is never renewed: after the first delay every pass moves.
    if (GetTickCount() - m_dwStart > m_dwDelay) {
      // The speed is in path points per pass and only its whole part moves the index: with an
      // acceleration of 0.4 from 20.0, the index goes to 20, 40, then 61.
      m_dSpeed += m_dAccel;
      m_nIndex += int(m_dSpeed);
    }
    return m_nState;
  }
  if (m_nState == kFinished) return m_nState;
  // This test must come before the next one, or a part would pass through kImpactBegun within a
  // single call and DrawOne would never see it.
  if (m_nState == kImpactBegun) m_nState = kImpact;
  if (m_nState == kFlying || m_nState == kMade) m_nState = kImpactBegun;
  // An empty path goes straight to its impact, at (0, 0).
  const CPoint last = n > 0 ? m_Path.m_arPoints[n - 1] : CPoint(0, 0);
  // The impact ends when its sprite reports an end or has played its last
  // frame (a sprite that plays once never reports one by itself), or has
  // no frames at all; never in
  // the pass that begins it, which the owner must see.
  const bool ended = !m_pBoom || m_pBoom->m_FrameList.IsEmpty() ||
                     draw(m_pBoom, int(last.x) - m_nImpactX, int(last.y) - m_nImpactY) != 0 || m_pBoom->m_nState == 3;
  if (ended && m_nState == kImpact) m_nState = kFinished;
  return m_nState;
}

int C_MeteorPart::DrawClip(DDSURFACEDESC2* desc) {
  return Pass([desc](CGoxBmp* s, int x, int y) {
    RECT src{0, 0, s->m_Header.maxX, s->m_Header.maxY};
    RECT screen{0, 0, 640, 480};
    POINT at{x, y};
    // The 0 tells Pass that the sprite has not ended.
    if (!Clip(&at, &src, &screen)) return 0;
    return s->DrawClip(desc, &src, &at);
  });
}

int C_MeteorPart::Draw(DDSURFACEDESC2* desc) {
  return Pass([desc](CGoxBmp* s, int x, int y) { return s->Draw(desc, x, y); });
}

C_MeteorShower::~C_MeteorShower() {
  delete[] m_pParts;
  m_pParts = nullptr;
  delete[] m_pLanes;
  m_pLanes = nullptr;
}

int C_MeteorShower::Create(int count, const RECT* area, CGameProc* owner) {
  delete[] m_pParts;
  delete[] m_pLanes;
  m_pParts = nullptr;
  m_pLanes = nullptr;
  m_pOwner = owner;
  m_nCount = count > 0 && area ? count : 0;
  m_nActive = 0;
  if (m_nCount == 0) return 1;
  m_nCenterX = (area->left + area->right) / 2;
  m_nCenterY = (area->top + area->bottom) / 2;
  m_pParts = new C_MeteorPart[size_t(m_nCount)];
  m_pLanes = new int[size_t(m_nCount)]{};
  const int w = area->right - area->left, h = area->bottom - area->top;
  // An area too small for a random range lands on the range's start.
  auto roll = [](int range) { return range > 0 ? plat::rand() % range : 0; };
  for (int i = 0; i < m_nCount; ++i) {
    RECT line;
    // All meteors start from one x, 100 right of the area's left edge, or 100 left of it where
    // that would leave a 640-wide screen: left = 560 gives 460.
    line.left = area->left + 100 < 640 ? area->left + 100 : area->left - 100;
    line.top = -100;
    // For an area 320 by 240 at (0, 0), x falls in 80..239 and y in 60..119.
    line.right = area->left + w / 4 + roll(w / 2);
    line.bottom = area->top + h / 4 + roll(h / 4);
    m_pParts[i].Create(nullptr, nullptr, 0.4, &line);
    const C_LineLocus& path = m_pParts[i].m_Path;
    const int n = path.m_arPoints.GetSize();
    m_pLanes[i] = n > 0 && path.m_arPoints[n - 1].y < m_nCenterY - 5 ? 0 : 1;
  }
  m_nActive = 1;
  return 1;
}

int C_MeteorShower::DrawOne(int i, DDSURFACEDESC2* desc) {
  const int state = m_pParts[i].DrawClip(desc);
  // This state lasts one pass, so each flight notifies the owner and adds a meteor once. The new
  // one has a higher index than i, so the caller's loop, which rereads m_nActive, still reaches it
  // in the same pass.
  if (state == C_MeteorPart::kImpactBegun) {
    if (m_pOwner) m_pOwner->OnMessage(0, 0);
    if (m_nActive < m_nCount) ++m_nActive;
  }
  return state;
}

int C_MeteorShower::Draw(DDSURFACEDESC2* desc) {
  for (int i = 0; i < m_nActive; ++i) DrawOne(i, desc);
  return m_nActive;
}

int C_MeteorShower::DrawLane(DDSURFACEDESC2* desc, bool lower) {
  for (int i = 0; i < m_nActive; ++i) {
    if ((m_pLanes[i] != 0) != lower) continue;
    // Only the array's last meteor counts, so the lane that does not hold it gives 0 throughout.
    if (DrawOne(i, desc) == C_MeteorPart::kFinished && i == m_nCount - 1) return 1;
  }
  return 0;
}

int C_MeteorShower::DrawUpper(DDSURFACEDESC2* desc) { return DrawLane(desc, false); }
int C_MeteorShower::DrawLower(DDSURFACEDESC2* desc) { return DrawLane(desc, true); }
