// The whole program: the title's new game button reaches the world map,
// which scrolls when the mouse touches its right edge.
#include <gtest/gtest.h>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "helpers/world_map_folder.h"
#include "map/ControlMapProc.h"
#include "support/game_fixture.h"
#include "tools/lib/button_strip.h"
#include "world/GameWorld.h"

namespace {

// Each test starts from a program folder that holds the button picture, written before the app
// object exists, because InitInstance already needs the title's files.
class WorldMapFromTitle : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto button = quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(138, 30, "NEW GAME"));
    WriteWorldMapFolder(prog, nullptr, {{"MainUI\\xt101.bmp", button, true}});
    g_szDirName[0] = '\0';  // start-up fills it
  }
};

TEST_F(WorldMapFromTitle, NewGameShowsTheWorldMapAndItScrolls) {
  CBasicApp app;
  ASSERT_TRUE(app.InitInstance());
  // The value is read back after the click, so a game state replaced on the way to the map would
  // show.
  g_pGameWorld->m_nGold = 1;  // marks the title's game state
  uint64_t now = plat::test::PresentCount();
  // Input is stamped with present counts: hover at +1, press at +3, release at +5. The eight
  // frames run below therefore cover the whole click.
  plat::test::In().At(uint32_t(now + 1)).Move(320, 170).At(uint32_t(now + 3)).LDown().At(uint32_t(now + 5)).LUp();
  plat::test::RunFrames(app, 8);

  auto* worldMap = dynamic_cast<CControlMapProc*>(app.m_pPlayWnd->m_pCurProc);
  ASSERT_NE(worldMap, nullptr);
  EXPECT_EQ(g_pGameWorld->m_nGold, 1) << "the game state the title's begin made";
  EXPECT_EQ(g_pGameWorld->m_nStoryStage, 1);
  EXPECT_EQ(g_pGameWorld->m_bOnWorldMap, 1);
  EXPECT_TRUE(worldMap->m_pGates[0]->m_bVisible) << "the first gate was revealed";
  EXPECT_EQ(worldMap->ScrollX(), 0);

  // The count is read again because the frames already run have moved it on.
  now = plat::test::PresentCount();
  plat::test::In().At(uint32_t(now + 1)).Move(639, 200);
  plat::test::RunFrames(app, 6);
  EXPECT_GT(worldMap->ScrollX(), 0);
  EXPECT_EQ(worldMap->m_nCursorState, 3);

  EXPECT_EQ(app.ExitInstance(), 0);
  // Leaving the app must also clear this global.
  EXPECT_EQ(g_pWorldMapThumb, nullptr);
}

}  // namespace
