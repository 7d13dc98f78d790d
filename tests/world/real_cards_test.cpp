// Card instances: copies of their records, deep copies of a skill's lists,
// creation by list index and the per-level rules.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "helpers/card_file.h"
#include "helpers/world_fixture.h"
#include "tools/lib/card_db_writer.h"
#include "vantrel/globals.h"
#include "world/RealCards.h"

namespace {

// A card with known base values. In these tests an MP cost of 1 brings the job card rules and the
// other costs used bring the magic card rules, so mpCost picks the rule set as well as the cost.
CRealMagic Card(int mpCost, int kind, int level) {
  CRealMagic c;
  c.m_nMPCost = mpCost;
  c.m_nUpgradeKind = kind;
  c.m_nLevel = level;
  c.m_nPower = 100;
  c.m_sReach = 2;
  c.m_nArea = 1;
  c.m_sSize = 1;
  c.m_nHPCost = 40;
  return c;
}

// The defaults repeat the base values of Card(), so a row names only what its level changes. The
// MP cost has no default because it differs between the two sorts of card.
struct Expect {
  int power = 100, reach = 2, area = 1, size = 1, mp, hp = 40;
};

void Check(const CRealMagic& c, const Expect& e, const char* what) {
  EXPECT_EQ(c.m_nPower, e.power) << what;
  EXPECT_EQ(c.m_sReach, e.reach) << what;
  EXPECT_EQ(c.m_nArea, e.area) << what;
  EXPECT_EQ(c.m_sSize, e.size) << what;
  EXPECT_EQ(c.m_nMPCost, e.mp) << what;
  EXPECT_EQ(c.m_nHPCost, e.hp) << what;
}

// Power moves by a fixed step for each level above 1: a magic card at level 4 has 100 + 3 * 20 =
// 160, a job card 100 + 3 * 30 = 190. Reach grows at levels 3, 6 and 10, where the last step is 3
// for magic but 1 for a job card. Area is replaced, not summed: 5 from level 3, then 3 at level
// 10.
TEST(CardLevelBonuses, EachKindAtTheLevelsWhereItChanges) {
  // Costs lose 5 percent a level, with the loss truncated: 40 loses 2 to give 38, then 38 loses 1
  // to give 37. At 19 the loss truncates to 0, which is why high levels settle there.
  constexpr int kMagic = 40, kJob = 1;
  struct Case {
    const char* what;
    int mp, kind, level;
    Expect e;
  } cases[] = {
      {"magic level 1", kMagic, 1, 1, {.mp = 40}},
      {"magic level 0", kMagic, 1, 0, {.mp = 40}},
      {"magic negative level", kMagic, 4, INT_MIN, {.mp = 40}},
      {"magic power L2", kMagic, 1, 2, {.power = 120, .mp = 40}},
      {"magic power L4", kMagic, 1, 4, {.power = 160, .mp = 40}},
      {"magic range L2", kMagic, 2, 2, {.mp = 40}},
      {"magic range L3", kMagic, 2, 3, {.reach = 3, .mp = 40}},
      {"magic range L5", kMagic, 2, 5, {.reach = 3, .mp = 40}},
      {"magic range L6", kMagic, 2, 6, {.reach = 4, .mp = 40}},
      {"magic range L9", kMagic, 2, 9, {.reach = 4, .mp = 40}},
      {"magic range L10", kMagic, 2, 10, {.reach = 7, .mp = 40}},
      {"magic range L99", kMagic, 2, 99, {.reach = 7, .mp = 40}},
      {"magic area L2", kMagic, 3, 2, {.mp = 40}},
      {"magic area L3", kMagic, 3, 3, {.area = 5, .mp = 40}},
      {"magic area L9", kMagic, 3, 9, {.area = 5, .mp = 40}},
      {"magic area L10", kMagic, 3, 10, {.area = 3, .mp = 40}},
      {"magic drain L3", kMagic, 4, 3, {.power = 0, .mp = 40}},
      {"magic drain goes negative", kMagic, 4, 5, {.power = -100, .mp = 40}},
      {"magic cost L2", kMagic, 5, 2, {.mp = 38}},
      {"magic cost L3", kMagic, 5, 3, {.mp = 37}},
      {"magic cost settles", kMagic, 5, 99, {.mp = 19}},
      {"magic kind 0", kMagic, 0, 9, {.mp = 40}},
      {"magic kind 6", kMagic, 6, 9, {.mp = 40}},
      {"job level 1", kJob, 1, 1, {.mp = 1}},
      {"job power L2", kJob, 1, 2, {.power = 130, .mp = 1}},
      {"job power L4", kJob, 1, 4, {.power = 190, .mp = 1}},
      {"job range L3", kJob, 2, 3, {.reach = 3, .mp = 1}},
      {"job range L6", kJob, 2, 6, {.reach = 4, .mp = 1}},
      {"job range L10", kJob, 2, 10, {.reach = 5, .mp = 1}},
      {"job size L2", kJob, 3, 2, {.mp = 1}},
      {"job size L3", kJob, 3, 3, {.size = 2, .mp = 1}},
      {"job size L4", kJob, 3, 4, {.size = 2, .mp = 1}},
      {"job size L9", kJob, 3, 9, {.size = 5, .mp = 1}},
      {"job size capped", kJob, 3, 99, {.size = 9, .mp = 1}},
      {"job kind 4 does nothing", kJob, 4, 9, {.mp = 1}},
      {"job hp L2", kJob, 5, 2, {.mp = 1, .hp = 38}},
      {"job hp L3", kJob, 5, 3, {.mp = 1, .hp = 37}},
      {"job hp settles", kJob, 5, 99, {.mp = 1, .hp = 19}},
  };
  for (const auto& c : cases) {
    // The bonuses change the card in place, so each row needs a new one; applying them twice would
    // add them twice.
    CRealMagic card = Card(c.mp, c.kind, c.level);
    card.ApplyLevelBonuses();
    Check(card, c.e, c.what);
  }
}

TEST(CardLevelBonuses, EdgeValuesOfTheFields) {
  // A job card of size 8 reaches 9 at level 9, not 12; one at 9 or above
  // keeps its size.
  CRealMagic c = Card(1, 3, 9);
  // Level 9 adds 4 to the size, so 8 would come to 12 without the limit of 9.
  c.m_sSize = 8;
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_sSize, 9);
  c = Card(1, 3, 99);
  c.m_sSize = 12;
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_sSize, 12);
  // A job card's HP cost of 0 stays 0; a negative one becomes 0.
  for (int hp : {0, -7}) {
    // For a job card kind 5 works on the HP cost, not the MP cost.
    c = Card(1, 5, 3);
    c.m_nHPCost = hp;
    c.ApplyLevelBonuses();
    EXPECT_EQ(c.m_nHPCost, 0) << hp;
  }
  // A magic card's cost shrinks toward 0 from below as from above.
  c = Card(-100, 5, 2);
  // Five percent of -100 is -5, and taking that away gives -95.
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_nMPCost, -95);
}

