// The function menu, the shop, the church and the tavern over a game state
// built here, in a main window of their own, with the package of the sample
// folder's town pictures and a card database from the project's writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "map/ControlMapProc.h"
#include "map/helpers/world_map_folder.h"
#include "mfc/mfc_app.h"
#include "plat/clock.h"
#include "plat/input_queue.h"
#include "plat/test_hooks_media.h"
#include "support/screen_compare.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/mission_list_writer.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/wav_writer.h"
#include "town/CallFuction.h"
#include "town/CardPromote.h"
#include "town/Inn.h"
#include "town/MissionBrief.h"
#include "town/PromoteProc.h"
#include "town/Recruit.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "town/TestMipProc.h"
#include "town/TownTexts.h"
#include "town/helpers/town_fixture.h"
#include "vantrel/textview.h"
#include "world/Options.h"
#include "world/RealCards.h"
#include "world/RecruitPool.h"
#include "world/helpers/game_world_fixture.h"

namespace {

GAME_WORLD_LAYOUTS_ONE(TownHubTest);

// ---- function menu ---------------------------------------------------------------

TEST_P(TownHubTest, MenuEnablesTavernAndBuildByLevelAndGold) {
  // The build price implied by the rows is 3000 + 20 * stage: 3020 at stage 1 and 3360 at stage
  // 18. Gold equal to the price is enough and one less is not. Level 3 refuses a build whatever
  // the gold, and the tavern button needs level 1 or more.
  struct Case {
    int level, stage, gold;
    bool tavern, build;
  } const cases[] = {
      {0, 1, 8000, false, true}, {0, 1, 3020, false, true},  {0, 1, 3019, false, false},
      {1, 18, 3360, true, true}, {2, 18, 3359, true, false}, {3, 1, 99999, true, false},
  };
  for (const Case& c : cases) {
    W().m_nTavernLevel[0] = c.level;
    W().m_nStage = c.stage;
    W().m_nGold = c.gold;
    CCallFuction menu;
    EXPECT_TRUE(menu.m_bClosed);
    menu.OnBeginProc();
    EXPECT_FALSE(menu.m_bClosed);
    const std::string at = std::to_string(c.level) + "/" + std::to_string(c.gold);
    EXPECT_EQ(bool(menu.m_pButtons[CCallFuction::kTavern]->m_bEnabled), c.tavern) << at;
    EXPECT_EQ(bool(menu.m_pButtons[CCallFuction::kBuild]->m_bEnabled), c.build) << at;
    EXPECT_EQ(menu.m_group.GetCount(), 6);
    // Opening again has to replace the buttons: if the first six stayed in the group, the count
    // below would be 12.
    menu.OnBeginProc();  // a second opening makes one set of buttons afresh
    EXPECT_EQ(menu.m_group.GetCount(), 6);
  }
}

// A menu open over a screen of its own, as the world map holds it.
class MenuHost : public CGameProc {
 public:
  // A closed menu makes the host's update succeed without drawing, so the host stays usable after
  // the menu's close button. While the menu is open, its own result is passed on.
  BOOL OnUpdate() override { return menu.m_bClosed ? TRUE : menu.OnUpdate(); }
  void OnLButtonUp() override {
    if (!menu.m_bClosed) menu.OnLButtonUp();
  }
  // The menu is a member and is never pushed itself, so m_pCurProc stays the host while the menu
  // is open. The tests rely on this to tell whether a press opened another screen.
  CCallFuction menu;
};

TEST_P(TownHubTest, MenuBuildsAndRaisesTheTavernToThree) {
  // Exactly three builds at 3020 each: the gold goes 9060, 6040, 3020, 0 and the day 4, 14, 24,
  // 34. Any extra charge or skipped day shows up in the loop below.
  W().m_nGold = 3020 * 3;
  W().m_nDay = 4;
  auto* host = Push<MenuHost>();
  host->menu.OnBeginProc();
  CCallFuction& m = host->menu;
  Click(300, 183);  // between shop and job change
  EXPECT_EQ(wnd.m_pCurProc, host);
  Press(m.m_pButtons[CCallFuction::kTavern]);  // not built yet
  EXPECT_EQ(wnd.m_pCurProc, host);

  for (int level = 1; level <= 3; ++level) {
    Press(m.m_pButtons[CCallFuction::kBuild]);
    EXPECT_EQ(W().m_nTavernLevel[0], level);
    EXPECT_EQ(W().m_nGold, 3020 * (3 - level));
    EXPECT_EQ(W().m_nDay, 4 + 10 * level);
    EXPECT_TRUE(m.m_pButtons[CCallFuction::kTavern]->m_bEnabled);
  }
  EXPECT_FALSE(m.m_pButtons[CCallFuction::kBuild]->m_bEnabled);
  // After the third build the gold is 0, which alone would disable the button. Plenty of gold
  // makes the level the one reason left, both for the press and for the reopened menu.
  W().m_nGold = 99999;
  Press(m.m_pButtons[CCallFuction::kBuild]);  // disabled at the top level
  EXPECT_EQ(W().m_nTavernLevel[0], 3);
  m.OnBeginProc();
  EXPECT_FALSE(m.m_pButtons[CCallFuction::kBuild]->m_bEnabled);

  Press(m.m_pButtons[CCallFuction::kClose]);
  EXPECT_TRUE(m.m_bClosed);
}

TEST_P(TownHubTest, MenuRefusesTheTavernWhenGoldFellWhileOpen) {
  W().m_nGold = 5000;
  auto* host = Push<MenuHost>();
  host->menu.OnBeginProc();
  ASSERT_TRUE(host->menu.m_pButtons[CCallFuction::kBuild]->m_bEnabled);
  // The gold changes behind the menu's back, so the build button is still enabled from the
  // opening. The press itself must compare gold and price again, or the tavern would be built with
  // 3019.
  W().m_nGold = 3019;  // spent in the shop, say
  const uint64_t before = plat::PresentCount();
  const uint32_t t0 = plat::TickPeek();
  Press(host->menu.m_pButtons[CCallFuction::kBuild]);
  // The refusal holds the screen for at least 1500 ms inside the press. The next check bounds the
  // frames shown meanwhile to about one per clock step plus eight, so the wait cannot spin through
  // extra presents.
  EXPECT_GE(plat::TickPeek() - t0, 1500u);
  EXPECT_LE(plat::PresentCount() - before, 1500u / plat::kAutoStepMs + 8);
  EXPECT_EQ(W().m_nGold, 3019);
  EXPECT_EQ(W().m_nTavernLevel[0], 0);
  // A refused build must leave the day alone as well as the gold and the level; ten days would
  // otherwise pass for nothing.
  EXPECT_EQ(W().m_nDay, 1);
}

TEST_P(TownHubTest, MenuPushesEachTownScreenAndStaysOpenUnder) {
  W().m_nTavernLevel[0] = 1;
  auto* host = Push<MenuHost>();
  host->menu.OnBeginProc();
  // The second argument is a typed null pointer that serves just to name the expected class. It is
  // never dereferenced; remove_pointer_t turns its type into the target of the dynamic_cast.
  auto check = [&](int b, auto* kind) {
    Press(host->menu.m_pButtons[b]);
    using Kind = std::remove_pointer_t<decltype(kind)>;
    EXPECT_NE(dynamic_cast<Kind*>(wnd.m_pCurProc), nullptr) << b;
    wnd.PopProc();
    Frame();
    EXPECT_EQ(wnd.m_pCurProc, host);
    EXPECT_FALSE(host->menu.m_bClosed);
  };
  check(CCallFuction::kShop, static_cast<CShopProc*>(nullptr));
  check(CCallFuction::kPromote, static_cast<CPromoteProc*>(nullptr));
  check(CCallFuction::kChurch, static_cast<CResurgeProc*>(nullptr));
  check(CCallFuction::kTavern, static_cast<CInn*>(nullptr));
  EXPECT_EQ(W().m_nDay, 1 + 1 + 1 + 1) << "shop, hall and tavern each add a day; the church none";
}

// ---- tavern ----------------------------------------------------------------------

TEST_P(TownHubTest, TavernButtonsByLevelPoolAndHeroAway) {
  // An away value of -1 means that no unit is on a mission. The mission button needs level 3 and
  // nobody away, the mini-game level 2 or more, and the upgrade a level below 3. Recruiting
  // depends on the pool, not on the level.
  struct Case {
    int level;
    BOOL exhausted;
    int away;
    bool recruit, mission, game, upgrade;
  } const cases[] = {
      {1, FALSE, -1, true, false, false, true}, {2, FALSE, -1, true, false, true, true},
      {3, FALSE, -1, true, true, true, false},  {3, FALSE, 101, true, false, true, false},
      {2, TRUE, -1, false, false, true, true},
  };
  for (const Case& c : cases) {
    W().m_nTavernLevel[0] = c.level;
    W().m_nMissionUnitId = c.away;
    g_bRecruitPoolExhausted = c.exhausted;
    auto* inn = Push<CInn>();
    const std::string at = std::to_string(c.level) + " away " + std::to_string(c.away);
    EXPECT_EQ(bool(inn->m_pButtons[CInn::kRecruit]->m_bEnabled), c.recruit) << at;
    EXPECT_EQ(bool(inn->m_pButtons[CInn::kMission]->m_bEnabled), c.mission) << at;
    EXPECT_EQ(bool(inn->m_pButtons[CInn::kMiniGame]->m_bEnabled), c.game) << at;
    EXPECT_EQ(bool(inn->m_pButtons[CInn::kUpgrade]->m_bEnabled), c.upgrade) << at;
    EXPECT_TRUE(inn->m_pButtons[CInn::kCardUpgrade]->m_bEnabled);
    EXPECT_TRUE(inn->m_pButtons[CInn::kDismiss]->m_bEnabled);
    wnd.PopProc();
  }
  // The last row of the table left the pool exhausted, and the flag is a global. Both values are
  // reset so that the next tavern starts with the recruit button enabled.
  W().m_nMissionUnitId = -1;
  g_bRecruitPoolExhausted = FALSE;
  auto* inn = Push<CInn>();
  Frame();
  EXPECT_TRUE(inn->m_pButtons[CInn::kRecruit]->m_bEnabled);
  g_bRecruitPoolExhausted = TRUE;  // the pool runs out while the tavern is open
  // The flag is read again on each frame, not just when the tavern opens, so one frame is enough
  // to disable the button.
  Frame();
  EXPECT_FALSE(inn->m_pButtons[CInn::kRecruit]->m_bEnabled);
  Press(inn->m_pButtons[CInn::kRecruit]);
  EXPECT_EQ(wnd.m_pCurProc, inn);
}

TEST_P(TownHubTest, TavernTextsAtEachLevel) {
  W().m_nStage = 3;
  W().m_nGold = 1234;
  W().m_nDay = 5;
  struct Case {
    int level;
    std::string cost, days, next;
  } const cases[] = {
      {1, "$ 3060", "10", g_pszTavernNextUnlock[0]},
      {2, "$ 3060", "10", g_pszTavernNextUnlock[1]},
      {3, "$ 0", g_pszTavernNextUnlock[2], g_strNone.GetString()},
  };
  for (const Case& c : cases) {
    W().m_nTavernLevel[0] = c.level;
    auto* inn = Push<CInn>();
    // The bar is filled before the visit's own day is added: it reads 5 while m_nDay is already 6
    // further down.
    EXPECT_EQ(Text(inn->m_pTopBar[0]), "5" + std::string(g_strDays.GetString()));
    EXPECT_EQ(Text(inn->m_pTopBar[1]), "");
    EXPECT_EQ(Text(inn->m_pTopBar[2]), "1234");
    EXPECT_EQ(Text(inn->m_pInfo[0]), std::to_string(c.level));
    EXPECT_EQ(Text(inn->m_pInfo[1]), c.cost);
    EXPECT_EQ(Text(inn->m_pInfo[2]), c.days);
    EXPECT_EQ(Text(inn->m_pInfo[3]), c.next);
    EXPECT_EQ(W().m_nDay, 6);
    EXPECT_TRUE(inn->m_pBack->m_lpDDS);
    wnd.PopProc();
    // Opening the tavern advanced the day to 6. Without this reset the next level's bar would read
    // 6 and fail.
    W().m_nDay = 5;
  }
  // A level that no save should hold draws no background.
  for (int level : {0, 4, -1}) {
    W().m_nTavernLevel[0] = level;
    auto* inn = Push<CInn>();
    Frame();
    EXPECT_FALSE(inn->m_pBack->m_lpDDS) << level;
    wnd.PopProc();
  }
}

TEST_P(TownHubTest, SubScreenReturnsAndTheDayShowsAgain) {
  W().m_nTavernLevel[0] = 3;
  W().m_nDay = 5;
  auto* inn = Push<CInn>();
  EXPECT_EQ(Text(inn->m_pTopBar[0]), "5" + std::string(g_strDays.GetString()));
  Press(inn->m_pButtons[CInn::kCardUpgrade]);
  auto* room = dynamic_cast<CCardPromote*>(wnd.m_pCurProc);
  ASSERT_NE(room, nullptr);
  Press(room->m_pClose);
  Frame();
  Frame();
  EXPECT_EQ(wnd.m_pCurProc, inn);
  // The visit's day was added after the bar was first filled, so the 6 appears once the return
  // from the sub-screen fills it again.
  EXPECT_EQ(Text(inn->m_pTopBar[0]), "6" + std::string(g_strDays.GetString()));

  Press(inn->m_pClose);
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
  Frame();
}

TEST_P(TownHubTest, OncePerVisitAndARaiseInTheSameVisit) {
  W().m_nTavernLevel[0] = 2;
  W().m_nGold = 99999;
  auto* inn = Push<CInn>();
  EXPECT_FALSE(inn->m_pButtons[CInn::kMission]->m_bEnabled);
  // An even draw picks the quiz. With no question file in this folder it ends at once, which uses
  // up the visit's game without playing one.
  plat::test::QueueRand({0});
  Press(inn->m_pButtons[CInn::kMiniGame]);
  Click(320, 240);
  ASSERT_EQ(wnd.m_pCurProc, inn);
  EXPECT_FALSE(inn->m_pButtons[CInn::kMiniGame]->m_bEnabled);
  // The raise from 2 to 3 happens inside one visit. It unlocks the mission button and also clears
  // the mini-game's once-a-visit state, so the buttons are set again from the new level.
  Press(inn->m_pButtons[CInn::kUpgrade]);
  EXPECT_EQ(W().m_nTavernLevel[0], 3);
  EXPECT_TRUE(inn->m_pButtons[CInn::kMiniGame]->m_bEnabled) << "kept: a raise enables it again";
  EXPECT_FALSE(inn->m_pButtons[CInn::kUpgrade]->m_bEnabled);
  quel::tools::MissionListEntry m;
  m.days = 3;
  // The mission list has to be on disk before the press that opens the brief.
  Put("data/0519.mis", quel::tools::WriteMissionList({m}));
  Press(inn->m_pButtons[CInn::kMission]);
  auto* brief = dynamic_cast<CMissionBrief*>(wnd.m_pCurProc);
  ASSERT_NE(brief, nullptr);
  Press(brief->m_pDecline);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  // Declining counts as the visit's one mission, so this press has to leave the tavern on top.
  Press(inn->m_pButtons[CInn::kMission]);  // once a visit
  EXPECT_EQ(wnd.m_pCurProc, inn);
  Press(inn->m_pClose);
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
  Frame();
  Frame();
}

TEST_P(TownHubTest, TavernRaiseCostsTheStagesGoldAndTenDays) {
  W().m_nTavernLevel[0] = 1;
  W().m_nStage = 3;
  W().m_nDay = 5;
  // Level and day carry over between the two rounds. The refused round leaves level 1 and day 6;
  // the second visit makes it day 7 and the raise adds ten, hence 17. Swapping the two amounts
  // would break these numbers.
  for (int gold : {3059, 3060}) {
    W().m_nGold = gold;
    auto* inn = Push<CInn>();
    const uint32_t t0 = plat::TickPeek();
    // Unlike the menu's build button, this one stays enabled when the gold is short. The press
    // does the refusing, with a wait of at least 1500 ms.
    Press(inn->m_pButtons[CInn::kUpgrade]);
    if (gold < 3060) {
      EXPECT_GE(plat::TickPeek() - t0, 1500u);
      EXPECT_EQ(W().m_nTavernLevel[0], 1);
      EXPECT_EQ(W().m_nGold, 3059);
      EXPECT_EQ(W().m_nDay, 6);
    } else {
      EXPECT_EQ(W().m_nTavernLevel[0], 2);
      EXPECT_EQ(W().m_nGold, 0);
      EXPECT_EQ(W().m_nDay, 7 + 10);
      EXPECT_EQ(Text(inn->m_pInfo[0]), "2");
      EXPECT_EQ(Text(inn->m_pTopBar[2]), "0");
      EXPECT_TRUE(inn->m_pButtons[CInn::kMiniGame]->m_bEnabled);
    }
    wnd.PopProc();
  }
}

TEST_P(TownHubTest, MiniGamePickedByTheRandSeamOncePerVisit) {
  W().m_nTavernLevel[0] = 2;
  // The parity of the draw picks the game: 7 is odd and starts the snake, 4 is even and starts the
  // quiz. Each round pushes a new tavern, so the once-a-visit limit starts afresh.
  for (int r : {7, 4}) {
    auto* inn = Push<CInn>();
    plat::test::QueueRand({r});
    Press(inn->m_pButtons[CInn::kMiniGame]);
    if (r % 2) {
      EXPECT_NE(dynamic_cast<CTestMipProc*>(wnd.m_pCurProc), nullptr);
    } else {
      // No question file here: the quiz shows its box and is gone at once.
      ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
      EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Cannot open the file!!");
      EXPECT_EQ(wnd.m_pCurProc, inn);
    }
    Click(320, 240);
    // The snake starts on the click and ends by itself after its minute.
    for (int i = 0; i < 20000 && wnd.m_pCurProc != inn; ++i) Frame();
    EXPECT_EQ(wnd.m_pCurProc, inn);
    EXPECT_FALSE(inn->m_pButtons[CInn::kMiniGame]->m_bEnabled);
    wnd.PopProc();
  }
}

TEST_P(TownHubTest, ReturnRefreshesOnlyATavern) {
  W().m_nTavernLevel[0] = 1;
  W().m_nDay = 5;
  auto* inn = Push<CInn>();
  Push<CRecruit>();
  // The gold changes while the recruit screen covers the tavern, so 77 can appear in the bar only
  // if the return fills it again.
  W().m_nGold = 77;
  ReturnToTavern();
  EXPECT_EQ(wnd.m_pCurProc, inn);
  EXPECT_EQ(Text(inn->m_pTopBar[2]), "77");

  // Over any other screen the return pops and touches nothing else.
  auto* host = Push<MenuHost>();
  Push<CRecruit>();
  ReturnToTavern();
  EXPECT_EQ(wnd.m_pCurProc, host);
  Frame();
}

// ---- shop ------------------------------------------------------------------------

TEST_P(TownHubTest, ShopOffersTheStageBetweenBothBounds) {
  // The last two numbers of an item are its first and last stage, both included. At stage 3
  // "early" (1 to 3) and "mid" (3 to 3) are offered but "late" (4 to 18) is not; at stage 19
  // nothing is.
  PutItems({Item("early", 10, 1, 3), Item("mid", 20, 3, 3), Item("late", 30, 4, 18), Item("all", 40, 1, 18)});
  struct Case {
    int stage;
    std::vector<std::string> names;
  } const cases[] = {{1, {"early", "all"}}, {3, {"early", "mid", "all"}}, {4, {"late", "all"}}, {19, {}}};
  for (const Case& c : cases) {
    W().m_nStage = c.stage;
    auto* shop = Push<CShopProc>();
    std::vector<std::string> got;
    std::vector<int> index;
    for (POSITION p = shop->m_lstOffers.GetHeadPosition(); p;) {
      const CRealItem* o = shop->m_lstOffers.GetNext(p);
      got.push_back(o->m_strName.GetString());
      index.push_back(o->m_nListIndex);
      EXPECT_EQ(o->m_nCount, 1);
    }
    EXPECT_EQ(got, c.names) << c.stage;
    // Offers and faces are parallel lists, so a filtered-out item must be missing from both.
    EXPECT_EQ(shop->m_lstFaces.GetCount(), shop->m_lstOffers.GetCount());
    if (c.stage == 4) {
      EXPECT_EQ(index, (std::vector<int>{2, 3})) << "the index counts every record";
    }
    wnd.PopProc();
  }
}

TEST_P(TownHubTest, ShopBuysNewAndHeldItemsAtTheGoldsEdge) {
  PutItems({Item("tonic", 150), Item("herb", 30)});
  auto* held = new CRealItem;
  held->m_strName = "herb";
  held->m_nCount = 4;
  W().m_arItems.Add(held);
  // Two tonics at 150 use the gold up exactly, which puts the second purchase on the edge where
  // gold equals price.
  W().m_nGold = 300;
  W().m_nDay = 9;
  auto* shop = Push<CShopProc>();
  EXPECT_EQ(W().m_nDay, 10);
  EXPECT_EQ(Text(shop->m_pDayBox), "9" + std::string(g_strDays.GetString()));
  EXPECT_EQ(Text(shop->m_pTexts[0]), "tonic text");
  EXPECT_EQ(Text(shop->m_pPrices[1]), "$30");
  EXPECT_EQ(Text(shop->m_pPrices[2]), "");
  EXPECT_EQ(Text(shop->m_pOwnedBox), "0");

  // An item not held yet is appended behind the herb with count 1. The next purchase must raise
  // that count instead of adding a third entry.
  Press(shop->m_pBuy);  // tonic, new: count 1
  EXPECT_EQ(W().m_nGold, 150);
  ASSERT_EQ(W().m_arItems.GetSize(), 2);
  EXPECT_EQ(W().m_arItems[1]->m_nCount, 1);
  EXPECT_EQ(W().m_arItems[1]->m_nListIndex, 0);
  EXPECT_EQ(Text(shop->m_pOwnedBox), "1");
  Press(shop->m_pBuy);  // gold equal to the price
  EXPECT_EQ(W().m_nGold, 0);
  EXPECT_EQ(W().m_arItems[1]->m_nCount, 2);
  EXPECT_EQ(Text(shop->m_pOwnedBox), "2");
  EXPECT_EQ(Text(shop->m_pGoldBox), "0");

  Click(100, 150);  // row 1: herb, held four times
  EXPECT_EQ(shop->m_pSelected->m_strName, CString("herb"));
  EXPECT_EQ(Text(shop->m_pOwnedBox), "4");
  W().m_nGold = 29;  // one below
  Press(shop->m_pBuy);
  EXPECT_TRUE(shop->m_bNoMoney);
  EXPECT_EQ(W().m_nGold, 29);
  EXPECT_EQ(held->m_nCount, 4);
  Press(shop->m_pExit);  // only dismisses the picture
  EXPECT_FALSE(shop->m_bNoMoney);
  EXPECT_EQ(wnd.m_pCurProc, shop);
  // Buying works from the selection and not from the visible frame. With exactly 30 gold the herb
  // is still bought after the frame has gone, and the entry already held goes from 4 to 5.
  W().m_nGold = 30;
  Click(500, 200);  // nowhere: the frame hides, the selection stays
  EXPECT_FALSE(shop->m_bFrameVisible);
  Press(shop->m_pBuy);
  EXPECT_EQ(held->m_nCount, 5);
  Press(shop->m_pExit);
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
  Frame();
  Frame();
}

TEST_P(TownHubTest, ShopNoMoneyPictureEndsByItsTime) {
  PutItems({Item("tonic", 150)});
  W().m_nGold = 10;
  auto* shop = Push<CShopProc>();
  Press(shop->m_pBuy);
  ASSERT_TRUE(shop->m_bNoMoney);
  // The picture gets 1000 ms of clock time plus four frames of slack to go away with no click. The
  // condition on the flag ends the loop early once it has gone.
  for (int i = 0; i < 1000 / int(plat::kAutoStepMs) + 4 && shop->m_bNoMoney; ++i) Frame();
  EXPECT_FALSE(shop->m_bNoMoney);
}

TEST_P(TownHubTest, ShopScrollingAndShortOffers) {
  struct Case {
    int offers;
    bool down;
  } const cases[] = {{0, false}, {3, false}, {4, false}, {5, true}, {9, true}};
  // Four rows are shown, so scrolling down becomes possible from the fifth offer on. The empty
  // shop must also survive scroll and buy presses with no selection.
  for (const Case& c : cases) {
    PutOffers(c.offers);
    W().m_nGold = 10000;
    auto* shop = Push<CShopProc>();
    const std::string at = std::to_string(c.offers) + " offers";
    EXPECT_FALSE(shop->m_pScrollUp->m_bEnabled) << at;
    EXPECT_EQ(bool(shop->m_pScrollDown->m_bEnabled), c.down) << at;
    EXPECT_EQ(shop->m_pSelected != nullptr, c.offers > 0) << at;
    // An empty row cannot be selected; the selection stays where it was.
    Click(100, 330);
    // The clicked row is the fourth, which is empty with one to three offers. With more offers the
    // click really selects an item, so those cases are left out of this check.
    if (c.offers > 0 && c.offers < 4) {
      EXPECT_EQ(shop->m_pSelected->m_strName, CString("i0")) << at;
    }
    Press(shop->m_pScrollDown);
    Press(shop->m_pScrollUp);
    Press(shop->m_pBuy);
    EXPECT_EQ(W().m_arItems.GetSize(), c.offers > 0 ? 1 : 0) << at;
    // The purchase is deleted and the array emptied by hand, so that the next case counts its own
    // purchase alone.
    for (int i = 0; i < W().m_arItems.GetSize(); ++i) delete W().m_arItems[i];
    W().m_arItems.RemoveAll();
    wnd.PopProc();
  }

  // With six offers and four rows the list can move by two. The frame stays on row 2, so the
  // selection goes from i2 to i3 and i4 on the way down and back to i2 on the way up.
  PutOffers(6);
  auto* shop = Push<CShopProc>();
  Click(100, 240);  // row 2: i2
  EXPECT_EQ(shop->m_nFrameY, 223);
  Press(shop->m_pScrollDown);
  EXPECT_EQ(shop->m_pSelected->m_strName, CString("i3")) << "the frame keeps its row";
  EXPECT_EQ(Text(shop->m_pTexts[0]), "i1 text");
  EXPECT_TRUE(shop->m_pScrollUp->m_bEnabled);
  Press(shop->m_pScrollDown);
  EXPECT_FALSE(shop->m_pScrollDown->m_bEnabled);
  EXPECT_EQ(Text(shop->m_pTexts[3]), "i5 text");
  Press(shop->m_pScrollDown);  // at the end: nothing
  EXPECT_EQ(shop->m_pSelected->m_strName, CString("i4"));
  Press(shop->m_pScrollUp);
  Press(shop->m_pScrollUp);
  EXPECT_FALSE(shop->m_pScrollUp->m_bEnabled);
  EXPECT_EQ(shop->m_pSelected->m_strName, CString("i2"));
}

// ---- church ----------------------------------------------------------------------

TEST_P(TownHubTest, ChurchMarksPriceAndRevivesTheUpperOneAtATime) {
  CBattleUnit* a = AddFallen("Ardo", 10);
  CBattleUnit* b = AddFallen("Bex", 20);
  // A revival costs 500 per level: 5000 for Ardo at level 10 and 10000 for Bex at level 20. 14000
  // pays for either one but not for both, so the second mark disables the button.
  W().m_nGold = 14000;
  auto* church = Push<CResurgeProc>();
  EXPECT_FALSE(church->m_pRevive->m_bEnabled);
  // substr(2) drops the two-character placeholder at the head of the format, and the 1 in front
  // stands for the day filled in.
  EXPECT_EQ(Text(church->m_pDayBox), "1" + std::string(g_pszChurchDayFormat).substr(2));
  Click(200, 100);  // row 0
  EXPECT_EQ(Text(church->m_pPriceBox), "5000");
  EXPECT_TRUE(church->m_pRevive->m_bEnabled);
  Click(200, 130);  // row 1
  EXPECT_EQ(Text(church->m_pPriceBox), "15000");
  EXPECT_FALSE(church->m_pRevive->m_bEnabled) << "together they cost more than the gold";
  Click(200, 100);
  Click(200, 100);
  EXPECT_EQ(church->m_nPrice, 15000);
  W().m_nGold = 20000;
  Click(200, 100);  // a mark toggles the price but the button only follows clicks
  Click(200, 100);
  ASSERT_TRUE(church->m_pRevive->m_bEnabled);

  // These values are spoiled on purpose to see what a revival resets. HP, MP, status and kills are
  // restored or cleared, while level, experience and the attack bonus of 5 are kept.
  a->m_nHP = 0;
  a->m_nMP = 1;
  a->m_nStatus = 3;
  a->m_nKills = 9;
  a->m_nBonusAttack = 5;
  const int exp = a->m_nExp = 77;
  // One press revives one hero, the uppermost marked one, and charges for him alone: 20000 - 5000
  // leaves 15000, and the price box falls to Bex's 10000.
  Press(church->m_pRevive);
  EXPECT_EQ(W().m_nGold, 15000);
  EXPECT_EQ(Text(church->m_pPriceBox), "10000");
  EXPECT_EQ(W().m_lstDeparted.GetCount(), 1);
  ASSERT_EQ(W().m_arUnits.GetSize(), 1);
  EXPECT_EQ(W().m_arUnits[0], a);
  EXPECT_EQ(a->m_nIndex, 0);
  EXPECT_EQ(W().m_arPlayerIdx.GetSize(), 1);
  EXPECT_EQ(W().m_nUnitCount, 1);
  EXPECT_EQ(a->m_nHP, a->m_nMaxHP);
  EXPECT_EQ(a->m_nMP, a->m_nMaxMP);
  EXPECT_EQ(a->m_nStatus, 0);
  EXPECT_EQ(a->m_nKills, 0);
  EXPECT_EQ(a->m_nAttack, a->m_nBaseAttack + 5);
  EXPECT_EQ(a->m_nExp, exp);
  EXPECT_EQ(a->m_nLevel, 10);
  EXPECT_FALSE(a->m_bOnMap);
  EXPECT_TRUE(church->m_bMarks[0]) << "Bex moved up with the mark";
  EXPECT_FALSE(church->m_bMarks[1]);
  EXPECT_NE(std::string(church->m_rowBoxes[0].GetText()).find("Bex"), std::string::npos);
  EXPECT_TRUE(church->m_pRevive->m_bEnabled);
  Press(church->m_pRevive);
  EXPECT_EQ(W().m_arUnits.GetSize(), 2);
  EXPECT_EQ(W().m_arUnits[1], b);
  EXPECT_EQ(W().m_nGold, 5000);
  EXPECT_FALSE(church->m_pRevive->m_bEnabled);
  EXPECT_EQ(church->ShownCount(), 0);
}

TEST_P(TownHubTest, ChurchWaitsForTheRevivalSoundWithinABound) {
  const quel::tools::WavFormat slow{8000, 1, 16};
  struct Case {
    int soundMs;
    uint32_t waitMs;
  } const cases[] = {{400, 400}, {20000, 5000}};
  // The wait follows the length of the sound, 400 ms here, but stops at 5000 ms, so a sound of 20
  // seconds cannot freeze the church for its full length.
  for (const Case& c : cases) {
    Put("sound/p53.wav", quel::tools::WavBytes(slow, quel::tools::ToneSamples(500, c.soundMs, slow.rate, 1)));
    AddFallen("Ardo", 1);
    auto* church = Push<CResurgeProc>();
    Click(200, 100);
    // The press is spelled out in three frames so that the clock can be read just before the
    // release, the frame that revives and waits.
    const POINT p = Centre(church->m_pRevive);
    Frame({{InputKind::Move, int(p.x), int(p.y)}});
    Frame({{InputKind::LDown, int(p.x), int(p.y)}});
    const uint32_t t0 = plat::TickPeek();
    Frame({{InputKind::LUp, int(p.x), int(p.y)}});
    const uint32_t waited = plat::TickPeek() - t0;
    EXPECT_GE(waited, c.waitMs) << c.soundMs;
    EXPECT_LE(waited, c.waitMs + 100) << c.soundMs;
    EXPECT_EQ(W().m_lstDeparted.GetCount(), 0);
    wnd.PopProc();
  }
}

TEST_P(TownHubTest, ChurchShowsTheFirstTenOfMore) {
  for (int i = 0; i < 12; ++i) AddFallen(("h" + std::to_string(i)).c_str(), 1);
  W().m_nGold = 100000;
  auto* church = Push<CResurgeProc>();
  EXPECT_EQ(church->ShownCount(), CResurgeProc::kRows);
  // Rows start at y 89 and are 29 high, so y 355 falls in the tenth row and y 384 just below it.
  // The price of 500 afterwards is that of one hero at level 1, which shows the second click
  // marked nobody.
  Click(200, 89 + 29 * 9 + 5);  // the tenth row
  EXPECT_TRUE(church->m_bMarks[9]);
  Click(200, 89 + 29 * 10 + 5);  // below the last row: no hero of its own
  EXPECT_EQ(church->m_nPrice, 500);
  Press(church->m_pRevive);
  EXPECT_EQ(W().m_lstDeparted.GetCount(), 11);
  EXPECT_NE(std::string(church->m_rowBoxes[9].GetText()).find("h10"), std::string::npos) << "the eleventh moves in";
  Frame({{InputKind::Move, 200, 100}});  // the hover inversion over a shown row
  Press(church->m_pExit);
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
  Frame();
  Frame();
}

// ---- the screens as a player sees them, in both layouts --------------------------

class TownScreensTest : public TownHubTest {
 protected:
  void Expect(CGameProc* screen, const char* what) {
    screen->OnUpdate();  // the last frame without the cursor
    // The two pixel layouts compare against separate reference pictures, so a change to a screen
    // needs both files renewed.
    const std::string name = std::string(what) + (Is565() ? "_L565.png" : "_L555.png");
    EXPECT_SCREEN_MATCHES("town", name, BackAreaPng(RECT{0, 0, 640, 480}));
  }
};
GAME_WORLD_LAYOUTS(TownScreensTest);

TEST_P(TownScreensTest, MenuOverTheWorldMap) {
  // The package is closed before its Data.slg is written again and then reopened. The new one
  // holds the world map together with the town pictures, since the menu is drawn over the map.
  pkg.Close();
  std::vector<quel::tools::WorldMapFile> extra;
  for (auto& e : quel::tools::TownHubPictures()) extra.push_back({e.name, e.data, true});
  WriteWorldMapFolder(prog, nullptr, extra);
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  W().m_nStageStep[0] = 1;
  auto* map = new CControlMapProc;
  map->m_bFirstEntry = FALSE;
  wnd.PushProc(map);
  Frame();
  Click(515, 394);
  ASSERT_FALSE(map->m_CallFuction.m_bClosed);
  Frame({{InputKind::Move, 300, 200}});
  Expect(map, "town_menu");
}

TEST_P(TownScreensTest, TavernAtLevelTwoAfterItsGame) {
  W().m_nTavernLevel[0] = 2;
  W().m_nGold = 4321;
  W().m_nDay = 12;
  auto* inn = Push<CInn>();
  // An odd draw picks the snake. Once it has ended, the picture shows the mini-game button
  // disabled for the rest of the visit.
  plat::test::QueueRand({1});
  Press(inn->m_pButtons[CInn::kMiniGame]);
  Click(320, 240);
  for (int i = 0; i < 20000 && wnd.m_pCurProc != inn; ++i) Frame();  // the snake's minute
  Frame({{InputKind::Move, 600, 300}});
  Expect(inn, "tavern_level2");
}

TEST_P(TownScreensTest, ShopFrameOnARowAndNoMoney) {
  PutOffers(6);
  W().m_nGold = 50;
  auto* shop = Push<CShopProc>();
  Click(100, 160);
  Frame();
  // The no-money picture goes away after about a second, so only a single frame may pass between
  // this press and the screenshot.
  Press(shop->m_pBuy);
  Frame({{InputKind::Move, 600, 300}});
  Expect(shop, "shop_no_money");
}

TEST_P(TownScreensTest, ChurchMarksAndHover) {
  AddFallen("Ardo", 10);
  AddFallen("Bex", 20, 1);
  AddFallen("Cyr", 3, 2);
  W().m_nGold = 30000;
  auto* church = Push<CResurgeProc>();
  // With rows 29 high from y 89, the clicks at 100 and 160 mark rows 0 and 2, and the cursor at
  // 130 hovers the unmarked row 1. The price is 5000 + 1500 = 6500, well within the gold.
  Click(200, 100);
  Click(200, 160);
  Frame({{InputKind::Move, 200, 130}});
  Expect(church, "church_marks_hover");
}

}  // namespace
