// The stage map writer against a small map written out by hand from the
// file's layout: one terrain set, one object with animation, shadow and a
// type-0 chip, one animated set, a 1 x 2 grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lib/krm_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the expected bytes, lowest byte first whatever the host's order. The calls return the
// object, so they chain in the order of the file.
struct Hand {
  Bytes b;
  Hand& d(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Hand& w(uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
    return *this;
  }
  // A text carries no length, just a closing line feed, so an empty one is the single byte 0x0A.
  Hand& line(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0x0A);
    return *this;
  }
  Hand& zero(int n) {
    b.insert(b.end(), size_t(n), 0);
    return *this;
  }
};

TEST(KrmWriter, SmallMapByteForByte) {
  using namespace quel::tools;
  KrmMap m;
  m.form = kKrmFormMap;
  m.folder = "caodi";
  m.terrains.push_back(KrmTerrainSet{7, "ground", {{"g0.bmp", 0}, {"", 1}}, {5, 6}});
  KrmObject o;
  o.id = 3;
  o.name = "tree";
  o.picture = "t.bmp";
  o.animFlag = 0;
  o.flc = "leaf";
  o.pairs = {1, 2, 3, 4, 5, 6};
  o.shadow = "t_s.bmp";
  o.kept1 = 9;
  o.layer = 2;
  KrmChip chip;
  chip.type = 0;
  chip.flag = 1;
  chip.value = 8;
  chip.text1 = "a";
  chip.text2 = "b";
  chip.extra[0] = 10;
  chip.extra[1] = 11;
  o.chips.push_back(chip);
  o.kept2 = 12;
  o.anchorX = 40;
  o.anchorY = -3;
  m.objects.push_back(o);
  m.aniSets.push_back(KrmAniSet{4, "sea", {{"wave", 0}}, 13});
  m.pixelWidth = 100;
  m.pixelHeight = 50;
  m.name = "test";
  m.trailer = {21, 22, 23, 24, 25, 26};
  ResizeKrmCells(m, 1, 2);
  KrmCellAt(m, 0, 1) = KrmCell{30000, 0x0100, {}, 0};
  // Index 9 is the last of the ten slots. Its two small values share one dword in the file, the
  // first in the top byte: 0x12 and 0x34 give 0x12340000.
  KrmCellAt(m, 0, 1).slots[9] = KrmSlot{20000, 0x12, 0x34};

  Hand h;
  h.d(0x0050414D).zero(8);
  h.d(1).line("caodi");
  // The picture count stands ahead of the set's name, and a 16-bit flag follows each picture. The
  // nameless second picture still takes its line feed and flag.
  h.zero(4).d(7).d(2).line("ground").line("g0.bmp").w(0).line("").w(1).d(5).d(6);
  h.d(1).d(3).line("tree").line("t.bmp").d(0).line("leaf").d(1).d(2).d(3).d(4).d(5).d(6).line("t_s.bmp");
  // The chip's two extra values stand between its texts, so text2 closes the chip.
  h.d(9).d(2).d(1).d(0).zero(4).d(1).zero(4).d(8).zero(4).line("a").d(10).d(11).line("b");
  h.d(12).d(40).d(uint32_t(-3)).zero(4);
  h.d(1).d(4).d(1).line("sea").line("wave").w(0).d(13).zero(4);
  h.zero(4).d(100).d(50).d(1).d(2).line("test").d(21).d(22).d(23).d(24).d(25).d(26);
  // Cell (0, 0): terrain set 0, passable, no objects.
  h.d(10000).d(0);
  // An untouched cell still writes ten slots of two dwords. The 1 that ends it is the passable
  // flag, 0 in the next cell.
  for (int s = 0; s < 10; ++s) h.d(0).d(0);
  h.zero(4).d(1);
  // Cell (0, 1): animated, blocked, object 0 in the tenth slot anchored on (0x12, 0x34).
  h.d(30000).d(0x0100);
  for (int s = 0; s < 9; ++s) h.d(0).d(0);
  h.d(20000).d(0x12340000).zero(4).d(0);
  EXPECT_EQ(EncodeKrm(m), h.b);
}

// Here the background text comes before the terrain count, and an object ends after its layer,
// without the flag, pairs, shadow, chips and anchor of the first test.
TEST(KrmWriter, OldFormAndShortObject) {
  using namespace quel::tools;
  KrmMap m;
  m.form = kKrmFormOld;
  m.background = "back02.bmp";
  m.folder = "f";
  KrmObject o;
  o.id = 1;
  o.name = "fire";
  o.flc = "burn";
  o.layer = 1;
  m.objects.push_back(o);
  m.name = "n";
  Hand h;
  h.d(0).zero(8).line("back02.bmp").d(0).line("f");
  h.d(1).d(1).line("fire").line("").line("burn").d(1);
  // No animated sets and a 0 x 0 grid, so no cells follow the 24 zero bytes of the trailer.
  h.d(0).zero(4).d(0).d(0).d(0).d(0).line("n").zero(24);
  EXPECT_EQ(EncodeKrm(m), h.b);
}

}  // namespace
