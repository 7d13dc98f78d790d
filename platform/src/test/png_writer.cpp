// PNG with stored (uncompressed) deflate blocks: no zlib needed, and any
// viewer opens it.
#include <array>

#include "plat/crc32.h"
#include "plat/test_hooks_gfx.h"

namespace plat::test {

namespace {

void Be32(std::vector<uint8_t>& v, uint32_t x) {
  v.insert(v.end(), {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
}

// The CRC covers the type and the data but not the length, so start is taken after the length has
// been written.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Be32(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Be32(out, plat::crc32::Compute(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgb) {
  // The buffer must hold exactly three bytes a pixel, or the row iterators below would run past
  // its end.
  if (w < 1 || h < 1 || rgb.size() != size_t(w) * size_t(h) * 3) return {};
  std::vector<uint8_t> raw;
  raw.reserve((size_t(w) * 3 + 1) * size_t(h));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    const auto row = rgb.begin() + ptrdiff_t(y) * w * 3;
    raw.insert(raw.end(), row, row + ptrdiff_t(w) * 3);
  }
  std::vector<uint8_t> z{0x78, 0x01};
  // Adler-32 of the unpacked rows; the modulus keeps both sums below 65536, so they fit in one
  // 32-bit word.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t pos = 0;
  do {
    // A stored block holds at most 65535 bytes. A 640x480 picture gives 1921 * 480 = 922080 bytes:
    // 14 full blocks and a last one of 4590.
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, followed by its complement, unlike the big-endian PNG
    // fields.
    z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + ptrdiff_t(pos), raw.begin() + ptrdiff_t(pos + n));
    pos += n;
  } while (pos < raw.size());
  Be32(z, (b << 16) | a);

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, uint32_t(w));
  Be32(ihdr, uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace plat::test
