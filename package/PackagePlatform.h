// Platform declarations the package code uses.
#pragma once

#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"
#include "win32/win_api.h"
#include "win32/win_types.h"
