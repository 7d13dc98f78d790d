#include "tools/lib/button_strip.h"

namespace quel::tools {

Picture MakeButtonStrip(int w, int h, std::string_view label, int n) {
  static const Rgb bodies[4] = {{60, 90, 160}, {90, 140, 220}, {30, 50, 110}, {100, 100, 100}};
  n = n < 1 ? 1 : n > 4 ? 4 : n;
  PlaceholderStyle style;
  style.keyed = true;
  style.key = kButtonKey;
  Picture strip(w, h * n, kButtonKey);
  for (int i = 0; i < n; ++i) {
    style.body = bodies[i];
    const Picture state = MakePlaceholder(w, h, label, style);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) strip.At(x, h * i + y) = state.At(x, y);
  }
  return strip;
}

}  // namespace quel::tools
