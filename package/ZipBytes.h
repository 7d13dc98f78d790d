// Little-endian field access of the zip format, header-only so the archive
// writer of the tools shares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zipbytes {

inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutBytes(std::vector<uint8_t>& b, const void* p, size_t n) {
  const auto* s = static_cast<const uint8_t*>(p);
  b.insert(b.end(), s, s + n);
}

}  // namespace zipbytes
