// The battle's arithmetic apart from the screen: damage with its floor and
// factors, drain and experience shares, item effects at their caps, the
// skill tables and the career special cards' directions and file names.
#include <gtest/gtest.h>

#include "battle/CombatRules.h"
#include "battle/MissionProc.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"

namespace {

// The expected values pin the order of the steps: twice the attack side less the defence side,
// divided by three and truncated, then the petrify half, then the floor, then the factor. For 31
// against 20 that is 42/3 = 14, petrified 14 + 7 = 21, or with factor 2.3 it is 32.2, cut to 32.
// The floor of 5 replaces negative results and is not a general minimum, since 5 against 0 on a
// petrified target gives 3 + 1 = 4.
TEST(CombatRules, DamageFormulas) {
  struct Case {
    const char* what;
    int got, want;
  } cases[] = {
      {"physical below zero floors to 5", PhysicalDamage(10, 0, 40, 0, false, 1.0f), 5},
      {"physical on petrified raised by half", PhysicalDamage(31, 0, 20, 0, true, 1.0f), 21},
      {"bonuses count on both sides", PhysicalDamage(30, 6, 10, 2, false, 1.0f), 20},
      {"truncates toward zero, then petrify adds its own half", PhysicalDamage(5, 0, 0, 0, true, 1.0f), 4},
      {"negative petrified still floors", PhysicalDamage(1, 0, 9, 0, true, 1.0f), 5},
      {"factor multiplies then truncates", PhysicalDamage(31, 0, 20, 0, false, 2.3f), 32},
      {"floor comes before the factor", PhysicalDamage(1, 0, 99, 0, false, 0.5f), 2},
      {"special counts attack and power", SpecialDamage(20, 40, 30, 1.0f), 30},
      {"special floor", SpecialDamage(0, 1, 50, 1.0f), 5},
      {"magic ignores the caster's attack", MagicDamage(40, 20, 1.0f), 20},
      {"magic factor", MagicDamage(40, 20, 3.0f), 60},
      {"magic -7/3 is -2, floored", MagicDamage(1, 9, 1.0f), 5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// With first argument 4, the second picks the share: 4 and 9 give a fifth (33 gives 6, 50 gives
// 10), 10 gives half (33 gives 16), while 3 and 11 give nothing. Any change to the range has to
// keep both edges.
TEST(CombatRules, DrainAndExperience) {
  EXPECT_EQ(DrainGain(4, 10, 33), 16);
  EXPECT_EQ(DrainGain(4, 3, 33), 0);
  EXPECT_EQ(DrainGain(4, 4, 33), 6);
  EXPECT_EQ(DrainGain(4, 9, 50), 10);
  EXPECT_EQ(DrainGain(4, 11, 33), 0);
  EXPECT_EQ(DrainGain(3, 10, 33), 0);
  EXPECT_EQ(SurvivedExp(12), 2);
  EXPECT_EQ(BeatenExp(12), 10);
  // The two shares must add up to the whole, so rounding loses no point; for 12 they are 2 and 10.
  EXPECT_EQ(SurvivedExp(4) + BeatenExp(4), 4);
}

TEST(CombatRules, ItemKindsAndCaps) {
  struct Case {
    const char* what;
    int kind, value;
    int stat, bonus;          // before
    int wantStat, wantBonus;  // after
    int shown;
  } cases[] = {
      {"attack to the cap", kItemAttack, 100, 9950, 0, 9999, 49, 49},
      {"attack replaces the old bonus", kItemAttack, 25, 60, 10, 75, 25, 25},
      {"cap counts the old bonus", kItemAttack, 100, 9950, 100, 9999, 149, 149},
      {"defence to the cap", kItemDefence, 200, 9900, 0, 9999, 99, 99},
      {"evasion to its cap", kItemEvasion, 20, 990, 0, 999, 9, 9},
      {"evasion below the cap", kItemEvasion, 5, 40, 3, 42, 5, 5},
      {"move to its cap", kItemMove, 5, 98, 0, 99, 1, 1},
  };
  for (const Case& c : cases) {
    CBattleUnit u;
    // The three pointer arrays are indexed by the item kind itself, so their order must follow the
    // values of the kItem constants; the first two slots are null because no case here uses those
    // kinds.
    int* stat[] = {nullptr, nullptr, &u.m_nAttack, &u.m_nDefence, &u.m_nEvasion, &u.m_nMove};
    int* bonus[] = {nullptr, nullptr, &u.m_nBonusAttack, &u.m_nBonusDefence, &u.m_nBonusEvasion, &u.m_nBonusMove};
    int* turns[] = {nullptr,
                    nullptr,
                    &u.m_nBonusAttackTurns,
                    &u.m_nBonusDefenceTurns,
                    &u.m_nBonusEvasionTurns,
                    &u.m_nBonusMoveTurns};
    *stat[c.kind] = c.stat;
    *bonus[c.kind] = c.bonus;
    *turns[c.kind] = 1;
    // The old bonus comes off before the new one goes on: 60 with a bonus of 10 has a base of 50,
    // and an item of 25 makes it 75. The turn counter was set to 1 beforehand so that its reset to
    // 0 shows.
    EXPECT_EQ(ApplyItemKind(&u, c.kind, c.value), c.shown) << c.what;
    EXPECT_EQ(*stat[c.kind], c.wantStat) << c.what;
    EXPECT_EQ(*bonus[c.kind], c.wantBonus) << c.what;
    EXPECT_EQ(*turns[c.kind], 0) << c.what;
  }
  CBattleUnit u;
  u.m_nHP = 90;
  u.m_nMaxHP = 100;
  u.m_nMP = 5;
  u.m_nMaxMP = 50;
  EXPECT_EQ(ApplyItemKind(&u, kItemHP, 30), 10);  // shows what was gained
  EXPECT_EQ(u.m_nHP, 100);
  EXPECT_EQ(ApplyItemKind(&u, kItemMP, 20), 20);
  EXPECT_EQ(u.m_nMP, 25);
  struct Cure {
    int kind, status, after;
  } cures[] = {{kItemCurePoison, 1, 0},
               {kItemCurePoison, 4, 4},
               {kItemCurePetrify, 2, 0},
               {kItemCureCurse, 4, 0},
               {kItemCureHidden, 8, 0},
               {kItemCureHidden, 1, 1},
               {kItemNothing, 1, 1},
               {11, 2, 2},
               {-1, 2, 2}};
  // A cure clears the status and its turns together, and only when the status is the one it
  // treats; otherwise both stay, here at 3 turns. The result is 0 either way, and kinds outside
  // the table, such as 11 and -1, change nothing.
  for (const Cure& c : cures) {
    u.m_nStatus = c.status;
    u.m_nStatusTurns = 3;
    EXPECT_EQ(ApplyItemKind(&u, c.kind, 50), 0) << c.kind;
    EXPECT_EQ(u.m_nStatus, c.after) << c.kind;
    EXPECT_EQ(u.m_nStatusTurns, c.after ? 3 : 0) << c.kind;
  }
  EXPECT_FALSE(ItemUsesCardLvUpOverlay(kItemMove));
  EXPECT_TRUE(ItemUsesCardLvUpOverlay(kItemCurePoison));
}

TEST(CombatRules, SkillRulesGatesAndChances) {
  // Ids 31 to 44 borrow the rule of a lower id, given as {id, rule}.
  const int aliases[14][2] = {{31, 0}, {32, 1}, {33, 2},  {34, 3},  {35, 4},  {36, 5},  {37, 6},
                              {38, 7}, {39, 8}, {40, 15}, {41, 16}, {42, 18}, {43, 20}, {44, 25}};
  // Gates belong to the id, not to the rule it borrows: id 44 uses rule 25, whose own gate is 3,
  // yet its gate is 4. Looking the gate up through SkillRuleOf would break that case.
  const int aliasGates[14] = {1, 1, 2, 1, 1, 2, 2, 4, 4, 4, 4, 3, 3, 4};
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(SkillRuleOf(aliases[i][0]), aliases[i][1]);
    EXPECT_EQ(SkillGateOf(aliases[i][0]), aliasGates[i]);
  }
  const int gates[31] = {1, 1, 2, 1, 1, 2, 2, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 2, 2, 4, 3, 4, 4, 1, 4, 4};
  for (int id = 0; id <= 30; ++id) {
    EXPECT_EQ(SkillRuleOf(id), id);
    EXPECT_EQ(SkillGateOf(id), gates[id]) << id;
  }
  // 45 is the first id past the aliases. A bad id gives -1 as rule and chance but 0 as gate, so
  // callers can't test all three the same way.
  for (int bad : {-1, 45, 1000}) {
    EXPECT_EQ(SkillRuleOf(bad), -1);
    EXPECT_EQ(SkillGateOf(bad), 0);
    EXPECT_EQ(SkillChance(bad, 5), -1);
  }
  struct Chance {
    int rule, level, want;
  } chances[] = {{0, 50, 11},  {2, 1, 5},    {2, 30, 19},  {3, 1, 10},  {3, 5, 16},   {3, 40, 40},  {4, 3, 7},
                 {4, 20, 14},  {7, 1, 3},    {7, 20, 18},  {7, 30, 18}, {10, 1, 3},   {10, 30, 15}, {12, 1, 10},
                 {12, 50, 36}, {13, 20, 14}, {14, 1, 3},   {14, 18, 8}, {15, 20, 12}, {20, 25, 9},  {21, 1, 5},
                 {22, 99, 9},  {25, 24, 12}, {26, 10, -1}, {27, 24, 6}, {29, 24, 12}, {29, 1, 5},   {30, 1, 11}};
  // A chance of -1 does not prove a bad id, since rule 26 is valid and has none. Rule 7 gives 18
  // at both level 20 and level 30, so its chance does not keep growing with the level.
  for (const Chance& c : chances) EXPECT_EQ(SkillChance(c.rule, c.level), c.want) << c.rule << " L" << c.level;
  CRealAst ast;
  ast.m_nListIndex = 33;
  ast.m_nValue = 2;
  // The id comes back as stored, 33 and not the rule 2 it stands for; SkillRuleOf does that step.
  EXPECT_EQ(SkillIdOf(&ast), 33);
  EXPECT_EQ(SkillTimingOf(&ast), 2);
  EXPECT_EQ(SkillIdOf(nullptr), -1);
}

TEST(CombatRules, CareerCardDirectionsByModeAndPhase) {
  struct Case {
    int mode, facing;
    int d0[3], d1[3];  // phases 0..2
  } cases[] = {
      {0, 9, {7, 7, 7}, {7, 7, 7}}, {0, 3, {1, 1, 1}, {1, 1, 1}}, {1, 7, {7, 7, 7}, {1, 1, 1}},
      {2, 9, {7, 7, 7}, {7, 1, 1}}, {3, 7, {7, 7, 7}, {1, 1, 1}}, {4, 9, {7, 1, 1}, {7, 7, 1}},
      {5, 7, {7, 7, 7}, {1, 1, 1}}, {4, 1, {1, 1, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases)
    for (int p = 0; p < 3; ++p) {
      // Both start at 0, which no case expects, so an output left unwritten fails the test.
      int d0 = 0, d1 = 0;
      CareerCardDirections(c.mode, p, c.facing, &d0, &d1);
      EXPECT_EQ(d0, c.d0[p]) << "mode " << c.mode << " phase " << p;
      EXPECT_EQ(d1, c.d1[p]) << "mode " << c.mode << " phase " << p;
    }
  EXPECT_EQ(CareerCardPhases(4), 3);
  EXPECT_EQ(CareerCardPhases(29), 2);
  EXPECT_EQ(CareerCardDirectionMode(11), 4);
  // 29 is the last index with phases; 30 and beyond must give 0 rather than read past the table.
  for (int bad : {-1, 30, 31, 1 << 20}) {
    EXPECT_EQ(CareerCardPhases(bad), 0);
    EXPECT_EQ(CareerCardDirectionMode(bad), 0);
  }
  EXPECT_EQ(CareerCardBaseName("R", 5, 4), "R05s1");
  EXPECT_EQ(CareerCardBaseName("R", 12, 11), "R12s2");
  // The name is the base, the direction digit, the phase as a letter from a, the next number as it
  // is, and the last number in two digits: 7, 2, 1, 4 become 7c1_04.
  EXPECT_EQ(CareerCardFileName("R05s1", 7, 2, 1, 4), "R05s17c1_04.flc");
  EXPECT_EQ(CareerCardFileName("R12s2", 1, 0, 0, 11), "R12s21a0_11.flc");
  EXPECT_STREQ(SidePaletteName(0), "SLGPAL_R.bmp");
  EXPECT_STREQ(SidePaletteName(1), "SLGPAL_B.bmp");
  EXPECT_STREQ(SidePaletteName(2), "SLGPAL_G.bmp");
  // A side without its own palette falls back to that of side 1.
  EXPECT_STREQ(SidePaletteName(7), "SLGPAL_B.bmp");
}

TEST(CombatRules, LineStepsOnEvenAndOddRows) {
  struct Case {
    POINT from;
    int dir;
    POINT to;
  } cases[] = {{{4, 6}, 1, {3, 7}}, {{4, 6}, 3, {4, 7}}, {{4, 6}, 7, {3, 5}}, {{4, 6}, 9, {4, 5}},
               {{4, 5}, 1, {4, 6}}, {{4, 5}, 3, {5, 6}}, {{4, 5}, 7, {4, 4}}, {{4, 5}, 9, {5, 4}}};
  // Odd rows sit half a cell to the right, so the column change depends on the row's parity:
  // direction 3 keeps x on an even row and adds 1 on an odd one, and direction 1 takes 1 off on an
  // even row and keeps x on an odd one.
  for (const Case& c : cases) {
    const POINT p = LineStep(c.from, c.dir);
    EXPECT_EQ(p.x, c.to.x) << c.from.y << "/" << c.dir;
    EXPECT_EQ(p.y, c.to.y) << c.from.y << "/" << c.dir;
  }
  // Fire along four cells: the target and the next three away from the caster.
  const std::vector<POINT> fire = LineCells(POINT{2, 2}, POINT{3, 5}, 4);
  // The loop below indexes four cells, so a wrong size has to stop the test here.
  ASSERT_EQ(fire.size(), 4u);
  // The way from {2, 2} to {3, 5} is direction 3, and x grows only on leaving an odd row: 3 to 4
  // from row 5, still 4 from row 6, then 5 from row 7.
  const POINT want[4] = {{3, 5}, {4, 6}, {4, 7}, {5, 8}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fire[size_t(i)].x, want[i].x) << i;
    EXPECT_EQ(fire[size_t(i)].y, want[i].y) << i;
  }
  EXPECT_TRUE(LineCells(POINT{2, 2}, POINT{3, 5}, 0).empty());
  EXPECT_TRUE(LineCells(POINT{2, 2}, POINT{3, 5}, -1).empty());
  // The length is capped at 256 cells however large the request, and no map edge cuts the line, as
  // the function is given no map.
  EXPECT_EQ(LineCells(POINT{2, 2}, POINT{3, 5}, 32767).size(), 256u);
  EXPECT_TRUE(IsDeathCryCareer(0));
  EXPECT_TRUE(IsDeathCryCareer(53));
  EXPECT_TRUE(IsDeathCryCareer(25));
  EXPECT_FALSE(IsDeathCryCareer(9));
  EXPECT_FALSE(IsDeathCryCareer(39));
  // The kind is a small index, while the status is the flag value kept on the unit; kinds outside
  // the table, here 4 and -1, mean no status.
  EXPECT_EQ(StatusOfKind(1), kStatusPetrified);
  EXPECT_EQ(StatusOfKind(3), kStatusHidden);
  EXPECT_EQ(StatusOfKind(4), kStatusNone);
  EXPECT_EQ(StatusOfKind(-1), kStatusNone);
}

}  // namespace
