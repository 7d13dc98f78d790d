/*
 * Drives effects to their end in blocking loops that show every composed pass. The cast loops
 * compose on a temporary 640 x 480 surface, copy it to the front each time and leave the last
 * picture in the back surface; the overlay loop composes in the back surface itself. Each loop
 * ends when the effect's state says finished or a lock fails. The effect must therefore be created
 * beforehand, and something drawn in the loop must advance it.
 */
#include "effects/EffectLoops.h"

#include "effects/BaseEffect.h"
#include "effects/OverlayEffects.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"

void (*g_pfnEffectBarDrawTo)(COffScSurface* work) = nullptr;
void (*g_pfnEffectBarUpdate)() = nullptr;

namespace {

RECT kScreen{0, 0, 640, 480};

// The cast loops' work surface; null (and the effect skipped) when the
// display is missing or the surface cannot be made.
COffScSurface* MakeWorkSurface() {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack || !g_lpDD->m_lpDDSFront) return nullptr;
  auto* work = new COffScSurface(g_lpDD->m_lpDD);
  if (!work->Create(SIZE{640, 480}, 1) || !work->m_lpDDS) {
    delete work;
    return nullptr;
  }
  return work;
}

void ShowWork(COffScSurface* work) {
  g_lpDD->m_lpDDSFront->Blt(&kScreen, work->m_lpDDS, &kScreen, DDBLT_WAIT, nullptr);
}

void EndWork(COffScSurface* work) {
  g_lpDD->m_lpDDSBack->Blt(&kScreen, work->m_lpDDS, &kScreen, DDBLT_WAIT, nullptr);
  delete work;
}

}  // namespace

void PlayEffectFullScreen(CBaseEffect* effect) {
  if (!effect) return;
  COffScSurface* work = MakeWorkSurface();
  if (!work) return;
  do {
    // A fresh copy of the back surface wipes out the previous pass, so animation frames do not
    // pile up.
    work->m_lpDDS->BltFast(0, 0, g_lpDD->m_lpDDSBack, nullptr, DDBLTFAST_WAIT);
    if (DDSURFACEDESC2* sd = work->Lock()) {
      effect->Draw(sd, 0, 0);
      work->UnLock();
    } else {
      break;  // a surface that cannot be drawn would never see the end
    }
    ShowWork(work);
  } while (effect->m_nState != kEffectFinished);
  EndWork(work);
}

void PlayEffectOnMarker(CBaseEffect* effect, POINT cell) {
  if (!effect || !g_pCurMap) return;
  COffScSurface* work = MakeWorkSurface();
  if (!work) return;
  // The loop never calls the effect itself: as the marker it is reached through the map's Draw.
  g_pCurMap->SetMarker(effect, cell, nullptr, 0);
  do {
    if (DDSURFACEDESC2* sd = work->Lock()) {
      g_pCurMap->Draw(sd);
      work->UnLock();
    } else {
      // Leaving by break still runs the cleanup below, so the marker is cleared and the work
      // surface released.
      break;
    }
    // The bar is given the surface object, not the locked memory, so it comes after UnLock and
    // lies over the map.
    if (g_pfnEffectBarDrawTo) g_pfnEffectBarDrawTo(work);
    ShowWork(work);
  } while (effect->m_nState != kEffectFinished);
  g_pCurMap->ClearMarker();
  EndWork(work);
}

void PlayOverlayOnMarker(CBaseEffect* effect, POINT cell) {
  if (!effect || !g_pCurMap || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  g_pCurMap->SetMarker(effect, cell, nullptr, 0);
  do {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) break;
    g_pCurMap->Draw(&sd);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
    if (g_pfnEffectBarUpdate) g_pfnEffectBarUpdate();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  } while (effect->m_nState != kEffectFinished);
  // Without this reset the next play of the same object would stop after a single pass.
  effect->m_nState = kEffectCreated;
  g_pCurMap->ClearMarker();
}

void PlayOverlayOnMarker(CNmAlphaEffect* overlay, POINT cell) {
  // The cast selects the CBaseEffect overload; without it this function would call itself for
  // ever.
  PlayOverlayOnMarker(static_cast<CBaseEffect*>(overlay), cell);
  if (overlay) overlay->Rewind();
}
