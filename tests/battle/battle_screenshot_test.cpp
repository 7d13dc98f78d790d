// The battle's heads-up display drawn headless over the sample folder and
// compared pixel for pixel with the pictures checked in beside this test,
// one per layout: the screen with the bar, a unit panel and the ring; the
// magic list; the item list; the attacker and defender panels; a banner
// frame in its hold; the minimap.
#include <string>

#include "helpers/battle_fixture.h"
#include "plat/clock.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_world.h"
#include "world/RealCards.h"

namespace {

constexpr POINT kMagicButton{171, 177};
constexpr POINT kItemsButton{174, 121};

class BattleScreenshotTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    hero = AddUnit({29, kSidePlayer, {5, 22}});
    enemy = AddUnit({sample::kSlimeCareer, kSideComputer, {5, 23}});
    for (int i = 0; i < 2; ++i) {
      auto* c = new CRealMagic;
      c->m_strName = i ? "ice" : "fire";
      c->m_nMPCost = 8 + i, c->m_nPower = 30, c->m_sReach = 3, c->m_sSize = 1;
      c->m_nListIndex = 30 + i;  // the sample's card pictures
      hero->m_arMagicInUse.Add(c);
    }
    for (int i = 0; i < 3; ++i) {
      auto* item = new CRealItem;
      item->m_strName = ("potion " + std::to_string(i)).c_str();
      item->m_strDescription = "heals";
      item->m_nCount = 2 + i;
      item->m_nListIndex = i;
      g_pGameWorld->m_arItems.Add(item);
    }
    g_pGameWorld->m_nTurn = 3;
    battle = Push();
  }
  std::string Name(const char* what) const {
    return std::string("battle_") + what + (Is565() ? "_L565" : "_L555") + ".png";
  }
  // The mouse on a point, a click there, and a frame drawn after it.
  void ClickThenDraw(POINT p) {
    plat::test::In().At(Now() + 1).Move(p.x, p.y).At(Now() + 2).LDown().At(Now() + 3).LUp();
    Frames(5);
  }
  CBattleUnit* hero = nullptr;
  CBattleUnit* enemy = nullptr;
  CMissionProc* battle = nullptr;
};

TEST_P(BattleScreenshotTest, RingListsPanelsBannerAndMinimap) {
  plat::test::In().At(Now() + 1).Move(CellPoint(enemy->m_ptTile).x, CellPoint(enemy->m_ptTile).y);
  Frames(3);
  ASSERT_TRUE(battle->m_tip.PanelShown());
  EXPECT_SCREEN_MATCHES("battle", Name("panel"), BackAreaPng(RECT{300, 328, 640, 480}));

  ClickThenDraw(CellPoint(hero->m_ptTile));
  ASSERT_TRUE(battle->m_bRingShown);
  EXPECT_SCREEN_MATCHES("battle", Name("ring"), BackAreaPng(RECT{0, 0, 540, 330}));

  ClickThenDraw(kMagicButton);
  ASSERT_EQ(battle->m_ring.m_nMode, kRingMagic);
  plat::test::In().At(Now() + 1).Move(173, 177);
  Frames(3);
  EXPECT_SCREEN_MATCHES("battle", Name("magic"), BackAreaPng(RECT{107, 107, 407, 322}));

  plat::test::In().At(Now() + 1).Move(300, 300).At(Now() + 2).RDown().At(Now() + 3).RUp();
  Frames(4);
  ClickThenDraw(kItemsButton);
  ASSERT_EQ(battle->m_ring.m_nMode, kRingItems);
  EXPECT_SCREEN_MATCHES("battle", Name("items"), BackAreaPng(RECT{107, 107, 527, 237}));

  battle->m_bActing = 1;
  battle->m_tip.ShowUnitPair(hero, enemy);
  g_pMissionBar->OnUpdate();
  battle->m_bActing = 0;
  EXPECT_SCREEN_MATCHES("battle", Name("pair"), BackAreaPng(RECT{0, 328, 640, 480}));

  // The banner's frame half way through its hold.
  std::vector<uint8_t> hold;
  const uint64_t first = plat::PresentCount();
  const int hook = plat::AddPresentHook([&](uint64_t n) {
    if (n == first + 50) hold = BackAreaPng(RECT{170, 165, 470, 315});
  });
  battle->m_tip.ShowTurnBanner(0);
  plat::RemovePresentHook(hook);
  EXPECT_SCREEN_MATCHES("battle", Name("banner"), hold);

  g_pMissionBar->m_bMinimapShown = 1;
  g_pMissionBar->OnUpdate();
  EXPECT_SCREEN_MATCHES("battle", Name("minimap"), BackAreaPng(RECT{400, 0, 640, 163}));
}

BATTLE_LAYOUTS(BattleScreenshotTest);

}  // namespace
