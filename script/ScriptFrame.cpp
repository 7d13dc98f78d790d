/*
 * Finds the main window and draws one complete frame for the script's blocking loops, which call
 * MapFrame once per pass.
 */
#include "script/ScriptFrame.h"

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "map/Map.h"
#include "script/ScriptMap.h"
#include "vantrel/input.h"

namespace script_frame {

CPlayWnd* PlayWindow() {
  auto* app = dynamic_cast<CBasicApp*>(AfxGetApp());
  return app ? app->m_pPlayWnd : nullptr;
}

void MapFrame(const std::function<void(DDSURFACEDESC2*)>& locked, const std::function<void()>& unlocked, bool cursor) {
  if (IDirectDrawSurface7* back = Back()) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    // When the lock fails, the map and the locked callback are left out, but the rest still runs
    // and the frame is shown.
    if (back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
      if (g_pCurMap) g_pCurMap->Draw(&sd);
      if (locked) locked(&sd);
      back->Unlock();
    }
  }
  if (unlocked) unlocked();
  if (BattleBarExists()) DrawBattleBar();
  if (cursor && g_pInput) g_pInput->ShowMouseShape();
  Present();
}

}  // namespace script_frame
