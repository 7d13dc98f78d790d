// Giving a career's cards to units: which record is the career's, no second
// copy, three in use and the rest owned, and the swap of skills.
#include <gtest/gtest.h>

#include <memory>

#include "helpers/card_file.h"
#include "helpers/world_fixture.h"
#include "world/BattleUnit.h"
#include "world/GiveCards.h"
#include "world/RealCards.h"

namespace {

class GiveCardsTest : public WorldFolderTest {
 protected:
  void SetUp() override {
    WorldFolderTest::SetUp();
    Put("data/nc.crd", quel::tools::WriteCardDb(cardtest::SampleFile()));
    ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  }
  std::unique_ptr<CBattleUnit> Unit(int career) {
    auto u = std::make_unique<CBattleUnit>();
    u->m_nCareer = career;
    return u;
  }
  static CRealMagic* Magic(int index) {
    auto* m = new CRealMagic;
    m->m_nListIndex = index;
    return m;
  }
  static CRealAst* Skill(int index) {
    auto* s = new CRealAst;
    s->m_nListIndex = index;
    return s;
  }
  CSLGCardDB db;
  CSLGCardDB empty;
};

TEST_F(GiveCardsTest, JobCardIsTheFirstJobRecordOfTheCareer) {
  struct Case {
    int career, index;  // -1: none
  } cases[] = {{0, 0}, {3, 3}, {29, 29}, {7, -1}, {30, -1}, {-1, -1}};
  for (const auto& c : cases) {
    std::unique_ptr<CRealMagic> job(CreateJobCard(&db, c.career));
    ASSERT_EQ(job != nullptr, c.index >= 0) << c.career;
    if (!job) continue;
    EXPECT_EQ(job->m_nListIndex, c.index);
    EXPECT_EQ(job->m_strName, db.GetAttackCard(c.index)->m_strName);
    EXPECT_EQ(job->m_nLevel, 1);
    EXPECT_EQ(job->m_nUpgradePoints, 0);
  }
  EXPECT_EQ(CreateJobCard(&empty, 0), nullptr);
}

TEST_F(GiveCardsTest, CareerMagicCardGoesInUseThenOwnedNeverTwice) {
  auto u = Unit(4);
  CRealMagic* first = GiveCareerMagicCard(&db, u.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_nListIndex, 31);  // the first of the career's two records
  EXPECT_EQ(first->m_strName, "flame");
  ASSERT_EQ(u->m_arMagicInUse.GetSize(), 1);
  EXPECT_EQ(u->m_arMagicInUse[0], first);
  EXPECT_EQ(GiveCareerMagicCard(&db, u.get()), nullptr);  // held in use
  EXPECT_EQ(u->m_arMagicInUse.GetSize(), 1);

  auto owner = Unit(4);
  owner->m_arMagic.Add(Magic(31));
  EXPECT_EQ(GiveCareerMagicCard(&db, owner.get()), nullptr);  // held among the owned
  EXPECT_EQ(owner->m_arMagic.GetSize(), 1);
  EXPECT_EQ(owner->m_arMagicInUse.GetSize(), 0);

  auto full = Unit(7);
  for (int i : {40, 41, 42}) full->m_arMagicInUse.Add(Magic(i));
  CRealMagic* spare = GiveCareerMagicCard(&db, full.get());
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->m_nListIndex, 30);
  EXPECT_EQ(full->m_arMagicInUse.GetSize(), 3);
  ASSERT_EQ(full->m_arMagic.GetSize(), 1);
  EXPECT_EQ(full->m_arMagic[0], spare);

  for (int career : {0, 3}) {  // job records only
    auto none = Unit(career);
    EXPECT_EQ(GiveCareerMagicCard(&db, none.get()), nullptr) << career;
    EXPECT_EQ(none->m_arMagicInUse.GetSize() + none->m_arMagic.GetSize(), 0);
  }
  EXPECT_EQ(GiveCareerMagicCard(&empty, u.get()), nullptr);
}

TEST_F(GiveCardsTest, SkillNameOfTheCareer) {
  EXPECT_EQ(GetSkillCardName(&db, 4), "guard");
  EXPECT_EQ(GetSkillCardName(&db, 5), "");
  EXPECT_EQ(GetSkillCardName(&empty, 4), "");
}

