// Small helpers of the script's blocking loops.
#pragma once

#include "dx/dd7.h"
#include "plat/input_queue.h"
#include "vantrel/directdraw.h"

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

}  // namespace script_frame
