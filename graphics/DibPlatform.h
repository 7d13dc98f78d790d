// Platform declarations the DIB code uses.
#pragma once

#include "mfc/mfc_file.h"
#include "mfc/mfc_object.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"
#include "win32/win_types.h"
