// Stretching an animation frame before it is cut into runs.
#pragma once

#include <functional>

#include "win32/win_types.h"

using RunEmit = std::function<void(int y, int x, int count, const WORD* pixels)>;

// Stretches the whole 8-bit packed DIB to width x height with the DIB
// stretch copy and cuts the result; returns the pixels emitted.
long CutScaledFrame(const BYTE* packedDib, int width, int height, const WORD* pal, const RunEmit& emit);
