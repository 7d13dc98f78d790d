// The combat rules on the battle screen: evasion with queued rolls, each
// action kind through PerformAction (HP, MP, gold, experience, upgrade
// points), the areas' targets, death and removal, statuses ticked, card
// costs, items by scope, and damaged card values.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/CombatRules.h"
#include "battle/helpers/combat_fixture.h"
#include "effects/NmAlphaEffect.h"
#include "map/Grid.h"

namespace {

// The expected HP in these tests follow one rule in whole numbers: twice the striking value less
// the defence, divided by three. The striking value is the attack for a physical hit, the power
// for a magic card, and both together for a special card. A queued roll of 50 stands for a hit.
class CombatActionTest : public CombatTest {};

TEST_P(CombatActionTest, EvasionBoundariesAndTheForcedMiss) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 7});
  a->m_nAttack = 31;
  a->m_nBonusAttack = 0;
  t->m_nDefence = 20;
  t->m_nEvasion = 10;
  t->m_nExpValue = 12;
  // HP and experience carry over from row to row, so a miss shows as no change. With an evasion of
  // 10 a roll of 10 misses and 11 hits; that hit takes (2 x 31 - 20) / 3 = 14, leaving 86, and
  // earns 2 of the target's 12. The forced miss beats even a roll of 99.
  struct Case {
    int roll;
    bool autoMiss;
    int wantHP, wantExp;
  } cases[] = {{10, false, 100, 0}, {11, false, 86, 2}, {99, true, 86, 2}, {0, false, 86, 2}};
  for (const Case& c : cases) {
    proc->m_bAutoMiss = c.autoMiss;
    plat::test::QueueRand({c.roll});
    proc->PerformAction(nullptr, kActionPhysical, t, a, false);
    EXPECT_EQ(t->m_nHP, c.wantHP) << c.roll;
    EXPECT_EQ(a->m_nExp, c.wantExp) << c.roll;
    EXPECT_EQ(proc->m_bActing, 0);
  }
  // A miss still costs the card but earns nothing.
  CRealMagic* magic = Card(38);
  CRealMagic* job = Card(0);
  a->m_nMP = 50;
  a->m_nHP = 100;
  t->m_nEvasion = 99;
  // Both rolls are at or under the evasion of 99, so both cards miss. The magic card is paid in MP
  // and the special card in HP.
  plat::test::QueueRand({98, 99});
  proc->PerformAction(magic, kActionMagic, t, a, false);
  proc->PerformAction(job, kActionSpecial, t, a, false);
  EXPECT_EQ(a->m_nMP, 50 - magic->m_nMPCost);
  EXPECT_EQ(a->m_nHP, 100 - job->m_nHPCost);
  EXPECT_EQ(magic->m_nUpgradePoints, 0);
  EXPECT_EQ(job->m_nUpgradePoints, 0);
  EXPECT_EQ(t->m_nHP, 86);
  EXPECT_EQ(a->m_nExp, 2);
}

