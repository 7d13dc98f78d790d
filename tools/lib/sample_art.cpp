/*
 * Draws simple artwork with integer arithmetic: shapes, bevels, text, panels and a room.
 * ForEllipse, ForPolygon and ForLine only work out coordinates and hand them to a plot callback;
 * the Fill functions supply one from Into that clips to the picture. Noise, Shade and Mix give
 * texture and colour, and the same arguments give the same result.
 */
#include "tools/lib/sample_art.h"

#include <algorithm>
#include <cstdint>

#include "plat/px16.h"
#include "plat/text_engine.h"
#include "win32/win_types.h"

namespace quel::tools {

// Hashes in unsigned arithmetic, where overflow wraps by definition, and returns 0 to 255.
int Noise(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 255u);
}

// Above 100 percent brightens, and the clamp stops a channel from wrapping: 200 at 150 percent is
// 300, stored as 255.
Rgb Shade(Rgb c, int percent) {
  auto f = [percent](uint8_t v) { return uint8_t(std::clamp(int(v) * percent / 100, 0, 255)); };
  return Rgb{f(c.r), f(c.g), f(c.b)};
}

// t runs from 0 (all a) to 256 (all b), with 128 halfway; there is no clamp for values outside.
Rgb Mix(Rgb a, Rgb b, int t) {
  auto f = [t](uint8_t u, uint8_t v) { return uint8_t(int(u) + (int(v) - int(u)) * t / 256); };
  return Rgb{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b)};
}

void ForEllipse(int cx, int cy, int rx, int ry, const Plot& plot) {
  if (rx < 0 || ry < 0) return;
  // Using r * r + r, close to (r + 0.5) squared, rounds out the rim: with both radii 2, (2, 1) is
  // inside and (2, 2) is not. A zero radius still gives a line or a point.
  const long rx2 = long(rx) * rx + rx, ry2 = long(ry) * ry + ry;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (long(x) * x * ry2 + long(y) * y * rx2 <= rx2 * ry2) plot(cx + x, cy + y);
}

void ForPolygon(const std::vector<std::pair<int, int>>& pts, const Plot& plot) {
  if (pts.size() < 3) return;
  int top = pts[0].second, bottom = top;
  for (const auto& p : pts) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
  for (int y = top; y <= bottom; ++y) {
    std::vector<int> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto [x0, y0] = pts[i];
      const auto [x1, y1] = pts[(i + 1) % pts.size()];
      // An edge covers its top row but not its bottom one, so a corner shared by two edges going
      // down counts once and the crossings stay paired. Level edges would divide by zero below.
      if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1)) continue;
      xs.push_back(x0 + (y - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are taken in pairs, inside between the first and second, outside until the
    // third.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = xs[i]; x <= xs[i + 1]; ++x) plot(x, y);
  }
}

void ForLine(int x0, int y0, int x1, int y1, int width, const Plot& plot) {
  // Stepping along the longer axis leaves no gaps. With a width above 1 the squares overlap, so
  // plot must bear repeated calls for a pixel.
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Width 3 covers -1 to 1; width 2 covers 0 to 1, leaning right and down.
  const int lo = -(width - 1) / 2, hi = width / 2;
  for (int i = 0; i <= n; ++i) {
    const int x = n ? x0 + (x1 - x0) * i / n : x0, y = n ? y0 + (y1 - y0) * i / n : y0;
    for (int d = lo; d <= hi; ++d)
      for (int e = lo; e <= hi; ++e) plot(x + d, y + e);
  }
}

namespace {

// The callback keeps the pointer, so the picture must outlive it.
Plot Into(Picture* pic, Rgb c) {
  return [pic, c](int x, int y) {
    if (x >= 0 && y >= 0 && x < pic->width && y < pic->height) pic->At(x, y) = c;
  };
}

}  // namespace

void FillEllipse(Picture* pic, int cx, int cy, int rx, int ry, Rgb c) { ForEllipse(cx, cy, rx, ry, Into(pic, c)); }

void FillPolygon(Picture* pic, const std::vector<std::pair<int, int>>& points, Rgb c) {
  ForPolygon(points, Into(pic, c));
}

// Each fill paints over the last and leaves only a strip showing: a dark outline, light at the
// left and top, shadow at the right and bottom, then the body.
void Bevel(Picture* pic, int l, int t, int r, int b, Rgb body) {
  pic->FillRect(l, t, r, b, Shade(body, 35));
  pic->FillRect(l + 1, t + 1, r - 1, b - 1, Shade(body, 150));
  pic->FillRect(l + 2, t + 2, r - 1, b - 1, Shade(body, 60));
  pic->FillRect(l + 2, t + 2, r - 2, b - 2, body);
}

