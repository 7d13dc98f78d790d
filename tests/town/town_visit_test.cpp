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
#include "support/game_fixture.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/sample_town.h"
#include "town/Inn.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

class TownVisit : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::vector<quel::tools::WorldMapFile> extra;
    for (auto& e : quel::tools::TownHubPictures()) extra.push_back({e.name, e.data, true});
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

}  // namespace
