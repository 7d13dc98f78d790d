// A whole battle headless, the program's frames on the sample folder: a
// battle script of our own (a melee-first and a magic-first enemy with
// cards and items; victory when none is left, defeat when the leader
// falls), the party placed, the battle screen pushed. Each player turn is
// input as script lines (select, the ring's attack, the target, confirm,
// or the bar's end of the phase); the computer phase runs by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "helpers/battle_fixture.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "plat/big5.h"
#include "plat/crt.h"
#include "plat/input_queue.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

using quel::tools::KrtRecord;
using quel::tools::KrtTrigger;

KrtRecord Rec(int type, std::initializer_list<const char*> params) {
  KrtRecord r;
  r.type = type;
  for (const char* p : params) r.params.push_back(plat::Utf8ToBig5(p));
  return r;
}

// The hero and a companion; a swordsman (melee-first) and a fire mage
// (magic-first) with a potion and an antidote for their side.
std::vector<uint8_t> BattleScript() {
  quel::tools::KrtFile f;
  KrtTrigger setup;
  setup.actions = {Rec(20034, {"CA29", "ID0:Hero", "1", "SD0", "XX0", "0"}),
                   Rec(20034, {"CA16", "ID1:Archer", "1", "SD0", "XX0", "0"})};
  KrtTrigger start;
  start.conditions = {Rec(10003, {"defeat every enemy"})};
  start.actions = {Rec(20036, {"A,L:8,T:12,R:9,B:13", "CA4", "ID201:Swordsman", "SV1"}),
                   Rec(20036, {"A,L:9,T:16,R:10,B:17", "CA22", "ID202:Mage", "SV1"}), Rec(20007, {"SD1", "IT1", "1"}),
                   Rec(20007, {"SD1", "IT10", "1"})};
  KrtTrigger win;
  win.conditions = {Rec(10005, {})};
  win.actions = {Rec(20010, {"RS0"}), Rec(20009, {"ST1"})};
  KrtTrigger lose;
  lose.conditions = {Rec(10006, {"ID0"})};
  lose.actions = {Rec(20010, {"RS1"})};
  f.triggers = {setup, start, win, lose};
  f.mapFileName = "sample_battle.krm";
  return quel::tools::WriteStageScript(f);
}

// What lies under the battle: the title in the game, a marker here.
class Beneath : public CGameProc {};

struct Outcome {
  bool battleOver = false;
  uint64_t frames = 0;
  int turn = 0, gold = 0, enemyGold = 0, kills = 0, exp = 0, enemiesLeft = 0, unitsAfter = 0;
  std::string top;  // "world map", "beneath", "battle", "other"
  bool mapGone = false, barGone = false;
  bool operator==(const Outcome&) const = default;
};

class WholeBattleTest : public BattleTest {
 protected:
  CMissionProc* Battle() const { return dynamic_cast<CMissionProc*>(wnd.m_pCurProc); }

  // The lines, scheduled from the next present on, then frames until they
  // have all been taken.
  void Input(const std::string& lines) {
    ASSERT_TRUE(plat::test::LoadScript(lines));
    for (int i = 0; i < 40 && !plat::Script().Done(); ++i) Frames(1);
    Frames(2);
  }
  // A click as script lines: the move, the press and the release.
  static std::string Click(uint64_t at, POINT p) {
    return "@" + std::to_string(at) + " move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n@" +
           std::to_string(at + 1) + " ldown\n@" + std::to_string(at + 2) + " lup\n";
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // One player turn: every unit with an enemy next to it attacks it through
  // the ring and the preview; then the bar's button ends the phase.
  void PlayerTurn() {
    for (int i = 0; i < g_pGameWorld->m_arPlayerIdx.GetSize(); ++i) {
      CMissionProc* m = Battle();
      if (!m || m->m_bComputerPhase) return;
      CBattleUnit* u = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[i]);
      if (!u || !u->m_bOnMap || u->m_bActed) continue;
      CBattleUnit* target = nullptr;
      for (int j = 0; j < g_pGameWorld->m_arComputerIdx.GetSize() && !target; ++j) {
        CBattleUnit* e = GetUnitByIndex(g_pGameWorld->m_arComputerIdx[j]);
        if (e && e->m_bOnMap && CellDistance(&e->m_ptTile, &u->m_ptTile) == 1) target = e;
      }
      if (!target) continue;
      Input(Click(Now() + 1, CellPoint(u->m_ptTile)));
      if (Battle() != m || !m->m_bRingShown || !m->m_ring.m_pButtons[kSlotAttack]) continue;
      Input(Click(Now() + 1, Centre(m->m_ring.m_pButtons[kSlotAttack]->m_rcRect)));
      // The target, then the preview's confirmation.
      const POINT t = CellPoint(target->m_ptTile);
      Input(Click(Now() + 1, t) + Click(Now() + 8, t));
    }
    if (CMissionProc* m = Battle(); m && !m->m_bComputerPhase && g_pMissionBar)
      Input(Click(Now() + 1, Centre(g_pMissionBar->m_pButtons[kBarEndPhase]->m_rcRect)));
  }

