/*
 * Checks a card database against a binary file that the tests build themselves: loading it,
 * looking records up by index and by career, saving it, and drawing a random item index. Most
 * tests write a sample file into the fixture's program folder, load it into the fixture's database
 * and compare the lists with known values. The random index is a free function that takes no
 * database, so its tests set up only the file, the seed and the global folder name.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "helpers/card_file.h"
#include "helpers/world_fixture.h"
#include "plat/crt.h"
#include "tools/lib/card_db_writer.h"
#include "vantrel/globals.h"
#include "world/CardDB.h"

namespace {

using cardtest::SampleFile;

class CardDbTest : public WorldFileTest {
 protected:
  // A failed assert returns only from this helper, so the calling test still runs on with whatever
  // the lists hold.
  void LoadSample() {
    Put("data/nc.crd", quel::tools::WriteCardDb(SampleFile()));
    ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  }
  // GoogleTest builds a new fixture for each test, so the lists start empty every time.
  CSLGCardDB db;
};

TEST_F(CardDbTest, RecordsInFileOrder) {
  LoadSample();
  ASSERT_EQ(db.m_lstAttack.GetCount(), 33);
  ASSERT_EQ(db.m_lstSkill.GetCount(), 2);
  ASSERT_EQ(db.m_lstItem.GetCount(), 3);
  EXPECT_EQ(db.m_lstCareerHead.GetCount(), 0);

  const CSLGATTCard* m = db.GetAttackCard(30);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_strName, "frost");
  EXPECT_EQ(m->m_strText2, "frost text");
  EXPECT_EQ(m->m_strText3, "t3");
  EXPECT_EQ(m->m_nCareer, 7);
  EXPECT_EQ(m->m_strText4, "t4");
  EXPECT_EQ(m->m_nValue5, 5);
  EXPECT_EQ(m->m_strText6, "t6");
  EXPECT_EQ(m->m_sReach, 4);
  EXPECT_EQ(m->m_nUpgradeKind, 2);
  EXPECT_EQ(m->m_nArea, 1);
  EXPECT_EQ(m->m_sSize, 5);
  EXPECT_EQ(m->m_nStatusKind, 1);
  EXPECT_EQ(m->m_sStatusTurns, -1);  // the 16-bit "cure" value reads as -1
  EXPECT_EQ(m->m_nPower, -120);
  EXPECT_EQ(m->m_nMPCost, 30);
  EXPECT_EQ(m->m_nValue16, 16);
  EXPECT_EQ(m->m_nHPCost, 17);
  EXPECT_EQ(m->m_nValue18, 18);

  const CSLGASTCard* s = db.GetSkillCard(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_strName, "guard");
  EXPECT_EQ(s->m_strText3, "g3");
  EXPECT_EQ(s->m_strText4, "");
  EXPECT_EQ(s->m_nCareer, 4);
  EXPECT_EQ(s->m_nValue, 9);
  // The three lists have different lengths (2, 3 and 1), so reading one with another's count would
  // show.
  ASSERT_EQ(s->m_lstEffects.GetCount(), 2);
  EXPECT_EQ(s->m_lstEffects.GetHead()->nFirst, 1);
  EXPECT_EQ(s->m_lstEffects.GetHead()->nSecond, 100);
  EXPECT_EQ(s->m_lstEffects.GetTail()->nFirst, 2);
  ASSERT_EQ(s->m_lstPowers.GetCount(), 3);
  EXPECT_EQ(s->m_lstPowers.GetTail()->nValue, 7);
  ASSERT_EQ(s->m_lstPairs.GetCount(), 1);
  EXPECT_EQ(s->m_lstPairs.GetHead()->nFirst, 3);
  EXPECT_EQ(s->m_lstPairs.GetHead()->nSecond, 30);

  const CSLGItemCard* i = db.GetItemCard(2);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->m_strName, "item2");
  EXPECT_EQ(i->m_strDescription, "heals");
  EXPECT_EQ(i->m_nKind, 2);
  EXPECT_EQ(i->m_nValue, 150);
  EXPECT_EQ(i->m_nScope, 4);
  EXPECT_EQ(i->m_nPrice, 102);
  EXPECT_EQ(i->m_nLastStage, 18);
  EXPECT_EQ(i->m_nFirstStage, 3);
  EXPECT_EQ(i->m_nCount, 1);

  // Indexes count from zero: 33 attack records end at 32, so 33 is the first one past the end.
  EXPECT_EQ(db.GetAttackCard(33), nullptr);
  EXPECT_EQ(db.GetAttackCard(-1), nullptr);
  EXPECT_EQ(db.GetSkillCard(2), nullptr);
  EXPECT_EQ(db.GetItemCard(3), nullptr);
}

TEST_F(CardDbTest, CareerLookups) {
  LoadSample();
  enum Kind { kJob, kMagic, kSkill };
  struct Case {
    Kind kind;
    int career;
    int index;  // -1: none
  } cases[] = {
      {kJob, 0, 0},    {kJob, 29, 29},  {kJob, 3, 3},     // the first of two
      {kJob, 7, -1},                                      // its only record is a magic card
      {kJob, 30, -1},  {kMagic, 7, 30}, {kMagic, 4, 31},  // the first of two
      {kMagic, 0, -1}, {kSkill, 4, 0},  {kSkill, 5, -1},
  };
  for (const auto& c : cases) {
    // Starts at -1, so a failed lookup may either leave it alone or write -1.
    int index = -1;
    // The finders return different pointer types; the casts give the conditional one common type.
    const void* card = c.kind == kJob     ? static_cast<const void*>(db.FindJobCard(c.career, &index))
                       : c.kind == kMagic ? static_cast<const void*>(db.FindMagicCard(c.career, &index))
                                          : static_cast<const void*>(db.FindSkillCard(c.career, &index));
    EXPECT_EQ(card != nullptr, c.index >= 0) << c.kind << " " << c.career;
    EXPECT_EQ(index, c.index) << c.kind << " " << c.career;
  }
}

TEST_F(CardDbTest, MissingFileKeepsTheLists) {
  EXPECT_EQ(db.Load("\\data\\nc.crd"), 0);
  EXPECT_EQ(db.FindJobCard(0), nullptr);
  EXPECT_EQ(db.GetItemCard(0), nullptr);
  LoadSample();
  // Failing after a good load shows that a file that cannot be opened must not empty the lists.
  EXPECT_EQ(db.Load("\\data\\missing.crd"), 0);
  EXPECT_TRUE(Logged("cannot open"));
  EXPECT_EQ(db.m_lstAttack.GetCount(), 33);
}

TEST_F(CardDbTest, DamagedFilesFailCleanly) {
  const std::vector<uint8_t> good = quel::tools::WriteCardDb(SampleFile());
  // Tries every shorter length, from an empty file to one missing only its last byte.
  for (size_t n = 0; n < good.size(); ++n) {
    Put("data/nc.crd", std::vector<uint8_t>(good.begin(), good.begin() + long(n)));
    ASSERT_EQ(db.Load("\\data\\nc.crd"), 0) << "cut at " << n;
    // A late cut follows many complete records, so a zero sum means none of them are kept after
    // the failure.
    ASSERT_EQ(db.m_lstAttack.GetCount() + db.m_lstSkill.GetCount() + db.m_lstItem.GetCount(), 0);
  }
  EXPECT_TRUE(Logged("is damaged"));
  for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x00100000u}) {
    std::vector<uint8_t> bad = good;
    // Overwrites the first four bytes, lowest byte first: 0x00100000 becomes 00 00 10 00.
    for (int i = 0; i < 4; ++i) bad[size_t(i)] = uint8_t(count >> (8 * i));
    Put("data/nc.crd", bad);
    EXPECT_EQ(db.Load("\\data\\nc.crd"), 0) << count;
  }
}

TEST_F(CardDbTest, SaveWritesTheFileLayout) {
  const std::vector<uint8_t> good = quel::tools::WriteCardDb(SampleFile());
  Put("data/nc.crd", good);
  ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  ASSERT_EQ(db.Save("\\data\\copy.crd"), 1);
  const std::string copy = prog.Read("data/copy.crd");
  // Comparing whole files also covers fields that no lookup test reads.
  EXPECT_EQ(std::vector<uint8_t>(copy.begin(), copy.end()), good);
  EXPECT_EQ(db.Save("\\no such folder\\x.crd"), 0);
}

TEST_F(CardDbTest, RandomItemIndexGoesThroughTheRandSeam) {
  EXPECT_EQ(GetRandomItemIndex(), -1);  // no file
  quel::tools::CrdFileRecord noItems = SampleFile();
  // The file is valid but has no items, and a remainder by zero must not be reached.
  noItems.items.clear();
  Put("data/nc.crd", quel::tools::WriteCardDb(noItems));
  EXPECT_EQ(GetRandomItemIndex(), -1);

  Put("data/nc.crd", quel::tools::WriteCardDb(SampleFile()));
  plat::srand(1);  // draws 41, 18467, 6334, 26500
  // The expected indexes are 2, 2, 1, 1. Each call must use exactly one draw, or the later values
  // shift.
  for (int want : {41 % 3, 18467 % 3, 6334 % 3, 26500 % 3}) EXPECT_EQ(GetRandomItemIndex(), want);
}

// The card file is found under the program folder's name, wherever the
// current folder is.
TEST_F(CardDbTest, RandomItemIndexReadsUnderTheProgramFolder) {
  Put("game/data/nc.crd", quel::tools::WriteCardDb(SampleFile()));
  std::snprintf(g_szDirName, sizeof g_szDirName, "%s/game/", prog.path().c_str());
  const int index = GetRandomItemIndex();
  // The global outlives this test, and the last call below needs it cleared.
  g_szDirName[0] = '\0';
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 3);
  EXPECT_EQ(GetRandomItemIndex(), -1);  // nothing at the top of the folder
}

}  // namespace
