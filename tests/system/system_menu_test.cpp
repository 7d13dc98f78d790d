// The system menu: its five buttons opened and closed with nothing left
// over, the screens it pushes cancelled back to it, back to the title, and
// the quit box that nothing opens.
#include <gtest/gtest.h>

#include "frame/Btn3State.h"
#include "helpers/save_fixture.h"
#include "support/screen_compare.h"
#include "system/Load.h"
#include "system/Option.h"
#include "system/Save.h"
#include "system/System.h"
#include "win32/win_window.h"

namespace {

// A point inside button b. The first test pins the buttons at left 197 and top 161 + 37 * b, so
// this y lies 16 pixels below the top edge: button 2 has its top at 235 and is clicked at (320,
// 251).
POINT MenuButton(int b) { return POINT{320, 177 + 37 * b}; }

class SystemMenuTest : public SaveGameTest {
 protected:
  void Press(POINT p) { Click(int(p.x), int(p.y)); }
  // The map stays the current screen while its menu is open, so the returned pointer can later be
  // compared with Current() and its m_System read.
  CControlMapProc* WorldMapWithMenu() {
    CControlMapProc* m = OnWorldMap();
    Click(kToolRects[3]);
    return m;
  }
};

TEST_P(SystemMenuTest, OpensTheSameFiveButtonsEveryTime) {
  CSystem menu;
  EXPECT_TRUE(menu.m_bClosed);
  for (int round = 0; round < 3; ++round) {
    menu.OnBeginProc();
    if (round == 2) menu.OnBeginProc();  // opened twice: still five
    ASSERT_FALSE(menu.m_bClosed);
    ASSERT_EQ(menu.ButtonCount(), 5) << round;
    for (int b = 0; b < CSystem::kButtons; ++b) {
      EXPECT_EQ(menu.ButtonAt(b)->m_rcRect.left, 197);
      EXPECT_EQ(menu.ButtonAt(b)->m_rcRect.top, 161 + 37 * b);
    }
    EXPECT_TRUE(menu.QuitBox().m_bClosed);
    // OnLButtonUp takes no point, so the cursor has to be put over button 0 first.
    Input({{plat::InputKind::Move, int(MenuButton(0).x), int(MenuButton(0).y)}});
    menu.OnLButtonUp();
    EXPECT_TRUE(menu.m_bClosed);
    // The buttons go when the menu closes, so the next round starts from none and a count of five
    // there shows that nothing piled up.
    EXPECT_EQ(menu.ButtonCount(), 0);
  }
}

TEST_P(SystemMenuTest, PushedScreensCancelBackToTheOpenMenu) {
  Game();
  CControlMapProc* m = WorldMapWithMenu();
  const struct {
    int button;
    POINT cancel;
  } screens[] = {{CSystem::kSave, {519, 422}}, {CSystem::kLoad, {519, 422}}, {CSystem::kOptions, {505, 412}}};
  for (const auto& s : screens) {
    Press(MenuButton(s.button));
    // The pushed screen must lie on top before its cancel point is clicked; on the bare map the
    // same click would land on something else.
    ASSERT_EQ(Depth(), 3) << s.button;
    EXPECT_NE(Current(), m);
    Press(s.cancel);
    ASSERT_EQ(Current(), m) << s.button;
    EXPECT_FALSE(m->m_System.m_bClosed);
    EXPECT_EQ(m->m_System.ButtonCount(), 5);
  }
  EXPECT_FALSE(HasSlot(1)) << "a cancelled save writes nothing";
  Press(MenuButton(CSystem::kClose));
  EXPECT_TRUE(m->m_System.m_bClosed);
}

TEST_P(SystemMenuTest, BackToTheTitleEndsTheGame) {
  Game();
  WorldMapWithMenu();
  // Checked before the click, so that the null further down shows the return to the title cleared
  // it.
  ASSERT_NE(g_pWorldMapThumb, nullptr);
  Press(MenuButton(CSystem::kTitle));
  EXPECT_NE(dynamic_cast<TitleStandIn*>(Current()), nullptr);
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(g_pGameWorld, nullptr);
  EXPECT_EQ(g_pWorldMapThumb, nullptr);
  EXPECT_EQ(g_RecruitPool.GetSize(), 0);
  FreeDeferred();
  Frame();  // the title goes on without a game state
  EXPECT_EQ(g_pGameWorld, nullptr);
}

TEST_P(SystemMenuTest, BackToTheTitleFromTheBattleBar) {
  Game();
  BattleWithMenu();
  Press(MenuButton(CSystem::kSave));
  Press(POINT{519, 422});  // cancel: back to the battle with the menu open
  ASSERT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
  EXPECT_FALSE(g_pMissionBar->m_System.m_bClosed);
  Press(MenuButton(CSystem::kTitle));
  EXPECT_NE(dynamic_cast<TitleStandIn*>(Current()), nullptr);
  EXPECT_EQ(g_pGameWorld, nullptr);
  EXPECT_EQ(g_pCurMap, nullptr) << "the battle's teardown deleted its map";
  EXPECT_EQ(g_pMissionBar, nullptr);
  FreeDeferred();
}

TEST_P(SystemMenuTest, TheQuitBoxAsksAndQuitsOnYes) {
  CSystem menu;
  menu.OnBeginProc();
  // No comes first, because a quit posted by yes would still be reported in a later round. Both
  // answers close the box, so each round opens it anew.
  for (const bool yes : {false, true}) {
    menu.QuitBox().OnBeginProc();
    menu.OnUpdate();
    const POINT p = yes ? POINT{370, 286} : POINT{298, 286};
    Input({{plat::InputKind::Move, int(p.x), int(p.y)}});
    menu.OnLButtonUp();
    EXPECT_TRUE(menu.QuitBox().m_bClosed);
    EXPECT_FALSE(menu.m_bClosed) << "the click went to the box alone";
    EXPECT_EQ(plat::QuitPosted(), yes);
  }
  // The yes round left a quit posted in the shared window state, which later tests must not find.
  plat::ResetWindowState();
}

TEST_P(SystemMenuTest, Screenshot) {
  Game();
  WorldMapWithMenu();
  // Takes the cursor off the button column, so the picture does not depend on where the last click
  // left it.
  Frame({{plat::InputKind::Move, 600, 100}});
  EXPECT_SCREEN_MATCHES("system", std::string("system_menu_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

SAVE_GAME_LAYOUTS(SystemMenuTest);

}  // namespace
