// The link between a surface and its device context (layer-internal).
#pragma once

#include "dx/dd7.h"

namespace plat::gdi {

// A new device context drawing into the surface, with the default objects.
HDC CreateSurfaceDC(DDSurface* surface);
void DestroySurfaceDC(HDC dc);

}  // namespace plat::gdi