void WriteText(Picture* pic, int l, int t, int r, int b, std::string_view text, Rgb ink, int fontPx, bool right,
               bool centre) {
  // Text is drawn white on a zeroed 16-bit copy of the same size, so any nonzero pixel marks where
  // ink goes and the rest of the picture is left alone.
  std::vector<uint16_t> scratch(pic->px.size(), 0);
  plat::Pixels16 px{reinterpret_cast<uint8_t*>(scratch.data()), pic->width, pic->height, pic->width * 2, true};
  const auto font = plat::text::OpenFont("", fontPx, false);
  const unsigned format = plat::text::kVCenter | (right ? plat::text::kRight : 0) | (centre ? plat::text::kCenter : 0);
  plat::text::DrawInRect(px, font, RECT{l, t, r, b}, text, format, RGB(255, 255, 255));
  for (size_t i = 0; i < scratch.size(); ++i)
    if (scratch[i]) pic->px[i] = ink;
}

Picture PanelPicture(int w, int h, Rgb body, bool keyed, Rgb key) {
  Picture pic(std::max(w, 1), std::max(h, 1), keyed ? key : body);
  // A keyed panel keeps a one-pixel margin of key colour all round.
  const int in = keyed ? 1 : 0;
  const Rgb gold{200, 160, 70};
  pic.FillRect(in, in, w - in, h - in, Shade(gold, 40));
  pic.FillRect(in + 1, in + 1, w - in - 1, h - in - 1, gold);
  pic.FillRect(in + 2, in + 2, w - in - 1, h - in - 1, Shade(gold, 55));
  pic.FillRect(in + 3, in + 3, w - in - 3, h - in - 3, Shade(body, 50));
  // A lighter band under the top edge; the rest is the body itself.
  const int band = std::max(1, (h - 2 * in - 8) / 8);
  pic.FillRect(in + 4, in + 4, w - in - 4, h - in - 4, body);
  // The shade falls from 125 percent towards 100: a band of 5 rows runs 125, 120, 115, 110, 105.
  for (int y = 0; y < band; ++y)
    pic.FillRect(in + 4, in + 4 + y, w - in - 4, in + 5 + y, Shade(body, 125 - 25 * y / band));
  if (keyed)  // the corners cut
    for (int d = 0; d < 3; ++d)
      for (int e = 0; e < 3 - d; ++e) {
        pic.At(in + d, in + e) = key;
        pic.At(w - 1 - in - d, in + e) = key;
        pic.At(in + d, h - 1 - in - e) = key;
        pic.At(w - 1 - in - d, h - 1 - in - e) = key;
      }
  return pic;
}

Picture RoomPicture(int w, int h, Rgb wood, int lamps, int seed) {
  Picture pic(w, h, wood);
  const int floor = h * 3 / 4;
  for (int x = 0; x < w; ++x) {
    const int plank = x / 40, within = x % 40;
    // Gives each plank one tone from 66 to 81 percent; the grain below adds 0 to 9.
    const int tone = 66 + Noise(plank, 0, seed) % 4 * 5;  // dark enough for white text
    for (int y = 0; y < floor; ++y) {
      const int grain = (Noise(x / 3, y / 24 + plank * 7, seed) >> 6) * 3;
      pic.At(x, y) = within == 0 ? Shade(wood, 45) : within == 1 ? Shade(wood, 120) : Shade(wood, tone + grain);
    }
    for (int y = floor; y < h; ++y) {  // floorboards, darker towards the viewer
      const int band = (y - floor) / 12;
      pic.At(x, y) =
          (y - floor) % 12 == 0 ? Shade(wood, 35) : Shade(wood, 70 - band * 3 + Noise(x / 16, band, seed) % 3 * 3);
    }
  }
  // Beam, skirting and lamps go on after the planks, which would otherwise cover them.
  pic.FillRect(0, 0, w, 10, Shade(wood, 50));  // the beam
  pic.FillRect(0, 10, w, 12, Shade(wood, 30));
  pic.FillRect(0, floor - 4, w, floor, Shade(wood, 40));
  for (int i = 0; i < lamps; ++i) {
    // Centres each lamp in an equal share of the width: two lamps in 640 stand at 160 and 480.
    // With no lamps the loop does not run, so nothing divides by zero.
    const int x = w * (2 * i + 1) / (2 * lamps);
    pic.FillRect(x, 12, x + 2, 40, Rgb{40, 30, 20});
    FillEllipse(&pic, x + 1, 52, 12, 12, Shade(Rgb{250, 200, 110}, 60));
    FillEllipse(&pic, x + 1, 52, 8, 9, Rgb{250, 200, 110});
    FillEllipse(&pic, x + 1, 52, 4, 5, Rgb{255, 245, 200});
  }
  return pic;
}

}  // namespace quel::tools
