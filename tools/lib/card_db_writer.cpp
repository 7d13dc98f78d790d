/*
 * Serialises the card records into one byte stream: attacks, skills, then items, each list led by
 * its 32-bit count. Nothing in the stream names a field, so a reader depends entirely on the order
 * and width of these writes; moving or resizing one shifts everything after it.
 */
#include "tools/lib/card_db_writer.h"

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

std::vector<uint8_t> WriteCardDb(const CrdFileRecord& f) {
  ArchiveBytes out;
  out.I32(int32_t(f.attacks.size()));
  for (const auto& a : f.attacks) {
    out.Str(a.name);
    out.Str(a.text2);
    out.Str(a.text3);
    out.I32(a.career);
    out.Str(a.text4);
    out.I32(a.value5);
    out.Str(a.text6);
    out.I16(a.reach);
    out.I32(a.upgradeKind);
    out.I32(a.area);
    out.I16(a.size);
    out.I32(a.statusKind);
    out.I16(a.statusTurns);
    out.I32(a.power);
    out.I32(a.mpCost);
    out.I32(a.value16);
    out.I32(a.hpCost);
    out.I32(a.value18);
  }
  out.I32(int32_t(f.skills.size()));
  for (const auto& s : f.skills) {
    out.Str(s.name);
    out.Str(s.text2);
    out.Str(s.text3);
    out.I32(s.career);
    out.I32(s.value);
    out.I32(int32_t(s.effects.size()));
    for (const auto& e : s.effects) {
      // Effects go out with second before first, unlike the pairs below: {first 3, second 7} is
      // stored as 7, 3.
      out.I32(e.second);
      out.I32(e.first);
    }
    out.I32(int32_t(s.powers.size()));
    for (int32_t p : s.powers) out.I32(p);
    out.I32(int32_t(s.pairs.size()));
    for (const auto& p : s.pairs) {
      out.I32(p.first);
      out.I32(p.second);
    }
  }
  out.I32(int32_t(f.items.size()));
  for (const auto& i : f.items) {
    out.Str(i.name);
    out.Str(i.description);
    out.Str(i.text3);
    // The order in this list is the stored order, with lastStage ahead of firstStage.
    for (int32_t v : {i.kind, i.value, i.scope, i.price, i.lastStage, i.firstStage, i.count}) out.I32(v);
  }
  return out.Take();
}

}  // namespace quel::tools