TEST_F(GiveCardsTest, EquipSkillCardMakesSwapsOrKeeps) {
  // None in use: a new card goes in use.
  auto u = Unit(4);
  CRealAst* made = EquipSkillCard(&db, 4, u.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(u->m_pSkillInUse, made);
  EXPECT_EQ(made->m_nListIndex, 0);
  EXPECT_EQ(made->m_nLevel, 1);
  EXPECT_EQ(made->m_lstPowers.GetCount(), 3);
  // Already in use: nothing changes.
  EXPECT_EQ(EquipSkillCard(&db, 4, u.get()), nullptr);
  EXPECT_EQ(u->m_pSkillInUse, made);
  EXPECT_EQ(u->m_arSkills.GetSize(), 0);

  // Another in use: the new one replaces it and it joins the owned.
  auto v = Unit(4);
  CRealAst* other = Skill(1);
  v->m_pSkillInUse = other;
  CRealAst* fresh = EquipSkillCard(&db, 4, v.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(v->m_pSkillInUse, fresh);
  ASSERT_EQ(v->m_arSkills.GetSize(), 1);
  EXPECT_EQ(v->m_arSkills[0], other);

  // Owned: swapped into use, and the answer is null although the skill
  // changed.
  auto w = Unit(4);
  CRealAst* inUse = Skill(1);
  CRealAst* spare = Skill(5);
  CRealAst* owned = Skill(0);
  w->m_pSkillInUse = inUse;
  w->m_arSkills.Add(spare);
  w->m_arSkills.Add(owned);
  EXPECT_EQ(EquipSkillCard(&db, 4, w.get()), nullptr);
  EXPECT_EQ(w->m_pSkillInUse, owned);
  ASSERT_EQ(w->m_arSkills.GetSize(), 2);
  EXPECT_EQ(w->m_arSkills[0], spare);
  EXPECT_EQ(w->m_arSkills[1], inUse);
  // Owned with none in use: it only moves.
  auto x = Unit(4);
  x->m_arSkills.Add(Skill(0));
  EXPECT_EQ(EquipSkillCard(&db, 4, x.get()), nullptr);
  ASSERT_NE(x->m_pSkillInUse, nullptr);
  EXPECT_EQ(x->m_pSkillInUse->m_nListIndex, 0);
  EXPECT_EQ(x->m_arSkills.GetSize(), 0);

  // No skill record: null, the unit untouched.
  EXPECT_EQ(EquipSkillCard(&db, 5, w.get()), nullptr);
  EXPECT_EQ(w->m_pSkillInUse, owned);
  EXPECT_EQ(w->m_arSkills.GetSize(), 2);
}

TEST_F(GiveCardsTest, ItemInstanceIsACopyOfTheFirstItem) {
  std::unique_ptr<CRealItem> item(CreateItemInstance(&db, 2));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_strName, "item0");
  EXPECT_EQ(item->m_nKind, 0);
  EXPECT_EQ(item->m_nCount, 1);
  EXPECT_EQ(item->m_nListIndex, -1);
  EXPECT_EQ(CreateItemInstance(&empty, 0), nullptr);
}

TEST_F(GiveCardsTest, UnitLevelBonusesUseOnlyTheCard) {
  CBattleUnit u;
  std::unique_ptr<CRealMagic> card(CreateJobCard(&db, 0));
  ASSERT_NE(card, nullptr);
  card->m_nUpgradeKind = 1;
  card->m_nPower = 10;
  card->m_nLevel = 4;
  u.ApplyCardLevelBonuses(card.get());
  EXPECT_EQ(card->m_nPower, 100);
  u.ApplyCardLevelBonuses(nullptr);
}

// Run under the address sanitizer: a card freed twice or left behind fails.
TEST_F(GiveCardsTest, DeletingAUnitFreesTheCardInEachOfItsPlacesOnce) {
  CUnitCharactor* u = new CBattleUnit;
  u->m_nCareer = 4;
  ASSERT_NE(GiveCareerMagicCard(&db, static_cast<CBattleUnit*>(u)), nullptr);
  u->m_arMagic.Add(CreateMagicCardByIndex(30));
  ASSERT_NE(EquipSkillCard(&db, 4, static_cast<CBattleUnit*>(u)), nullptr);
  u->m_arSkills.Add(CreateSkillCardByIndex(1));
  ASSERT_NE(u->m_arMagic[0], nullptr);
  ASSERT_NE(u->m_arSkills[0], nullptr);
  u->m_pJobCard = CreateJobCard(&db, 4);
  ASSERT_NE(u->m_pJobCard, nullptr);
  delete u;
}

}  // namespace
