// The database writers against bytes written out by hand from the layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lib/archive_bytes.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/unit_gox_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the parts in order, so the expected files can be laid out below with one row per group of
// fields.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length, so 300 = 0x012C
// becomes FF 2C 01. From 0xFFFE on, a 16-bit 0xFFFF follows the 0xFF and announces a 32-bit
// length. The cases sit on both sides of each change.
TEST(ArchiveBytes, StringLengthForms) {
  struct Case {
    size_t length;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    quel::tools::ArchiveBytes b;
    b.Str(std::string(c.length, 'x'));
    // Must hold before the prefix is cut out below, as a shorter buffer would be read past its
    // end.
    ASSERT_EQ(b.Bytes().size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(b.Bytes().begin(), b.Bytes().begin() + long(c.prefix.size())), c.prefix) << c.length;
  }
}

// Fields the test leaves unset are in the expected bytes as well, so a changed default in a record
// breaks the comparison just as a changed field order does.
TEST(UnitGoxWriter, SmallFileBytes) {
  quel::tools::GoxFileRecord f;
  f.header = {"a", "", "", "", ""};
  f.ids = {{3, "Kn"}};
  f.second = {{"x", 7, ""}};
  f.columns = {"c0", "c1"};
  quel::tools::GoxCareerRecord c;
  c.id = 3;
  c.name = "Kn";
  quel::tools::GoxCellRecord cell;
  // Row 6 is expected as 7 in the file, while column 2 stays 2: the key bytes are 07 02.
  cell.row = 6;
  cell.column = 2;
  cell.animation = "r1";
  cell.discarded = "d";
  cell.alternate = 1;
  // The anchor is followed in the file by -10 (F6 FF FF FF) and 0, neither of which is set here;
  // the four rectangle edges come after them.
  cell.anchorX = 96;
  cell.anchorY = 150;
  cell.left = 48;
  cell.top = 30;
  cell.right = 150;
  cell.bottom = 190;
  c.cells = {cell};
  c.stats = {{0, -2, "", 1}};
  f.careers = {c};
  // 32767 fills a 16-bit value, yet the file gives it four bytes: FF 7F 00 00.
  f.persons = {{"p", 32767}};

  const Bytes want = Cat({
      {0x01, 'a', 0x00, 0x00, 0x00, 0x00},                           // header
      {0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x02, 'K', 'n'},                // id list
      {0x01, 0, 0, 0, 0x01, 'x', 0x07, 0, 0, 0, 0x00},               // second list
      {0x02, 0, 0, 0, 0x02, 'c', '0', 0x02, 'c', '1'},               // column names
      {0x01, 0x00},                                                  // career count (16 bits)
      {0x03, 0, 0, 0, 0x02, 'K', 'n', 0x01, 0, 0, 0},                // id, name, cell count
      {0x07, 0x02, 0x02, 'r', '1', 0x01, 'd', 0x01, 0, 0, 0, 0x00},  // key, texts, flag, alternate
      {0x60, 0, 0, 0, 0x96, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0},
      {0x30, 0, 0, 0, 0x1E, 0, 0, 0, 0x96, 0, 0, 0, 0xBE, 0, 0, 0},
      {0x01, 0, 0, 0, 0x00, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0, 0, 0},  // one stat
      {0x01, 0, 0, 0, 0x01, 'p', 0xFF, 0x7F, 0, 0},                                 // persons
  });
  EXPECT_EQ(quel::tools::WriteUnitGox(f), want);
}

// Widths differ from field to field: reach, size and status turns take two bytes, the other
// numbers four. Turns of -1 are therefore FF FF, and a power of -50 is CE FF FF FF.
TEST(CardDbWriter, SmallFileBytes) {
  quel::tools::CrdFileRecord f;
  quel::tools::CrdAttackRecord a;
  a.name = "F";
  a.career = 5;
  a.value5 = 2;
  a.reach = 3;
  a.upgradeKind = 1;
  a.area = 2;
  a.size = 4;
  a.statusKind = 0;
  a.statusTurns = -1;
  a.power = -50;
  a.mpCost = 12;
  a.value18 = 9;
  f.attacks = {a};
  quel::tools::CrdSkillRecord s;
  s.name = "S";
  s.career = 5;
  s.value = 1;
  // The two lists of pairs are written differently: effect {3, 20} goes out as 20, 3, but the pair
  // {2, 8} in the order it stands.
  s.effects = {{3, 20}};
  s.powers = {7};
  s.pairs = {{2, 8}};
  f.skills = {s};
  quel::tools::CrdItemRecord i;
  i.name = "Hp";
  i.description = "d";
  i.value = 100;
  i.price = 50;
  // The last stage goes first: 18 is written as 12 00 00 00 ahead of the 1s.
  i.lastStage = 18;
  i.firstStage = 1;
  f.items = {i};

  const Bytes want = Cat({
      {0x01, 0, 0, 0},                                         // attack count
      {0x01, 'F', 0x00, 0x00, 0x05, 0, 0, 0, 0x00},            // name, texts, career, text 4
      {0x02, 0, 0, 0, 0x00, 0x03, 0x00},                       // value 5, text 6, reach
      {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0x00},              // upgrade kind, area, size
      {0x00, 0, 0, 0, 0xFF, 0xFF, 0xCE, 0xFF, 0xFF, 0xFF},     // status kind, turns, power
      {0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0, 0, 0},  // MP, value 16, HP, value 18
      {0x01, 0, 0, 0},                                         // skill count
      {0x01, 'S', 0x00, 0x00, 0x05, 0, 0, 0, 0x01, 0, 0, 0},
      {0x01, 0, 0, 0, 0x14, 0, 0, 0, 0x03, 0, 0, 0},  // effect pair, second member first
      {0x01, 0, 0, 0, 0x07, 0, 0, 0},
      {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x08, 0, 0, 0},  // pair in member order
      {0x01, 0, 0, 0},                                // item count
      {0x02, 'H', 'p', 0x01, 'd', 0x00},
      {0x00, 0, 0, 0, 0x64, 0, 0, 0, 0x00, 0, 0, 0, 0x32, 0, 0, 0},
      {0x12, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0},
  });
  EXPECT_EQ(quel::tools::WriteCardDb(f), want);
}

}  // namespace
