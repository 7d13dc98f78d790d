#include "tools/lib/SpriteFiles.h"

namespace tools {

void FinishGmpHeader(GmpSprite& s) {
  int32_t total = 0;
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
  int stride = (pic.width * 8 + 31) / 32 * 4;
  uint32_t off = 14 + 40 + 4 * uint32_t(colors);
  uint32_t size = off + uint32_t(stride) * pic.height;
  ByteSink b;
  b.u8('B').u8('M').u32(size).u16(0).u16(0).u32(off);
  b.u32(40).u32(uint32_t(pic.width)).u32(uint32_t(pic.height)).u16(1).u16(8).u32(0).u32(0);
  b.u32(2835).u32(2835).u32(colors == 256 && clrUsedZero ? 0 : uint32_t(colors)).u32(0);
  for (int i = 0; i < colors; ++i) b.u8(pal[i].b).u8(pal[i].g).u8(pal[i].r).u8(0);
  for (int y = pic.height - 1; y >= 0; --y) {
    for (int x = 0; x < pic.width; ++x) b.u8(pic.at(x, y));
    for (int x = pic.width; x < stride; ++x) b.u8(0);
  }
  return b.bytes;
}

std::vector<uint8_t> EncodePaletteBmp(const FlcPalette& pal) {
  FlcPicture pic(16, 16);
  for (int i = 0; i < 256; ++i) pic.at(i % 16, i / 16) = uint8_t(i);
  return EncodeBmp8(pic, pal);
}

}  // namespace tools
