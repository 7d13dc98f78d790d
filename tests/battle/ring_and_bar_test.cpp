// The command ring (enable rules, the magic list, the paged item list) and
// the battle bar (its buttons, panels, tips, texts and the minimap).
#include <functional>
#include <string>

#include "frame/Btn3State.h"
#include "helpers/battle_fixture.h"
#include "world/RealCards.h"

namespace {

// Screen points for the ring as the tests open it, on the hero standing at (5, 22).
constexpr POINT kItemsButton{174, 121};
constexpr POINT kMagicButton{171, 177};
constexpr POINT kItemsPrev{145, 193};
constexpr POINT kItemsNext{492, 193};
// k counts the faces shown, not the items: after paging, face k stands for item m_nFirstItem + k.
// Faces are 65 pixels apart, so face 1 is at x 246.
POINT ItemFace(int k) { return POINT{181 + 65 * k, 166}; }
POINT MagicFace(int i) { return POINT{173 + 82 * i, 177}; }
// Buttons are 32 pixels apart: button 6 is at x 426 + 192 = 618.
POINT BarButton(int i) { return POINT{426 + 32 * i, 18}; }

// Tests the ring in two ways: inside a whole battle screen through Open, or as a CPopupProc of its
// own that is begun and opened for the hero by hand. Clicks here set the mouse point directly and
// call the handlers, past the input queue; the minimap test alone schedules real input and runs
// frames.
class RingAndBarTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    hero = AddUnit({29, kSidePlayer, {5, 22}});
  }
  // Item i has a count of i + 1, so the count the ring shows tells which item was chosen. Items
  // are added to those already there, so a test that wants exactly n empties the list first.
  void Items(int n) {
    for (int i = 0; i < n; ++i) {
      auto* item = new CRealItem;
      item->m_strName = ("item " + std::to_string(i)).c_str();
      item->m_nCount = i + 1;
      g_pGameWorld->m_arItems.Add(item);
    }
  }
  // The ring opened on the hero, as a selection opens it.
  CMissionProc* Open() {
    CMissionProc* b = Push();
    b->SelectUnitAt(hero->m_ptTile);
    return b;
  }
  // The update comes before the release so that the ring has seen the pointer at p when the click
  // is handled.
  static void ClickRing(CPopupProc& ring, POINT p) {
    g_pInput->m_ptMouse = p;
    ring.OnUpdate();
    ring.OnLButtonUp();
  }
  CBattleUnit* hero = nullptr;
};

TEST_P(RingAndBarTest, SpecialAndItemButtonsFollowTheJobCardAndTheItems) {
  // The first pair is spelled out because the type of the list is deduced from it; the bare braces
  // after it could not supply one.
  for (const auto& [job, items] : {std::pair{false, 0}, {true, 0}, {false, 2}, {true, 3}}) {
    delete hero->m_pJobCard;
    hero->m_pJobCard = job ? new CRealMagic : nullptr;
    // The array holds plain pointers, so the items are deleted one by one before it is emptied.
    for (int i = 0; i < g_pGameWorld->m_arItems.GetSize(); ++i) delete g_pGameWorld->m_arItems[i];
    g_pGameWorld->m_arItems.RemoveAll();
    Items(items);
    // The card and the items have to be in place by now, because opening the ring decides which
    // buttons are enabled.
    CMissionProc* b = Open();
    EXPECT_EQ(b->m_ring.ButtonEnabled(kSlotSpecial), job);
    EXPECT_EQ(b->m_ring.ButtonEnabled(kSlotItems), items > 0);
    ClickRing(b->m_ring, kItemsButton);
    EXPECT_EQ(b->m_ring.m_nMode, items > 0 ? kRingItems : kRingMain) << "a disabled button does nothing";
    wnd.DestroyAllProcs();
    // The battle screen of this pass is gone. The next Open selects the hero by tile, so it needs
    // a loaded map with the hero on it, as does the check after the loop.
    g_pCurMap = new CBattleMap;
    char path[kPathBufferSize];
    ASSERT_TRUE(MakeFullPath(path, "stage\\sample_battle.krm"));
    ASSERT_TRUE(g_pCurMap->Create(path));
    g_pCurMap->AddUnit(hero);
  }
  // After a walk the rebuilt ring keeps the move button off.
  CMissionProc* b = Open();
  hero->m_bArrived = 1;
  b->m_ring.BuildCommandRing();
  EXPECT_FALSE(b->m_ring.ButtonEnabled(kSlotMove));
  EXPECT_EQ(hero->m_nCommand, kCommandMove);
}

