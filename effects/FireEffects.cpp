/*
 * Runs five fire spells, each a small state machine advanced by its drawing calls. CFireLevel2 and
 * CFireLevel6 play their animations one after another, CFireLevel3 sends one looping animation
 * along a line of cells, CFireLevel4 puts a movie before its animation, and CFireLevel5 plays a
 * single layer. The stage is held in m_nState, in m_dwPhase or, for the line of cells, in a step
 * count per cell. Create loads the art and must precede drawing; the cells of CFireLevel3 are
 * added between the two.
 */
#include "effects/FireEffects.h"

#include "effects/AlphaLayer.h"
#include "effects/ScreenMovie.h"
#include "frame/PathHelpers.h"
#include "graphics/Avi.h"
#include "graphics/FadeFactory.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/exception.h"
#include "win32/win_api.h"

using namespace fx;

CFireLevel2::~CFireLevel2() {
  // The reference lets FreeLayer work on the array's own pointers rather than on copies.
  for (CGoxAlpha*& layer : m_pLayer) FreeLayer(layer);
}

BOOL CFireLevel2::Create() {
  LoadOneShot(m_pLayer[0], "effectflic\\mfr10-0a.flc");
  LoadOneShot(m_pLayer[1], "effectflic\\mfr10-0b.flc");
  LoadOneShot(m_pLayer[2], "effectflic\\mfr10-0c.flc");
  m_rcFrame = LayerFrame(m_pLayer[0]);
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\10.wav");
  return TRUE;
}

// Plays the first of three stages. State 2 burns 0a here, then 4 and 5 play 0b and 0c in Draw, so
// a caller that leaves out DrawUnder never gets past the first.
BOOL CFireLevel2::DrawUnder(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState != kEffectCreated) return TRUE;
  DrawLayer(m_pLayer[0], sd, x - m_ptAnchor.x, y - m_ptAnchor.y, m_rcFrame);
  // Draw sees state 4 in this same pass, so 0b begins over the last of 0a with no empty frame
  // between them.
  if (LayerDone(m_pLayer[0])) m_nState = 4;
  return TRUE;
}

BOOL CFireLevel2::Draw(DDSURFACEDESC2* sd, int x, int y) {
  if (m_nState == kEffectFinished) return FALSE;
  if (m_nState == kEffectCreated) return TRUE;  // 0a still burns under the sprites
  if (m_nState != 4 && m_nState != 5) {
    m_nState = kEffectFinished;  // never created: nothing to show
    return FALSE;
  }
  // The upper layers take 0a's frame: a larger one is cut to it.
  CGoxAlpha* layer = m_pLayer[m_nState == 4 ? 1 : 2];
  DrawLayer(layer, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, m_rcFrame);
  if (LayerDone(layer)) m_nState = m_nState == 4 ? 5 : kEffectFinished;
  return TRUE;
}

CFireLevel3::~CFireLevel3() { FreeLayer(m_pAlpha); }

BOOL CFireLevel3::Create() {
  FreeLayer(m_pAlpha);
  // Cells of an earlier cast are dropped, so the line has to be filled after Create, not before.
  m_arCells.RemoveAll();
  m_arSteps.RemoveAll();
  m_pAlpha = new CGoxAlpha;
  m_pAlpha->LoadFlc(MakePath("effectflic\\mfr11-0a.flc").c_str(), g_b565, nullptr);
  if (m_pAlpha->m_pGox) m_pAlpha->m_pGox->m_bLoop = TRUE;
  m_rcFrame = LayerFrame(m_pAlpha);
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\11.wav");
  return TRUE;
}

// Moves a wave along the cells. m_arSteps holds -1 for a cell still waiting and otherwise the
// steps it has taken; a cell burns until that count reaches the animation's frames. Drawing a cell
// may wake the next one, which is then drawn in the same pass.
BOOL CFireLevel3::Draw(DDSURFACEDESC2* sd, int, int) {
  PlayEffectSoundOnce(*this);
  const int cells = m_arCells.GetSize();
  if (cells == 0) {
    m_nState = kEffectFinished;  // a line of no cells has nothing to run along
    return FALSE;
  }
  // The steps are laid out on the first pass, when the number of cells is known; only the first
  // cell starts alight.
  if (m_arSteps.GetSize() == 0) {
    for (int i = 0; i < cells; ++i) m_arSteps.Add(-1);
    m_arSteps[0] = 0;
  }
  if (m_nState == kEffectFinished) return FALSE;
  if (!s_bStepTickSet) {
    s_dwStepTick = GetTickCount();
    s_bStepTickSet = true;
  }
  const int frames = m_pAlpha && m_pAlpha->m_pGox ? m_pAlpha->m_pGox->m_Header.frames : 0;
  const RECT source = LayerFrame(m_pAlpha);
  for (int i = 0; i < cells && i < m_arSteps.GetSize(); ++i) {
    int& steps = m_arSteps[i];
    if (steps >= frames) {
      // Done. An animation shorter than the 9 steps that bring the next
      // cell up would stop the wave here: the next cell starts now.
      if (i + 1 < cells && m_arSteps[i + 1] < 0) m_arSteps[i + 1] = 0;
      // Only the last cell ends the effect. With no frames at all, the wave runs through every
      // cell and finishes in one pass.
      if (i == cells - 1) m_nState = kEffectFinished;
      continue;
    }
    // Cells are lit in order, so behind the first waiting cell all the others are waiting too.
    if (steps < 0) break;
    POINT p{0, 0};
    if (g_pCurMap) p = g_pCurMap->CellToScreen(&m_arCells[i]);
    DrawLayer(m_pAlpha, sd, p.x - 128, p.y - 160, source);
    const DWORD now = GetTickCount();
    // One clock serves the whole line. A step taken here resets it, and the cells that follow in
    // this pass measure from the new tick.
    if (now - s_dwStepTick > 35) {
      ++steps;
      // The ninth step lights the next cell; the test for a negative count keeps a cell already
      // burning from being restarted.
      if (steps > 8 && i + 1 < cells && m_arSteps[i + 1] < 0) m_arSteps[i + 1] = 0;
      s_dwStepTick = now;
    }
  }
  return TRUE;
}

