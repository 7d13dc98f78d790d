// The stage road through the whole program on the sample folder: new game,
// the world map, gate 1, the stage entry, deployment and its start into the
// battle, where the hero takes the attack command against the slime beside
// him. The screen current at each checkpoint is the expected one; a
// periodic Escape ends the tutorials on the way.
#include <cstdlib>
#include <string>

#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "battle/PopupProc.h"
#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/game_fixture.h"
#include "support/sample_folder.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

class StageRoadAppTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
    g_szDirName[0] = '\0';  // start-up fills it
  }
  void TearDown() override {
    plat::test::RemovePresentHook(hook_);
    GameTest::TearDown();
  }
  uint32_t Now() const { return uint32_t(plat::test::PresentCount()); }
  // A click at (x, y) from the next presents on, then frames until the
  // screen is a Screen (at most limit frames).
  template <class Screen>
  Screen* ClickUntil(int x, int y, int limit) {
    const uint32_t now = Now();
    plat::test::In().At(now + 1).Move(x, y).At(now + 3).LDown().At(now + 5).LUp();
    for (int i = 0; i < limit; ++i) {
      plat::test::RunFrames(app, 1);
      if (auto* s = dynamic_cast<Screen*>(app.m_pPlayWnd->m_pCurProc)) return s;
    }
    return nullptr;
  }

  // A click, then frames enough for it to arrive.
  void Click(POINT p) {
    const uint32_t now = Now();
    plat::test::In().At(now + 1).Move(int(p.x), int(p.y)).At(now + 3).LDown().At(now + 5).LUp();
    plat::test::RunFrames(app, 8);
  }

  CBasicApp app;
  int hook_ = -1;
};

TEST_F(StageRoadAppTest, NewGameToTheAttackInTheFirstBattle) {
  // Tutorials repeat until Escape; nothing else on the road reads it.
  hook_ = plat::test::OnPresent([](uint64_t n) {
    if (n % 40 == 0) plat::PushInput({plat::InputKind::KeyDown, 0, 0, 1});
    if (n % 40 == 1) plat::PushInput({plat::InputKind::KeyUp, 0, 0, 1});
  });
  ASSERT_TRUE(app.InitInstance());
  auto* worldMap = ClickUntil<CControlMapProc>(320, 170, 60);
  ASSERT_NE(worldMap, nullptr) << "new game";
  const RECT& gate = kGateRects[0];
  auto* muster = ClickUntil<CMusterProc>((gate.left + gate.right) / 2 - worldMap->ScrollX(),
                                         (gate.top + gate.bottom) / 2 + 30, 60);
  ASSERT_NE(muster, nullptr) << "stage 1 is a battle";
  EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
  EXPECT_EQ(g_pGameWorld->m_bOnWorldMap, 0);
  EXPECT_EQ(g_pGameWorld->m_nStageStep[0], 1);
  ASSERT_GE(muster->m_arAvailable.GetSize(), 1);
  EXPECT_EQ(g_nMusterTutorial, 0) << "the first deployment of the run";

  auto* battle = ClickUntil<CMissionProc>(570, 437, 60);
  ASSERT_NE(battle, nullptr) << "start";
  EXPECT_NE(g_pMissionBar, nullptr);
  EXPECT_EQ(g_pGameWorld->m_arUnits[0]->m_bOnMap, 1);
  EXPECT_EQ(g_pGameWorld->m_arUnits[0]->m_nHP, g_pGameWorld->m_arUnits[0]->m_nMaxHP);
  plat::test::RunFrames(app, 30);
  ASSERT_EQ(app.m_pPlayWnd->m_pCurProc, battle);

  // The hero and the attack in the ring, the slime beside him in range.
  CBattleUnit* hero = g_pGameWorld->m_arUnits[0];
  CBattleUnit* slime = nullptr;
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
    if (g_pGameWorld->m_arUnits[i]->m_nSide == kSideComputer) slime = g_pGameWorld->m_arUnits[i];
  ASSERT_NE(slime, nullptr);
  const auto cellPoint = [](POINT cell) {
    const POINT p = g_pCurMap->CellToScreen(&cell);
    return POINT{p.x + 32, p.y + 16};
  };
  POINT at = cellPoint(hero->m_ptTile);
  Click(at);
  ASSERT_TRUE(battle->m_bRingShown);
  const RECT& r = battle->m_ring.m_pButtons[kSlotAttack]->m_rcRect;
  Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_EQ(hero->m_nCommand, kCommandAttack);
  EXPECT_TRUE(IsAttackRangeCell(slime->m_ptTile));
  plat::test::RunFrames(app, 2);
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
