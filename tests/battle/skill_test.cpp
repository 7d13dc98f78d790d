// The auxiliary skills with queued rolls: every id and alias at its chance
// boundary (the banner only when it fires), the effects, the admission by
// kind, gate, status and HP with the level check after every admitted hook,
// and a counter-skill that beats the actor in the middle of its action.
#include <gtest/gtest.h>

#include <functional>

#include "battle/CombatRules.h"
#include "battle/helpers/combat_fixture.h"
#include "effects/NmAlphaEffect.h"

namespace {

class SkillTest : public CombatTest {
 protected:
  void Units() {
    Begin();
    o = Unit(0, kSidePlayer, {4, 6});
    x = Unit(27, kSideComputer, {4, 7});
    ally = Unit(0, kSidePlayer, {6, 6});
    foe = Unit(27, kSideComputer, {6, 8});
  }
  void Reset() {
    for (CBattleUnit* u : {o, x, ally, foe}) {
      u->m_nHP = u->m_nMaxHP = 100;
      u->m_nMP = 20;
      u->m_nMaxMP = 50;
      u->m_nAttack = 50;
      u->m_nDefence = 40;
      u->m_nEvasion = 0;
      u->m_nBonusAttack = u->m_nBonusDefence = u->m_nBonusEvasion = 0;
      u->m_nStatus = kStatusNone;
      u->m_nStatusTurns = 0;
      u->m_nLevel = 5;
      u->m_nExp = 0;
      delete u->m_pSkillInUse;
      u->m_pSkillInUse = nullptr;
    }
    delete o->m_pJobCard;
    o->m_pJobCard = new CRealMagic;
    o->m_pJobCard->m_nPower = 30;
    o->m_pJobCard->m_nMPCost = 1;
    o->m_pJobCard->m_nHPCost = 10;
    proc->m_fPhysFactor = proc->m_fMagicFactor = 1.0f;
    proc->m_nExpShare = 0;
    proc->m_nLastExp = 10;
    proc->m_bAutoMiss = 0;
    plat::test::ClearRand();
    plat::test::ClearSoundEvents();
  }
  int Banners() const { return Sounds(plat::test::SoundEvent::Play, "p21.wav"); }

