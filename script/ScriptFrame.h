// Small helpers of the script's blocking loops.
#pragma once

#include <functional>

#include "dx/dd7.h"
#include "plat/input_queue.h"
#include "vantrel/directdraw.h"

class CPlayWnd;

namespace script_frame {

inline IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }
inline IDirectDraw7* DirectDraw() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }

inline void Present() {
  if (g_lpDD) g_lpDD->UpdateFrontBuf(nullptr, nullptr);
}

// A closed window ends a blocking loop; the main loop still sees the close.
inline bool CloseRequested() {
  if (!plat::TakeCloseRequest()) return false;
  plat::RequestClose();
  return true;
}

// The program's main window; null when there is none.
CPlayWnd* PlayWindow();

// One frame of a script loop: the current map composed into the locked back
// surface with `locked` drawn over it, then `unlocked` (blits and the like),
// the battle bar when it exists, the cursor when asked, and the frame shown.
void MapFrame(const std::function<void(DDSURFACEDESC2*)>& locked, const std::function<void()>& unlocked = {},
              bool cursor = false);

}  // namespace script_frame
