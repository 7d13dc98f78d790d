// Small routines on 16-bit pixels in the display layout (g_b565): channel
// adds that saturate, halving a rectangle's brightness, and a fade of the
// whole screen toward a colour shown step by step.
#pragma once

#include <cstdint>
#include <functional>

#include "dx/dd7.h"
#include "win32/win_types.h"

class COffScSurface;

// Each channel gets its add, clamped to its largest value; no carry reaches
// the next channel. In 5-5-5 a set top bit saturates red and every result
// has the top bit clear.
WORD AddPixelRGB(WORD pixel, BYTE r, BYTE g, BYTE b);
WORD AddPixelR(WORD pixel, BYTE add);
WORD AddPixelG(WORD pixel, BYTE add);
WORD AddPixelB(WORD pixel, BYTE add);

// Halves every channel of the rectangle (right and bottom exclusive), cut
// to the surface, in groups of four pixels from its left edge: the last
// (width mod 4) pixels of each row stay as they are.
void HalveRect(RECT rect, IDirectDrawSurface7* surface);

// Shows the back surface blended toward the colour (8-bit channels) at
// k / 32 for k = 0, step, 2 step ... below levels, each step blended in
// work from a fresh copy of the back surface and blitted to the front
// surface. levels 0..32 and step 1..16, or a debugger line and nothing
// drawn. The back surface is never written.
void FadeTo(int r, int g, int b, int levels, COffScSurface* work, int step);

// One fade frame: work's top-left 640 x 480 becomes back's, faded toward
// the 5-bit colour at k / 32. copy puts back into work as the caller would
// (used unless both are screen-sized surfaces that lock); the fade then
// runs over work's own pixels.
void FadeScreenInto(IDirectDrawSurface7* work, IDirectDrawSurface7* back, int k, int cr, int cg, int cb,
                    const std::function<void()>& copy);

// The row loops behind HalveRect and FadeTo, many pixels a step: n pixels
// from row, in the layout given.
namespace pixel_rows {
void Halve(uint16_t* row, int n, bool b565);
// Each channel v becomes (v * (32 - k) + c * k) >> 5 with c its 5-bit
// colour value; 5-6-5 green is taken and put back as its top five bits.
void FadeToward(uint16_t* row, int n, bool b565, int k, int cr, int cg, int cb);
// The same from src into dst.
void FadeToward(const uint16_t* src, uint16_t* dst, int n, bool b565, int k, int cr, int cg, int cb);
}  // namespace pixel_rows
