// Texts of the save and load screens.
#include "system/PreSL.h"

const CString g_strUnreadableSlot = "無法讀取";
