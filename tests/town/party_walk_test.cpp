// The three party panels through the whole program on the sample folder,
// each run on one input script that the real program then plays headless
// (exit code 0, nothing on stderr, the same game saved): from the world
// map's toolbar over a party loaded from a written save, and on the road,
// in deployment and from the battle bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "map/ControlMapProc.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/game_fixture.h"
#include "support/sample_folder.h"
#include "tools/lib/save_writer.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/SaveBodies.h"

namespace {

using Cards = std::vector<std::string>;

template <class List>
Cards Names(const List& list) {
  Cards out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i]->m_strName.GetString());
  return out;
}

// A world-map save of stage 1 with one hero and four items: two spare
// magic cards and one in use, a spare skill and one in use.
std::vector<uint8_t> PartySave() {
  quel::tools::UnitFields hero;
  hero.charId = 0;
  hero.side = 1;
  hero.name = "Allen";
  hero.career = 29;
  hero.level = 3;
  hero.hp = hero.maxHp = 120;
  hero.mp = hero.maxMp = 40;
  hero.attack = 30;
  hero.defence = 20;
  hero.move = 5;
  hero.magic = {{38, 1, 0, 0}, {39, 1, 0, 0}};
  hero.inUse = {{34, 1, 0, 0}};
  hero.skills = {{1, 1}};
  hero.skillInUse = 0;
  hero.skillInUseLevel = 1;
  quel::tools::BodyFields body;
  body.gold = 8000;
  body.stage = 1;
  body.storyStage = 1;
  body.turn = 1;
  body.units = {hero};
  body.lists[0] = {0};
  body.items = {{0, 2}, {1, 1}, {2, 3}, {3, 1}};
  quel::tools::SaveEnvelope e;
  e.tag = kSaveTagWorldMap;
  e.place = "world map";
  e.kind = 1;
  e.body = quel::tools::BodyBytes(body);
  return quel::tools::SaveFileBytes(e);
}

class PartyWalkTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
    g_szDirName[0] = '\0';  // start-up fills it
  }
  uint32_t Now() const { return uint32_t(plat::test::PresentCount()); }
  // Frames up to the present number.
  void RunTo(uint32_t present) {
    while (Now() < present && plat::test::RunFrames(app, 1) == 1) {
    }
  }
  CGameProc* Current() const { return app.m_pPlayWnd->m_pCurProc; }
  template <class Screen>
  Screen* CurrentAs() const {
    return dynamic_cast<Screen*>(Current());
  }
  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Game(const std::string& file) { return SavedGame(file); }
  // The real program on the script, the save folder seeded with the slots
  // given: its exit code 0 and an empty stderr, and the file of the slot
  // it saved.
  std::string PlayHeadless(const std::string& script, const std::vector<std::pair<int, std::vector<uint8_t>>>& slots,
                           int saved) {
    const std::string home = user.path() + "/xdg";
    const std::string saves = home + "/Pallanter/Kyrelwar/save";
    EXPECT_EQ(std::system(("mkdir -p '" + saves + "'").c_str()), 0);
    for (const auto& [n, bytes] : slots) Write(saves + "/save0" + std::to_string(n) + ".krx", bytes);
    std::ofstream(user.path() + "/input.txt") << script;
    const std::string cmd = "XDG_DATA_HOME='" + home + "' timeout 300 '" + std::string(QUEL_BINARY_DIR) +
                            "/quelmara' --headless --data '" + prog.path() + "' --script '" + user.path() +
                            "/input.txt' 2>'" + user.path() + "/stderr.txt' >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Read(user.path() + "/stderr.txt");
    EXPECT_EQ(Read(user.path() + "/stderr.txt"), "");
    return Read(saves + "/save0" + std::to_string(saved) + ".krx");
  }

  CBasicApp app;
};

// One click a line group: move, press, release two frames apart.
std::string Click(int at, int x, int y) {
  std::ostringstream s;
  s << "@" << at << " move " << x << " " << y << "\n@" << at + 2 << " ldown\n@" << at + 4 << " lup\n";
  return s.str();
}

