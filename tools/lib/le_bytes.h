// Little-endian integers: appended to a growing buffer, or stored into bytes
// already there (sizes known only later, fixtures damaged on purpose).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quel::tools {

inline void PutLE16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b.at(at) = uint8_t(v);
  b.at(at + 1) = uint8_t(v >> 8);
}
inline void PutLE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b.at(at + i) = uint8_t(v >> (8 * i));
}

class LeBytes {
 public:
  void U8(uint8_t v) { b_.push_back(v); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  std::vector<uint8_t> Take() { return std::move(b_); }

 protected:
  std::vector<uint8_t> b_;
};

}  // namespace quel::tools
