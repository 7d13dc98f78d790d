/*
 * Draws the images of a button's states one below the other. Strip makes a bevelled face per
 * state, lets the caller's painter add a label or icon, and pastes the result at h * state, so
 * with h = 20 the pressed face starts at row 40.
 */
#include "tools/lib/button_strip.h"

#include "tools/lib/sample_art.h"

namespace quel::tools {

namespace {

constexpr Rgb kBodies[4] = {{60, 90, 160}, {90, 140, 220}, {30, 50, 110}, {100, 100, 100}};
constexpr Rgb kInks[4] = {{255, 255, 255}, {255, 250, 200}, {220, 220, 230}, {170, 170, 170}};

// One state's face: a raised bevel, sunk when pressed.
Picture Face(int w, int h, int state) {
  Picture face(w, h, kButtonKey);
  const Rgb body = kBodies[state];
  const bool sunk = state == 2;
  face.FillRect(1, 1, w - 1, h - 1, Shade(body, 35));
  // This fill survives only as the top and left edge, the next one only as the bottom and right
  // edge; swapping their shades makes the face look sunk.
  face.FillRect(2, 2, w - 2, h - 2, Shade(body, sunk ? 60 : 150));
  face.FillRect(3, 3, w - 2, h - 2, Shade(body, sunk ? 150 : 60));
  face.FillRect(3, 3, w - 3, h - 3, body);
  // A lighter upper half gives the face a little roundness.
  face.FillRect(3, 3, w - 3, 3 + (h - 6) / 2, Shade(body, 112));
  return face;
}

template <class Paint>
Picture Strip(int w, int h, int n, const Paint& paint) {
  // The colour tables have four entries, so n must not go beyond them.
  n = n < 1 ? 1 : n > 4 ? 4 : n;
  Picture strip(w, h * n, kButtonKey);
  for (int i = 0; i < n; ++i) {
    Picture face = Face(w, h, i);
    paint(&face, i);
    Paste(&strip, face, 0, h * i);
  }
  return strip;
}

}  // namespace

Picture MakeButtonStrip(int w, int h, std::string_view label, int n) {
  return Strip(w, h, n, [&](Picture* face, int state) {
    const int d = state == 2 ? 1 : 0;
    WriteText(face, 3 + d, 3 + d, w - 3 + d, h - 3 + d, label, kInks[state], 12, false, true);
  });
}

Picture MakeIconButtonStrip(int w, int h, const IconPainter& draw, int n) {
  return Strip(w, h, n, [&](Picture* face, int state) { draw(face, state, kInks[state]); });
}

}  // namespace quel::tools