TEST(CardLevelBonuses, AnyLevelFromASaveEndsWithTheStepwiseResult) {
  // Power wraps as 32-bit sums of one step a level would.
  CRealMagic c = Card(40, 1, INT_MAX);
  c.ApplyLevelBonuses();
  // Computed unsigned because signed overflow is undefined. There are INT_MAX - 1 steps of 20,
  // which wrap to -40, so the power ends at 60.
  EXPECT_EQ(c.m_nPower, int(uint32_t(100) + uint32_t(20) * uint32_t(INT_MAX - 1)));
  c = Card(1, 4, INT_MAX);  // a job card of kind 4 keeps its power
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_nPower, 100);
  c = Card(40, 4, INT_MAX);
  c.ApplyLevelBonuses();
  // The steps of 50 wrap to -100, and subtracting them from 100 gives 200.
  EXPECT_EQ(c.m_nPower, int(uint32_t(100) - uint32_t(50) * uint32_t(INT_MAX - 1)));
  // The largest cost also checks that the percentage does not overflow on the way down to 19.
  c = Card(INT_MAX, 5, INT_MAX);
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_nMPCost, 19);
  c = Card(1, 3, INT_MAX);
  c.ApplyLevelBonuses();
  EXPECT_EQ(c.m_sSize, 9);
}