TEST_P(CombatActionTest, EachKindOfHitWithItsFactorsAndExperience) {
  Begin();
  CBattleUnit* a = Unit(9, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 7});
  a->m_nAttack = 20;
  t->m_nDefence = 30;
  t->m_nExpValue = 25;
  CRealMagic* special = MakeCard(40, kAreaSingle, 1, 1);  // a job card: MP cost 1
  special->m_nHPCost = 7;
  CRealMagic* magic = MakeCard(40, kAreaSingle, 1, 8);
  CRealMagic* heal = MakeCard(-40, kAreaSingle, 1, 8);
  // The rows share the actor and the cards, so costs and experience add up for the totals after
  // the loop, while the target's HP are refilled each time. In the magic row 50 / 3 is cut to 16
  // before the factor of 3.0 gives 48; multiplying first would give 50.
  struct Case {
    const char* what;
    CRealMagic* card;
    int kind;
    float phys, magic;
    CBattleUnit* target;
    int wantHP;
  } cases[] = {
      {"special (2 x (20 + 40) - 30) / 3", special, kActionSpecial, 1.0f, 1.0f, t, 70},
      {"special with the physical factor", special, kActionSpecial, 1.5f, 3.0f, t, 55},
      {"magic (2 x 40 - 30) / 3 with 3.0, then reset", magic, kActionMagic, 1.0f, 3.0f, t, 100 - 48},
      {"magic at 1.0 after the reset", magic, kActionMagic, 1.0f, 1.0f, t, 100 - 16},
  };
  for (const Case& c : cases) {
    t->m_nHP = 100;
    proc->m_fPhysFactor = c.phys;
    proc->m_fMagicFactor = c.magic;
    plat::test::QueueRand({50});
    proc->PerformAction(c.card, c.kind, c.target, a, false);
    EXPECT_EQ(t->m_nHP, c.wantHP) << c.what;
    // A special card uses and resets the physical factor only. The second row sets the magic
    // factor to 3.0 to show that it neither raises the damage, 30 x 1.5 = 45, nor gets spent.
    if (c.kind == kActionSpecial) {
      EXPECT_EQ(proc->m_fPhysFactor, 1.0f) << c.what;
      EXPECT_EQ(proc->m_fMagicFactor, c.magic) << c.what << ": the magic factor waits for a magic card";
    } else {
      EXPECT_EQ(proc->m_fMagicFactor, 1.0f) << c.what;
    }
    // A hit that does not beat the target earns a fifth of its experience value: 25 / 5 = 5.
    EXPECT_EQ(proc->m_nExpShare, 5) << c.what;
  }
  // Two special hits take 7 HP each and two magic hits 8 MP each. The special card's own MP cost
  // of 1 is not taken from the actor's MP.
  EXPECT_EQ(a->m_nHP, 100 - 2 * 7);
  EXPECT_EQ(a->m_nMP, 50 - 2 * 8);
  EXPECT_EQ(special->m_nUpgradePoints, 20);
  EXPECT_EQ(a->m_nExp, 4 * 5);

  // Healing an ally 10 below its maximum: the full amount counts for nothing
  // past the maximum, the share is earned, the factor is reset.
  CBattleUnit* ally = Unit(0, kSidePlayer, {5, 6});
  ally->m_nExpValue = 10;
  ally->m_nHP = 90;
  // With the factor of 2.0 the heal is far more than the 10 HP missing, so the result shows the
  // cap at the maximum. The share is still a fifth of the ally's value of 10.
  proc->m_fMagicFactor = 2.0f;
  plat::test::QueueRand({50});
  proc->PerformAction(heal, kActionMagic, ally, a, false);
  EXPECT_EQ(ally->m_nHP, 100);
  EXPECT_EQ(proc->m_fMagicFactor, 1.0f);
  EXPECT_EQ(proc->m_nExpShare, 2);
  // A special card with negative power does nothing and earns nothing.
  special->m_nPower = -5;
  t->m_nHP = 100;
  plat::test::QueueRand({50});
  proc->PerformAction(special, kActionSpecial, t, a, false);
  EXPECT_EQ(t->m_nHP, 100);
  EXPECT_EQ(proc->m_nExpShare, 0);
  // A unit at the top level gains nothing.
  a->m_nLevel = 99;
  const int exp = a->m_nExp;
  plat::test::QueueRand({50});
  proc->PerformAction(nullptr, kActionPhysical, t, a, false);
  EXPECT_EQ(a->m_nExp, exp);
}

TEST_P(CombatActionTest, DrainByCardLevel) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 7});
  a->m_nAttack = 0;
  t->m_nDefence = 0;
  CRealMagic* drain = MakeCard(50, kAreaSingle, 1, 1);  // 2 x 50 / 3 = 33
  drain->m_nUpgradeKind = 4;
  // The damage is 33 in every row, and the level decides how much of it comes back: level 10
  // returns half, 16, and level 4 a fifth, 6, both rounded down. Level 3 and level 11 lie outside
  // the range and return nothing. From 95 HP the gain stops at 100.
  struct Case {
    int level, hp, wantHP;
  } cases[] = {{10, 50, 66}, {3, 50, 50}, {4, 50, 56}, {11, 50, 50}, {10, 95, 100}, {10, 100, 100}};
  for (const Case& c : cases) {
    drain->m_nLevel = c.level;
    a->m_nHP = c.hp;
    t->m_nHP = 100;
    // ApplyDamage is called directly, so no roll is made and no cost is taken, and the actor's HP
    // change by the drain alone.
    proc->ApplyDamage(drain, a, t);
    EXPECT_EQ(t->m_nHP, 67) << c.level;
    EXPECT_EQ(a->m_nHP, c.wantHP) << c.level << " from " << c.hp;
  }
}

