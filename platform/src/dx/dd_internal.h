// Shared between the surface and blit sources (layer-internal).
#pragma once

#include <cstdint>

#include "dx/dd7.h"

namespace plat::dd {

void RecordConflict(const char* op, const DDSurface* s, bool refused, const char* reason);
// Non-empty and inside a w x h surface.
bool RectInside(const RECT& r, int w, int h);
uint64_t CurrentPresentCount();

}  // namespace plat::dd
