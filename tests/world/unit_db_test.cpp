/*
 * Writes small unit databases with WriteUnitGox, loads them through CGoxUnit and compares what its
 * lookups return. SampleFile, built from Career records, is the common input; LoadSample stores
 * and loads it, and tests that need another shape write their own record. The sample has gaps, a
 * repeated name and surplus stats, and the expected values depend on them. A load replaces or
 * empties what the database held. The last two tests build records directly, without a file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "helpers/world_fixture.h"
#include "tools/lib/unit_gox_writer.h"
#include "world/GoxUnit.h"

namespace {

// Builds a career whose contents follow from its arguments. A stat v is written as v * 3 and v,
// and the tests read v back as b, so 10 goes in as 30 and 10 and a mix-up of the two would show.
quel::tools::GoxCareerRecord Career(int id, const std::string& name, std::vector<int> stats) {
  quel::tools::GoxCareerRecord c;
  c.id = id;
  c.name = name;
  for (int v : stats) c.stats.push_back({v * 3, v, "s", 1});
  // Only rows 0 and 6 get cells, six columns each, which leaves row 1 empty for the failed lookups
  // in CellsByRowAndColumn.
  for (int row : {0, 6}) {
    for (int col = 0; col < 6; ++col) {
      quel::tools::GoxCellRecord cell;
      cell.row = row;
      cell.column = col;
      cell.animation = name + "_" + std::to_string(row) + std::to_string(col);
      cell.discarded = "unused text";
      cell.alternate = col == 2;
      cell.alternateAnimation = col == 2 ? name + "_alt" : "";
      cell.anchorX = 90 + col;
      cell.anchorY = 150 + row;
      cell.left = 48;
      cell.top = 30;
      cell.right = 150;
      cell.bottom = 190;
      c.cells.push_back(cell);
    }
  }
  return c;
}

// Three careers: ids 0..2, career 1 without a name entry, two careers named
// alike, one career with twelve stats.
quel::tools::GoxFileRecord SampleFile() {
  quel::tools::GoxFileRecord f;
  f.header = {"editor", "1", "", "", ""};
  // Id 1 is left out, and of the two entries for id 2 the first is the one found. Id 3 has a name
  // but no career record.
  f.ids = {{0, "Swordsman"}, {2, "Archer"}, {2, "Archer again"}, {3, "Ghost"}};
  f.second = {{"a", 1, "b"}};
  f.columns = {"stand", "in", "attack", "cast", "hurt", "out"};
  f.careers = {Career(0, "Swordsman", {10, 11, 12, 5, 100, 30, 8, 3, 1, 40}),
               Career(1, "Archer", {20, 21, 22, 6, 200, 60, 9, 7, 2, 50, 98, 99}), Career(2, "Archer", {1, 2, 3})};
  f.persons = {{"someone", 5}};
  return f;
}

class UnitDbTest : public WorldFileTest {
 protected:
  void LoadSample() {
    Put("data/unit.gox", quel::tools::WriteUnitGox(SampleFile()));
    ASSERT_EQ(db.Load("data\\unit.gox"), 1);
  }
  CGoxUnit db;
};

TEST_F(UnitDbTest, NamesById) {
  LoadSample();
  struct Case {
    int id;
    const char* name;
  } cases[] = {
      {0, "Swordsman"},
      {2, "Archer"},
      {1, "Error!"},
      {3, "Ghost"},  // equal to the record count: passes the range test
      {4, "The ID dont exists!!! "},
      {-1, "The ID dont exists!!! "},
  };
  // The range test goes by the three careers, not the four name entries, so 0 to 3 pass and 4
  // fails. Id 1 passes but has no entry, which gives the other error text.
  for (const auto& c : cases) {
    EXPECT_EQ(db.GetName(c.id), c.name) << c.id;
    CString out;
    db.GetName(out, c.id);
    EXPECT_EQ(out, c.name);
  }
}

TEST_F(UnitDbTest, LookupsByNameAndId) {
  LoadSample();
  EXPECT_EQ(db.FindDataByName(""), nullptr);
  EXPECT_EQ(db.FindDataByName("archer"), nullptr);  // exact comparison
  ASSERT_NE(db.FindDataByName("Archer"), nullptr);
  EXPECT_EQ(db.FindDataByName("Archer")->m_nId, 1);  // the first of two
  ASSERT_NE(db.FindDataById(2), nullptr);
  EXPECT_EQ(db.FindDataById(2)->m_strName, "Archer");
  EXPECT_EQ(db.FindDataById(3), nullptr);
  EXPECT_EQ(db.FindDataById(4), nullptr);
  EXPECT_EQ(db.FindDataById(-1), nullptr);
  EXPECT_EQ(db.m_lstPersons.GetCount(), 1);
  EXPECT_EQ(db.m_header.m_strTexts[0], "editor");
  EXPECT_EQ(db.m_arSecond.GetSize(), 1);
}

TEST_F(UnitDbTest, StatsWalkAndScratchList) {
  LoadSample();
  std::vector<int> walked;
  for (POSITION pos = db.GetParaHeadPosition("Swordsman"); pos;) walked.push_back(db.GetNextParaValue(pos)->b);
  EXPECT_EQ(walked, (std::vector<int>{10, 11, 12, 5, 100, 30, 8, 3, 1, 40}));
  EXPECT_EQ(db.GetParaHeadPosition(""), nullptr);
  EXPECT_EQ(db.GetParaHeadPosition("Nobody"), nullptr);
  POSITION none = nullptr;
  EXPECT_EQ(db.GetNextParaValue(none), nullptr);

  // Each call hands out fresh copies; the database's own entries stay.
  auto* first = db.GetParaValues("Swordsman");
  ASSERT_NE(first, nullptr);
  first->GetHead()->b = 999;
  auto* again = db.GetParaValues("Swordsman");
  EXPECT_EQ(again->GetHead()->b, 10);
  EXPECT_EQ(again->GetCount(), 10);

  // The cases share this buffer. Id 1 follows a case that filled all ten places, so its zeros show
  // that the call clears the buffer even when it finds nothing.
  int stats[kGoxStatCount];
  struct Case {
    int career, count;
    std::vector<int> stats;
  } cases[] = {
      {0, 10, {10, 11, 12, 5, 100, 30, 8, 3, 1, 40}},
      {2, 10, {20, 21, 22, 6, 200, 60, 9, 7, 2, 50}},  // twelve stats: the first ten
      {1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},          // no name entry
      {9, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // The id is turned into a name, and the first career of that name supplies the stats. Id 2
  // therefore gives Archer and the stats of career 1, not the three of career 2.
  for (const auto& c : cases) {
    EXPECT_EQ(db.GetCareerStats(c.career, stats), c.count) << c.career;
    EXPECT_EQ(std::vector<int>(stats, stats + kGoxStatCount), c.stats) << c.career;
  }
}

TEST_F(UnitDbTest, CareerWithFewStatsLeavesZeros) {
  quel::tools::GoxFileRecord f = SampleFile();
  // With a single Archer left the name leads to the short list: three stats are counted and the
  // other seven places are set to 0.
  f.ids = {{0, "Archer"}};
  f.careers = {Career(0, "Archer", {1, 2, 3})};
  Put("data/unit.gox", quel::tools::WriteUnitGox(f));
  ASSERT_EQ(db.Load("data\\unit.gox"), 1);
  int stats[kGoxStatCount];
  EXPECT_EQ(db.GetCareerStats(0, stats), 3);
  EXPECT_EQ(std::vector<int>(stats, stats + kGoxStatCount), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UnitDbTest, CellsByRowAndColumn) {
  LoadSample();
  CField* cell = db.GetField("Swordsman", 6, 2);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->m_strAnimation, "Swordsman_62");
  EXPECT_EQ(cell->m_nAlternate, 1);
  EXPECT_EQ(cell->m_strAltAnimation, "Swordsman_alt");
  EXPECT_EQ(cell->m_nAnchorX, 92);
  EXPECT_EQ(cell->m_nAnchorY, 156);
  // Career sets neither of these; they come back with the values a new CField has.
  EXPECT_EQ(cell->m_nExtra1, -10);
  EXPECT_EQ(cell->m_nExtra2, 0);
  EXPECT_EQ(cell->m_rcBody.left, 48);
  EXPECT_EQ(cell->m_rcBody.bottom, 190);

  struct Case {
    const char* name;
    int row, column;
    bool found;
  } cases[] = {
      // column 6, equal to the column count, passes the check but names no cell
      {"Swordsman", 0, 0, true},   {"Swordsman", 0, 5, true},  {"Swordsman", 0, 6, false}, {"Swordsman", 0, 7, false},
      {"Swordsman", 0, -1, false}, {"Swordsman", 1, 0, false}, {"Nobody", 0, 0, false},    {"", 0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(db.GetField(c.name, c.row, c.column) != nullptr, c.found) << c.name << c.row << c.column;
}

TEST_F(UnitDbTest, ColumnEqualToCountIsLookedUp) {
  quel::tools::GoxFileRecord f = SampleFile();
  f.columns = {"stand", "in"};
  Put("data/unit.gox", quel::tools::WriteUnitGox(f));
  ASSERT_EQ(db.Load("data\\unit.gox"), 1);
  // Two columns are named, but the cells still run to column 5. Column 2 equals the count, passes
  // the check and finds its cell; column 3 fails the check although the file has a cell for it.
  EXPECT_NE(db.GetField("Swordsman", 0, 2), nullptr);
  EXPECT_EQ(db.GetField("Swordsman", 0, 3), nullptr);
}

TEST_F(UnitDbTest, MissingFileLeavesAnEmptyDatabase) {
  LoadSample();
  EXPECT_EQ(db.Load("data\\nothing.gox"), 0);
  EXPECT_TRUE(Logged("cannot open"));
  EXPECT_EQ(db.m_lstData.GetCount(), 0);
  // With no careers the count is 0, so id 0 still passes the range test and gets the missing entry
  // text, while id 1 is out of range.
  EXPECT_EQ(db.GetName(0), "Error!");
  EXPECT_EQ(db.GetName(1), "The ID dont exists!!! ");
  EXPECT_EQ(db.GetParaHeadPosition("Swordsman"), nullptr);
  EXPECT_EQ(db.GetField("Swordsman", 0, 0), nullptr);
}

// Every cut of a good file, and counts bent to huge or negative values: a
// clear failure, an empty database, nothing read past the data.
TEST_F(UnitDbTest, DamagedFilesFailCleanly) {
  const std::vector<uint8_t> good = quel::tools::WriteUnitGox(SampleFile());
  for (size_t n = 0; n < good.size(); ++n) {
    Put("data/unit.gox", std::vector<uint8_t>(good.begin(), good.begin() + long(n)));
    ASSERT_EQ(db.Load("data\\unit.gox"), 0) << "cut at " << n;
    ASSERT_EQ(db.m_lstData.GetCount(), 0);
    ASSERT_EQ(db.m_arIds.GetSize(), 0);
  }
  EXPECT_TRUE(Logged("is damaged"));

  // The id count sits after the five header texts.
  const size_t idCount = (1 + 6) + (1 + 1) + 3;
  // The texts take 12 bytes: a length byte for each of the five, 6 for editor and 1 for the digit.
  // Two of these counts are negative as signed numbers; 100000 is positive but far more than the
  // file holds.
  for (uint32_t count : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 100000u}) {
    std::vector<uint8_t> bad = good;
    // The count is stored low byte first: 100000, or 0x186A0, is written as A0 86 01 00.
    for (int i = 0; i < 4; ++i) bad[idCount + size_t(i)] = uint8_t(count >> (8 * i));
    Put("data/unit.gox", bad);
    EXPECT_EQ(db.Load("data\\unit.gox"), 0) << count;
    EXPECT_EQ(db.m_arIds.GetSize(), 0);
  }
}

TEST_F(UnitDbTest, ReloadReplacesEverything) {
  LoadSample();
  quel::tools::GoxFileRecord f;
  f.ids = {{0, "Mage"}};
  f.careers = {Career(0, "Mage", {7})};
  Put("data/unit.gox", quel::tools::WriteUnitGox(f));
  ASSERT_EQ(db.Load("data\\unit.gox"), 1);
  EXPECT_EQ(db.m_lstData.GetCount(), 1);
  EXPECT_EQ(db.m_arIds.GetSize(), 1);
  EXPECT_EQ(db.m_lstPersons.GetCount(), 0);
  EXPECT_EQ(db.GetName(0), "Mage");
  EXPECT_EQ(db.FindDataByName("Swordsman"), nullptr);
}

TEST(UnitRecords, NewRecordsHoldTheirDefaults) {
  CData d;
  // A new CData starts with six default stats. Loading does not keep them, as the Swordsman walk
  // of exactly ten stats shows.
  ASSERT_EQ(d.m_lstParaValues.GetCount(), 6);
  const ParaValue* v = d.m_lstParaValues.GetHead();
  EXPECT_EQ(v->a, 0);
  EXPECT_EQ(v->b, 0);
  EXPECT_EQ(v->d, 1);
  CField f;
  EXPECT_EQ(f.m_nAnchorX, -10);
  EXPECT_EQ(f.m_nAnchorY, -10);
  EXPECT_EQ(f.m_nExtra1, -10);
  EXPECT_EQ(f.m_nExtra2, 0);
  EXPECT_EQ(f.m_rcBody.right, 0);
  EXPECT_EQ(CPerson().m_nValue, 32767);
}

// A copied record owns copies of the cells: both can go.
TEST(UnitRecords, CopyOwnsItsCells) {
  auto a = std::make_unique<CData>();
  a->m_nId = 4;
  a->m_strName = "Knight";
  auto* cell = new CField;
  cell->m_strAnimation = "kn";
  a->m_mapFields.SetAt(0x0001, cell);
  auto b = std::make_unique<CData>();
  *b = *a;
  // The source and its cell go before the copy is read, so a shared cell pointer would dangle here
  // and be freed again with b.
  a.reset();
  CObject* got = nullptr;
  ASSERT_TRUE(b->m_mapFields.Lookup(0x0001, got));
  EXPECT_EQ(static_cast<CField*>(got)->m_strAnimation, "kn");
  EXPECT_EQ(b->m_strName, "Knight");
  // Six, not twelve: assignment replaces the default stats b was built with instead of adding to
  // them.
  EXPECT_EQ(b->m_lstParaValues.GetCount(), 6);
}

}  // namespace