TEST_P(CombatActionTest, BeatenTargetsPayGoldAndStayUntilTheKillScan) {
  Begin();
  CBattleUnit* a = Unit(9, kSidePlayer, {4, 6});
  CBattleUnit* near1 = Unit(27, kSideComputer, {4, 8});
  // One step from the target, inside the radius of 3 / 2 = 1 that the area of size 3 has. The unit
  // called far lies well outside it.
  CBattleUnit* near2 = Unit(28, kSideComputer, GridNeighbour(4, 8, 3));
  CBattleUnit* far = Unit(27, kSideComputer, {8, 16});
  for (CBattleUnit* u : {near1, near2, far}) {
    u->m_nHP = 10;
    u->m_nDefence = 0;
    u->m_nExpValue = 12;
    u->m_nGoldValue = 30;
  }
  const int gold = g_pGameWorld->m_nGold;
  CRealMagic* area = MakeCard(90, kAreaAround, 3, 5);
  plat::test::QueueRand({50});
  proc->PerformAction(area, kActionMagic, near1, a, false);
  EXPECT_EQ(near1->m_nHP, 0);
  EXPECT_EQ(near2->m_nHP, 0);
  EXPECT_EQ(far->m_nHP, 10);
  // Both beaten units pay their 30 gold at the moment of the hit, not when they are removed.
  EXPECT_EQ(g_pGameWorld->m_nGold, gold + 60);
  EXPECT_EQ(proc->m_nExpShare, 20);  // four fifths of each
  EXPECT_EQ(a->m_nExp, 20);
  // A hit only brings the HP to 0. Removal is left to KillScan, so the unit list keeps its size
  // and order while an area is still being worked through.
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 4);  // still there
  plat::test::ClearSoundEvents();
  // Both pointers are aimed at units about to be removed, to show that KillScan clears them;
  // otherwise the screen and the computer's turn would hold units that are gone.
  proc->m_pSelUnit = near2;
  g_pAiTarget = near1;
  KillScan(a);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 2);
  EXPECT_EQ(g_pGameWorld->m_arComputerIdx.GetSize(), 1);
  // One scan handles all the beaten units and credits each of these two to the unit passed in.
  EXPECT_EQ(a->m_nKills, 2);
  EXPECT_EQ(proc->m_pSelUnit, nullptr);
  EXPECT_EQ(g_pAiTarget, nullptr);
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p28.wav"), 2);  // careers 27 and 28 cry p28
  EXPECT_EQ(map->m_pMarker, nullptr);
  // The overlay is back in its created state after the second death, ready to be played again.
  EXPECT_EQ(proc->m_pDeathFx->m_nState, kEffectCreated);
}

TEST_P(CombatActionTest, DeathKeepsHeroesAndRemovesTheThirdPartyOnce) {
  Begin();
  CBattleUnit* killer = Unit(27, kSideComputer, {2, 2});
  CBattleUnit* hero = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* third = Unit(33, kSideThird, {6, 6});
  hero->m_nHP = third->m_nHP = 0;
  plat::test::ClearSoundEvents();
  KillScan(killer);
  // Two units fall in this scan, but the killer is credited with one.
  EXPECT_EQ(killer->m_nKills, 1);
  EXPECT_EQ(g_pGameWorld->m_lstDeparted.GetCount(), 1);
  // A fallen hero leaves the unit list but stays alive as an object on the departed list, so the
  // same pointer is found there. The third party's unit is not kept there.
  EXPECT_EQ(g_pGameWorld->m_lstDeparted.GetHead(), hero);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 1);
  EXPECT_EQ(g_pGameWorld->m_arThirdIdx.GetSize(), 0);
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p31.wav"), 1);  // career 0
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p28.wav"), 1);
  // The second call proves that a unit is taken off by the scan that finds it: no cry is repeated.
  KillScan(killer);  // nothing left to die again
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p28.wav"), 1);
}

