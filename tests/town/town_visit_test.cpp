// A town visit through the whole program's frame loop, with input replayed
// from the text form the program's --script option reads: from the world
// map's function menu, buy an item and leave the shop, build the tavern,
// enter it, raise it, leave, open and leave the church, close the menu.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "map/ControlMapProc.h"
#include "map/helpers/world_map_folder.h"
#include "plat/clock.h"
#include "plat/test_hooks.h"
#include "support/game_fixture.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/mission_list_writer.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/unit_gox_writer.h"
#include "town/Dismiss.h"
#include "town/Inn.h"
#include "town/MissionApoint.h"
#include "town/MissionBrief.h"
#include "town/Recruit.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/RecruitPool.h"

namespace {

class TownVisit : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::vector<quel::tools::WorldMapFile> extra;
    for (auto& e : quel::tools::TownHubPictures()) extra.push_back({e.name, e.data, true});
    for (auto& e : quel::tools::TavernPeoplePictures()) extra.push_back({e.name, e.data, true});
    WriteWorldMapFolder(prog, nullptr, extra);
    quel::tools::CrdFileRecord cards;
    quel::tools::CrdItemRecord herb;
    herb.name = "herb";
    herb.price = 30;
    herb.firstStage = 1;
    herb.lastStage = 18;
    cards.items = {herb};
    const auto db = quel::tools::WriteCardDb(cards);
    prog.Write("data/nc.crd", std::string(db.begin(), db.end()));
    g_szDirName[0] = '\0';  // start-up fills it
  }

  // The lines, each "@N ..." with N counted from the next present, then
  // frames until the last one has passed and the screens have settled.
  void Play(const std::string& lines, int frames) {
    const uint64_t now = plat::test::PresentCount();
    std::istringstream in(lines);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
      const size_t space = line.find(' ');
      out << '@' << now + std::stoul(line.substr(1, space - 1)) << line.substr(space) << '\n';
    }
    std::string error;
    ASSERT_TRUE(plat::test::LoadScript(out.str(), &error)) << error;
    plat::test::RunFrames(app, frames);
  }
  static std::string ClickAt(int x, int y) {
    return "@1 move " + std::to_string(x) + " " + std::to_string(y) + "\n@2 ldown\n@3 lup\n";
  }
  CGameProc* Top() const { return app.m_pPlayWnd->m_pCurProc; }

  CBasicApp app;
};

TEST_F(TownVisit, BuyBuildEnterRaiseAndTheChurch) {
  ASSERT_TRUE(app.InitInstance());
  CGameWorld& w = *g_pGameWorld;
  w.m_nStageStep[0] = 1;  // after the first stage the town is open
  w.m_nGold = 7000;
  w.m_nDay = 3;
  app.m_pPlayWnd->PopProc();  // the title
  auto* map = new CControlMapProc;
  map->m_bFirstEntry = FALSE;
  app.m_pPlayWnd->PushProc(map);
  plat::test::RunFrames(app, 3);

  Play(ClickAt(515, 394), 5);  // the function menu
  ASSERT_FALSE(map->m_CallFuction.m_bClosed);
  Play(ClickAt(300, 166), 5);  // shop
  ASSERT_NE(dynamic_cast<CShopProc*>(Top()), nullptr);
  EXPECT_EQ(w.m_nDay, 4);
  Play(ClickAt(510, 420), 5);  // buy
  EXPECT_EQ(w.m_nGold, 6970);
  ASSERT_EQ(w.m_arItems.GetSize(), 1);
  EXPECT_EQ(w.m_arItems[0]->m_nCount, 1);
  Play(ClickAt(585, 420), 5);  // leave
  EXPECT_EQ(Top(), map);
  EXPECT_FALSE(map->m_CallFuction.m_bClosed) << "the menu stays open under the screens it pushes";

  Play(ClickAt(300, 302), 200);  // build the tavern: the popup, ended by its time
  EXPECT_EQ(w.m_nTavernLevel[0], 1);
  EXPECT_EQ(w.m_nGold, 6970 - 3020);
  EXPECT_EQ(w.m_nDay, 14);
  Play(ClickAt(300, 268), 5);  // enter it
  auto* inn = dynamic_cast<CInn*>(Top());
  ASSERT_NE(inn, nullptr);
  EXPECT_EQ(w.m_nDay, 15);
  Play(ClickAt(415, 421), 300);  // raise it: the popup, then the fades
  EXPECT_EQ(w.m_nTavernLevel[0], 2);
  EXPECT_EQ(w.m_nGold, 6970 - 2 * 3020);
  EXPECT_EQ(w.m_nDay, 25);
  Play(ClickAt(594, 437), 5);  // leave
  EXPECT_EQ(Top(), map);

  Play(ClickAt(300, 234), 5);  // the church
  ASSERT_NE(dynamic_cast<CResurgeProc*>(Top()), nullptr);
  EXPECT_EQ(w.m_nDay, 25) << "the church costs no day";
  Play(ClickAt(594, 426), 5);
  EXPECT_EQ(Top(), map);
  Play(ClickAt(300, 336), 5);  // close the menu
  EXPECT_TRUE(map->m_CallFuction.m_bClosed);
  EXPECT_EQ(app.m_pPlayWnd->m_procList.GetCount(), 1);
  EXPECT_EQ(app.ExitInstance(), 0);
}

