// Little-endian byte building for the RIFF writers (WAV, AVI), with chunk
// sizes patched in once a chunk is complete.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/lib/le_bytes.h"

namespace quel::tools {

class RiffBytes : public quel::tools::LeBytes {
 public:
  void Tag(const char* four) { b_.insert(b_.end(), four, four + 4); }
  void Raw(const void* p, size_t n) {
    const auto* c = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), c, c + n);
  }
  // Opens a chunk (or a LIST/RIFF with its form type); returns its size slot.
  size_t Open(const char* tag, const char* form = nullptr) {
    Tag(tag);
    const size_t slot = b_.size();
    U32(0);
    if (form) Tag(form);
    return slot;
  }
  // Writes the chunk's size and pads it to an even length.
  void Close(size_t slot) {
    const uint32_t n = uint32_t(b_.size() - slot - 4);
    Patch(slot, n);
    if (n & 1) U8(0);
  }
  void Patch(size_t at, uint32_t v) { quel::tools::PutLE32(b_, at, v); }
  size_t Size() const { return b_.size(); }
};

}  // namespace quel::tools