TEST_P(CombatActionTest, AreasCoverTheirSides) {
  Begin();
  CBattleUnit* p1 = Unit(0, kSidePlayer, {2, 2});
  CBattleUnit* p2 = Unit(0, kSidePlayer, {3, 2});
  CBattleUnit* c1 = Unit(27, kSideComputer, {6, 10});
  CBattleUnit* c2 = Unit(27, kSideComputer, {7, 10});
  CBattleUnit* g1 = Unit(33, kSideThird, {9, 14});
  CBattleUnit* off = Unit(27, kSideComputer, {1, 1});
  // A unit off the map is out of reach of every area, even the one that takes everyone.
  off->m_bOnMap = 0;
  const std::vector<CBattleUnit*> all = {p1, p2, c1, c2, g1, off};
  // The sides are seen from the actor, not from the target, which is c2 in each row. The third
  // party has neither an own side nor another side in these areas, so both leave everyone alone,
  // but it is part of everyone. An area number with no rule hits nobody, not even the target.
  struct Case {
    int area;
    CBattleUnit* actor;
    std::vector<CBattleUnit*> hit;
  } cases[] = {
      {kAreaOtherSide, p1, {c1, c2}},
      {kAreaOtherSide, c1, {p1, p2}},
      {kAreaOtherSide, g1, {}},
      {kAreaOwnSide, p1, {p1, p2}},
      {kAreaOwnSide, c1, {c1, c2}},
      {kAreaOwnSide, g1, {}},
      {kAreaEveryone, g1, {p1, p2, c1, c2, g1}},
      {9, p1, {}},
      {-1, p1, {}},
  };
  for (const Case& c : cases) {
    // HP are refilled for each row, and with no defence a power of 30 takes 60 / 3 = 20, hence the
    // 80 below.
    for (CBattleUnit* u : all) u->m_nHP = 100, u->m_nDefence = 0;
    CRealMagic* card = MakeCard(30, c.area, 1, 0);
    plat::test::QueueRand({50});
    proc->PerformAction(card, kActionMagic, c2, c.actor, false);
    for (CBattleUnit* u : all) {
      const bool hit = std::find(c.hit.begin(), c.hit.end(), u) != c.hit.end();
      EXPECT_EQ(u->m_nHP, hit ? 80 : 100)
          << "area " << c.area << " by side " << c.actor->m_nSide << ", unit " << u->m_nIndex;
    }
  }
}

TEST_P(CombatActionTest, LineAndRingsFromTheTarget) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 4});
  // On the line from (4, 4) through (5, 7): (5, 7), (6, 8), (6, 9), (7, 10).
  CBattleUnit* l0 = Unit(27, kSideComputer, {5, 7});
  CBattleUnit* l2 = Unit(27, kSideComputer, {6, 9});
  CBattleUnit* l4 = Unit(27, kSideComputer, {7, 11});  // one past a size of 4
  CBattleUnit* side = Unit(27, kSideComputer, GridNeighbour(5, 7, 1));
  for (CBattleUnit* u : {l0, l2, l4, side}) u->m_nDefence = 0;
  // A size of 4 means four cells counted from the target on, so the target's cell is the first and
  // (7, 10) the last.
  CRealMagic* line = MakeCard(30, kAreaLine, 4, 0);
  plat::test::QueueRand({50});
  proc->PerformAction(line, kActionMagic, l0, a, false);
  EXPECT_EQ(l0->m_nHP, 80);
  EXPECT_EQ(l2->m_nHP, 80);
  EXPECT_EQ(l4->m_nHP, 100);
  EXPECT_EQ(side->m_nHP, 100);
  // Rings of radius size / 2 around the target: (5, 8) is one step from
  // (5, 7), (6, 9) two, (7, 11) four.
  for (CBattleUnit* u : {l0, l2, l4, side}) u->m_nHP = 100;
  // Size 5 gives a radius of 5 / 2 = 2, so the unit two steps away is the last one reached.
  CRealMagic* ring = MakeCard(30, kAreaAround, 5, 0);
  plat::test::QueueRand({50});
  proc->PerformAction(ring, kActionMagic, l0, a, false);
  EXPECT_EQ(l0->m_nHP, 80);
  EXPECT_EQ(side->m_nHP, 80);
  EXPECT_EQ(l2->m_nHP, 80);
  EXPECT_EQ(l4->m_nHP, 100);
  // Sizes of 0 or less cover nothing; the target of a ring still takes it.
  for (CBattleUnit* u : {l0, l2, l4, side}) u->m_nHP = 100;
  for (int size : {0, -1, -32768}) {
    line->m_sSize = ring->m_sSize = int16_t(size);
    // The HP are not refilled between the sizes, so the sum tells the two calls apart: three rings
    // at 20 each leave 40, while a line that also hit its target would leave none.
    proc->ApplyLine(line, kActionMagic, l0, a);
    proc->ApplyArea(ring, kActionMagic, l0, a);
  }
  EXPECT_EQ(l0->m_nHP, 100 - 3 * 20);
  EXPECT_EQ(side->m_nHP, 100);
}