// Hire two heroes (a refusal clicked again), send one on a mission, dismiss
// the other, then look at the mission box on the world map.
TEST_F(TownVisit, TavernPeopleFromHireToTheMissionBox) {
  quel::tools::GoxFileRecord units;
  ASSERT_TRUE(sample::SampleUnitDatabase(units));
  const auto gox = quel::tools::WriteUnitGox(units);
  prog.Write("data/unit.gox", std::string(gox.begin(), gox.end()));
  quel::tools::MissionListEntry m;
  m.days = 6;
  m.rate = 50;
  m.description = "escort";
  m.exp = 100;
  m.gold = 700;
  const auto mis = quel::tools::WriteMissionList({m});
  prog.Write("data/0519.mis", std::string(mis.begin(), mis.end()));

  ASSERT_TRUE(app.InitInstance());
  CGameWorld& w = *g_pGameWorld;
  w.m_nStageStep[0] = 1;
  w.m_nGold = 100000;
  w.m_nTavernLevel[0] = 3;
  auto* leader = new CBattleUnit;
  leader->Setup(0, 0, 1);
  leader->m_nLevel = 1;
  leader->m_nHP = 100;
  w.AddUnit(leader);
  app.m_pPlayWnd->PopProc();
  auto* map = new CControlMapProc;
  map->m_bFirstEntry = FALSE;
  app.m_pPlayWnd->PushProc(map);
  plat::test::RunFrames(app, 3);

  Play(ClickAt(515, 394), 5);  // the function menu
  Play(ClickAt(300, 268), 5);  // the tavern
  auto* inn = dynamic_cast<CInn*>(Top());
  ASSERT_NE(inn, nullptr);
  // Six candidates at t 2 (r 2, leader level 1), then the acceptance tests.
  plat::test::QueueRand({2, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 0, 2, 2});
  Play(ClickAt(217, 331), 5);  // recruiting
  auto* recruit = dynamic_cast<CRecruit*>(Top());
  ASSERT_NE(recruit, nullptr);
  ASSERT_EQ(g_RecruitPool.GetSize(), 6);
  Play(ClickAt(521, 436), 5);  // refused: the leader's HP is below 150
  EXPECT_EQ(w.m_arUnits.GetSize(), 1);
  Play(ClickAt(521, 436), 5);  // clicked again: the gold test passes
  Play(ClickAt(521, 436), 5);
  ASSERT_EQ(w.m_arUnits.GetSize(), 3);
  EXPECT_EQ(g_RecruitPool.GetSize(), 4);
  EXPECT_EQ(w.m_arUnits[1]->m_nCharId, 101);
  EXPECT_EQ(w.m_arUnits[2]->m_nCharId, 102);
  const int gold = w.m_nGold;
  Play(ClickAt(592, 436), 5);  // back
  EXPECT_EQ(Top(), inn);

  plat::test::QueueRand({0});
  Play(ClickAt(415, 376), 5);  // the mission offer
  ASSERT_NE(dynamic_cast<CMissionBrief*>(Top()), nullptr);
  ASSERT_NE(w.m_pMission, nullptr);
  Play(ClickAt(479, 426), 5);  // accept
  ASSERT_NE(dynamic_cast<CMissionApoint*>(Top()), nullptr);
  Play(ClickAt(521, 436), 5);  // send the first
  Play(ClickAt(417, 287), 5);  // OK; the departure picture ends on the next release
  Play("@1 ldown\n@2 lup\n", 5);
  EXPECT_EQ(w.m_nMissionUnitId, 101);
  EXPECT_EQ(Top(), inn);

  Play(ClickAt(217, 376), 5);  // dismissal
  ASSERT_NE(dynamic_cast<CDismiss*>(Top()), nullptr);
  Play(ClickAt(210, 150), 5);  // the second recruit
  Play(ClickAt(521, 436), 5);  // dismiss, after the farewell picture
  ASSERT_EQ(w.m_arUnits.GetSize(), 2);
  EXPECT_EQ(w.m_arUnits[1]->m_nCharId, 101);
  EXPECT_EQ(w.m_nGold, gold);
  Play(ClickAt(592, 436), 5);  // close
  EXPECT_EQ(Top(), inn);
  Play(ClickAt(594, 437), 5);  // leave the tavern
  Play(ClickAt(300, 336), 5);  // close the menu
  ASSERT_EQ(Top(), map);
  Play(ClickAt(16, 420), 5);  // the mission icon
  EXPECT_FALSE(map->m_MissionDesc.m_bClosed);
  ASSERT_NE(map->m_MissionDesc.m_pText, nullptr);
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