// The list is a window of five that moves by one. With 7 items it starts at 0 to 4; two clicks
// take it to 2 to 6 and the third does nothing. One click back gives 1 to 5, so the second face is
// item 2, whose count reads 3.
TEST_P(RingAndBarTest, TheItemListPagesOneItemAtATimeOverFive) {
  const struct {
    int count, last;
    bool next;
  } rows[] = {{3, 2, false}, {5, 4, false}, {7, 4, true}};
  for (const auto& r : rows) {
    for (int i = 0; i < g_pGameWorld->m_arItems.GetSize(); ++i) delete g_pGameWorld->m_arItems[i];
    g_pGameWorld->m_arItems.RemoveAll();
    Items(r.count);
    CPopupProc ring;
    ring.OnBeginProc();
    // The ring gets the address of a copy, so nothing written through it can change hero itself.
    CBattleUnit* u = hero;
    ring.OpenForUnit(&u);
    ClickRing(ring, kItemsButton);
    ASSERT_EQ(ring.m_nMode, kRingItems) << r.count;
    EXPECT_EQ(ring.m_nFirstItem, 0);
    EXPECT_EQ(ring.m_nLastItem, r.last);
    EXPECT_FALSE(ring.m_pPrev->m_bEnabled);
    EXPECT_EQ(bool(ring.m_pNext->m_bEnabled), r.next);
    for (int step = 0; step < 3; ++step) ClickRing(ring, kItemsNext);
    const int end = r.count > 5 ? r.count - 5 : 0;
    EXPECT_EQ(ring.m_nFirstItem, end) << "paged to the end and no further";
    EXPECT_EQ(ring.m_nLastItem, r.last + end);
    EXPECT_FALSE(ring.m_pNext->m_bEnabled);
    EXPECT_EQ(bool(ring.m_pPrev->m_bEnabled), end > 0);
    ClickRing(ring, kItemsPrev);
    EXPECT_EQ(ring.m_nFirstItem, end > 0 ? end - 1 : 0);

    // Choosing the second face shown: back to the main ring, command item.
    ClickRing(ring, ItemFace(1));
    EXPECT_EQ(ring.m_nMode, kRingMain);
    EXPECT_EQ(hero->m_nCommand, kCommandItem);
    ASSERT_NE(ring.m_pChosenItem, nullptr);
    EXPECT_EQ(ring.m_pChosenItem, g_pGameWorld->m_arItems[ring.m_nFirstItem + 1]);
    EXPECT_EQ(ring.m_itemCount.GetText(), std::to_string(ring.m_nFirstItem + 2));
  }
}

