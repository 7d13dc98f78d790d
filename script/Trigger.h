// PROVISIONAL: the stage script comes with its own issue; until then only the
// map file name that the frame's stage number reads is declared. The stage
// script replaces this header.
#pragma once

#include "mfc/mfc_string.h"
#include "script/TriggleExecutor.h"

class CTrigger {
 public:
  CString m_szMapFileName;  // the stage map file
};