  CBattleUnit *o = nullptr, *x = nullptr, *ally = nullptr, *foe = nullptr;
};

TEST_P(SkillTest, EveryIdFiresAtItsChanceAndNotAbove) {
  Units();
  for (int id = 0; id < kSkillIdCount; ++id) {
    const int gate = SkillGateOf(id);
    if (gate == 3 || id == 26) continue;  // inert, or no roll at all
    const int kind = gate == 4 ? kActionPhysical : gate;
    const int level = 3 + id % 7;
    const int chance = SkillChance(SkillRuleOf(id), level);
    for (int roll : {chance - 1, chance}) {
      Reset();
      if (SkillRuleOf(id) == 24) o->m_nHP = 10;  // it asks for a tenth of the maximum or less
      GiveSkill(o, id, 0, level);
      plat::test::QueueRand({roll, 50, 50});
      proc->ApplySkill(o->m_pSkillInUse, x, o, kind);
      // Skill 5's own attack is a special card with a banner of its own.
      const int banners = SkillRuleOf(id) == 5 ? 2 : 1;
      EXPECT_EQ(Banners(), roll < chance ? banners : 0) << "id " << id << " roll " << roll;
    }
  }
}

TEST_P(SkillTest, EffectsWhenTheyFire) {
  Units();
  struct Case {
    int id, level, kind;
    std::function<void()> prepare;
    std::function<void()> check;
  } cases[] = {
      {0, 3, 1, {}, [this] { EXPECT_EQ(proc->m_nExpShare, 15); }},
      {31, 12, 1, {}, [this] { EXPECT_EQ(proc->m_nExpShare, 50); }},
      {1,
       1,
       1,
       {},
       [this] {
         EXPECT_EQ(o->m_nAttack, 60);
         EXPECT_EQ(o->m_nBonusAttack, 10);
       }},
      {1, 12, 1, {}, [this] { EXPECT_EQ(o->m_nAttack, 50 + 10 + 1 + 45); }},
      {2, 1, 2, {}, [this] { EXPECT_EQ(x->m_nHP, 100 - 20); }},
      {3, 1, 1, {}, [this] { EXPECT_EQ(x->m_nHP, 0); }},
      {4, 3, 1, {}, [this] { EXPECT_EQ(proc->m_fPhysFactor, 1.5f); }},
      {35, 1, 1, {}, [this] { EXPECT_EQ(proc->m_fPhysFactor, 0.5f); }},
      {5,
       1,
       2,
       {},
       [this] {
         EXPECT_EQ(x->m_nHP, 100 - 40);  // its job card: (2 x (50 + 30) - 40) / 3
         EXPECT_EQ(o->m_nHP, 90);
       }},
      {6,
       1,
       2,
       {},
       [this] {
         EXPECT_EQ(o->m_nEvasion, 100);
         EXPECT_EQ(o->m_nBonusEvasion, 100);
       }},
      {7,
       1,
       0,
       {},
       [this] {
         EXPECT_EQ(x->m_nHP, 75);
         EXPECT_EQ(foe->m_nHP, 75);
         EXPECT_EQ(ally->m_nHP, 100);
       }},
      {8, 1, 0, {}, [this] { EXPECT_EQ(o->m_nDefence, 80); }},
      {9, 11, 0, {}, [this] { EXPECT_EQ(o->m_nDefence, 40 + 4 + 20); }},
      {10,
       1,
       0,
       {},
       [this] {
         EXPECT_EQ(x->m_nHP, 95);
         EXPECT_EQ(o->m_nHP, 105);  // no cap
       }},
      {13,
       1,
       0,
       {},
       [this] {
         EXPECT_EQ(x->m_nStatus, kStatusPoisoned);
         EXPECT_EQ(x->m_nStatusTurns, 5);
       }},
      {14, 1, 0, [this] { ally->m_nStatus = kStatusCursed; }, [this] { EXPECT_EQ(ally->m_nStatus, kStatusNone); }},
      {15, 1, 0, [this] { o->m_nHP = 10; }, [this] { EXPECT_EQ(o->m_nHP, 100); }},
      {15, 1, 0, [this] { o->m_nHP = 11; }, [this] { EXPECT_EQ(o->m_nHP, 11); }},
      {16,
       1,
       0,
       {},
       [this] {
         EXPECT_EQ(o->m_nMP, 35);
         EXPECT_EQ(ally->m_nMP, 35);
         EXPECT_EQ(x->m_nMP, 20);
       }},
      {17, 1, 0, {}, [this] { EXPECT_EQ(o->m_nMP, 26); }},
      {21, 1, 0, [this] { ally->m_nHP = 50; }, [this] { EXPECT_EQ(ally->m_nHP, 55); }},
      {22, 1, 2, [this] { o->m_nHP = 50; }, [this] { EXPECT_EQ(o->m_nHP, 60); }},
      {23, 1, 2, {}, [this] { EXPECT_FLOAT_EQ(proc->m_fPhysFactor, 3.1f); }},
      {24, 1, 0, [this] { o->m_nHP = 10; },
       [this] {
         EXPECT_EQ(o->m_nHP, 0);
         EXPECT_EQ(x->m_nHP, 0);
       }},
      {27, 1, 0, {}, [this] { EXPECT_EQ(x->m_nStatusTurns, 3); }},
      {28,
       21,
       1,
       {},
       [this] {
         EXPECT_EQ(proc->m_fPhysFactor, 3.0f);
         EXPECT_EQ(proc->m_fMagicFactor, 3.0f);
       }},
      {29, 1, 0, [this] { o->m_nHP = 90; },
       [this] {
         EXPECT_EQ(x->m_nHP, 80);
         EXPECT_EQ(o->m_nHP, 100);
       }},
      {30, 1, 0, [this] { foe->m_nStatus = kStatusHidden; }, [this] { EXPECT_EQ(foe->m_nStatus, kStatusNone); }},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.prepare) c.prepare();
    GiveSkill(o, c.id, 0, c.level);
    plat::test::QueueRand({0, 50, 50});
    proc->ApplySkill(o->m_pSkillInUse, x, o, c.kind);
    SCOPED_TRACE("skill " + std::to_string(c.id));
    c.check();
  }
}

