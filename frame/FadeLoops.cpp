/*
 * Runs each fade as a loop that returns only when the effect reports its end or a surface cannot
 * be locked. A pass locks, lets the CAlpha object change the pixels, unlocks and then presents the
 * back surface.
 */
#include "frame/FadeLoops.h"

#include "graphics/Alpha.h"
#include "graphics/FadeFactory.h"
#include "vantrel/directdraw.h"

namespace {

constexpr UINT kStepMs = 40;
constexpr UINT kLevelStep = 2;

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

bool Lock(IDirectDrawSurface7* s, DDSURFACEDESC2* sd) {
  *sd = DDSURFACEDESC2{};
  sd->dwSize = sizeof *sd;
  return s && s->Lock(nullptr, sd, 0, nullptr) == DD_OK;
}

// The caller owns the returned object and deletes it; it is used after the factory instance has
// been released. Null means no fade, and the loops then do nothing.
CAlpha* MakeFade(int kind) {
  CAlpha* fade = CFadeFactory::GetInstance()->CreateAlpha(kind);
  CFadeFactory::ReleaseInstance();
  if (fade) {
    fade->Init(Back(), kStepMs, kLevelStep);
    fade->SetColor(RGB(0, 0, 0), 0, 0);
  }
  return fade;
}

// Needs g_lpDD, which the callers have established through Back().
void Show() { g_lpDD->UpdateFrontBuf(nullptr, nullptr); }

}  // namespace

void FadeBackSurfaceToBlack() { FadeRedrawnBackSurface(2, {}); }

void FadeRedrawnBackSurface(int kind, const std::function<void()>& redraw) {
  if (!Back()) return;
  CAlpha* fade = MakeFade(kind);
  for (DDSURFACEDESC2 sd; fade;) {
    if (redraw) redraw();
    // A surface that cannot be locked ends the fade instead of waiting on it.
    if (!Lock(Back(), &sd)) break;
    const BOOL more = fade->Step(&sd, 0, 0);
    // Unlocked before Show, since DirectDraw cannot blit or flip a locked surface.
    Back()->Unlock(nullptr);
    if (!more) break;
    Show();
  }
  delete fade;
}

void FadePictureFromBlack(CDibBmp* picture) {
  if (!Back() || !picture || !picture->m_lpDDS) return;
  CAlpha* fade = MakeFade(1);
  for (DDSURFACEDESC2 src, dst; fade && Lock(picture->m_lpDDS, &src);) {
    if (!Lock(Back(), &dst)) {
      // The picture is already locked at this point, so it must be released before leaving.
      picture->m_lpDDS->Unlock(nullptr);
      break;
    }
    const BOOL more = fade->StepSurface(&src, &dst, 0, 0);
    Back()->Unlock(nullptr);
    picture->m_lpDDS->Unlock(nullptr);
    if (!more) break;
    Show();
  }
  delete fade;
}
