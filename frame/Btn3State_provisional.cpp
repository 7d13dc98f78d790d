// PROVISIONAL stand-in, replaced by the controls: builds no bitmap yet.
#include "frame/Btn3State.h"

BOOL CBtn3State::CreateFromDIB(HGLOBAL, int, int, BOOL, int) { return FALSE; }
