/*
 * Serialises a KrmMap into the bytes of a stage map, strictly in file order. EncodeKrm writes
 * counts ahead of their lists and takes the grid from map.cells as it stands, so ResizeKrmCells
 * should run first to keep columns, rows and the cell count in step. KrmCellAt then edits single
 * cells.
 */
#include "tools/lib/krm_writer.h"

#include "tools/lib/le_bytes.h"

namespace quel::tools {

namespace {

class KrmBytes : public LeBytes {
 public:
  void Line(const std::string& s) {
    b_.insert(b_.end(), s.begin(), s.end());
    U8('\n');
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Zero(int n) {
    for (int i = 0; i < n; ++i) U8(0);
  }
  void Tiles(const std::vector<KrmTile>& tiles) {
    for (const KrmTile& t : tiles) {
      Line(t.name);
      U16(t.group);
    }
  }
};

}  // namespace

void ResizeKrmCells(KrmMap& map, uint32_t columns, uint32_t rows) {
  map.columns = columns;
  map.rows = rows;
  // Replaces the whole grid, so earlier edits to cells are lost. The cast widens the product
  // before it can overflow 32 bits.
  map.cells.assign(size_t(columns) * rows, KrmCell{});
}

// Cells run down each column: with 10 rows, (2, 3) is index 23. Keep y below rows, since (0, 10)
// would reach the cell of (1, 0).
KrmCell& KrmCellAt(KrmMap& map, int x, int y) { return map.cells.at(size_t(x) * map.rows + size_t(y)); }

std::vector<uint8_t> EncodeKrm(const KrmMap& map) {
  KrmBytes b;
  b.U32(map.form);
  b.Zero(8);
  if (map.form == kKrmFormOld) b.Line(map.background);
  b.U32(uint32_t(map.terrains.size()));
  b.Line(map.folder);
  for (const KrmTerrainSet& t : map.terrains) {
    b.Zero(4);
    b.U32(t.id);
    b.U32(uint32_t(t.tiles.size()));
    b.Line(t.name);
    b.Tiles(t.tiles);
    b.U32(t.kept[0]);
    b.U32(t.kept[1]);
  }
  b.U32(uint32_t(map.objects.size()));
  for (const KrmObject& o : map.objects) {
    b.U32(o.id);
    b.Line(o.name);
    b.Line(o.picture);
    // The empty picture line itself marks the short form, so the fields after the layer must not
    // follow.
    if (o.picture.empty()) {
      b.Line(o.flc);
      b.U32(o.layer);
      continue;
    }
    b.U32(o.animFlag);
    if (o.animFlag != kKrmNoAnimation) {
      b.Line(o.flc);
      for (int32_t v : o.pairs) b.I32(v);
    }
    b.Line(o.shadow);
    b.U32(o.kept1);
    b.U32(o.layer);
    b.U32(uint32_t(o.chips.size()));
    for (const KrmChip& c : o.chips) {
      b.U32(c.type);
      b.Zero(4);
      b.U32(c.flag);
      b.Zero(4);
      b.U32(c.value);
      b.Zero(4);
      if (c.type == 0) {
        b.Line(c.text1);
        b.U32(c.extra[0]);
        b.U32(c.extra[1]);
        // The second text has no marker of its own; the flag written above announces it.
        if (c.flag != 0) b.Line(c.text2);
      }
    }
    b.U32(o.kept2);
    b.I32(o.anchorX);
    b.I32(o.anchorY);
    b.Zero(4);
  }
  b.U32(uint32_t(map.aniSets.size()));
  for (const KrmAniSet& a : map.aniSets) {
    b.U32(a.id);
    b.U32(uint32_t(a.chips.size()));
    b.Line(a.name);
    b.Tiles(a.chips);
    b.U32(a.kept);
    b.Zero(4);
  }
  b.Zero(4);
  b.U32(map.pixelWidth);
  b.U32(map.pixelHeight);
  b.U32(map.columns);
  b.U32(map.rows);
  b.Line(map.name);
  for (int32_t v : map.trailer) b.I32(v);
  for (const KrmCell& c : map.cells) {
    b.U32(c.element);
    b.U32(c.tileCode);
    for (const KrmSlot& s : c.slots) {
      b.U32(s.object);
      // The anchors go in as signed bytes at the top of the word: (5, -2) becomes 0x05FE0000. An
      // empty slot writes 0 whatever its anchors hold.
      b.U32(s.object ? uint32_t(s.anchorX & 0xFF) << 24 | uint32_t(s.anchorY & 0xFF) << 16 : 0);
    }
    b.Zero(4);
    b.U32(c.flags);
  }
  return b.Take();
}

}  // namespace quel::tools
