/*
 * Runs effects that are a movie, one of them followed by timed rain. The base opens the movie in
 * Create and updates it on each Draw; CWaterDragon replaces that Draw and uses its rain pointer to
 * tell the phases apart, null meaning the movie is still on.
 */
#include "effects/MovieEffects.h"

#include "effects/RainEffect.h"
#include "frame/SafeDelete.h"
#include "graphics/Avi.h"
#include "win32/win_api.h"

BOOL CMovieEffectBase::Create() {
  m_movie.Open(MovieName());
  m_nState = kEffectCreated;
  return TRUE;
}

BOOL CMovieEffectBase::Draw(DDSURFACEDESC2* sd, int, int) {
  if (!m_movie.m_pPlayer) {
    m_nState = kEffectFinished;  // no player to show anything
    return FALSE;
  }
  if (m_movie.m_pPlayer->m_bEnded) return TRUE;
  if (m_movie.m_pPlayer->Update(sd)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

CWaterDragon::~CWaterDragon() { SafeDelete(m_pRain); }

BOOL CWaterDragon::Create() {
  // Without this a second Create would go on raining instead of showing the movie.
  SafeDelete(m_pRain);
  m_dwRainStart = 0;
  return CMovieEffectBase::Create();
}

void CWaterDragon::StartRain() {
  m_pRain = new CRainEffect;
  m_pRain->Create(50, 1, 0);
  m_dwRainStart = GetTickCount();
}

BOOL CWaterDragon::Draw(DDSURFACEDESC2* sd, int, int) {
  if (!m_pRain) {
    // A missing player counts as a movie that ended at once.
    if (m_movie.m_pPlayer && !m_movie.m_pPlayer->m_bEnded && m_movie.m_pPlayer->Update(sd)) return TRUE;
    StartRain();
    return TRUE;
  }
  // With no surface nothing is drawn, but the rain's time still runs out.
  if (sd) m_pRain->Draw(sd);
  if (GetTickCount() - m_dwRainStart > kRainMs) {
    m_nState = kEffectFinished;
    return FALSE;
  }
  return TRUE;
}
