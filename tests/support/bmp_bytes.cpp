/*
 * Builds a BMP in memory from a Spec and returns the palette and rows beside the file bytes, so a
 * reader's output can be checked against them. Put16 and Put32 store little-endian values through
 * at(), which throws past the end.
 */
#include "support/bmp_bytes.h"

namespace testbmp {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b.at(at) = uint8_t(v);
  b.at(at + 1) = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = uint8_t(v >> (8 * i));
}

Bmp Make(const Spec& s) {
  Bmp out;
  out.colours = s.clrUsed ? s.clrUsed : (s.bits <= 8 ? 1u << s.bits : 0u);
  // Rows are padded to whole 32-bit words: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8 bytes.
  out.stride = uint32_t((s.bits * s.width + 31) / 32 * 4);
  const uint32_t image = out.stride * uint32_t(s.height < 0 ? -s.height : s.height);
  for (uint32_t i = 0; i < out.colours; ++i) {
    out.palette.push_back(uint8_t(i));
    out.palette.push_back(uint8_t(255 - i));
    out.palette.push_back(uint8_t(i * 3));
    out.palette.push_back(0);
  }
  for (uint32_t k = 0; k < image; ++k) out.pixels.push_back(uint8_t(k * 7 + 3));
  const uint32_t off = 14 + uint32_t(s.headerSize) + uint32_t(out.palette.size());
  std::vector<uint8_t>& f = out.file;
  // Sized up to the pixel offset and zeroed, so header fields not written below stay 0; the rows
  // are appended last.
  f.assign(off, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, off + image);
  Put32(f, kBfOffBits, off);
  Put32(f, kBiSize, uint32_t(s.headerSize));
  Put32(f, kBiWidth, uint32_t(s.width));
  Put32(f, kBiHeight, uint32_t(s.height));
  Put16(f, 26, 1);
  Put16(f, kBiBitCount, uint16_t(s.bits));
  Put32(f, kBiSizeImage, s.writeSizeImage ? image : 0);
  Put32(f, kBiClrUsed, s.clrUsed);
  // Extended headers carry masks and colour space data that the readers
  // must step over: fill them with a recognisable pattern.
  for (int i = 54; i < 14 + s.headerSize; ++i) f[size_t(i)] = 0xEE;
  std::copy(out.palette.begin(), out.palette.end(), f.begin() + 14 + s.headerSize);
  f.insert(f.end(), out.pixels.begin(), out.pixels.end());
  return out;
}

}  // namespace testbmp
