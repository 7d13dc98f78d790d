/*
 * Serialises mission entries through ArchiveBytes: the count first, then each entry's fields in a
 * fixed order that differs from nothing but their declaration.
 */
#include "tools/lib/mission_list_writer.h"

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

std::vector<uint8_t> WriteMissionList(const std::vector<MissionListEntry>& entries) {
  ArchiveBytes b;
  b.U32(uint32_t(entries.size()));
  for (const MissionListEntry& e : entries) {
    b.U32(e.days);
    b.U32(e.rate);
    b.Str(e.description);
    b.Str(e.text2);
    b.Str(e.text3);
    b.U32(e.exp);
    b.U32(e.gold);
  }
  return b.Bytes();
}

}  // namespace quel::tools
