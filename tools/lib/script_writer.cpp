/*
 * Writes a stage script as one run of fields, with counts ahead of the triggers, records and
 * parameters. Conditions and actions share one record layout.
 */
#include "tools/lib/script_writer.h"

#include <cstdio>

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

namespace {

// An empty list still writes its count of 0, so the actions can be found after a trigger without
// conditions.
void Records(ArchiveBytes& out, const std::vector<KrtRecord>& recs) {
  out.U32(uint32_t(recs.size()));
  for (const KrtRecord& r : recs) {
    out.I32(r.pending);
    out.I32(r.type);
    out.U32(uint32_t(r.params.size()));
    for (const std::string& p : r.params) out.Str(p);
  }
}

}  // namespace

std::vector<uint8_t> WriteStageScript(const KrtFile& file) {
  ArchiveBytes out;
  out.Str(file.header);
  out.U32(file.version);
  out.U32(uint32_t(file.triggers.size()));
  for (const KrtTrigger& t : file.triggers) {
    out.I32(t.active);
    out.I32(t.secondFlag);
    Records(out, t.conditions);
    Records(out, t.actions);
    out.Str(t.name);
  }
  out.Str(file.mapFileName);
  return out.Take();
}

std::string StageScriptName(int stage, int step) {
  char name[32];
  // The widths are minimums: stage 12, step 3 gives ts012_03, while stage 1234 keeps its four
  // digits.
  std::snprintf(name, sizeof name, "data/ts%03d_%02d.krt", stage, step);
  return name;
}

}  // namespace quel::tools