TEST_P(SkillTest, AdmissionAndTheLevelCheck) {
  Units();
  struct Case {
    const char* what;
    int id, kind;
    std::function<void()> prepare;
    bool admitted;
  } cases[] = {
      {"gate 1 on a special card", 0, 1, {}, true},
      {"gate 1 on a physical attack", 0, 0, {}, false},
      {"gate 1 on a magic card", 0, 2, {}, false},
      {"gate 2 on a magic card", 22, 2, {}, true},
      {"gate 2 on a special card", 22, 1, {}, false},
      {"gate 4 on anything", 17, 2, {}, true},
      {"alias 33 keeps its own gate 2", 33, 2, {}, true},
      {"alias 40 keeps its own gate 4", 40, 0, {}, true},
      {"gate 3 never", 18, 0, {}, false},
      {"gate 3 never, not even on a magic card", 42, 2, {}, false},
      {"the other unit beaten", 17, 0, [this] { x->m_nHP = 0; }, false},
      {"skill 26 with the other beaten", 26, 0, [this] { x->m_nHP = 0; }, true},
      {"the owner beaten", 17, 0, [this] { o->m_nHP = 0; }, false},
      {"the other petrified", 17, 0, [this] { x->m_nStatus = kStatusPetrified; }, false},
      {"the owner petrified", 17, 0, [this] { o->m_nStatus = kStatusPetrified; }, false},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.prepare) c.prepare();
    o->m_nExp = 100;
    GiveSkill(o, c.id, 0, 1);
    plat::test::QueueRand({99});  // fires nothing
    proc->ApplySkill(o->m_pSkillInUse, x, o, c.kind);
    EXPECT_EQ(o->m_nLevel, c.admitted ? 6 : 5) << c.what;
    EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p03.wav"), c.admitted ? 1 : 0) << c.what;
    EXPECT_EQ(Banners(), 0) << c.what;
  }
  // Nothing for a unit on itself.
  Reset();
  o->m_nExp = 100;
  proc->ApplySkill(GiveSkill(o, 17, 0, 1), o, o, 0);
  EXPECT_EQ(o->m_nLevel, 5);
  EXPECT_EQ(proc->m_pPromoteFx->m_nState, kEffectCreated);
  EXPECT_EQ(map->m_pMarker, nullptr);
}

TEST_P(SkillTest, HooksByTiming) {
  Units();
  // Before its own action (timing 0): skill 4 raises the factor the hit uses.
  Reset();
  GiveSkill(o, 4, 0, 3);
  x->m_nDefence = 40;
  plat::test::QueueRand({50, 0});
  proc->PerformAction(o->m_pJobCard, kActionSpecial, x, o, true);
  EXPECT_EQ(x->m_nHP, 100 - 60);  // (2 x (50 + 30) - 40) / 3 = 40, x 1.5
  // After it (timing 1) the factor waits for the next hit.
  Reset();
  GiveSkill(o, 4, 1, 3);
  plat::test::QueueRand({50, 0});
  proc->PerformAction(o->m_pJobCard, kActionSpecial, x, o, true);
  EXPECT_EQ(x->m_nHP, 60);
  EXPECT_EQ(proc->m_fPhysFactor, 1.5f);
  // Skills off: no hook at all, and no roll taken.
  Reset();
  GiveSkill(o, 4, 0, 3);
  plat::test::QueueRand({50, 0});
  proc->PerformAction(o->m_pJobCard, kActionSpecial, x, o, false);
  EXPECT_EQ(x->m_nHP, 60);
  EXPECT_EQ(plat::test::QueuedRand(), 1u);
  // Before being hit (timing 2) and after (timing 3): the target's skill
  // 6 (gate 2) on a physical hit passes kind 0 and stays out.
  Reset();
  GiveSkill(x, 6, 2, 1);
  plat::test::QueueRand({50, 0});
  proc->PerformAction(nullptr, kActionPhysical, x, o, true);
  EXPECT_EQ(x->m_nEvasion, 0);
  EXPECT_EQ(plat::test::QueuedRand(), 1u);
  // Skill 10 (gate 4) after the hit drains the attacker.
  Reset();
  GiveSkill(x, 10, 3, 1);
  plat::test::QueueRand({50, 0});
  proc->PerformAction(nullptr, kActionPhysical, x, o, true);
  EXPECT_EQ(x->m_nHP, 100 - 20 + 5);
  EXPECT_EQ(o->m_nHP, 95);
}

TEST_P(SkillTest, ACounterSkillBeatsTheActor) {
  Units();
  Reset();
  // The computer's caster hits a hero whose skill 2 answers a magic card
  // with a physical attack that beats the caster.
  CBattleUnit* caster = x;
  caster->m_nHP = 1;
  caster->m_nDefence = 0;
  GiveSkill(caster, 22, 1, 1);  // its own after-action heal: not for the beaten
  GiveSkill(o, 2, 3, 1);
  CRealMagic* bolt = MakeCard(30, kAreaSingle, 1, 5);
  proc->m_pAiUnit = caster;
  g_pAiTarget = o;
  plat::test::QueueRand({50, 0, 50});
  proc->PerformAction(bolt, kActionMagic, o, caster, true);
  EXPECT_EQ(caster->m_nHP, 0);
  EXPECT_EQ(o->m_nHP, 100 - 6);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 4);  // stays until the kill scan
  KillScan(o);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 3);
  EXPECT_EQ(proc->m_pAiUnit, nullptr);
  EXPECT_EQ(o->m_nKills, 1);
}

FRAME_LAYOUTS(SkillTest);

}  // namespace