TEST_P(RingAndBarTest, TheMagicListShowsTheCardsInUseAndSetsTheirRange) {
  for (int cards = 0; cards <= 3; ++cards) {
    for (int i = 0; i < hero->m_arMagicInUse.GetSize(); ++i) delete hero->m_arMagicInUse[i];
    hero->m_arMagicInUse.RemoveAll();
    for (int i = 0; i < cards; ++i) {
      auto* c = new CRealMagic;
      c->m_strName = ("spell " + std::to_string(i)).c_str();
      // Card 0 has reach 2 and cost 5, card 1 reach 3, cost 10 and no power, card 2 reach 4 and
      // cost 15, so the range and the values shown tell the cards apart.
      c->m_sReach = int16_t(2 + i);
      c->m_nArea = i == 2 ? 4 : 0;  // the third covers a whole side
      c->m_nMPCost = 5 * (i + 1);
      c->m_nPower = i == 1 ? 0 : 30;
      hero->m_arMagicInUse.Add(c);
    }
    CPopupProc ring;
    ring.OnBeginProc();
    CBattleUnit* u = hero;
    ring.OpenForUnit(&u);
    // Cleared after the ring is open, so that the command checked below can only come from the
    // click on a face.
    hero->m_nCommand = kCommandNone;
    ClickRing(ring, kMagicButton);
    ASSERT_EQ(ring.m_nMode, kRingMagic);
    EXPECT_EQ(ring.m_arMagicFaces.GetSize(), cards);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ring.m_magicNames[i].GetText(), i < cards ? "spell " + std::to_string(i) : "") << i;
    ClickRing(ring, MagicFace(0));
    if (cards == 0) {
      EXPECT_EQ(hero->m_nCommand, kCommandNone) << "an empty list takes no click";
      continue;
    }
    EXPECT_EQ(hero->m_nCommand, kCommandMagic);
    EXPECT_EQ(hero->m_nAttackRange, 2);
    EXPECT_EQ(ring.m_magicValues[0].GetText(), "5");
    if (cards >= 2) {
      hero->m_nCommand = kCommandNone;
      // Choosing a spell leaves the list open, unlike choosing an item, so the next face can be
      // clicked at once and a right click is needed to go back.
      ClickRing(ring, MagicFace(1));
      EXPECT_EQ(ring.m_magicValues[1].GetText(), "") << "a power of 0 shows nothing";
    }
    if (cards == 3) {
      ClickRing(ring, MagicFace(2));
      // The longer side of the map replaces the card's own reach of 4.
      const SIZE s = g_pCurMap->GetMapSize();
      EXPECT_EQ(hero->m_nAttackRange, std::max(s.cx, s.cy)) << "a side-wide card reaches the whole map";
    }
    ring.OnRButtonUp();
    EXPECT_EQ(ring.m_nMode, kRingMain);
  }
}

