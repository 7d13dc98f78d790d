// A picture blended onto a locked surface with each of its pixels' own red
// (0..31) as the weight: black leaves the surface as it was, full red
// replaces it. Cut to the destination, both sides followed by their pitch.
#pragma once

#include "dx/dd7.h"

void BlendByOwnRed(const DDSURFACEDESC2& src, int x, int y, DDSURFACEDESC2* dst);