CFireLevel4::~CFireLevel4() { Free(); }

// The player is deleted before the screen copy, whose surface it was given for its fades.
void CFireLevel4::Free() {
  FreeLayer(m_pAlpha);
  delete m_pPlayer;
  m_pPlayer = nullptr;
  delete m_pScreen;
  m_pScreen = nullptr;
}

BOOL CFireLevel4::Create() {
  Free();
  LoadOneShot(m_pAlpha, "effectflic\\mfr12-0a.flc");
  // The copy must exist before OpenMovie, because the setup function passes its surface to the
  // player as both fade pictures.
  m_pScreen = CopyBackSurface();
  IDirectDrawSurface7* screen = m_pScreen ? m_pScreen->m_lpDDS : nullptr;
  m_pPlayer = OpenMovie(1, "commonani\\mfr12.avi", TRUE, [&](CAvi& p) { p.InitSurfaceFade(screen, screen, 0, 0); });
  m_nState = kEffectCreated;
  return TRUE;
}

BOOL CFireLevel4::Draw(DDSURFACEDESC2* sd, int, int) {
  if (m_nState == kEffectFinished) return FALSE;
  // A player the library could not make has no movie: the animation follows at once.
  if (m_pPlayer && !m_pPlayer->m_bEnded) {
    m_pPlayer->Update(sd);
    return TRUE;
  }
  // The whole frame at the corner, clipped so a frame larger than the screen stays on it.
  const RECT f = LayerFrame(m_pAlpha);
  // One is added to each edge: a frame with right 639 and bottom 479 gives a 640 x 480 source.
  DrawLayer(m_pAlpha, sd, 0, 0, RECT{0, 0, f.right + 1, f.bottom + 1});
  if (LayerDone(m_pAlpha)) m_nState = kEffectFinished;
  return TRUE;
}

CFireLevel5::~CFireLevel5() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CFireLevel5::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mfr35-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mfr35-0b.flc");
  LoadEffectSound(*this, "slg_sound\\65.wav");
  return TRUE;
}

BOOL CFireLevel5::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  DrawLayer(m_pAlphaB, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, LayerFrame(m_pAlphaB));
  // Unlike CFireLevel2 and CFireLevel4, this reports FALSE on the very pass that shows the end of
  // the animation.
  if (!LayerDone(m_pAlphaB)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

CFireLevel6::~CFireLevel6() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CFireLevel6::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mfr28-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mfr28-0b.flc");
  m_dwPhase = 1;
  LoadEffectSound(*this, "slg_sound\\58.wav");
  return TRUE;
}

BOOL CFireLevel6::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_dwPhase == 1) {
    const RECT a = LayerFrame(m_pAlphaA);
    // Centred sideways only: a frame with right 200 starts 100 left of the target, while its top
    // is fixed at 145 above.
    DrawLayer(m_pAlphaA, sd, x - a.right / 2, y - 145, a);
    // The second animation starts on the next pass, since this one returns just below.
    if (LayerDone(m_pAlphaA)) m_dwPhase = 2;
    return TRUE;
  }
  if (m_dwPhase != 2) {
    m_nState = kEffectFinished;  // done, or never created: nothing to show
    return FALSE;
  }
  const RECT b = LayerFrame(m_pAlphaB);
  // The second animation is centred on the target both ways.
  DrawLayer(m_pAlphaB, sd, x - b.right / 2, y - b.bottom / 2, b);
  if (!LayerDone(m_pAlphaB)) return TRUE;
  // Phase 3 sends any later call to the branch above, which draws nothing and returns FALSE.
  m_dwPhase = 3;
  m_nState = kEffectFinished;
  return FALSE;
}
