/*
 * Copies the back surface into off-screen surfaces and opens a movie player that fades with them.
 * ScreenMovie owns two copies and one player. Its Open frees the old set, makes the copies first,
 * and passes their raw surfaces to the player before the film is opened.
 */
#include "effects/ScreenMovie.h"

#include "frame/PathHelpers.h"
#include "frame/SafeDelete.h"
#include "graphics/Avi.h"
#include "graphics/FadeFactory.h"
#include "vantrel/directdraw.h"
#include "vantrel/exception.h"

namespace fx {

COffScSurface* CopyBackSurface(bool memoryForm) {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack) return nullptr;
  auto* copy = new COffScSurface(g_lpDD->m_lpDD);
  const BOOL made = memoryForm ? copy->Create(SIZE{640, 480}, 1) : copy->Create(SIZE{640, 480});
  if (!made || !copy->m_lpDDS) {
    delete copy;
    return nullptr;
  }
  copy->m_lpDDS->BltFast(0, 0, g_lpDD->m_lpDDSBack, nullptr, memoryForm ? DDBLTFAST_WAIT : 0);
  return copy;
}

CAvi* OpenMovie(int kind, const char* name, BOOL start, const std::function<void(CAvi&)>& init) {
  // Declared outside the try, so a throw from init or Open still returns the player for the caller
  // to own.
  CAvi* player = nullptr;
  try {
    player = CFadeFactory::GetInstance()->CreateAvi(kind);
    if (!player) return nullptr;
    init(*player);
    player->Open(CString(MakePath(name).c_str()), 0, start);
  } catch (CVantrelException& e) {
    e.OutputDebugInfo(true);
  }
  return player;
}

void ScreenMovie::Open(const char* name) {
  Free();
  m_pFirst = CopyBackSurface();
  m_pSecond = CopyBackSurface();
  IDirectDrawSurface7* first = m_pFirst ? m_pFirst->m_lpDDS : nullptr;
  IDirectDrawSurface7* second = m_pSecond ? m_pSecond->m_lpDDS : nullptr;
  m_pPlayer = OpenMovie(1, name, TRUE, [&](CAvi& p) { p.InitSurfaceFade(first, second, 0, 0); });
}

void ScreenMovie::Free() {
  // The player goes before the copies because it was given their surfaces.
  SafeDelete(m_pPlayer);
  SafeDelete(m_pFirst);
  SafeDelete(m_pSecond);
}

bool ScreenMovie::Ended() const { return !m_pPlayer || m_pPlayer->m_bEnded; }

}  // namespace fx