class CardInstanceTest : public WorldFolderTest {
 protected:
  // Called by each test that needs cards rather than from SetUp, so that one test can run with no
  // card file in the folder.
  void WriteCards() { Put("data/nc.crd", quel::tools::WriteCardDb(cardtest::SampleFile())); }
};

// Compares the record fields through the base type, so an instance can be passed beside its
// record. List index, level and upgrade values belong to the instance and are checked by the
// callers.
void ExpectSameRecord(const CSLGATTCard& a, const CSLGATTCard& b) {
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_strText2, b.m_strText2);
  EXPECT_EQ(a.m_strText3, b.m_strText3);
  EXPECT_EQ(a.m_nCareer, b.m_nCareer);
  EXPECT_EQ(a.m_strText4, b.m_strText4);
  EXPECT_EQ(a.m_nValue5, b.m_nValue5);
  EXPECT_EQ(a.m_strText6, b.m_strText6);
  EXPECT_EQ(a.m_sReach, b.m_sReach);
  EXPECT_EQ(a.m_nUpgradeKind, b.m_nUpgradeKind);
  EXPECT_EQ(a.m_nArea, b.m_nArea);
  EXPECT_EQ(a.m_sSize, b.m_sSize);
  EXPECT_EQ(a.m_nStatusKind, b.m_nStatusKind);
  EXPECT_EQ(a.m_sStatusTurns, b.m_sStatusTurns);
  EXPECT_EQ(a.m_nPower, b.m_nPower);
  EXPECT_EQ(a.m_nMPCost, b.m_nMPCost);
  EXPECT_EQ(a.m_nValue16, b.m_nValue16);
  EXPECT_EQ(a.m_nHPCost, b.m_nHPCost);
  EXPECT_EQ(a.m_nValue18, b.m_nValue18);
}

TEST_F(CardInstanceTest, CreatedByIndexCarryTheirIndexAndRecord) {
  WriteCards();
  CSLGCardDB db;
  ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  // The first job record, the last one, and the first magic record after them. Record 30 has its
  // fields filled with mostly distinct values, so a field missed or mixed up in copying shows.
  for (int i : {0, 29, 30}) {
    // Creation by index takes no database; the one loaded above only supplies the records to
    // compare with.
    std::unique_ptr<CRealMagic> m(CreateMagicCardByIndex(i));
    ASSERT_NE(m, nullptr) << i;
    EXPECT_EQ(m->m_nListIndex, i);
    EXPECT_EQ(m->m_nLevel, 1);
    EXPECT_EQ(m->m_nUpgradePoints, 0);
    EXPECT_EQ(m->m_nUpgradeBonus, 0);
    ExpectSameRecord(*m, *db.GetAttackCard(i));
  }
  std::unique_ptr<CRealAst> s(CreateSkillCardByIndex(1));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_nListIndex, 1);
  EXPECT_EQ(s->m_strName, "second guard");
  EXPECT_EQ(s->m_lstPowers.GetCount(), 3);
  // The sample file has 33 attack records, so 32 is the last valid index and 33 the first beyond
  // it. It has two skills, so index 2 is already too far.
  for (int i : {-1, 33, INT_MAX}) EXPECT_EQ(CreateMagicCardByIndex(i), nullptr) << i;
  EXPECT_EQ(CreateSkillCardByIndex(2), nullptr);
}

TEST_F(CardInstanceTest, NoCardFileGivesNoCard) {
  EXPECT_EQ(CreateMagicCardByIndex(0), nullptr);
  EXPECT_EQ(CreateSkillCardByIndex(0), nullptr);
}

