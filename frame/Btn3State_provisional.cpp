// PROVISIONAL stand-in, replaced by the controls: takes the block and builds
// no bitmap yet.
#include "frame/Btn3State.h"

#include "win32/win_api.h"

BOOL CBtn3State::CreateFromDIB(HGLOBAL hDib, int, int, BOOL, int) {
  if (hDib) GlobalFree(hDib);
  return FALSE;
}
