// The party panels: the equipment panel's card rules, scrolling, hero
// stepping and kept positions; the roster's pages and highlight with the
// equipment panel opened from it; the inventory's window over the items as
// they were at opening; and the three as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/party_fixture.h"
#include "support/screen_compare.h"
#include "town/ItemView.h"
#include "town/MArmProc.h"
#include "town/UnitView.h"
#include "vantrel/textview.h"

namespace {

using Cards = std::vector<std::string>;

// Click targets in the equipment panel's own screen layout. The panel shows two spare cards at a
// time, so two row points are enough, and a click that moves a control's area must be matched
// here.
constexpr POINT kRow1{100, 260}, kRow2{100, 360};
constexpr POINT kMagicTab{80, 200}, kSkillTab{200, 200};
constexpr POINT kUp{350, 230}, kDown{350, 400}, kPrev{410, 180}, kNext{510, 180}, kClose{500, 400};
// k counts from 0, while the texts in the tests count slots from 1: Slot(0) is x 60, Slot(1) is x
// 128. Slots 0 to 2 take magic cards, 3 the skill and 4 the job card.
POINT Slot(int k) { return POINT{60 + 68 * k, 165}; }  // below the hover area, inside the click area

// Drives one panel object through HandleClick directly, without the mouse position. Because arm
// outlives a close, a second Open shows what the panel keeps between openings.
class EquipmentTest : public PartyPanelTest {
 protected:
  CMArmProc& Open() {
    arm.OnBeginProc();
    return arm;
  }
  // The result says whether the point belongs to the panel, not whether anything changed: an empty
  // slot still gives 1, and only a point outside every area gives 0.
  int Click(POINT p) { return arm.HandleClick(p); }
  CMArmProc arm;
};

TEST_P(EquipmentTest, CardRules) {
  // The counts are spare magic, magic in use and spare skills, then whether a skill is in use.
  // Cards are numbered across both lists, so the start is spare m0 to m2, in use m3 to m5, spare
  // skills s0 and s1, and s2 in use.
  CBattleUnit* h = Hero("a", 3, 3, 2, true);
  Open();
  const struct {
    const char* what;
    POINT click;
    Cards spare, inUse;
  } steps[] = {
      {"a fourth card in use sends slot 1 to the end of the spare list",
       kRow2,
       {"a.m0", "a.m2", "a.m3"},
       {"a.m4", "a.m5", "a.m1"}},
      {"a slot click puts that card back", Slot(1), {"a.m0", "a.m2", "a.m3", "a.m5"}, {"a.m4", "a.m1"}},
      {"an empty slot does nothing", Slot(2), {"a.m0", "a.m2", "a.m3", "a.m5"}, {"a.m4", "a.m1"}},
      {"the job card never moves", Slot(4), {"a.m0", "a.m2", "a.m3", "a.m5"}, {"a.m4", "a.m1"}},
      {"row 1 goes in use", kRow1, {"a.m2", "a.m3", "a.m5"}, {"a.m4", "a.m1", "a.m0"}},
  };
  // The steps build on each other, so a row's expected lists are the next row's starting point and
  // the order can't change. In the first, m1 leaves spare {m0, m1, m2}, m3 is pushed out of the
  // full three slots to the end of spare, and m1 joins the end of the cards in use.
  for (const auto& s : steps) {
    EXPECT_EQ(Click(s.click), 1) << s.what;
    EXPECT_EQ(Names(h->m_arMagic), s.spare) << s.what;
    EXPECT_EQ(Names(h->m_arMagicInUse), s.inUse) << s.what;
    // Reads inUse[0], so a new step must leave at least one card in use.
    EXPECT_EQ(arm.SlotName(0)->GetText(), s.inUse[0]) << "the panel refreshed";
  }
  EXPECT_EQ(h->m_pJobCard->m_strName, "a.job");

  // Skills swap; taking the skill out leaves none in use.
  Click(kSkillTab);
  EXPECT_FALSE(arm.OnMagicTab());
  Click(kRow1);
  EXPECT_EQ(h->m_pSkillInUse->m_strName, "a.s0");
  // s0 went in use and the displaced s2 joined the end of the spare list, the same rule as for a
  // full set of magic cards.
  EXPECT_EQ(Names(h->m_arSkills), (Cards{"a.s1", "a.s2"}));
  Click(Slot(3));
  EXPECT_EQ(h->m_pSkillInUse, nullptr);
  EXPECT_EQ(Names(h->m_arSkills), (Cards{"a.s1", "a.s2", "a.s0"}));
  EXPECT_EQ(Click(POINT{600, 20}), 0) << "nowhere";
}

TEST_P(EquipmentTest, RowTwoOnAOneCardPageAndTheTabShown) {
  CBattleUnit* h = Hero("a", 1, 0);
  Open();
  // With one spare card the second row has nothing behind it, so the click must not move a card or
  // reach past the list.
  Click(kRow2);
  EXPECT_EQ(Names(h->m_arMagic), Cards{"a.m0"});
  EXPECT_TRUE(h->m_arMagicInUse.IsEmpty());
  // The mark is a probe: a refill would replace the box's text, so finding the mark afterwards
  // proves that a click on the current tab did no work.
  arm.MagicText(0)->AddString("marked");
  Click(kMagicTab);  // already shown: nothing refills
  EXPECT_NE(arm.MagicText(0)->GetText().find("marked"), std::string::npos);
}

TEST_P(EquipmentTest, ScrollingOverTheSpareList) {
  Hero("a", 4);
  Hero("b", 1);
  Open();
  const struct {
    POINT click;
    int start;
    const char* first;
    bool up, down;
  } steps[] = {
      {kUp, 0, "a.m0", false, true},   {kDown, 1, "a.m1", true, true}, {kDown, 2, "a.m2", true, false},
      {kDown, 2, "a.m2", true, false}, {kUp, 1, "a.m1", true, true},
  };
  // Four cards over two rows allow starts 0, 1 and 2 (4 - 2). Up at 0 and down at 2 are clicked on
  // purpose, to show that a refused click leaves the start alone. The loop ends at start 1.
  for (const auto& s : steps) {
    Click(s.click);
    EXPECT_EQ(arm.m_nMagicStart, s.start);
    EXPECT_EQ(arm.MagicText(0)->GetText(), s.first);
    EXPECT_EQ(bool(arm.Button(CMArmProc::kUp)->m_bEnabled), s.up) << s.start;
    EXPECT_EQ(bool(arm.Button(CMArmProc::kDown)->m_bEnabled), s.down) << s.start;
  }
  // The start stays for the next hero: past its list the page is empty, and
  // scroll down there sets nothing but the start.
  Click(kDown);
  // Hero b has one card, so the start of 2 carried over from a lies past the end of b's list. Two
  // clicks up are needed to bring b.m0 back.
  Click(kNext);
  EXPECT_EQ(arm.Unit()->m_strName, "b");
  EXPECT_EQ(arm.m_nMagicStart, 2);
  EXPECT_EQ(arm.MagicText(0)->GetText(), "");
  EXPECT_FALSE(arm.Button(CMArmProc::kDown)->m_bEnabled);
  Click(kUp);
  Click(kUp);
  EXPECT_EQ(arm.m_nMagicStart, 0);
  EXPECT_EQ(arm.MagicText(0)->GetText(), "b.m0");
}

TEST_P(EquipmentTest, HeroesStepWithinThePartyAndTheIndexIsKept) {
  Hero("a");
  Hero("b");
  Hero("c");
  Open();
  const struct {
    POINT click;
    const char* hero;
    bool prev, next;
  } steps[] = {
      {kPrev, "a", false, true}, {kNext, "b", true, true}, {kNext, "c", true, false}, {kNext, "c", true, false}};
  // Previous on the first hero and next on the last are both clicked while refused, so the hero
  // must stay the same rather than wrap round.
  for (const auto& s : steps) {
    Click(s.click);
    EXPECT_EQ(arm.Unit()->m_strName, s.hero);
    EXPECT_EQ(arm.StatBox(0) != nullptr, true);
    EXPECT_EQ(bool(arm.Button(CMArmProc::kPrev)->m_bEnabled), s.prev) << s.hero;
    EXPECT_EQ(bool(arm.Button(CMArmProc::kNext)->m_bEnabled), s.next) << s.hero;
  }
  Click(kClose);
  EXPECT_TRUE(arm.m_bClosed);
  Open();
  EXPECT_EQ(arm.Unit()->m_strName, "c") << "the hero shown last";
  Click(kClose);
  // Two heroes leave (a dismissal, a smaller save): the kept index comes
  // back inside the party.
  for (int place : {2, 1}) {
    // The unit is looked up before the removal, as its entry in m_arPlayerIdx is gone afterwards.
    // Removing a unit from the party does not free it, hence the delete. Place 2 goes before place
    // 1 so that the first removal doesn't shift the second.
    CBattleUnit* gone = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[place]);
    g_pGameWorld->RemovePlayerUnit(place, 0);
    delete gone;
  }
  Open();
  // The kept index was 2 and the party now holds one hero, so 0 is the only index that is still
  // valid.
  EXPECT_EQ(arm.m_nPartyIndex, 0);
  EXPECT_EQ(arm.Unit()->m_strName, "a");
  EXPECT_FALSE(arm.Button(CMArmProc::kNext)->m_bEnabled);
  for (int round = 0; round < 3; ++round) {  // reopening builds nothing twice
    arm.OnBeginProc();
    arm.OnUpdate();
  }
}

