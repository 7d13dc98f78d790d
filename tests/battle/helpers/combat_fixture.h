// Combat tests: the headless display with recorded sound, the sample unit
// and card databases, a loaded battle map, a fresh game state and a battle
// screen that has built its effects, with units made from the databases and
// drawn by in-memory role graphics. Pictures and sounds the tests need are
// added by name.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../map/helpers/map_fixture.h"
#include "../../world/helpers/unit_on_map.h"
#include "battle/MissionProc.h"
#include "map/BattleMap.h"
#include "plat/audio.h"
#include "plat/config.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/unit_gox_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RealCards.h"

class CombatTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    if (HasFatalFailure()) return;
    plat::CloseAudio();
    plat::MutableConfig().audio = plat::AudioMode::Recording;
    plat::OpenAudio();
    plat::test::ClearSoundEvents();
    savedShow_ = g_nShowDlgSpeed;
    g_nShowDlgSpeed = 60;
    quel::tools::GoxFileRecord units;
    ASSERT_TRUE(sample::SampleUnitDatabase(units));
    Put("data/unit.gox", quel::tools::WriteUnitGox(units));
    quel::tools::CrdFileRecord cards;
    ASSERT_TRUE(sample::SampleCardDatabase(cards));
    Put("data/nc.crd", quel::tools::WriteCardDb(cards));
    const auto wav = quel::tools::WavBytes({}, quel::tools::ToneSamples(440, 50, 22050, 1));
    for (const char* s : {"sound/p28", "sound/p31", "slg_sound/p03", "slg_sound/p21"})
      Put(std::string(s) + ".wav", wav);
    mapFiles_ = quel::tools::SampleMapBase("combat", 12, 20);
  }
  // The package with the map's pictures and the extra entries; then the
  // map, the game state and the battle screen.
  void Begin(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra = {}) {
    auto entries = mapFiles_.package;
    entries.insert(entries.end(), extra.begin(), extra.end());
    Package(entries);
    for (const auto& [name, bytes] : mapFiles_.loose) Put(name, bytes);
    map = std::make_unique<CBattleMap>();
    g_pCurMap = map.get();
    ASSERT_TRUE(map->Create(PutFile("stage/combat.krm", quel::tools::EncodeKrm(mapFiles_.map)).c_str()));
    delete g_pGameWorld;
    g_pGameWorld = new CGameWorld;
    g_pGameWorld->NewGame();
    proc = std::make_unique<CMissionProc>();
    proc->CreateEffects();
  }
  void TearDown() override {
    g_pCurMap = nullptr;  // the screen's teardown must not take the fixture's map
    proc.reset();
    if (map && g_pGameWorld)
      for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
        if (g_pGameWorld->m_arUnits[i]->m_pDrawEntry) map->RemoveUnit(g_pGameWorld->m_arUnits[i]->m_nIndex, FALSE);
    map.reset();
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    g_pAiTarget = nullptr;
    g_nShowDlgSpeed = savedShow_;
    MapTest::TearDown();
  }

  // A unit of the career from the unit database, standing on the cell, with
  // round numbers for the values the formulas read.
  CBattleUnit* Unit(int career, int side, POINT cell) {
    auto* u = new CBattleUnit;
    u->m_nSide = side;
    g_pGameWorld->AddUnit(u);
    u->Create(career, u->m_nIndex, side);
    u->m_ptTile = cell;
    u->m_nMaxHP = u->m_nHP = 100;
    u->m_nMaxMP = u->m_nMP = 50;
    u->m_nEvasion = 0;
    u->m_nLevel = 5;
    u->m_nExp = 0;
    map->AddUnit(u);
    u->m_pCareerAni = &roles.ani;  // after the map's reload of the role graphics
    u->TakeStandOfFacing();
    return u;
  }
  // A card of the sample card file by list index, owned by the fixture.
  CRealMagic* Card(int index) {
    cards_.emplace_back(CreateMagicCardByIndex(index));
    return cards_.back().get();
  }
  // A card of our own, made from nothing.
  CRealMagic* MakeCard(int power, int area, int size, int mpCost = 5) {
    cards_.push_back(std::make_unique<CRealMagic>());
    CRealMagic* c = cards_.back().get();
    c->m_nPower = power;
    c->m_nArea = area;
    c->m_sSize = int16_t(size);
    c->m_nMPCost = mpCost;
    c->m_nStatusKind = -1;
    c->m_nListIndex = 99;  // no effect of its own
    return c;
  }
  // A skill in use on the unit, with its id, timing and level.
  static CRealAst* GiveSkill(CBattleUnit* u, int id, int timing, int level) {
    delete u->m_pSkillInUse;
    u->m_pSkillInUse = new CRealAst;
    u->m_pSkillInUse->m_nListIndex = id;
    u->m_pSkillInUse->m_nValue = timing;
    u->m_pSkillInUse->m_nLevel = level;
    return u->m_pSkillInUse;
  }
  static int Sounds(plat::test::SoundEvent::Kind kind, const std::string& name) {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == plat::test::SoundEvent::Sound && e.kind == kind && e.path.find(name) != std::string::npos) ++n;
    return n;
  }
  // The kill scan of the battle screen: every unit on the map below 1 HP,
  // the scan going on at the same index after a removal.
  void KillScan(CBattleUnit* killer) {
    auto& units = g_pGameWorld->m_arUnits;
    for (int i = 0; i < units.GetSize();) {
      CBattleUnit* u = units[i];
      if (u->m_bOnMap && u->m_nHP < 1) {
        proc->KillUnit(killer, u);
        if (i < units.GetSize() && units[i] == u) ++i;
      } else {
        ++i;
      }
    }
  }

  TestRoles roles;
  std::unique_ptr<CBattleMap> map;
  std::unique_ptr<CMissionProc> proc;

 private:
  quel::tools::SampleMapFiles mapFiles_;
  std::vector<std::unique_ptr<CRealMagic>> cards_;
  int savedShow_ = 0;
};
