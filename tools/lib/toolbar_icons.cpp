/*
 * Draws icons straight onto a button face the caller owns. Positions are taken from the middle of
 * the face, moved by d both right and down. Later shapes cover earlier ones, so dark outlines come
 * first and the fills, one pixel smaller, after them.
 */
#include "tools/lib/toolbar_icons.h"

#include <cmath>

#include "tools/lib/sample_art.h"

namespace quel::tools {

namespace {

constexpr Rgb kGold{230, 190, 80};
constexpr Rgb kOutline{20, 20, 30};

int CentreX(const Picture* f, int d) { return f->width / 2 + d; }
int CentreY(const Picture* f, int d) { return f->height / 2 + d; }

}  // namespace

void HelpIcon(Picture* f, int d, Rgb) {
  const int cx = CentreX(f, d), cy = CentreY(f, d);
  const int ay = cy - 4;  // the hook's centre
  // The hook: a ring open at its lower left, drawn twice for an outline.
  for (int pass = 0; pass < 2; ++pass) {
    const int grow = pass == 0 ? 1 : 0;
    const Rgb c = pass == 0 ? kOutline : kGold;
    ForEllipse(cx, ay, 5 + grow, 4 + grow, [&](int x, int y) {
      // The hole shrinks as the ring grows, from 2.5 to 1.5 across, so the outline shows on the
      // inner edge too.
      const double ix = double(x - cx) / (2.5 - grow), iy = double(y - ay) / (1.5 - grow);
      if (ix * ix + iy * iy < 1.0) return;
      // y grows downwards, so this drops the lower left quarter and opens the hook.
      if (y > ay && x < cx) return;
      if (x >= 0 && y >= 0 && x < f->width && y < f->height) f->At(x, y) = c;
    });
    f->FillRect(cx - 1 - grow, ay + 3 - grow, cx + 2 + grow, cy + 4 + grow, c);
    f->FillRect(cx - 1 - grow, cy + 6 - grow, cx + 2 + grow, cy + 9 + grow, c);
  }
}

void RosterIcon(Picture* f, int d, Rgb ink) {
  const int cx = CentreX(f, d), cy = CentreY(f, d);
  // Shoulders: the top of an ellipse cut off flat at the face's foot.
  for (int grow = 1; grow >= 0; --grow)
    ForEllipse(cx, cy + 8, 7 + grow, 6 + grow, [&](int x, int y) {
      // Keeps the upper half of the ellipse, and skips pixels that fall outside a small face.
      if (y <= cy + 8 && x >= 0 && y >= 0 && x < f->width && y < f->height) f->At(x, y) = grow ? kOutline : ink;
    });
  FillEllipse(f, cx, cy - 3, 5, 5, kOutline);
  FillEllipse(f, cx, cy - 3, 4, 4, Rgb{240, 200, 160});
  f->FillRect(cx - 4, cy - 8, cx + 5, cy - 5, Rgb{110, 70, 40});  // hair
}

void InventoryIcon(Picture* f, int d, Rgb) {
  const int cx = CentreX(f, d), cy = CentreY(f, d);
  const Rgb cloth{170, 120, 60};
  FillEllipse(f, cx, cy + 3, 8, 6, kOutline);
  FillEllipse(f, cx, cy + 3, 7, 5, cloth);
  FillEllipse(f, cx - 2, cy + 1, 3, 2, Shade(cloth, 130));  // the light on its side
  // The neck narrows towards the sack; the cord, drawn last, covers the joint.
  FillPolygon(f, {{cx - 4, cy - 7}, {cx + 4, cy - 7}, {cx + 2, cy - 2}, {cx - 2, cy - 2}}, kOutline);
  FillPolygon(f, {{cx - 3, cy - 6}, {cx + 3, cy - 6}, {cx + 1, cy - 2}, {cx - 1, cy - 2}}, cloth);
  f->FillRect(cx - 3, cy - 3, cx + 4, cy - 1, kGold);  // the cord
}

void SystemIcon(Picture* f, int d, Rgb ink) {
  const int cx = CentreX(f, d), cy = CentreY(f, d);
  // Read before anything is painted: the face's own colour later fills the hub, which then looks
  // cut through.
  const Rgb hole = f->At(cx, cy);
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    // Teeth sit 45 degrees apart on a radius of 7: k = 1 gives 4.95, rounded to 5, so that tooth
    // is centred at (cx + 5, cy + 5).
    const int tx = cx + int(std::lround(7 * std::cos(a))), ty = cy + int(std::lround(7 * std::sin(a)));
    f->FillRect(tx - 1, ty - 1, tx + 2, ty + 2, ink);
  }
  FillEllipse(f, cx, cy, 6, 6, ink);
  FillEllipse(f, cx, cy, 2, 2, hole);
}

}  // namespace quel::tools
