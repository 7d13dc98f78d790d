// The battle screen over the sample folder's battle map with the party
// placed, driven by input in the program's --script line form: select, move,
// take the walk back, move again, wait; open and page the items; the
// minimap on and a click in it; the end of the phase. No loop hangs.
#include <cstdio>
#include <string>

#include "helpers/battle_fixture.h"
#include "world/RealCards.h"

namespace {

class BattleReplayTest : public BattleTest {
 protected:
  // The lines, with @+N meaning N presents from now, fed and played to
  // their end and a little beyond.
  void Play(const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    int last = 0;
    for (const auto& [at, what] : lines) {
      char line[96];
      std::snprintf(line, sizeof line, "@%u %s\n", Now() + unsigned(at), what.c_str());
      text += line;
      last = std::max(last, at);
    }
    std::string error;
    ASSERT_TRUE(plat::test::LoadScript(text, &error)) << error;
    const uint32_t end = Now() + uint32_t(last) + 30;
    for (int guard = 0; guard < 5000 && Now() < end; ++guard) Frames(1);
    ASSERT_GE(Now(), end) << "the frames ran out";
  }
  static std::string At(const char* verb, POINT p) {
    return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
};

TEST_P(BattleReplayTest, SelectMoveTakeBackMoveWaitItemsMinimapAndEndPhase) {
  CBattleUnit* hero = AddUnit({29, kSidePlayer, {5, 22}});
  CBattleUnit* mate = AddUnit({16, kSidePlayer, {6, 22}});
  AddUnit({27, kSideComputer, {8, 18}});
  for (int i = 0; i < 7; ++i) {
    auto* item = new CRealItem;
    item->m_strName = ("potion " + std::to_string(i)).c_str();
    item->m_nCount = 1;
    item->m_nListIndex = i;
    g_pGameWorld->m_arItems.Add(item);
  }
  CMissionProc* b = Push();
  const POINT start = hero->m_ptTile;

  Play({{1, At("move", CellPoint(hero->m_ptTile))}, {2, "ldown"}, {3, "lup"}});
  ASSERT_EQ(b->m_pSelUnit, hero);
  Play({{1, "move 231 175"}, {2, "ldown"}, {3, "lup"}});
  ASSERT_EQ(hero->m_nCommand, kCommandMove);
  Play({{1, At("move", CellPoint(POINT{4, 20}))}, {2, "ldown"}, {3, "lup"}, {200, "move 320 240"}});
  EXPECT_TRUE(hero->m_bArrived);
  EXPECT_TRUE(b->m_bRingShown);
  Play({{1, "rdown"}, {2, "rup"}, {200, "move 320 241"}});
  EXPECT_EQ(hero->m_ptTile.x, start.x);
  EXPECT_EQ(hero->m_ptTile.y, start.y);
  Play({{1, "move 231 175"}, {2, "ldown"}, {3, "lup"}});
  Play({{1, At("move", CellPoint(POINT{4, 24}))}, {2, "ldown"}, {3, "lup"}, {200, "move 320 240"}});
  EXPECT_TRUE(hero->m_bArrived);
  Play({{1, "move 200 147"}, {2, "ldown"}, {3, "lup"}});  // wait
  EXPECT_EQ(hero->m_bActed, 1);
  EXPECT_EQ(b->m_pSelUnit, nullptr);

  Play({{1, At("move", CellPoint(mate->m_ptTile))}, {2, "ldown"}, {3, "lup"}});
  ASSERT_EQ(b->m_pSelUnit, mate);
  Play({{1, "move 174 121"},
        {2, "ldown"},
        {3, "lup"},
        {5, "move 492 193"},
        {6, "ldown"},
        {7, "lup"},
        {9, "ldown"},
        {10, "lup"}});
  EXPECT_EQ(b->m_ring.m_nMode, kRingItems);
  EXPECT_EQ(b->m_ring.m_nFirstItem, 2);
  Play({{1, "move 300 300"}, {2, "rdown"}, {3, "rup"}, {5, "rdown"}, {6, "rup"}});
  EXPECT_FALSE(b->m_bRingShown) << "back to the main ring, then the ring closed";

  Play({{1, "move 554 18"}, {2, "ldown"}, {3, "lup"}, {5, "move 600 140"}, {6, "ldown"}, {7, "lup"}});
  EXPECT_TRUE(g_pMissionBar->m_bMinimapShown);
  Play({{1, "move 618 18"}, {2, "ldown"}, {3, "lup"}, {6, "ldown"}, {7, "lup"}});
  EXPECT_EQ(g_pInput->m_ptMouse.y, 40);
  EXPECT_FALSE(g_pMissionBar->m_bEndPhaseRequest);
  EXPECT_EQ(wnd.m_pCurProc, b);
}

BATTLE_LAYOUTS_ONE(BattleReplayTest);

}  // namespace