  // The battle from the pushed screen to its end (or 30 turns).
  Outcome Fight(unsigned seed, bool strongParty) {
    Outcome o;
    plat::srand(seed);
    g_pGameWorld->LoadStageScriptFile("data\\ts900_01.krt");
    const POINT cells[] = {{8, 9}, {9, 10}};
    for (int i = 0; i < g_pGameWorld->m_arPlayerIdx.GetSize() && i < 2; ++i) {
      CBattleUnit* u = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[i]);
      u->m_bOnMap = 1;
      u->SetTilePos(cells[i]);
      g_pCurMap->AddUnit(u);
      u->m_nEvasion = u->m_nBaseEvasion = -1;
      if (strongParty) {
        u->m_nAttack = u->m_nBaseAttack = 900;
        u->m_nMaxHP = u->m_nHP = 5000;
      } else {
        u->m_nMaxHP = u->m_nHP = 1;
      }
    }
    const uint64_t start = Now();
    const int goldBefore = g_pGameWorld->m_nGold;
    // Once a side is beaten the result waits for a click: one every few
    // frames, as a player would give it. The turn is taken before the
    // battle's end sets it back.
    int resultTurn = 0, kills = 0;
    bool enemiesSeen = false;
    const int hook = plat::test::OnPresent([&](uint64_t n) {
      CGameWorld* w = g_pGameWorld;
      if (!w || !g_pMissionBar) return;
      if (!enemiesSeen && w->m_arComputerIdx.GetSize() > 0) {
        enemiesSeen = true;
        for (int i = 0; i < w->m_arComputerIdx.GetSize(); ++i)
          if (const CBattleUnit* e = GetUnitByIndex(w->m_arComputerIdx[i])) o.enemyGold += e->m_nGoldValue;
      }
      if (!enemiesSeen || n % 8) return;
      const CBattleUnit* leader = GetUnitByIndex(0);
      const bool decided = w->m_arComputerIdx.GetSize() == 0 || !leader || leader->m_nSide != kSidePlayer ||
                           !leader->m_bOnMap || leader->m_nHP <= 0;
      if (!decided) return;
      if (!resultTurn) {
        resultTurn = w->m_nTurn;
        for (int i = 0; i < w->m_arPlayerIdx.GetSize(); ++i)
          if (const CBattleUnit* u = GetUnitByIndex(w->m_arPlayerIdx[i])) kills += u->m_nKills;
      }
      plat::PushInput(plat::InputEvent{plat::InputKind::LDown, 320, 240});
      plat::PushInput(plat::InputEvent{plat::InputKind::LUp, 320, 240});
    });
    wnd.PushProc(new Beneath);
    Push();
    Frames(20);
    for (int turn = 0; turn < 30 && Battle(); ++turn) {
      PlayerTurn();
      Frames(4);
    }
    plat::test::RemovePresentHook(hook);
    o.battleOver = !Battle();
    o.frames = Now() - start;
    CGameProc* top = wnd.m_pCurProc;
    o.top = dynamic_cast<CControlMapProc*>(top) ? "world map"
            : dynamic_cast<Beneath*>(top)       ? "beneath"
            : Battle()                          ? "battle"
                                                : "other";
    o.mapGone = g_pCurMap == nullptr;
    o.barGone = g_pMissionBar == nullptr;
    o.turn = resultTurn;
    o.kills = kills;
    if (g_pGameWorld) {
      o.gold = g_pGameWorld->m_nGold - goldBefore;
      o.enemiesLeft = g_pGameWorld->m_arComputerIdx.GetSize();
      o.unitsAfter = g_pGameWorld->m_arUnits.GetSize();
      for (int i = 0; i < g_pGameWorld->m_arPlayerIdx.GetSize(); ++i)
        if (CBattleUnit* u = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[i])) {
          o.exp += u->m_nExp;
        }
    }
    return o;
  }
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    const std::vector<uint8_t> script = BattleScript();
    prog.Write("data/ts900_01.krt", std::string(script.begin(), script.end()));
    g_nShowDlgSpeed = 0;
  }
};

TEST_P(WholeBattleTest, VictoryReachesTheWorldMap) {
  const Outcome o = Fight(7, true);
  EXPECT_TRUE(o.battleOver);
  EXPECT_EQ(o.top, "world map");
  EXPECT_TRUE(o.mapGone);
  EXPECT_TRUE(o.barGone);
  EXPECT_EQ(o.enemiesLeft, 0);
  // Both enemies' gold values, both killed by the party, after at least one
  // computer phase brought them near.
  EXPECT_GT(o.enemyGold, 0);
  EXPECT_EQ(o.gold, o.enemyGold);
  EXPECT_EQ(o.kills, 2);
  EXPECT_GE(o.turn, 2);
  EXPECT_GT(o.exp, 0);
}

TEST_P(WholeBattleTest, DefeatWhenTheLeaderFalls) {
  const Outcome o = Fight(7, false);
  EXPECT_TRUE(o.battleOver);
  // Game over: a new game in place of this one, the stage screen gone.
  EXPECT_EQ(o.top, "beneath");
  EXPECT_EQ(o.unitsAfter, 0);
  EXPECT_TRUE(o.mapGone);
  EXPECT_TRUE(o.barGone);
}

TEST_P(WholeBattleTest, OneSeedOneBattle) {
  const Outcome first = Fight(11, true);
  TearDown();
  SetUp();
  const Outcome second = Fight(11, true);
  EXPECT_TRUE(first.battleOver);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.frames, second.frames);
}

BATTLE_LAYOUTS_ONE(WholeBattleTest);

}  // namespace
