// The sample game's databases, read back through the game's own readers.
#include <gtest/gtest.h>

#include <set>

#include "helpers/world_fixture.h"
#include "plat/big5.h"
#include "tools/lib/sample_world.h"
#include "world/CardDB.h"
#include "world/GoxUnit.h"

namespace {

// Shown in 20-byte fields (career trees, unit career names).
void ExpectShortBig5(const CString& s, const char* what) {
  EXPECT_FALSE(s.IsEmpty()) << what;
  // Nineteen bytes and the closing NUL fill a 20-byte field exactly.
  EXPECT_LE(s.GetLength(), 19) << what;
  bool ok = false;
  // The converted text is dropped; only the flag that tells valid Big5 from broken bytes is
  // wanted.
  plat::Big5ToUtf8(s.str(), &ok);
  EXPECT_TRUE(ok) << what;
}

class SampleWorldTest : public WorldFileTest {
 protected:
  void SetUp() override {
    WorldFileTest::SetUp();
    PutSampleDatabases();
  }
};

TEST_F(SampleWorldTest, EveryCareerHasNameStatsAndCells) {
  CGoxUnit db;
  ASSERT_EQ(db.Load("data\\unit.gox"), 1);
  ASSERT_EQ(db.m_lstData.GetCount(), sample::kCareerCount);
  std::set<std::string> names;
  for (int id = 0; id < sample::kCareerCount; ++id) {
    SCOPED_TRACE(id);
    CString name = db.GetName(id);
    ExpectShortBig5(name, "career name");
    names.insert(name.str());
    int stats[kGoxStatCount];
    EXPECT_EQ(db.GetCareerStats(id, stats), kGoxStatCount);
    EXPECT_GT(stats[0], 0);  // attack
    EXPECT_GT(stats[3], 0);  // move
    EXPECT_GE(stats[8], 1);  // level
    for (int row : {0, 6}) {
      for (int col = 0; col < 6; ++col) {
        // The cell is looked up by career name, so two careers sharing a name could not both find
        // their own animations here.
        const CField* cell = db.GetField(name, row, col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_strAnimation, sample::RoleAnimationName(id, row, col).c_str());
        EXPECT_EQ(cell->m_nAlternate != 0, sample::HasAlternateAnimation(id, col));
      }
    }
  }
  EXPECT_EQ(names.size(), size_t(sample::kCareerCount));  // lookups by name need unique names
  // The companion advances when its level reaches the next career's level value.
  int prev = 0;
  // The comparison is strict and starts from 0: the first level must be at least 1, and two equal
  // levels in a row fail.
  for (int id : {29, 30, 31, 32}) {
    int stats[kGoxStatCount];
    db.GetCareerStats(id, stats);
    EXPECT_GT(stats[8], prev) << id;
    prev = stats[8];
  }
}

TEST_F(SampleWorldTest, CardsInTheirListOrder) {
  CSLGCardDB db;
  ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  // The attack list holds job cards and magic cards together, counted from 0, so its size is the
  // last magic index plus one.
  ASSERT_EQ(db.m_lstAttack.GetCount(), sample::kLastMagicIndex + 1);
  const auto& jobs = sample::JobCardCareers();
  ASSERT_EQ(jobs.size(), size_t(kJobCardCount));
  for (int i = 0; i < kJobCardCount; ++i) {
    // Starts at -1 so that a lookup which leaves the index unset fails, even for card 0.
    int index = -1;
    const CSLGATTCard* job = db.FindJobCard(jobs[size_t(i)], &index);
    ASSERT_NE(job, nullptr) << i;
    EXPECT_EQ(index, i);
    EXPECT_EQ(job->m_nMPCost, 1);
    ExpectShortBig5(job->m_strName, "job card");
  }
  for (int i = sample::kFirstMagicIndex; i <= sample::kLastMagicIndex; ++i) {
    const CSLGATTCard* magic = db.GetAttackCard(i);
    ASSERT_NE(magic, nullptr);
    // Job cards cost exactly 1 and magic cards must cost more.
    EXPECT_GT(magic->m_nMPCost, 1) << i;
    ExpectShortBig5(magic->m_strName, "magic card");
  }
  EXPECT_NE(db.FindMagicCard(9), nullptr);
  for (POSITION pos = db.m_lstSkill.GetHeadPosition(); pos;)
    ExpectShortBig5(db.m_lstSkill.GetNext(pos)->m_strName, "skill");
  EXPECT_NE(db.FindSkillCard(0), nullptr);
  std::set<int> kinds;
  for (POSITION pos = db.m_lstItem.GetHeadPosition(); pos;) kinds.insert(db.m_lstItem.GetNext(pos)->m_nKind);
  // A set drops repeats: several items may share a kind, but each of 0 to 10 must occur and no
  // other may.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
