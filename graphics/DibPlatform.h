// Platform declarations the DIB code uses.
#pragma once

#include "mfc/mfc_file.h"
#include "mfc/mfc_object.h"
#include "win32/win_api.h"
#include "win32/win_types.h"

// The animation reader comes with the sprite code; frame loads need it.
#if __has_include("graphics/Flic.h")
#include "graphics/Flic.h"
#define QUEL_HAVE_FLIC 1
#else
#define QUEL_HAVE_FLIC 0
#endif
