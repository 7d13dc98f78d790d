// BMP files byte by byte, with every header field under the test's control
// (header sizes 40, 108 and 124, any colour count), for the readers' tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using std::size_t;

namespace testbmp {

struct Spec {
  int width = 4;
  int height = 3;
  int bits = 8;
  int headerSize = 40;
  uint32_t clrUsed = 0;        // written as given; the table has this many entries (or 2^bits when 0 and bits <= 8)
  bool writeSizeImage = true;  // false writes biSizeImage = 0
};

struct Bmp {
  std::vector<uint8_t> file;
  std::vector<uint8_t> palette;  // the table bytes as written
  std::vector<uint8_t> pixels;   // the rows as written (bottom-up, padded)
  uint32_t colours = 0;
  uint32_t stride = 0;
};

Bmp Make(const Spec& spec);

// Offsets of a few fields in the file, for damaging them.
constexpr int kBiSize = 14, kBiWidth = 18, kBiHeight = 22, kBiBitCount = 28, kBiCompression = 30, kBiSizeImage = 34,
              kBiClrUsed = 46, kBfOffBits = 10;

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v);
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v);

}  // namespace testbmp
