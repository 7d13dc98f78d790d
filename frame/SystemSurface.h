// Off-screen surfaces the game makes itself through the library's DirectDraw
// object (work copies, the map view, thumbnails).
#pragma once

#include "vantrel/directdraw.h"

// A system-memory surface of the display's pixel format; null when there is
// no DirectDraw object, the size is not positive or the library refuses it.
IDirectDrawSurface7* CreateSystemSurface(int width, int height);