TEST_F(PartyWalkTest, WorldMapToolbarOverALoadedParty) {
  const std::string script = Click(3, 0, 0) +        // the intro ends
                             Click(80, 320, 204) +   // the title: load
                             Click(100, 465, 128) +  // slot 1
                             Click(110, 590, 422) +  // OK: the world map
                             Click(200, 63, 459) +   // toolbar: the roster
                             Click(215, 417, 389) +  // the equipment panel
                             Click(230, 100, 260) +  // a spare card in use
                             Click(245, 60, 165) +   // the card in slot 1 back to the spare list
                             Click(260, 500, 400) +  // close
                             Click(275, 500, 385) +  // the roster's back button
                             Click(290, 94, 459) +   // toolbar: the inventory
                             Click(305, 430, 288) +  // one item down
                             Click(320, 426, 328) +  // close
                             Click(335, 125, 459) +  // toolbar: the system menu
                             Click(350, 320, 214) +  // save
                             Click(365, 465, 160) +  // slot 2
                             Click(380, 590, 422) +  // OK
                             "@420 quit\n";
  const std::vector<uint8_t> save = PartySave();
  {
    const std::string dir = user.path() + "/save";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    Write(dir + "/save01.krx", save);
  }
  std::string error;
  ASSERT_TRUE(plat::test::LoadScript(script, &error)) << error;
  ASSERT_TRUE(app.InitInstance());
  RunTo(190);
  auto* map = CurrentAs<CControlMapProc>();
  ASSERT_NE(map, nullptr) << "the save loaded onto the world map";
  ASSERT_EQ(g_pGameWorld->m_arPlayerIdx.GetSize(), 1);
  CBattleUnit* hero = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[0]);
  const Cards spare = Names(hero->m_arMagic), inUse = Names(hero->m_arMagicInUse);
  ASSERT_EQ(spare.size(), 2u);
  ASSERT_EQ(inUse.size(), 1u);
  RunTo(212);
  EXPECT_FALSE(map->m_UnitView.m_bClosed) << "the roster";
  RunTo(227);
  EXPECT_FALSE(map->m_UnitView.m_MArm.m_bClosed) << "the equipment panel";
  RunTo(242);
  EXPECT_EQ(Names(hero->m_arMagic), Cards{spare[1]});
  EXPECT_EQ(Names(hero->m_arMagicInUse), (Cards{inUse[0], spare[0]}));
  RunTo(257);
  EXPECT_EQ(Names(hero->m_arMagic), (Cards{spare[1], inUse[0]}));
  EXPECT_EQ(Names(hero->m_arMagicInUse), Cards{spare[0]});
  RunTo(272);
  EXPECT_TRUE(map->m_UnitView.m_MArm.m_bClosed);
  EXPECT_FALSE(map->m_UnitView.m_bClosed) << "back on the roster";
  RunTo(287);
  EXPECT_TRUE(map->m_UnitView.m_bClosed);
  RunTo(302);
  EXPECT_FALSE(map->m_ItemView.m_bClosed) << "the inventory";
  RunTo(317);
  EXPECT_EQ(map->m_ItemView.Name(0)->GetText(), std::string(g_pGameWorld->m_arItems[1]->m_strName.GetString()));
  RunTo(332);
  EXPECT_TRUE(map->m_ItemView.m_bClosed);
  RunTo(400);
  EXPECT_EQ(Current(), map);
  const std::string here = Game(Read(user.path() + "/save/save02.krx"));
  ASSERT_FALSE(here.empty()) << "saved in slot 2";
  plat::test::RunFrames(app, 40);
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_NE(Game(std::string(save.begin(), save.end())), here) << "the cards moved";
  EXPECT_EQ(Game(PlayHeadless(script, {{1, save}}, 2)), here) << "the real program played the same game";
}

