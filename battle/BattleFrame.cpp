/*
 * Gives the battle code null-tolerant helpers for pictures, the back surface and the current map.
 * A picture loaded here belongs to the caller until FreePicture deletes it and clears the pointer.
 * A frame runs in the order DrawMapToBack, UpdateBar, Present: the map goes into locked surface
 * memory, and the lock is released before the bar is drawn over it.
 */
#include "battle/BattleFrame.h"

#include <algorithm>

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "script/ScriptFrame.h"
#include "vantrel/directdraw.h"

namespace battle {

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

CDibBmp* LoadPicture(const char* name) {
  auto* pic = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(pic, name, 0);
  return pic;
}

void ReloadPicture(CDibBmp* pic, const char* name) {
  if (pic) LoadPackageBitmap(pic, name, 0);
}

void FreePicture(CDibBmp*& pic) {
  delete pic;
  pic = nullptr;
}

bool HasSurface(const CDibBmp* pic) { return pic && pic->m_lpDDS; }

void DrawPicture(CDibBmp* pic, int x, int y, IDirectDrawSurface7* dst, bool keyed) {
  if (HasSurface(pic) && dst) pic->DrawClip(x, y, dst, nullptr, keyed);
}

void DrawPicturePart(CDibBmp* pic, RECT src, int x, int y, IDirectDrawSurface7* dst, bool keyed) {
  if (!HasSurface(pic) || !dst) return;
  RECT cut{std::max<LONG>(src.left, 0), std::max<LONG>(src.top, 0), std::min<LONG>(src.right, pic->m_nWidth),
           std::min<LONG>(src.bottom, pic->m_nHeight)};
  if (cut.right <= cut.left || cut.bottom <= cut.top) return;
  // Moves the target by what was cut off, so the rest lands where it would have been: a src.left
  // of -10 drawn at x 100 is cut to 0 and starts at x 110.
  x += cut.left - src.left;
  y += cut.top - src.top;
  RECT kept = pic->m_rcSrc;
  // The source rectangle is state of the picture itself, so it is put back after the draw for the
  // picture's other users.
  pic->SetSrc(&cut);
  pic->DrawClip(x, y, dst, nullptr, keyed);
  pic->SetSrc(&kept);
}

SIZE PictureSize(const CDibBmp* pic) {
  if (!HasSurface(pic)) return SIZE{0, 0};
  return SIZE{pic->m_nWidth, pic->m_nHeight};
}

bool DrawMapToBack(HRESULT* hr) {
  IDirectDrawSurface7* back = Back();
  // hr stays untouched on this path, so a caller that reads it must set it beforehand.
  if (!back) return false;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  const HRESULT r = back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr);
  if (hr) *hr = r;
  if (r != DD_OK) return false;
  if (g_pCurMap) g_pCurMap->Draw(&sd);
  back->Unlock(nullptr);
  return true;
}

void UpdateBar() {
  if (g_pMissionBar) g_pMissionBar->OnUpdate();
}

void Present() { script_frame::Present(); }

bool CloseRequested() { return script_frame::CloseRequested(); }

}  // namespace battle