TEST_P(RingAndBarTest, BarButtonsOpenPanelsSetRequestsAndTipsFlipAtTheEdge) {
  CMissionProc* b = Push();
  CMissionBar* bar = g_pMissionBar;
  const auto click = [&](POINT p) {
    g_pInput->m_ptMouse = p;
    bar->OnLButtonUp();
  };
  // Five pixels in from the top left corner is enough to hit a button.
  const auto inside = [](const CBtn3State* btn) {
    return POINT{int(btn->m_rcRect.left) + 5, int(btn->m_rcRect.top) + 5};
  };
  // Each panel keeps the clicks it does not use and closes on its own close control.
  const struct {
    int button;
    int* closed;
    // The close point is a function so that the button is looked up when it is clicked, with the
    // panel open, and not while this table is built.
    std::function<POINT()> close;
  } panels[] = {{kBarRoster, &bar->m_UnitView.m_bClosed, [&] { return inside(bar->m_UnitView.Back()); }},
                {kBarItems, &bar->m_ItemView.m_bClosed, [&] { return inside(bar->m_ItemView.CloseButton()); }},
                {kBarSystem, &bar->m_System.m_bClosed, [] {
                   return POINT{320, 177 + 37 * CSystem::kClose};
                 }}};
  for (const auto& p : panels) {
    // m_bPanelOpen outlasts the panel of the pass before; this click on the map clears it, so the
    // check below sees what the bar button did.
    click(POINT{300, 300});
    click(BarButton(p.button));
    EXPECT_TRUE(bar->m_bPanelOpen);
    EXPECT_EQ(*p.closed, 0) << p.button;
    click(BarButton(kBarEndPhase));
    EXPECT_FALSE(bar->m_bEndPhaseRequest) << "the open panel took the click";
    EXPECT_EQ(*p.closed, 0) << p.button;
    click(p.close());
    EXPECT_EQ(*p.closed, 1) << p.button;
    EXPECT_TRUE(bar->m_bPanelOpen) << "until the next click reaches the bar";
  }
  click(POINT{300, 300});
  EXPECT_FALSE(bar->m_bPanelOpen);

  click(BarButton(kBarObjective));
  EXPECT_EQ(bar->m_MissionMention.m_bClosed, 0);
  EXPECT_FALSE(bar->m_bPanelOpen) << "the objective box leaves the map its clicks";
  click(POINT{300, 300});
  EXPECT_EQ(bar->m_MissionMention.m_bClosed, 1);

  click(BarButton(kBarMinimap));
  EXPECT_TRUE(bar->m_bMinimapShown);
  click(BarButton(kBarMinimap));
  EXPECT_FALSE(bar->m_bMinimapShown);
  click(BarButton(kBarNextUnit));
  EXPECT_TRUE(bar->m_bNextUnitRequest);
  // A request lasts until the next click on the bar's handler, so the battle screen has to take it
  // before then.
  click(POINT{300, 300});
  EXPECT_FALSE(bar->m_bNextUnitRequest);
  click(BarButton(kBarEndPhase));
  EXPECT_TRUE(bar->m_bEndPhaseRequest);
  EXPECT_EQ(g_pInput->m_ptMouse.y, 40) << "the mouse leaves the bar strip";
  // The bar only sets the request; the battle screen's own release handler acts on it and clears
  // it.
  b->OnLButtonUp();
  EXPECT_FALSE(g_pMissionBar->m_bEndPhaseRequest) << "the battle screen ended the phase";

  // The tip normally stands 16 to the right of the pointer and 32 below it. At 618 that would be
  // 634, almost at the edge of the 640 wide screen, so it goes 110 to the left instead, to 508.
  for (const auto& [x, tipX] : {std::pair{426, 442}, {618, 508}}) {
    g_pInput->m_ptMouse = POINT{x, 18};
    bar->OnUpdate();
    EXPECT_EQ(bar->m_ptTip.x, tipX);
    EXPECT_EQ(bar->m_ptTip.y, 50);
  }
}

TEST_P(RingAndBarTest, TheBarsTextsAndTheMinimapClick) {
  // Set before Push, so that the texts are right from the moment the bar appears. The gold changed
  // further down gets into its text through FillTexts.
  g_pGameWorld->m_nTurn = 4;
  g_pGameWorld->m_nGold = 1234;
  Push();
  CMissionBar* bar = g_pMissionBar;
  EXPECT_NE(bar->m_pTurnText->GetText().find(" 4 "), std::string::npos);
  EXPECT_EQ(bar->m_pGoldText->GetText(), "1234");
  EXPECT_EQ(bar->m_pPlaceText->GetText(), "") << "no stage number, no name";
  g_pGameWorld->m_nGold = 99;
  bar->FillTexts();
  EXPECT_EQ(bar->m_pGoldText->GetText(), "99");

  bar->m_bMinimapShown = 1;
  // Any fixed cell will do as a probe: its screen position changes when the view scrolls.
  POINT cell{8, 28};
  const POINT before = g_pCurMap->CellToScreen(&cell);
  // Move, press and release fall on three successive frames, and four frames are run so that the
  // release is handled too.
  plat::test::In().At(Now() + 1).Move(620, 150).At(Now() + 2).LDown().At(Now() + 3).LUp();
  Frames(4);
  const POINT after = g_pCurMap->CellToScreen(&cell);
  EXPECT_NE(after.y, before.y) << "a click in the minimap moved the view";
  // The back buffer is blanked first, so pixels other than 0 come from the bar's drawing. The
  // minimap area is 166 x 126 = 20916 pixels, and the check asks for nearly half of them.
  g_lpDD->FillBackBuf(nullptr, 0);
  bar->OnUpdate();
  EXPECT_GT(plat::test::Back().Count(RECT{473, 37, 639, 163}, [](uint16_t p) { return p != 0; }), 10000);
}

BATTLE_LAYOUTS_ONE(RingAndBarTest);

}  // namespace