TEST_F(PartyWalkTest, DeploymentAndTheBattleBar) {
  const std::string script = Click(3, 0, 0) +                        // the intro ends
                             Click(80, 320, 170) + "@95 key 57\n" +  // new game; the opening ends
                             Click(200, 216, 82) +                   // gate 1
                             Click(500, 320, 300) +                  // the loading screen's click
                             Click(600, 565, 356) +                  // deployment: the equipment panel
                             Click(615, 200, 200) +                  // the skill tab
                             Click(630, 264, 165) +                  // the skill in use back to the spare list
                             Click(645, 500, 400) +                  // close
                             Click(700, 570, 437) +                  // start
                             Click(800, 320, 300) + Click(850, 320, 300) + Click(900, 320, 300) +  // the openers
                             Click(1400, 425, 18) +   // the battle bar: the roster
                             Click(1415, 417, 389) +  // the equipment panel
                             Click(1430, 200, 200) +  // the skill tab
                             Click(1445, 100, 260) +  // the spare skill in use again
                             Click(1460, 500, 400) +  // close
                             Click(1475, 500, 385) +  // the roster's back button
                             Click(1490, 457, 18) +   // the inventory
                             Click(1505, 426, 328) +  // close
                             Click(1520, 489, 18) +   // the system menu
                             Click(1535, 320, 214) +  // save
                             Click(1550, 465, 160) +  // slot 2
                             Click(1565, 590, 422) +  // OK
                             "@1620 quit\n";
  std::string error;
  ASSERT_TRUE(plat::test::LoadScript(script, &error)) << error;
  ASSERT_TRUE(app.InitInstance());
  RunTo(605);
  auto* muster = CurrentAs<CMusterProc>();
  ASSERT_NE(muster, nullptr) << "deployment";
  CBattleUnit* hero = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[0]);
  ASSERT_NE(hero->m_pSkillInUse, nullptr);
  const std::string skill = hero->m_pSkillInUse->m_strName.GetString();
  EXPECT_TRUE(hero->m_arSkills.IsEmpty());
  RunTo(612);
  EXPECT_FALSE(muster->m_MArm.m_bClosed) << "the equipment panel in deployment";
  RunTo(642);
  EXPECT_EQ(hero->m_pSkillInUse, nullptr);
  EXPECT_EQ(Names(hero->m_arSkills), Cards{skill});
  RunTo(657);
  EXPECT_TRUE(muster->m_MArm.m_bClosed);
  RunTo(1350);
  auto* battle = CurrentAs<CMissionProc>();
  ASSERT_NE(battle, nullptr) << "the battle";
  ASSERT_NE(g_pMissionBar, nullptr);
  EXPECT_EQ(hero->m_pSkillInUse, nullptr) << "kept in battle";
  RunTo(1412);
  EXPECT_FALSE(g_pMissionBar->m_UnitView.m_bClosed) << "the roster";
  RunTo(1427);
  EXPECT_FALSE(g_pMissionBar->m_UnitView.m_MArm.m_bClosed) << "the equipment panel";
  RunTo(1457);
  ASSERT_NE(hero->m_pSkillInUse, nullptr);
  EXPECT_EQ(hero->m_pSkillInUse->m_strName.GetString(), skill);
  EXPECT_TRUE(hero->m_arSkills.IsEmpty());
  RunTo(1472);
  EXPECT_TRUE(g_pMissionBar->m_UnitView.m_MArm.m_bClosed);
  RunTo(1487);
  EXPECT_TRUE(g_pMissionBar->m_UnitView.m_bClosed);
  RunTo(1502);
  EXPECT_FALSE(g_pMissionBar->m_ItemView.m_bClosed) << "the inventory";
  RunTo(1517);
  EXPECT_TRUE(g_pMissionBar->m_ItemView.m_bClosed);
  RunTo(1600);
  EXPECT_EQ(Current(), battle);
  const std::string here = Game(Read(user.path() + "/save/save02.krx"));
  ASSERT_FALSE(here.empty()) << "saved in slot 2";
  plat::test::RunFrames(app, 40);
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_EQ(Game(PlayHeadless(script, {}, 2)), here) << "the real program played the same game";
}

}  // namespace
