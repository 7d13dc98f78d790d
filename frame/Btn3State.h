// PROVISIONAL: the three-state button comes with the controls; until then
// only what the package's button helper needs is declared. The controls
// replace this header and frame/Btn3State_provisional.cpp.
#pragma once

#include "win32/win_types.h"

class CBtn3State {
 public:
  CBtn3State() = default;
  virtual ~CBtn3State() = default;
  // Builds the button from a strip of n state images in a packed DIB; the
  // block is handed over (the bitmap frees it).
  BOOL CreateFromDIB(HGLOBAL hDib, int x, int y, BOOL keyed, int n);
};
