/*
 * Fills a rectangle of 16-bit pixels, clipped to the target.
 */
#include "plat/px16.h"

#include <algorithm>

namespace plat {

void FillRect16(const Pixels16& dst, const RECT& r, uint16_t pixel) {
  const int l = std::max<int>(r.left, 0), t = std::max<int>(r.top, 0);
  const int rr = std::min<int>(r.right, dst.width), b = std::min<int>(r.bottom, dst.height);
  // With left 700 and width 640, rr falls below l; the max makes that an empty range.
  for (int y = t; y < b; ++y) std::fill(dst.Row(y) + l, dst.Row(y) + std::max(l, rr), pixel);
}

}  // namespace plat