TEST_P(CombatActionTest, StatusesGivenCuredAndTicked) {
  Begin();
  CBattleUnit* a = Unit(9, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 7});
  CRealMagic* petrify = MakeCard(0, kAreaSingle, 1, 0);
  petrify->m_nStatusKind = 1;
  petrify->m_sStatusTurns = 2;
  proc->ApplyMagicTo(petrify, t, a);
  EXPECT_EQ(t->m_nStatus, kStatusPetrified);
  EXPECT_EQ(t->m_nStatusTurns, 2);
  // Physical damage on a petrified target is raised by half.
  a->m_nAttack = 31;
  t->m_nDefence = 20;
  t->m_nHP = 100;
  // A null card means a plain physical hit: (2 x 31 - 20) / 3 = 14, raised by half to 21. The call
  // leaves out the roll, so only the status changes the figure.
  proc->ApplyDamage(nullptr, a, t);
  EXPECT_EQ(t->m_nHP, 79);
  CRealMagic* cure = MakeCard(0, kAreaSingle, 1, 0);
  cure->m_nStatusKind = 1;
  // Negative turns turn a status card into a cure for the same kind.
  cure->m_sStatusTurns = -1;
  t->m_nHP = 100;
  t->m_nDefence = 0;
  proc->ApplyMagicTo(cure, t, a);
  EXPECT_EQ(t->m_nStatus, kStatusNone);
  // Power 0 against defence 0 works out at nothing, so the 5 HP lost are the least a damaging card
  // takes.
  EXPECT_EQ(t->m_nHP, 95);  // the cure still does its floor of damage
  cure->m_nStatusKind = 3;  // a cure of hidden ends at the cure
  t->m_nStatus = kStatusHidden;
  proc->ApplyMagicTo(cure, t, a);
  EXPECT_EQ(t->m_nStatus, kStatusNone);
  // The cure of hidden returns before the damage, so the HP stay where the first cure left them.
  EXPECT_EQ(t->m_nHP, 95);
  CRealMagic* odd = MakeCard(0, kAreaSingle, 1, 0);
  for (int kind : {4, 99, -7}) {
    odd->m_nStatusKind = kind;
    proc->ApplySpecialTo(odd, t, a);
    proc->ApplyMagicTo(odd, t, a);
    EXPECT_EQ(t->m_nStatus, kStatusNone) << kind;
  }

  // A result of 1 means the unit's turn is over, through death or petrifaction. A wanted HP of 0
  // stands for no check. On another side death is marked with -1 HP and the unit waits on the list
  // for removal, while a hero leaves the list at once. A status with no turns left is not touched,
  // so its poison does no harm.
  struct Tick {
    const char* what;
    int side, status, turns, hp;
    int wantResult, wantStatus, wantTurns, wantHP;
    bool wantOnMap;
  } ticks[] = {
      {"poison", kSideComputer, kStatusPoisoned, 3, 100, 0, kStatusPoisoned, 2, 80, true},
      {"poison's last turn", kSideComputer, kStatusPoisoned, 1, 100, 0, kStatusNone, 0, 80, true},
      {"poison kills another side later", kSideComputer, kStatusPoisoned, 2, 20, 1, kStatusPoisoned, 1, -1, true},
      {"poison kills a hero at once", kSidePlayer, kStatusPoisoned, 2, 20, 1, kStatusPoisoned, 1, 0, false},
      {"petrified computer unit", kSideComputer, kStatusPetrified, 2, 100, 1, kStatusPetrified, 1, 100, true},
      {"petrified hero: the turn flow counts", kSidePlayer, kStatusPetrified, 2, 100, 0, kStatusPetrified, 2, 100,
       true},
      {"curse counts down", kSideComputer, kStatusCursed, 2, 100, 0, kStatusCursed, 1, 100, true},
      {"curse ends another side", kSideComputer, kStatusCursed, 1, 100, 1, kStatusNone, 0, -1, true},
      {"curse ends a hero at once", kSidePlayer, kStatusCursed, 1, 100, 1, kStatusNone, 0, 100, false},
      {"hidden counts down", kSideComputer, kStatusHidden, 1, 100, 0, kStatusNone, 0, 100, true},
      {"no turns left", kSideComputer, kStatusPoisoned, 0, 100, 0, kStatusPoisoned, 0, 100, true},
  };
  for (const Tick& c : ticks) {
    CBattleUnit* u = Unit(c.side == kSidePlayer ? 0 : 27, c.side, {8, 12});
    u->m_nStatus = c.status;
    u->m_nStatusTurns = c.turns;
    u->m_nHP = c.hp;
    EXPECT_EQ(proc->TickStatus(u), c.wantResult) << c.what;
    EXPECT_EQ(u->m_nStatus, c.wantStatus) << c.what;
    EXPECT_EQ(u->m_nStatusTurns, c.wantTurns) << c.what;
    if (c.wantHP != 0) {
      EXPECT_EQ(u->m_nHP, c.wantHP) << c.what;
    }
    // The index is compared with the list's size first, because a hero who has just been taken off
    // may hold an index past the end. Comparing the pointer as well makes sure the slot was not
    // filled by another unit.
    const bool stays = g_pGameWorld->m_arUnits.GetSize() > u->m_nIndex && g_pGameWorld->m_arUnits[u->m_nIndex] == u;
    EXPECT_EQ(stays, c.wantOnMap) << c.what;
    // The new unit was added last, so the last entry of its side's list is the one to remove
    // before the next row. If the tick already took a hero off, the last player entry would be the
    // actor, so nothing is removed then. RemovePlayerUnit leaves the object to the caller, which
    // is why a delete follows.
    if (stays && c.side == kSidePlayer) {
      g_pGameWorld->RemovePlayerUnit(int(g_pGameWorld->m_arPlayerIdx.GetSize()) - 1, 0);
      delete u;
    } else if (stays) {
      g_pGameWorld->DeleteComputerUnit(int(g_pGameWorld->m_arComputerIdx.GetSize()) - 1);
    }
  }
}

