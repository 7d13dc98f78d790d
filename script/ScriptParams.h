// What the conditions and the actions read of their records: a parameter by
// position and the roster unit a unit parameter names.
#pragma once

#include "mfc/mfc_string.h"
#include "win32/win_types.h"

class CBattleUnit;
class CConditionActionData;

namespace script_params {

// Parameter i; empty when the record holds fewer.
const CString& Param(const CConditionActionData& c, int i);
// The roster index of the unit a unit parameter names; -1 for none.
int NamedIndex(const CString& param);
// That unit; null when it is not counted in the roster.
CBattleUnit* NamedUnit(const CString& param);
// The area a parameter gives, in cells.
RECT Area(const CString& param);

}  // namespace script_params
