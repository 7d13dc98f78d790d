// Byte building for the archive-stream formats (unit and card databases,
// stage scripts, save bodies): integers little-endian, strings in the
// framework's length-prefixed form, no tags and no padding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/le_bytes.h"

namespace quel::tools {

class ArchiveBytes : public quel::tools::LeBytes {
 public:
  void I16(int16_t v) { U16(uint16_t(v)); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  // Length below 255: one byte; below 0xFFFE: FF and 16 bits; else FF,
  // FFFF and 32 bits. Then the bytes, no terminator.
  void Str(std::string_view s) {
    if (s.size() < 0xFF) {
      U8(uint8_t(s.size()));
    } else if (s.size() < 0xFFFE) {
      U8(0xFF);
      U16(uint16_t(s.size()));
    } else {
      U8(0xFF);
      U16(0xFFFF);
      U32(uint32_t(s.size()));
    }
    b_.insert(b_.end(), s.begin(), s.end());
  }
  const std::vector<uint8_t>& Bytes() const { return b_; }
};

}  // namespace quel::tools