TEST_P(CombatActionTest, CardCostsAtTheirBoundaries) {
  Begin();
  CBattleUnit* hero = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* foe = Unit(27, kSideComputer, {4, 7});
  CRealMagic* card = MakeCard(10, kAreaSingle, 1, 20);
  card->m_nHPCost = 20;
  // HP must stay above the cost, since paying 20 out of 20 would kill the unit, while MP may be
  // spent down to nothing. Kinds 3 and 0 cost nothing here and pass with both at 0.
  struct Case {
    int kind, hp, mp;
    bool want;
  } cases[] = {{1, 21, 0, true},  {1, 20, 0, false}, {1, 19, 0, false}, {2, 0, 20, true},
               {2, 0, 19, false}, {3, 0, 0, true},   {0, 0, 0, true}};
  for (const Case& c : cases)
    for (CBattleUnit* u : {hero, foe}) {
      u->m_nHP = c.hp;
      u->m_nMP = c.mp;
      // The refusal picture is held by presenting frames, so a growing count shows that it
      // appeared. The computer's unit gets the same answer without the wait.
      const uint64_t presents = plat::test::PresentCount();
      EXPECT_EQ(proc->CanAffordCard(c.kind, card, u), c.want) << c.kind << " " << c.hp << " " << c.mp;
      // Only a player's refusal holds its picture over the map.
      EXPECT_EQ(plat::test::PresentCount() > presents, !c.want && u == hero);
    }
  EXPECT_FALSE(proc->CanAffordCard(2, nullptr, hero));
}