TEST_F(CardInstanceTest, FromCardResetsTheInstanceFieldsAndCopiesOwnTexts) {
  WriteCards();
  CSLGCardDB db;
  ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  CRealMagic m;
  // Values unlike the defaults, so that the resets below can be told from fields that were never
  // touched.
  m.m_nListIndex = 7;
  m.m_nLevel = 5;
  m.m_nUpgradePoints = 40;
  m.m_nUpgradeBonus = 15;
  // FromCard returns the object it was called on. A record does not know its own place in the
  // list, so the index goes to -1 until a caller sets it.
  EXPECT_EQ(m.FromCard(*db.GetAttackCard(30)), &m);
  EXPECT_EQ(m.m_nListIndex, -1);
  EXPECT_EQ(m.m_nLevel, 1);
  EXPECT_EQ(m.m_nUpgradePoints, 0);
  EXPECT_EQ(m.m_nUpgradeBonus, 0);
  ExpectSameRecord(m, *db.GetAttackCard(30));

  CRealItem item;
  item.m_nListIndex = 3;
  CSLGItemCard rec;
  rec.m_strName = "potion";
  rec.m_nKind = 1;
  rec.m_nCount = 4;
  EXPECT_EQ(item.FromCard(rec), &item);
  EXPECT_EQ(item.m_nListIndex, -1);
  EXPECT_EQ(item.m_strName, "potion");
  EXPECT_EQ(item.m_nCount, 4);

  // Copies keep the instance fields.
  m.m_nListIndex = 30;
  // Unlike FromCard, assignment from another instance must carry the index and level over.
  m.m_nLevel = 3;
  CRealMagic copy;
  copy = m;
  EXPECT_EQ(copy.m_nListIndex, 30);
  EXPECT_EQ(copy.m_nLevel, 3);
  item.m_nListIndex = 2;
  CRealItem itemCopy;
  itemCopy = item;
  EXPECT_EQ(itemCopy.m_nListIndex, 2);
  EXPECT_EQ(itemCopy.m_nCount, 4);
}

TEST_F(CardInstanceTest, SkillCopiesOwnTheirListsAndOutliveTheirSource) {
  WriteCards();
  auto db = std::make_unique<CSLGCardDB>();
  ASSERT_EQ(db->Load("\\data\\nc.crd"), 1);
  CRealAst fromRecord;
  // The list holds entries made with new. FromCard must drop this one, or the count below would be
  // 4 instead of 3.
  fromRecord.m_lstPowers.AddTail(new SLGCardValue{99});  // replaced, not kept
  fromRecord.m_nLevel = 4;
  fromRecord.FromCard(*db->GetSkillCard(0));
  // Freed before the checks, so entries shared with the record would be read after their deletion.
  db.reset();  // the record goes; the instance keeps its own entries
  EXPECT_EQ(fromRecord.m_nListIndex, -1);
  EXPECT_EQ(fromRecord.m_nLevel, 1);
  ASSERT_EQ(fromRecord.m_lstEffects.GetCount(), 2);
  EXPECT_EQ(fromRecord.m_lstEffects.GetHead()->nFirst, 1);
  EXPECT_EQ(fromRecord.m_lstEffects.GetTail()->nSecond, 200);
  ASSERT_EQ(fromRecord.m_lstPowers.GetCount(), 3);
  EXPECT_EQ(fromRecord.m_lstPowers.GetHead()->nValue, 5);
  ASSERT_EQ(fromRecord.m_lstPairs.GetCount(), 1);
  EXPECT_EQ(fromRecord.m_lstPairs.GetHead()->nFirst, 3);

  // Neither value is what FromCard leaves, -1 and 1, so a copy that reset them would be noticed.
  fromRecord.m_nListIndex = 0;
  fromRecord.m_nLevel = 6;
  // The copy constructor and the assignment operator are separate paths, and each must duplicate
  // all three lists.
  auto source = std::make_unique<CRealAst>(fromRecord);
  CRealAst assigned;
  assigned = *source;
  const CRealAst& same = assigned;
  // An assignment that emptied its own lists before copying would lose the entries here.
  assigned = same;  // self-assignment keeps the lists
  // The middle copy goes first, so both remaining skills must stand on their own entries.
  source.reset();
  for (const CRealAst* c : {&assigned, &fromRecord}) {
    EXPECT_EQ(c->m_strName, "guard");
    EXPECT_EQ(c->m_nListIndex, 0);
    EXPECT_EQ(c->m_nLevel, 6);
    EXPECT_EQ(c->m_lstEffects.GetCount(), 2);
    EXPECT_EQ(c->m_lstPowers.GetTail()->nValue, 7);
    EXPECT_EQ(c->m_lstPairs.GetHead()->nSecond, 30);
  }
  // Equal contents are not enough: the entries must be different objects, or two skills would
  // delete the same one.
  EXPECT_NE(assigned.m_lstEffects.GetHead(), fromRecord.m_lstEffects.GetHead());
}

}  // namespace
