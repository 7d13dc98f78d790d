/*
 * Writes the career file from a GoxFileRecord in one pass, section after section, with a count
 * ahead of the variable lists. The five header texts have no count, their number being fixed by
 * the array.
 */
#include "tools/lib/unit_gox_writer.h"

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

// Row 6, column 2 gives 7 | 0x200 = 0x207. The row must stay within 0..254, or row + 1 spills into
// the column's byte.
uint16_t GoxCellKey(int row, int column) { return uint16_t((row + 1) | ((column & 0xFF) << 8)); }

std::vector<uint8_t> WriteUnitGox(const GoxFileRecord& f) {
  ArchiveBytes out;
  for (const auto& h : f.header) out.Str(h);
  out.I32(int32_t(f.ids.size()));
  for (const auto& [id, name] : f.ids) {
    out.I32(id);
    out.Str(name);
  }
  out.I32(int32_t(f.second.size()));
  for (const auto& s : f.second) {
    out.Str(s.first);
    out.I32(s.value);
    out.Str(s.second);
  }
  out.I32(int32_t(f.columns.size()));
  for (const auto& c : f.columns) out.Str(c);
  // This count is 16 bits wide, while the other list counts are 32.
  out.U16(uint16_t(f.careers.size()));
  for (const auto& career : f.careers) {
    out.I32(career.id);
    out.Str(career.name);
    out.I32(int32_t(career.cells.size()));
    for (const auto& cell : career.cells) {
      // Cells go out in list order; nothing here sorts them or drops duplicate keys.
      out.U16(GoxCellKey(cell.row, cell.column));
      out.Str(cell.animation);
      out.Str(cell.discarded);
      out.I32(cell.alternate);
      out.Str(cell.alternateAnimation);
      for (int32_t v :
           {cell.anchorX, cell.anchorY, cell.extra1, cell.extra2, cell.left, cell.top, cell.right, cell.bottom})
        out.I32(v);
    }
    out.I32(int32_t(career.stats.size()));
    for (const auto& s : career.stats) {
      out.I32(s.a);
      out.I32(s.b);
      out.Str(s.c);
      out.I32(s.d);
    }
  }
  out.I32(int32_t(f.persons.size()));
  for (const auto& p : f.persons) {
    out.Str(p.name);
    out.I32(p.value);
  }
  return out.Take();
}

}  // namespace quel::tools