TEST_P(EquipmentTest, Screenshots) {
  Hero("hero", 2, 3, 2, true);
  Open();
  // The hover is picked up by OnUpdate from the mouse position, so the move has to come first. The
  // same holds for the other screenshots.
  MoveTo(120, 110);  // over slot 2
  arm.OnUpdate();
  // Each pixel layout has its own reference image, chosen by Is565(), so a change in the drawing
  // means renewing both files.
  EXPECT_SCREEN_MATCHES("town", std::string("equipment_magic_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
  Click(kSkillTab);
  MoveTo(100, 360);  // over row 2
  arm.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("equipment_skill_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

// The tests take their world layout as a parameter, and without this line none of them would be
// instantiated.
GAME_WORLD_LAYOUTS(EquipmentTest);

class RosterTest : public PartyPanelTest {
 protected:
  // Aims 5 pixels inside the button's own rectangle, so the tests follow a button that moves. It
  // presses disabled buttons too, which the tests use to check that they refuse.
  void Press(CBtn3State* b) {
    MoveTo(int(b->m_rcRect.left) + 5, int(b->m_rcRect.top) + 5);
    view.OnLButtonUp();
  }
  std::string Row(int r) { return view.Cell(r, 0)->GetText(); }
  CUnitView view;
};

TEST_P(RosterTest, PagesOfFive) {
  // The sizes cover a part page, exactly one page, exactly two and a part third page. The same
  // view is reopened over each new world, so nothing from the party before may remain.
  for (const int party : {3, 5, 10, 12}) {
    SCOPED_TRACE(party);
    NewWorld();
    for (int i = 0; i < party; ++i) Hero("h" + std::to_string(i));
    view.OnBeginProc();
    EXPECT_EQ(Row(0), "h0");
    EXPECT_FALSE(view.Up()->m_bEnabled);
    EXPECT_EQ(bool(view.Down()->m_bEnabled), party > 5);
    int pages = 1;
    while (view.Down()->m_bEnabled) {
      Press(view.Down());
      ++pages;
      EXPECT_EQ(Row(0), "h" + std::to_string(5 * (pages - 1)));
    }
    // Rounds up: 10 heroes give 14 / 5 = 2 pages, 12 give 16 / 5 = 3.
    EXPECT_EQ(pages, (party + 4) / 5);
    EXPECT_EQ(view.ListEnd(), party);
    // For 12 heroes the last page starts at 10, so the last hero h11 is in row 12 - 10 - 1 = 1.
    EXPECT_EQ(Row(party - view.ListStart() - 1), "h" + std::to_string(party - 1));
    // On a full last page the row after the last hero would be row 5, which the page doesn't have,
    // so the check is made only when a row is left over.
    if (party - view.ListStart() < 5) {
      EXPECT_EQ(Row(party - view.ListStart()), "") << "rows past the party are empty";
    }
    Press(view.Down());  // refused at the end
    EXPECT_EQ(view.ListEnd(), party);
    while (view.Up()->m_bEnabled) Press(view.Up());
    EXPECT_EQ(view.ListStart(), 0);
    Press(view.Back());
    EXPECT_TRUE(view.m_bClosed);
  }
}

TEST_P(RosterTest, HighlightStaysOnTheLastRowHoveredAndEquipmentReturnsToThePage) {
  for (int i = 0; i < 7; ++i) Hero("h" + std::to_string(i), 1);
  view.OnBeginProc();
  Press(view.Down());
  // Rows are 60 pixels high from y 87. Page two of seven heroes holds only h5 and h6, so this row
  // has no hero, yet it still takes the highlight at 87 + 180.
  MoveTo(300, 87 + 60 * 3 + 5);  // row 4, empty on this page
  view.OnUpdate();
  MoveTo(600, 450);
  view.OnUpdate();
  EXPECT_EQ(view.HighlightY(), 87 + 180);
  Press(view.Equip());
  EXPECT_FALSE(view.m_MArm.m_bClosed);
  // An update with the equipment panel open lets the roster run its frame while the panel is on
  // top; closing the panel must then leave the roster's page start untouched.
  view.OnUpdate();
  view.m_MArm.HandleClick(kClose);
  EXPECT_TRUE(view.m_MArm.m_bClosed);
  EXPECT_EQ(view.ListStart(), 5) << "the same page of heroes";
  EXPECT_EQ(Row(0), "h5");
  MoveTo(300, 87 + 5);
  view.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("roster_page2_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

GAME_WORLD_LAYOUTS(RosterTest);

// The hero page, entered by hand as nothing in the game enters it.
class HeroPageTest : public RosterTest {
 protected:
  // The page and hero position are set before the builders run, then the lists, the page and its
  // texts are made in that order. OnBeginProc comes first, since it sets up the view these calls
  // work on.
  void Enter(int pos) {
    view.OnBeginProc();
    view.m_nPage = 2;
    view.m_nHeroPos = pos;
    view.BuildCardLists();
    view.BuildDetailPage();
    view.FillDetailPage();
    view.FillCardTexts();
  }
  // The tabs are plain areas rather than buttons with a rectangle, so they are clicked by point.
  void ClickAt(POINT p) {
    MoveTo(int(p.x), int(p.y));
    view.OnLButtonUp();
  }
  std::string Card(int slot, int box) { return view.CardText(slot, box)->GetText(); }
  // A button that doesn't exist counts as disabled, so the tests needn't tell the two apart.
  static bool On(const CBtn3State* b) { return b && b->m_bEnabled; }
};

// Indexed by the value m_nDetailTab takes: 0 magic, 1 the job card, 2 skills.
constexpr POINT kTab[3] = {{50, 98}, {100, 98}, {150, 98}};

TEST_P(HeroPageTest, FieldsWindowsAndHeroSteps) {
  CBattleUnit* a = Hero("a", 2, 2, 1, true);
  a->m_nHP = 30;
  a->m_nMaxHP = 40;
  a->m_nMP = 5;
  a->m_nMaxMP = 9;
  a->m_nLevel = 3;
  a->m_nExp = 77;
  a->m_arMagic[0]->m_sSize = 4;
  a->m_arMagic[0]->m_sReach = 2;
  a->m_arMagic[0]->m_strText6 = "fire";
  a->m_arMagic[0]->m_strText2 = "burns";
  a->m_arMagic[0]->m_nUpgradePoints = 60;
  a->m_pJobCard->m_nHPCost = 8;
  a->m_pJobCard->m_nMPCost = 1;
  CBattleUnit* none = Hero("none");
  // The pointer is cleared after the delete so that neither the page nor the unit's own cleanup
  // touches the freed card. This hero has no card of any kind, which makes all three tabs empty.
  delete none->m_pJobCard;
  none->m_pJobCard = nullptr;
  Hero("c", 1);
  Enter(0);
  EXPECT_EQ(Names(view.m_arMagicList), (Cards{"a.m0", "a.m1", "a.m2", "a.m3"})) << "owned first, then in use";
  EXPECT_EQ(Names(view.m_arSkillList), (Cards{"a.s0", "a.s1"}));
  EXPECT_EQ(view.MagicFaces(), 4);
  EXPECT_EQ(view.SkillFaces(), 2);
  EXPECT_TRUE(view.HasJobFace());
  std::string stats;
  // Joins the nine boxes with a bar after each, so an empty box still shows: box 1 is the gap
  // after the name, 30/40 is box 2 and 5/9 is box 7.
  for (int k = 0; k < 9; ++k) stats += view.StatBox(k)->GetText() + "|";
  EXPECT_EQ(stats, "a||30/40|3|77|0|0|5/9|0|");
  EXPECT_EQ(Card(0, 0) + "|" + Card(0, 1) + "|" + Card(0, 2) + "|" + Card(0, 3) + "|" + Card(0, 4) + "|" + Card(0, 5) +
                "|" + Card(0, 6) + "|" + view.Description(0)->GetText(),
            "a.m0|4|2|10|fire|1|60|burns");

  // Each step: a button pressed or a tab area clicked, then the hero, the
  // two slots' names and the four buttons.
  enum Action { kTabArea, kDownButton, kUpButton, kNextButton };
  const struct {
    const char* what;
    Action press;
    int tab;
    const char *hero, *slot0, *slot1;
    bool up, down, prev, next;
  } steps[] = {
      {"down", kDownButton, 0, "a", "a.m1", "a.m2", true, true, false, true},
      {"down to the end", kDownButton, 0, "a", "a.m2", "a.m3", true, false, false, true},
      {"down refused", kDownButton, 0, "a", "a.m2", "a.m3", true, false, false, true},
      {"skills keep their own window", kTabArea, 2, "a", "a.s0", "a.s1", true, false, false, true},
      {"the job card, slot 0 only", kTabArea, 1, "a", "a.job", "", true, false, false, true},
      {"back to magic", kTabArea, 0, "a", "a.m2", "a.m3", true, true, false, true},
      {"up", kUpButton, 0, "a", "a.m1", "a.m2", true, true, false, true},
      {"a hero with no cards", kNextButton, 0, "none", "", "", true, true, true, true},
      {"the last hero", kNextButton, 0, "c", "c.m0", "", true, true, true, false},
  };
  // The steps run on from each other. Two slots over a's four magic cards give window starts 0 to
  // 2, so two presses reach a.m2 and a.m3 and the third changes nothing. The magic window is still
  // there after the visits to the other tabs.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    switch (s.press) {
      case kTabArea: ClickAt(kTab[s.tab]); break;
      case kDownButton: Press(view.DetailDown()); break;
      case kUpButton: Press(view.DetailUp()); break;
      case kNextButton: Press(view.NextHero()); break;
    }
    EXPECT_EQ(view.StatBox(0)->GetText(), s.hero);
    EXPECT_EQ(Card(0, 0), s.slot0);
    EXPECT_EQ(Card(1, 0), s.slot1);
    EXPECT_EQ(On(view.DetailUp()), s.up);
    EXPECT_EQ(On(view.DetailDown()), s.down);
    EXPECT_EQ(On(view.PrevHero()), s.prev);
    EXPECT_EQ(On(view.NextHero()), s.next);
  }
  EXPECT_EQ(Card(0, 3), "10") << "c's card, its MP cost";
  // Hero a was left one card down, with a.m1 in slot 0; stepping to another hero starts the window
  // again at 0.
  EXPECT_EQ(view.m_nMagicWindow[0], 0);
  EXPECT_EQ(view.m_nMagicWindow[1], 0);

  // Back: the list page as it was, the page's faces gone.
  Press(view.Back());
  EXPECT_EQ(view.m_nPage, 1);
  EXPECT_EQ(view.m_nDetailTab, 0);
  EXPECT_EQ(view.MagicFaces(), 0);
  EXPECT_EQ(Row(0), "a");
  // Back works in two stages: from the hero page it returns to the list, and only from the list
  // does it close the view.
  Press(view.Back());
  EXPECT_TRUE(view.m_bClosed);
}

TEST_P(HeroPageTest, TheJobCardTabShowsItsHpCost) {
  CBattleUnit* a = Hero("a");
  // The two costs differ so that box 3 shows which one was used: 8 here, where a magic card gives
  // its MP cost.
  a->m_pJobCard->m_nHPCost = 8;
  a->m_pJobCard->m_nMPCost = 1;
  Enter(0);
  ClickAt(kTab[1]);
  EXPECT_EQ(view.m_nDetailTab, 1);
  EXPECT_EQ(Card(0, 0), "a.job");
  EXPECT_EQ(Card(0, 3), "8");
  ClickAt(kTab[2]);
  EXPECT_EQ(Card(0, 0), "") << "no skills";
}

TEST_P(HeroPageTest, AHeroPositionPastThePartyAfterAShrink) {
  Hero("a", 1);
  Hero("b", 3);
  Hero("c", 5);
  Enter(2);
  EXPECT_EQ(view.m_arMagicList.GetSize(), 5);
  for (int place : {2, 1}) {
    CBattleUnit* gone = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[place]);
    g_pGameWorld->RemovePlayerUnit(place, 0);
    delete gone;
  }
  // Repeats the calls of Enter without setting m_nHeroPos, which still says 2 for a party of one.
  // The lists must be rebuilt as well, since they were made from hero c, now deleted.
  view.BuildCardLists();
  view.BuildDetailPage();
  view.FillDetailPage();
  view.FillCardTexts();
  EXPECT_EQ(view.m_nHeroPos, 0) << "brought inside the party";
  EXPECT_EQ(view.StatBox(0)->GetText(), "a");
  EXPECT_EQ(Names(view.m_arMagicList), Cards{"a.m0"});
  EXPECT_FALSE(On(view.PrevHero()));
  EXPECT_FALSE(On(view.NextHero())) << "a party of one";
  EXPECT_FALSE(On(view.DetailDown()));
  // Draws once more after the shrink, to exercise the page with the removed heroes' units already
  // freed.
  view.OnUpdate();
}

TEST_P(HeroPageTest, Screenshot) {
  Hero("hero", 1, 2, 1, true);
  Hero("next");
  Enter(0);
  MoveTo(100, 260);  // over slot 1
  view.OnUpdate();
  EXPECT_EQ(view.DetailHighlightY(), 228);
  EXPECT_SCREEN_MATCHES("town", std::string("hero_page_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

GAME_WORLD_LAYOUTS(HeroPageTest);

class InventoryTest : public PartyPanelTest {
 protected:
  // Each item's count is its index plus one, so a count identifies its item: item4 has 5. The
  // world's list holds the pointers made here.
  void Items(int n) {
    for (int i = 0; i < n; ++i) {
      auto* item = new CRealItem;
      item->m_strName = ("item" + std::to_string(i)).c_str();
      item->m_strDescription = ("about " + std::to_string(i)).c_str();
      item->m_nCount = i + 1;
      g_pGameWorld->m_arItems.Add(item);
    }
  }
  void Press(CBtn3State* b) {
    MoveTo(int(b->m_rcRect.left) + 5, int(b->m_rcRect.top) + 5);
    view.OnLButtonUp();
  }
  // Always three names, each followed by a bar, so an empty window reads "|||" and not an empty
  // string.
  std::string Shown() {
    std::string s;
    for (int k = 0; k < 3; ++k) s += view.Name(k)->GetText() + "|";
    return s;
  }
  CItemView view;
};

TEST_P(InventoryTest, TheWindowMovesOneItem) {
  // No items, exactly one window and two more than a window. With five items the start runs from 0
  // to 2, so two presses reach the end and the third is refused.
  for (const int n : {0, 3, 5}) {
    SCOPED_TRACE(n);
    NewWorld();
    Items(n);
    view.OnBeginProc();
    EXPECT_FALSE(view.Up()->m_bEnabled);
    EXPECT_EQ(bool(view.Down()->m_bEnabled), n > 3);
    EXPECT_EQ(Shown(), n == 0 ? "|||" : "item0|item1|item2|");
    if (n == 5) {
      Press(view.Down());
      Press(view.Down());
      EXPECT_EQ(Shown(), "item2|item3|item4|");
      EXPECT_EQ(view.Count(2)->GetText(), "5");
      EXPECT_FALSE(view.Down()->m_bEnabled);
      Press(view.Down());
      EXPECT_EQ(Shown(), "item2|item3|item4|");
      Press(view.Up());
      Press(view.Up());
      EXPECT_EQ(Shown(), "item0|item1|item2|");
      EXPECT_FALSE(view.Up()->m_bEnabled);
    }
    view.OnUpdate();
    Press(view.CloseButton());
    EXPECT_TRUE(view.m_bClosed);
  }
}

TEST_P(InventoryTest, ShowsTheItemsAsTheyWereAtOpening) {
  Items(4);
  view.OnBeginProc();
  // The list holds plain pointers, so the item is freed first and its entry removed after.
  delete g_pGameWorld->m_arItems[0];
  g_pGameWorld->m_arItems.RemoveAt(0);
  Press(view.Down());
  // The view moves over its own four entries. Had it read the changed world list from start 1,
  // item2 would come first instead of item1.
  EXPECT_EQ(Shown(), "item1|item2|item3|");
  EXPECT_EQ(view.ItemCount(), 4);
  Press(view.CloseButton());
  view.OnBeginProc();
  // The same names as before, but now from start 0 of a three-item list, which is why down is
  // disabled.
  EXPECT_EQ(Shown(), "item1|item2|item3|") << "the new list, from its first item";
  EXPECT_FALSE(view.Down()->m_bEnabled);
  // Takes the mouse away from the close button, where the last press left it, so that the image
  // doesn't depend on that press.
  MoveTo(600, 450);
  view.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("inventory_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

GAME_WORLD_LAYOUTS(InventoryTest);

}  // namespace
