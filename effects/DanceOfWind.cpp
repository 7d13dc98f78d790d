/*
 * Plays a full-screen show in which each Draw call performs one pass of one stage: fade to white,
 * movie, fade back, then the flight. No variable names the stage. It follows from which fade still
 * runs and whether the movie has ended, so the order of the tests in Draw is the order of the
 * show. Create must come first: it copies the screen that both fades work from and sets the state
 * Draw insists on.
 */
#include "effects/DanceOfWind.h"

#include <cmath>

#include "effects/AlphaLayer.h"
#include "effects/ScreenMovie.h"
#include "frame/PathHelpers.h"
#include "frame/SafeDelete.h"
#include "graphics/Alpha.h"
#include "graphics/Avi.h"
#include "graphics/FadeFactory.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// A null fade counts as finished, so its stage is skipped.
bool Running(CAlpha* fade) { return fade && *fade->GetStatus() == 0; }

}  // namespace

CDanceOfWind::~CDanceOfWind() { Free(); }

void CDanceOfWind::Free() {
  SafeDelete(m_pScreen);
  SafeDelete(m_pToWhite);
  SafeDelete(m_pFromWhite);
  SafeDelete(m_pPlayer);
  fx::FreeLayer(m_pFlyer);
}

// The result is truncated: x = 52 gives sin(1.56), just under 1, so the swing is 39 rather than 40
// and the top is -21.
int CDanceOfWind::FlightY(int x) { return -60 + int(40.0 * std::sin(0.03 * double(x))); }

BOOL CDanceOfWind::Create() {
  Free();
  m_pScreen = fx::CopyBackSurface(false);
  m_pFlyer = new CGoxAlpha;
  m_pFlyer->LoadFlc(MakePath("effectflic\\mwn16-0a.flc").c_str(), g_b565, nullptr);
  if (m_pFlyer->m_pGox) m_pFlyer->m_pGox->m_bLoop = TRUE;
  m_pPlayer = fx::OpenMovie(0, "commonani\\mwn16.avi", FALSE, [](CAvi& p) { p.InitColorFade(kWhite, kWhite, 0, 0); });
  int toWhite = 2, fromWhite = 1;
  m_pToWhite = CFadeFactory::GetInstance()->CreateAlpha(toWhite);
  m_pFromWhite = CFadeFactory::GetInstance()->CreateAlpha(fromWhite);
  for (CAlpha* fade : {m_pToWhite, m_pFromWhite}) {
    if (!fade) continue;
    fade->Init(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr, 5, 1);
    fade->SetColor(kWhite, 0, 0);
  }
  // Without the fade to white nothing would start the movie.
  if (!m_pToWhite && m_pPlayer) m_pPlayer->Play();
  m_dwLastStep = 0;
  m_nY = 0;
  // A frame whose right is 200 starts at x = -50, partly on the screen already.
  m_nX = -(fx::LayerFrame(m_pFlyer).right / 4);
  m_nState = kEffectCreated;
  return TRUE;
}

BOOL CDanceOfWind::StepFade(CAlpha* fade, DDSURFACEDESC2* sd) {
  DDSURFACEDESC2* copy = m_pScreen ? m_pScreen->Lock() : nullptr;
  if (!copy || !sd) {
    if (copy) m_pScreen->UnLock();
    *fade->GetStatus() = 1;  // nothing to fade: the fade is over
    return FALSE;
  }
  const BOOL going = fade->StepSurface(copy, sd, 0, 0);
  m_pScreen->UnLock();
  return going;
}

void CDanceOfWind::DrawFlyer(DDSURFACEDESC2* sd, int x, int y) {
  if (sd) fx::DrawLayer(m_pFlyer, sd, x, y, fx::LayerFrame(m_pFlyer));
}

BOOL CDanceOfWind::Draw(DDSURFACEDESC2* sd, int, int) {
  if (m_nState != kEffectCreated) return FALSE;
  if (Running(m_pToWhite)) {
    // The pass that ends the fade is the one chance to start the movie, because Running is false
    // from then on.
    if (!StepFade(m_pToWhite, sd) && m_pPlayer) m_pPlayer->Play();
    return TRUE;
  }
  if (m_pPlayer && !m_pPlayer->m_bEnded) {
    m_pPlayer->Update(sd);
    return TRUE;
  }
  if (Running(m_pFromWhite)) {
    StepFade(m_pFromWhite, sd);
    return TRUE;
  }
  const DWORD now = GetTickCount();
  // The first flight pass sets the clock and so falls into the waiting branch below.
  if (m_dwLastStep == 0) m_dwLastStep = now;
  // The unsigned difference stays right when the tick count wraps past zero.
  if (now - m_dwLastStep <= kStepMs) {
    // Too soon to step: the flyer stays where it is rather than vanish for a pass.
    DrawFlyer(sd, m_nX, FlightY(m_nX));
    return TRUE;
  }
  const int x = m_nX + kStepX;
  const int y = FlightY(x);
  DrawFlyer(sd, x, y);
  // The last step is still drawn before FALSE is returned: from -50 the flyer passes 619 and ends
  // at 622.
  if (x >= kEndX) m_nState = kEffectFinished;
  m_nX = x;
  m_nY = y;
  m_dwLastStep = now;
  return m_nState == kEffectFinished ? FALSE : TRUE;
}
