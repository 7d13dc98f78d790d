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

constexpr POINT kRow1{100, 260}, kRow2{100, 360};
constexpr POINT kMagicTab{80, 200}, kSkillTab{200, 200};
constexpr POINT kUp{350, 230}, kDown{350, 400}, kPrev{410, 180}, kNext{510, 180}, kClose{500, 400};
POINT Slot(int k) { return POINT{60 + 68 * k, 165}; }  // below the hover area, inside the click area

class EquipmentTest : public PartyPanelTest {
 protected:
  CMArmProc& Open() {
    arm.OnBeginProc();
    return arm;
  }
  int Click(POINT p) { return arm.HandleClick(p); }
  CMArmProc arm;
};

TEST_P(EquipmentTest, CardRules) {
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
  for (const auto& s : steps) {
    EXPECT_EQ(Click(s.click), 1) << s.what;
    EXPECT_EQ(Names(h->m_arMagic), s.spare) << s.what;
    EXPECT_EQ(Names(h->m_arMagicInUse), s.inUse) << s.what;
    EXPECT_EQ(arm.SlotName(0)->GetText(), s.inUse[0]) << "the panel refreshed";
  }
  EXPECT_EQ(h->m_pJobCard->m_strName, "a.job");

  // Skills swap; taking the skill out leaves none in use.
  Click(kSkillTab);
  EXPECT_FALSE(arm.OnMagicTab());
  Click(kRow1);
  EXPECT_EQ(h->m_pSkillInUse->m_strName, "a.s0");
  EXPECT_EQ(Names(h->m_arSkills), (Cards{"a.s1", "a.s2"}));
  Click(Slot(3));
  EXPECT_EQ(h->m_pSkillInUse, nullptr);
  EXPECT_EQ(Names(h->m_arSkills), (Cards{"a.s1", "a.s2", "a.s0"}));
  EXPECT_EQ(Click(POINT{600, 20}), 0) << "nowhere";
}

TEST_P(EquipmentTest, RowTwoOnAOneCardPageAndTheTabShown) {
  CBattleUnit* h = Hero("a", 1, 0);
  Open();
  Click(kRow2);
  EXPECT_EQ(Names(h->m_arMagic), Cards{"a.m0"});
  EXPECT_TRUE(h->m_arMagicInUse.IsEmpty());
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
    CBattleUnit* gone = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[place]);
    g_pGameWorld->RemovePlayerUnit(place, 0);
    delete gone;
  }
  Open();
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
  MoveTo(120, 110);  // over slot 2
  arm.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("equipment_magic_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
  Click(kSkillTab);
  MoveTo(100, 360);  // over row 2
  arm.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("equipment_skill_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

GAME_WORLD_LAYOUTS(EquipmentTest);

class RosterTest : public PartyPanelTest {
 protected:
  void Press(CBtn3State* b) {
    MoveTo(int(b->m_rcRect.left) + 5, int(b->m_rcRect.top) + 5);
    view.OnLButtonUp();
  }
  std::string Row(int r) { return view.Cell(r, 0)->GetText(); }
  CUnitView view;
};

TEST_P(RosterTest, PagesOfFive) {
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
    EXPECT_EQ(pages, (party + 4) / 5);
    EXPECT_EQ(view.ListEnd(), party);
    EXPECT_EQ(Row(party - view.ListStart() - 1), "h" + std::to_string(party - 1));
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
  MoveTo(300, 87 + 60 * 3 + 5);  // row 4, empty on this page
  view.OnUpdate();
  MoveTo(600, 450);
  view.OnUpdate();
  EXPECT_EQ(view.HighlightY(), 87 + 180);
  Press(view.Equip());
  EXPECT_FALSE(view.m_MArm.m_bClosed);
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

class InventoryTest : public PartyPanelTest {
 protected:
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
  std::string Shown() {
    std::string s;
    for (int k = 0; k < 3; ++k) s += view.Name(k)->GetText() + "|";
    return s;
  }
  CItemView view;
};

TEST_P(InventoryTest, TheWindowMovesOneItem) {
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
  delete g_pGameWorld->m_arItems[0];
  g_pGameWorld->m_arItems.RemoveAt(0);
  Press(view.Down());
  EXPECT_EQ(Shown(), "item1|item2|item3|");
  EXPECT_EQ(view.ItemCount(), 4);
  Press(view.CloseButton());
  view.OnBeginProc();
  EXPECT_EQ(Shown(), "item1|item2|item3|") << "the new list, from its first item";
  EXPECT_FALSE(view.Down()->m_bEnabled);
  MoveTo(600, 450);
  view.OnUpdate();
  EXPECT_SCREEN_MATCHES("town", std::string("inventory_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

GAME_WORLD_LAYOUTS(InventoryTest);

}  // namespace