TEST_P(CombatActionTest, ItemsByScopeCountedDownOrRemoved) {
  Begin();
  CBattleUnit* s = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* ally = Unit(0, kSidePlayer, {5, 6});
  CBattleUnit* offMap = Unit(0, kSidePlayer, {6, 6});
  offMap->m_bOnMap = 0;
  CBattleUnit* foe = Unit(27, kSideComputer, {4, 8});
  CBattleUnit* idle = Unit(27, kSideComputer, {5, 8});
  idle->m_bParticipate = 0;
  // Each item made here goes onto the party's list, where UseItem counts it down. The order of the
  // calls fixes the indices checked below.
  auto item = [](const char* name, int kind, int value, int scope, int count) {
    auto* i = new CRealItem;
    i->m_strName = name;
    i->m_nKind = kind;
    i->m_nValue = value;
    i->m_nScope = scope;
    i->m_nCount = count;
    g_pGameWorld->m_arItems.Add(i);
    return i;
  };
  CRealItem* potion = item("potion", kItemHP, 30, 0, 2);
  CRealItem* rally = item("rally", kItemHP, 30, 4, 1);
  CRealItem* blast = item("blast", kItemHP, 5, 3, 1);
  CRealItem* strange = item("strange", kItemHP, 5, 7, 1);
  for (CBattleUnit* u : {s, ally, offMap, foe, idle}) u->m_nHP = 50;
  // UseItem takes both its user and its item from the screen, so they are set before each call. It
  // clears the chosen item when it is done, so none can be used twice by mistake.
  proc->m_pSelUnit = s;
  proc->m_ring.m_pChosenItem = potion;
  proc->UseItem();
  EXPECT_EQ(s->m_nHP, 80);
  EXPECT_EQ(s->m_bActed, 1);
  EXPECT_EQ(potion->m_nCount, 1);
  EXPECT_EQ(proc->m_ring.m_pChosenItem, nullptr);
  proc->m_ring.m_pChosenItem = rally;
  proc->UseItem();
  // 80 + 30 is cut to the maximum of 100. Scope 4 reaches the user's own side, but not the unit
  // off the map.
  EXPECT_EQ(s->m_nHP, 100);
  EXPECT_EQ(ally->m_nHP, 80);
  EXPECT_EQ(offMap->m_nHP, 50);
  EXPECT_EQ(g_pGameWorld->m_arItems.GetSize(), 3);  // its last one removed
  EXPECT_EQ(g_pGameWorld->m_arItems[1], blast);
  proc->m_ring.m_pChosenItem = blast;
  proc->UseItem();
  EXPECT_EQ(foe->m_nHP, 55);
  // Scope 3 passes over a unit that does not take part in the battle.
  EXPECT_EQ(idle->m_nHP, 50);
  // A scope with no rule: nothing happens and the item stays.
  s->m_bActed = 0;
  proc->m_ring.m_pChosenItem = strange;
  proc->UseItem();
  EXPECT_EQ(s->m_bActed, 0);
  ASSERT_EQ(g_pGameWorld->m_arItems.GetSize(), 2);
  EXPECT_EQ(g_pGameWorld->m_arItems[1], strange);
  // A chosen item that is not in the party's list is used but not consumed.
  CRealItem loose;
  loose.m_strName = "loose";
  loose.m_nKind = kItemMP;
  loose.m_nValue = 5;
  s->m_nMP = 0;
  proc->m_ring.m_pChosenItem = &loose;
  proc->UseItem();
  EXPECT_EQ(s->m_nMP, 5);
  EXPECT_EQ(g_pGameWorld->m_arItems.GetSize(), 2);
  // The computer's items: scope 4 its whole list, never used up.
  proc->m_pAiUnit = foe;
  CRealItem mend;
  mend.m_nKind = kItemHP;
  mend.m_nValue = 10;
  mend.m_nScope = 4;
  mend.m_nCount = 1;
  proc->UseEnemyItem(&mend);
  EXPECT_EQ(foe->m_nHP, 65);
  // Unlike the party's scope 3 above, the computer's scope 4 also reaches a unit that does not
  // take part: 50 + 10.
  EXPECT_EQ(idle->m_nHP, 60);
  mend.m_nScope = 3;
  proc->UseEnemyItem(&mend);
  EXPECT_EQ(s->m_nHP, 100);
  EXPECT_EQ(ally->m_nHP, 90);
  EXPECT_EQ(offMap->m_nHP, 50);
  EXPECT_EQ(mend.m_nCount, 1);
  EXPECT_EQ(proc->m_pItemFx->m_nState, kEffectCreated);
}

