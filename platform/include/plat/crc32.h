// CRC-32 (reflected, polynomial 0xEDB88320) as zip archives and PNG chunks
// use it, table driven; header-only so the game, the tools and the test
// writers share the very same code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plat::crc32 {

inline const std::array<uint32_t, 256>& Table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Continues a running CRC; start with 0.
inline uint32_t Update(uint32_t crc, const void* data, size_t len) {
  const auto& t = Table();
  const auto* p = static_cast<const uint8_t*>(data);
  crc = ~crc;
  for (size_t i = 0; i < len; ++i) crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

inline uint32_t Compute(const void* data, size_t len) { return Update(0, data, len); }

}  // namespace plat::crc32
