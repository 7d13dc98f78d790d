/*
 * Puts title, place and field mode through ArchiveBytes, then appends the caller's state bytes
 * unchanged, without a length.
 */
#include "tools/lib/old_save_writer.h"

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

std::vector<uint8_t> OldSaveFileBytes(const OldSaveFields& f) {
  ArchiveBytes b;
  b.Str(f.title);
  b.Str(f.place);
  b.I32(f.fieldMode);
  std::vector<uint8_t> out = b.Take();
  out.insert(out.end(), f.state.begin(), f.state.end());
  return out;
}

}  // namespace quel::tools