TEST_P(CombatActionTest, DamagedCardValuesStayInsideTheTables) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 7});
  // The defence outweighs any card in the table, so each hit that lands takes the least damage, 5,
  // and leaves 95.
  t->m_nDefence = 1000;
  delete a->m_pJobCard;
  a->m_pJobCard = new CRealMagic;
  a->m_pJobCard->m_nPower = 10;
  a->m_pJobCard->m_nMPCost = 1;
  // Each row breaks several fields at once. A line of size -5 has no cells and an area of 77 or -3
  // has no rule, so the target keeps 100 HP; an area around the target with size -1 still hits the
  // target itself. None of the status kinds gives a status.
  struct Case {
    int listIndex, area, size, statusKind;
  } cases[] = {{30, kAreaSingle, 1, -1},
               {-1, kAreaLine, -5, 9},
               {1 << 30, kAreaAround, -1, 4},
               {29, 77, 32767, 1 << 20},
               {45, -3, 0, -2}};
  for (const Case& c : cases) {
    a->m_pJobCard->m_nListIndex = c.listIndex;
    a->m_pJobCard->m_nArea = c.area;
    a->m_pJobCard->m_sSize = int16_t(c.size);
    a->m_pJobCard->m_nStatusKind = c.statusKind;
    t->m_nHP = 100;
    t->m_nStatus = kStatusNone;
    plat::test::QueueRand({50});
    proc->PerformAction(a->m_pJobCard, kActionSpecial, t, a, false);
    const bool single = c.area == kAreaSingle || c.area == kAreaAround;
    EXPECT_EQ(t->m_nHP, single ? 95 : 100) << c.listIndex;
    EXPECT_EQ(t->m_nStatus, kStatusNone) << c.listIndex;
  }
  // Powers and costs at the int limits stay inside the int range.
  for (int power : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    // Doubling the power or subtracting a cost of the lowest int would leave the int range. A
    // wrapped result would show at once, as a heal where the target should fall or as damage where
    // it should be healed.
    CRealMagic* wild = MakeCard(power, kAreaSingle, 1, std::numeric_limits<int>::min());
    wild->m_nHPCost = std::numeric_limits<int>::max();
    t->m_nHP = 100;
    plat::test::QueueRand({50});
    // No HP can be above a cost of the highest int, so the special card is refused.
    EXPECT_FALSE(proc->CanAffordCard(kActionSpecial, wild, a));
    proc->PerformAction(wild, kActionMagic, t, a, false);
    if (power > 0) {
      EXPECT_EQ(t->m_nHP, 0) << "beaten";
    } else {
      EXPECT_EQ(t->m_nHP, t->m_nMaxHP) << "healed to the full";
    }
    EXPECT_GE(proc->EstimateDamage(wild, t), 0);
  }
  // A skill id past the table is no skill.
  a->m_nExp = 100;
  // Experience is the value watched here: an id with no entry must leave the unit as it was.
  GiveSkill(a, 45, 0, 3);
  proc->ApplySkill(a->m_pSkillInUse, t, a, kActionPhysical);
  EXPECT_EQ(a->m_nExp, 100);
}

TEST_P(CombatActionTest, EstimatesApplyNothing) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 4});
  CBattleUnit* t = Unit(27, kSideComputer, {5, 7});
  CBattleUnit* by = Unit(27, kSideComputer, {1, 15});
  for (CBattleUnit* u : {a, t, by}) u->m_nAttack = 30, u->m_nDefence = 30;
  CRealMagic* job = MakeCard(30, kAreaLine, 3, 1);
  CRealMagic* magic = MakeCard(30, kAreaAround, 3, 5);
  CRealMagic* heal = MakeCard(-30, kAreaSingle, 1, 5);
  proc->m_fPhysFactor = 2.0f;
  // The call names no attacker, so the unit passed in lends its attack: 2 x (30 + 30) - 30 = 90, a
  // third of it is 30, and the physical factor doubles that to 60.
  EXPECT_EQ(proc->EstimateDamage(job, t), 2 * (2 * (30 + 30) - 30) / 3);  // the unit's own attack counts
  EXPECT_EQ(proc->EstimateDamage(magic, t), 30);
  // A heal and a null card both count as no damage, so a sum over several cards needs no special
  // case.
  EXPECT_EQ(proc->EstimateDamage(heal, t), 0);
  EXPECT_EQ(proc->EstimateDamage(nullptr, t), 0);
  // The arguments are the card, the unit asked about, the target and the actor. Here the unit is
  // the target, so it lies on the line and gets its full estimate; a unit outside the area gets 0,
  // as the next call shows.
  EXPECT_EQ(proc->EstimateAreaDamage(job, t, t, a), 60);
  EXPECT_EQ(proc->EstimateAreaDamage(magic, by, t, a), 0);  // outside the rings
  magic->m_nArea = kAreaEveryone;
  EXPECT_EQ(proc->EstimateAreaDamage(magic, by, t, a), 30);
  for (CBattleUnit* u : {a, t, by}) EXPECT_EQ(u->m_nHP, 100);
}

FRAME_LAYOUTS(CombatActionTest);

}  // namespace
