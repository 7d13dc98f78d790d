// The computer's rules without a battle screen: which rule applies, with
// what target and action, and what walk it asks for. Without a screen the
// action on arrival does nothing, so a walk that was not needed shows as
// a unit standing still.
#include <gtest/gtest.h>

#include <string>

#include "helpers/ai_battle.h"
#include "map/Grid.h"
#include "plat/crt.h"
#include "plat/test_hooks.h"

namespace {

class SmartTest : public AiBattleTest {
 protected:
  CSmart smart{nullptr};
};

TEST_P(SmartTest, CareersPickTheirRuleList) {
  for (int c : {53, 33, 34, 16, 7, 11, 14, 47, 52}) EXPECT_EQ(RuleListOfCareer(c), AiRuleList::MagicFirst) << c;
  for (int c : {0, 4, 6, 1, 3, 9, 22, 10, 26, 24, 40, 46}) EXPECT_EQ(RuleListOfCareer(c), AiRuleList::MeleeFirst) << c;
  for (int c : {27, 29, 31, 32, 35, 39, -1, 54}) EXPECT_EQ(RuleListOfCareer(c), AiRuleList::None) << c;
}

// One computer unit thinking on a small map: the rule that won shows in the
// action, the target and the walk.
TEST_P(SmartTest, ThinkByCareerGroup) {
  struct Case {
    const char* name;
    int career;
    POINT player;        // the leader
    int card;            // 0 none, 1 attack magic (reach 3), 2 healing magic (reach 2)
    POINT ally;          // a second computer unit, {-1,-1} for none
    int allyHP;          // of 100
    int action;          // m_nActionKind
    const char* target;  // "leader", "ally", "none"
    bool walks;
    int approach;  // the casting distance asked for, 0 when not a casting walk
  } cases[] = {
      {"melee next to the leader hits at once", 0, {5, 11}, 0, {-1, -1}, 0, 0, "leader", false, 0},
      {"melee within a walk goes and hits", 4, {5, 16}, 0, {-1, -1}, 0, 0, "leader", true, 0},
      {"melee with nothing near approaches the leader", 1, {5, 22}, 0, {-1, -1}, 0, 10, "none", true, 0},
      {"melee tries magic before approaching", 2, {5, 22}, 1, {-1, -1}, 0, 10, "none", true, 0},
      {"magic-first casts on a player in reach", 7, {5, 16}, 1, {-1, -1}, 0, 5, "leader", true, 3},
      {"magic-first heals an ally at half HP next to it", 33, {5, 22}, 2, {5, 11}, 50, 5, "ally", false, 0},
      {"magic-first with nobody to heal keeps casting distance", 16, {5, 22}, 2, {5, 11}, 51, 10, "none", true, 2},
      {"magic-first without cards melees", 53, {5, 11}, 0, {-1, -1}, 0, 0, "leader", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    CBattleUnit* leader = Add(kSidePlayer, c.player);
    CBattleUnit* s = Add(kSideComputer, {5, 10}, c.career);
    CBattleUnit* ally = c.ally.x >= 0 ? Add(kSideComputer, c.ally, 0, c.allyHP) : nullptr;
    if (c.card == 1) s->m_arMagicInUse.Add(MagicCard(40, 3));
    if (c.card == 2) s->m_arMagicInUse.Add(MagicCard(-40, 2));
    Acting(s);
    g_pAiTarget = nullptr;
    smart.m_nActionKind = -1;
    smart.Think();
    EXPECT_EQ(smart.m_nActionKind, c.action);
    const std::string target = g_pAiTarget == leader                ? "leader"
                               : g_pAiTarget && g_pAiTarget == ally ? "ally"
                               : g_pAiTarget                        ? "other"
                                                                    : "none";
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(s->m_bWalking != 0, c.walks);
    if (c.approach) {
      EXPECT_TRUE(s->m_bApproach);
      EXPECT_EQ(s->m_nApproachRange, c.approach);
    }
  }
}

TEST_P(SmartTest, CareerWithoutRulesSaysSoAndEndsItsTurn) {
  Add(kSidePlayer, {5, 11});
  CBattleUnit* s = Add(kSideComputer, {5, 10}, 30);
  Acting(s);
  plat::test::ClearRecorders();
  smart.Think();
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::test::MessageBoxes()[0].textUtf8.find("ID : 30"), std::string::npos);
  EXPECT_EQ(s->m_bWalking, 0);
  EXPECT_EQ(g_pAiTarget, nullptr);
}

TEST_P(SmartTest, ActingIndexOutsideTheUnitsDoesNothing) {
  Add(kSidePlayer, {5, 11});
  for (int index : {-1, 2, 1000}) {
    g_nAiUnitIndex = index;
    smart.Think();
    smart.ExecuteAction();
    EXPECT_EQ(g_pAiTarget, nullptr) << index;
  }
}

// Area magic is cast from where the unit stands on a roll of 6 or more out
// of 10; below, the rule fails and the next rules run.
TEST_P(SmartTest, AreaMagicRoll) {
  for (int roll : {5, 6, 9, 15}) {
    SCOPED_TRACE(roll);
    Fresh();
    CBattleUnit* leader = Add(kSidePlayer, {5, 22});
    CBattleUnit* s = Add(kSideComputer, {5, 10}, 7);
    s->m_arMagicInUse.Add(MagicCard(40, 3, 3));
    Acting(s);
    plat::test::QueueRand({roll});
    smart.Think();
    EXPECT_EQ(plat::RandQueueLength(), 0u);
    const bool cast = roll % 10 >= 6;
    EXPECT_EQ(smart.m_nActionKind, cast ? 5 : 10);
    EXPECT_EQ(g_pAiTarget, cast ? leader : nullptr);
    EXPECT_EQ(s->m_bWalking != 0, !cast);
    // A whole-side card keeps three cells from the leader.
    if (!cast) {
      EXPECT_EQ(s->m_nApproachRange, 3);
    }
  }
}

TEST_P(SmartTest, MagicRulesNeedTheMPAndTheRightKindOfCard) {
  struct Case {
    const char* name;
    int power, mpCost, statusTurns;
    int action;
  } cases[] = {
      {"affordable attack", 40, 50, 0, 5},
      {"one MP short: melee instead", 40, 51, 0, 0},
      {"a cure is no attack", 40, 10, -1, 0},
      {"zero power still attacks", 0, 10, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Add(kSidePlayer, {5, 16});
    CBattleUnit* s = Add(kSideComputer, {5, 10}, 7);
    s->m_arMagicInUse.Add(MagicCard(c.power, 3, 0, c.mpCost, 9, c.statusTurns));
    Acting(s);
    smart.Think();
    EXPECT_EQ(smart.m_nActionKind, c.action);
  }
}

TEST_P(SmartTest, HealItemFindsTheUnitToHeal) {
  struct Case {
    const char* name;
    int scope;
    int selfHP, allyHP;  // of 101: half HP is 50 or less
    POINT ally;
    const char* target;  // "self", "ally", "none"
    bool walksToAlly;
  } cases[] = {
      {"own-side item for an ally in reach", 4, 100, 50, {5, 13}, "ally", true},
      {"an ally just above half", 4, 100, 51, {5, 13}, "none", false},
      {"an ally out of reach", 4, 100, 10, {5, 19}, "none", false},
      {"own-side item for itself", 4, 50, 100, {5, 13}, "self", false},
      {"user item for itself", 0, 50, 10, {5, 13}, "self", false},
      {"user item never for an ally", 0, 51, 10, {5, 13}, "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Add(kSidePlayer, {12, 22});
    CBattleUnit* s = Add(kSideComputer, {5, 10}, 0, c.selfHP, 101);
    CBattleUnit* ally = Add(kSideComputer, c.ally, 0, c.allyHP, 101);
    GiveEnemyItem(Item(1));  // MP: never a heal
    GiveEnemyItem(Item(0, c.scope));
    Acting(s);
    g_pAiTarget = nullptr;
    EXPECT_EQ(smart.TryHealItem(), std::string(c.target) != "none");
    const std::string target = g_pAiTarget == s ? "self" : g_pAiTarget == ally ? "ally" : "none";
    EXPECT_EQ(target, c.target);
    if (g_pAiTarget) {
      EXPECT_EQ(smart.m_nActionKind, 1);
    }
    // Next to the ally, or toward the leader for itself.
    EXPECT_EQ(s->m_bWalking != 0, std::string(c.target) != "none");
    const POINT goal = WalkGoal(s);
    if (c.walksToAlly) {
      EXPECT_EQ(CellDistance(&goal, &c.ally), 1);
    }
  }
}

TEST_P(SmartTest, CureItemByStatusAndItem) {
  struct Case {
    int status;
    std::vector<int> kinds;
    int action;  // -1: the rule does not apply
  } cases[] = {
      {4, {8}, 3}, {2, {7}, 2}, {1, {6}, 4}, {1, {7, 8}, -1}, {0, {6, 7, 8}, -1}, {8, {6, 7, 8, 9}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Fresh();
    Add(kSidePlayer, {12, 22});
    CBattleUnit* s = Add(kSideComputer, {5, 10});
    s->m_nStatus = c.status;
    for (int k : c.kinds) GiveEnemyItem(Item(k));
    Acting(s);
    g_pAiTarget = nullptr;
    smart.m_nActionKind = -1;
    EXPECT_EQ(smart.TryCureItem(), c.action >= 0);
    EXPECT_EQ(smart.m_nActionKind, c.action);
    if (c.action >= 0) {
      EXPECT_EQ(g_pAiTarget, s);
      // A walk toward the leader first, then the item on itself.
      EXPECT_TRUE(s->m_bWalking);
    }
  }
}

TEST_P(SmartTest, CureMagicByStatusKind) {
  struct Case {
    int allyStatus, statusKind, items, area;
    int action;  // 0: the rule does not apply
  } cases[] = {
      {4, 2, 0, 0, 8}, {2, 1, 1, 0, 7}, {2, 1, 0, 0, 0}, {1, 0, 1, 0, 9},
      {1, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {4, 2, 0, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allyStatus) + " kind " + std::to_string(c.statusKind));
    Fresh();
    Add(kSidePlayer, {12, 22});
    CBattleUnit* s = Add(kSideComputer, {5, 10}, 7);
    CBattleUnit* ally = Add(kSideComputer, {5, 11});
    ally->m_nStatus = c.allyStatus;
    s->m_arMagicInUse.Add(MagicCard(0, 2, c.area, 10, c.statusKind, -1));
    for (int i = 0; i < c.items; ++i) GiveEnemyItem(Item(10));
    Acting(s);
    g_pAiTarget = nullptr;
    smart.m_nActionKind = -1;
    EXPECT_EQ(smart.TryCureMagic(), c.action != 0);
    if (c.action) {
      EXPECT_EQ(smart.m_nActionKind, c.action);
      EXPECT_EQ(g_pAiTarget, ally);
      EXPECT_FALSE(s->m_bWalking);  // next to it, or a whole-side card
    }
  }
}

// The casting distance of a walk into range: a card picked by a roll among
// two or more, three for a whole-side card, two without cards.
TEST_P(SmartTest, CastingDistance) {
  struct Case {
    std::vector<std::pair<int, int>> cards;  // reach, area
    int roll;                                // -1 none taken
    int distance;
  } cases[] = {
      {{}, -1, 2},
      {{{4, 0}}, -1, 4},
      {{{4, 4}}, -1, 3},
      {{{4, 0}, {1, 0}}, 1, 1},
      {{{4, 0}, {1, 0}}, 2, 4},
      {{{4, 0}, {1, 0}, {2, 5}}, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Fresh();
    CBattleUnit* leader = Add(kSidePlayer, {5, 22});
    CBattleUnit* s = Add(kSideComputer, {5, 4});
    for (auto [reach, area] : c.cards) s->m_arMagicInUse.Add(MagicCard(10, reach, area));
    Acting(s);
    if (c.roll >= 0) plat::test::QueueRand({c.roll});
    smart.RequestAction(kAiWalkIntoRange, leader);
    EXPECT_EQ(plat::RandQueueLength(), 0u);
    EXPECT_EQ(s->m_nApproachRange, c.distance);
    EXPECT_TRUE(s->m_bWalking);
  }
}

AI_BATTLE_LAYOUT(SmartTest);

}  // namespace
