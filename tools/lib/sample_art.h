// Drawing helpers for the sample folder's pictures: a repeatable noise,
// shades of a colour and filled shapes, so every picture comes out the same
// bytes at every run.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

// 0..255, the same for the same arguments.
int Noise(int x, int y, int seed);
// c scaled by percent / 100, clamped.
Rgb Shade(Rgb c, int percent);
// a towards b by t / 256.
Rgb Mix(Rgb a, Rgb b, int t);

using Plot = std::function<void(int x, int y)>;
// Every pixel of the shape, once.
void ForEllipse(int cx, int cy, int rx, int ry, const Plot& plot);
void ForPolygon(const std::vector<std::pair<int, int>>& points, const Plot& plot);
void ForLine(int x0, int y0, int x1, int y1, int width, const Plot& plot);

// The same shapes filled into a picture, clipped.
void FillEllipse(Picture* pic, int cx, int cy, int rx, int ry, Rgb c);
void FillPolygon(Picture* pic, const std::vector<std::pair<int, int>>& points, Rgb c);
// A bevelled panel: dark outer line, a light and a dark edge, the body.
void Bevel(Picture* pic, int l, int t, int r, int b, Rgb body);
// Text (Big5 or ASCII bytes) in ink within l..r x t..b, vertically centred;
// right-aligned or centred on request.
void WriteText(Picture* pic, int l, int t, int r, int b, std::string_view text, Rgb ink, int fontPx = 12,
               bool right = false, bool centre = false);
// A framed panel for text the game writes over it: a gold-edged border
// round a body that darkens downwards. Keyed panels keep a one-pixel key
// border and cut corners, so their bottom-left pixel is the key.
Picture PanelPicture(int w, int h, Rgb body, bool keyed, Rgb key = Rgb{255, 0, 255});

// A room's back wall for a full-screen town background: planks with grain
// above a darker floor, lamps hanging from the beam (at most 256 colours).
Picture RoomPicture(int w, int h, Rgb wood, int lamps, int seed);

}  // namespace quel::tools
