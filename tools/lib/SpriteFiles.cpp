/*
 * Turns palette pictures into 8-bit BMP files and builds sprite files made of frames, each a list
 * of horizontal runs of opaque pixels. PlaceholderGmp goes the whole way: it draws a labelled
 * picture per frame, cuts its rows into runs, has FinishGmpHeader derive the totals and passes the
 * sprite to EncodeGmp. EncodeGmp writes the header fields as they stand, so FinishGmpHeader has to
 * run after the last change to the runs.
 */
#include "tools/lib/SpriteFiles.h"

#include <algorithm>

#include "plat/px16.h"
#include "tools/lib/bmp_writer.h"

namespace quel::tools {

void FinishGmpHeader(GmpSprite& s) {
  int32_t total = 0;
  // Offsets count pixels across the whole sprite, not bytes: if frame 0 has runs of 3 and 5
  // pixels, frame 1 starts at 8.
  for (auto& f : s.frameList) {
    f.pixelOffset = total;
    f.pixelCount = 0;
    for (auto& r : f.runs) f.pixelCount += int32_t(r.pixels.size());
    total += f.pixelCount;
  }
  s.pixels = total;
  s.frames = int32_t(s.frameList.size());
  s.total = s.frames * s.delay;
}

std::vector<uint8_t> EncodeGmp(const GmpSprite& s) {
  ByteSink b;
  for (int32_t v : {s.maxX, s.maxY, s.pixels, s.frames, s.delay, s.total}) b.u32(uint32_t(v));
  b.u32(uint32_t(s.recordCount >= 0 ? s.recordCount : int32_t(s.frameList.size())));
  for (auto& f : s.frameList) {
    b.u32(uint32_t(f.pixelOffset)).u32(uint32_t(f.pixelCount)).u32(uint32_t(f.runs.size()));
    for (auto& r : f.runs) {
      b.u32(uint32_t(r.y)).u32(uint32_t(r.x)).u32(uint32_t(r.pixels.size()));
      for (uint16_t p : r.pixels) b.u16(p);
    }
  }
  return b.bytes;
}

std::vector<uint8_t> EncodeBmp8(const FlcPicture& pic, const FlcPalette& pal, int colors, bool clrUsedZero) {
  std::vector<uint8_t> b =
      EncodeBmp8(pic.width, pic.height, std::vector<Rgb>(pal.begin(), pal.begin() + colors), pic.pixels);
  // biClrUsed lies 32 bytes into the info header, so at 14 + 32 = 46. The size test also covers
  // the empty result for a picture whose pixel count does not match its size.
  if (colors == 256 && clrUsedZero && b.size() >= 50)
    std::fill(b.begin() + 46, b.begin() + 50, 0);  // biClrUsed 0: all 256
  return b;
}

std::vector<uint8_t> EncodePaletteBmp(const FlcPalette& pal) {
  FlcPicture pic(16, 16);
  for (int i = 0; i < 256; ++i) pic.at(i % 16, i / 16) = uint8_t(i);
  return EncodeBmp8(pic, pal);
}

std::vector<uint8_t> PlaceholderGmp(int size, int frames, const std::string& label, bool b565) {
  GmpSprite s;
  s.maxX = size - 1;
  s.maxY = size - 1;
  s.delay = 80;
  for (int f = 0; f < frames; ++f) {
    PlaceholderStyle style;
    style.keyed = true;
    // Blue stays at 16, and at 8 in the darker frame line, so neither can equal the black key even
    // where red or green wraps past 255.
    style.body = Rgb{uint8_t(200 + 20 * f), uint8_t(60 + 50 * f), 16};
    const Picture pic = MakePlaceholder(size, size, label + " " + std::to_string(f + 1), style);
    GmpFrame frame;
    for (int y = 0; y < size; ++y) {
      GmpRun run{y, 0, {}};
      // One step past the right edge counts as not opaque, which closes a run that reaches the
      // last column.
      for (int x = 0; x <= size; ++x) {
        const bool opaque = x < size && !(pic.At(x, y) == style.key);
        if (opaque) {
          if (run.pixels.empty()) run.x = x;
          const Rgb c = pic.At(x, y);
          run.pixels.push_back(plat::ColorToPixel(RGB(c.r, c.g, c.b), b565));
        } else if (!run.pixels.empty()) {
          frame.runs.push_back(run);
          run.pixels.clear();
        }
      }
    }
    s.frameList.push_back(frame);
  }
  FinishGmpHeader(s);
  return EncodeGmp(s);
}

}  // namespace quel::tools
