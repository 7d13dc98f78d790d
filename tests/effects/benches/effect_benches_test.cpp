// The effect, load and preview benches pushed in a main window of their own
// on the sample game folder, driven by scripted input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BenchOption.h"
#include "battle/GateAppraiseGroup.h"
#include "effects/EffectClasses.h"
#include "effects/benches/ExpShadow.h"
#include "effects/benches/PlayEffectProc.h"
#include "effects/benches/PreViewProc.h"
#include "effects/benches/TestEffectProc.h"
#include "effects/benches/TestFlcProc.h"
#include "effects/helpers/stand_in_effect.h"
#include "frame/DeferDelete.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "plat/input_queue.h"
#include "support/sample_folder.h"
#include "support/screen_compare.h"
#include "town/helpers/town_fixture.h"
#include "world/BattleUnit.h"

namespace {

// The town screens' window, input and game-state fixture, over the sample folder.
class BenchTest : public TownScreenTest {
 protected:
  void SetUp() override {
    TownScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
  }
  void TearDown() override {
    wnd.DestroyAllProcs();
    FreeDeferred();
    g_rcMapView = RECT{0, 0, 640, 480};
    TownScreenTest::TearDown();
  }

  // Keys down together in one frame, up in the next.
  void Keys(std::vector<int> codes) {
    std::vector<plat::InputEvent> down, up;
    for (int c : codes) {
      down.push_back({InputKind::KeyDown, 0, 0, c});
      up.push_back({InputKind::KeyUp, 0, 0, c});
    }
    Frame(down);
    Frame(up);
  }
  void RightClick() {
    Frame({{InputKind::RDown, 320, 240}});
    Frame({{InputKind::RUp, 320, 240}});
  }
  // The last status line drawn: the text at (10, 15).
  static std::string ShownStatus() {
    std::string last = "<none>";
    for (const auto& d : plat::test::TextDraws())
      if (d.source == "TextOutA" && d.area.left == 10 && d.area.top == 15) last = d.big5;
    return last;
  }
};

// The cases whose outcome no pixel layout changes, run in one.
class BenchOneLayoutTest : public BenchTest {};

constexpr int kLeft = CEffectBench::kKeyLeft, kRight = CEffectBench::kKeyRight, kEnter = CEffectBench::kKeyEnter;

// A class name right-aligned in 25 characters.
std::string Cls(const std::string& name) { return std::string(25 - name.size(), ' ') + name; }

// One input step of a bench: keys together, or a right click (empty).
using Step = std::vector<int>;
const Step kRightClick{};

struct StatusCase {
  const char* what;
  bool longSet;  // the manager bench, else the shadow bench
  std::vector<Step> steps;
  std::string want;
};

TEST_P(BenchOneLayoutTest, StatusLineOverBothSets) {
  const std::vector<StatusCase> cases = {
      {"first Fire", false, {}, "1/3      Fire     id = 38" + Cls("CFireLevel1")},
      {"last of the Fire row", false, {{kRight}, {kRight}}, "3/3      Fire     id = 41" + Cls("CFireLevel4")},
      {"first of the Wind row",
       false,
       {{kRight}, {kRight}, kRightClick},
       "1/4      Wind     id = 42" + Cls("CWindLevel1")},
      {"Left wraps to the last Light", false, {{kLeft}}, "5/5     Light     id = 50" + Cls("CLightLevel")},
      {"Right wraps back to the first Fire",
       false,
       {{kLeft}, {kRight}},
       "1/3      Fire     id = 38" + Cls("CFireLevel1")},
      {"Left with Right is Left alone", false, {{kLeft, kRight}}, "5/5     Light     id = 50" + Cls("CLightLevel")},
      {"the longest class name", false, std::vector<Step>(11, Step{kRight}),
       "3/4     Earth     id = 32" + Cls("CEarthStonelize")},
      {"long: first Fire", true, {}, "1/4      Fire     id = 38" + Cls("CFireLevel1")},
      {"long: Enter advances", true, {{kEnter}}, "2/4      Fire     id = 39" + Cls("CFireLevel2")},
      {"long: Right and Enter together advance twice",
       true,
       {{kRight, kEnter}},
       "3/4      Fire     id = 65" + Cls("CFireLevel5")},
      {"long: Left wraps to the last Light", true, {{kLeft}}, "9/9     Light     id = 51" + Cls("CWhiteAvi")},
      {"long: last Dark", true, std::vector<Step>(14, kRightClick), "7/7      Dark     id = 55" + Cls("CBlackAvi")},
      {"long: past the last Light", true, {{kLeft}, kRightClick}, "1/4      Fire     id = 38" + Cls("CFireLevel1")},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.longSet)
      Push<CTestEffectProc>();
    else
      Push<CExpShadow>();
    for (const Step& s : c.steps) {
      if (s.empty())
        RightClick();
      else
        Keys(s);
    }
    Frame();
    EXPECT_EQ(ShownStatus(), c.want);
    wnd.PopProc();
    Frame();
  }
}

class SevenStandIn : public CEffectStandIn<SevenStandIn> {
 public:
  static constexpr int kMagicId = 7;
  static constexpr const char* kClassName = "SevenStandIn";
};

TEST_P(BenchOneLayoutTest, StatusLineShowsAnIdBelowTenWithALeadingZero) {
  auto* bench = Push<CExpShadow>();
  delete bench->m_vecEffects[kElementFire][0];
  bench->m_vecEffects[kElementFire][0] = new SevenStandIn;
  Frame();
  EXPECT_EQ(ShownStatus(), "1/3      Fire     id = 07" + Cls("SevenStandIn"));
}

TEST_P(BenchOneLayoutTest, ElementNamesAndTheSets) {
  const char* names[] = {"Fire", "Wind", "Dark", "Earth", "Ice", "Light"};
  for (int e = 0; e < kElementCount; ++e) EXPECT_STREQ(CEffectBench::GetElementName(EffectElement(e)), names[e]);
  EXPECT_STREQ(CEffectBench::GetElementName(EffectElement(6)), "");
  EXPECT_STREQ(CEffectBench::GetElementName(EffectElement(-1)), "");
  // The ids of each set, row by row.
  auto ids = [](const EffectRows& rows) {
    std::vector<std::vector<int>> out;
    for (const auto& row : rows) {
      out.emplace_back();
      for (CBaseEffect* e : row) out.back().push_back(e->GetMagicID());
    }
    for (const auto& row : rows)
      for (CBaseEffect* e : row) delete e;
    return out;
  };
  EXPECT_EQ(ids(BuildShortEffectSet()),
            (std::vector<std::vector<int>>{
                {38, 39, 41}, {42, 43, 44, 45}, {52, 53}, {30, 31, 32, 33}, {35, 36, 37}, {46, 47, 48, 49, 50}}));
  EXPECT_EQ(ids(BuildLongEffectSet()), (std::vector<std::vector<int>>{{38, 39, 65, 58},
                                                                      {42, 43, 44, 66},
                                                                      {52, 53, 56, 62, 63, 57, 55},
                                                                      {30, 31, 32},
                                                                      {34, 35, 36, 64},
                                                                      {46, 47, 48, 49, 50, 61, 60, 59, 51}}));
}

// Every class of the battle's table names itself, not its base.
TEST(EffectClassName, EveryPrototypeReportsItsOwnClassName) {
  EffectPrototypeTable table;
  table.Build();
  std::vector<std::string> names;
  for (const auto& row : table.m_arRows)
    for (int i = 0; i < row.GetSize(); ++i) names.push_back(row[i]->GetClassName());
  const std::vector<std::string> want = {
      "CFireLevel1", "CFireLevel2",  "CFireLevel3",     "CFireLevel4",  "CFireLevel5",  "CFireLevel6",
      "CWindLevel1", "CWindLevel2",  "CWindLevel3",     "CWindLevel4",  "CDanceOfWind", "CDarkLevel1",
      "CDarkLevel2", "CDarkLevel3",  "CDarkLevel4",     "CDarkLevel5",  "CDarkLevel6",  "CBlackAvi",
      "CEarthThorn", "CEarthStatue", "CEarthStonelize", "CMeteorolite", "CIceEffect1",  "CIceEffect2",
      "CIceEffect3", "CIceEffect4",  "CWaterDragon",    "CLightLevel",  "CLightLevel",  "CLightLevel",
      "CLightLevel", "CLightLevel",  "CLightLevel2",    "CLightLevel3", "CLightLevel4", "CWhiteAvi"};
  EXPECT_EQ(names, want);
  CNmAlphaEffect overlay;
  EXPECT_STREQ(overlay.GetClassName(), "CNmAlphaEffect");
}

POINT ViewOrigin(const C_Map* m) { return {m->m_rcView.left + m->m_rcShown.left, m->m_rcView.top + m->m_rcShown.top}; }

TEST_P(BenchTest, PlayBenchCastsOnTheMapAndLetsGoOfItsMarkerFirst) {
  auto* bench = Push<CPlayEffectProc>();
  ASSERT_NE(g_pGameWorld, nullptr);
  C_Map* map = g_pCurMap;
  ASSERT_NE(map, nullptr);
  EXPECT_GT(map->m_nColumns, 0) << "the new game's stage map was not loaded";
  Frame();
  CBaseEffect* first = bench->Selected();
  Click(320, 240);
  ASSERT_EQ(map->m_pMarker, first);
  // The bench goes on while the effect plays and after it ended: the marker stays.
  for (int i = 0; i < 1000 && first->m_nState != kEffectFinished; ++i) Frame();
  EXPECT_EQ(first->m_nState, kEffectFinished);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(map->m_pMarker, first);
  // The next click replaces it and starts the new selection.
  Keys({kRight});
  Click(200, 200);
  EXPECT_EQ(map->m_pMarker, bench->Selected());
  EXPECT_NE(map->m_pMarker, first);

  // The map scrolls at each edge, also while an effect plays.
  auto hold = [&](int x, int y) {
    for (int i = 0; i < 10; ++i) Frame({{InputKind::Move, x, y}});
  };
  hold(639, 479);
  const POINT far = ViewOrigin(map);
  hold(0, 240);
  EXPECT_LT(ViewOrigin(map).x, far.x);
  hold(320, 0);
  EXPECT_LT(ViewOrigin(map).y, far.y);
  const POINT near = ViewOrigin(map);
  hold(639, 240);
  EXPECT_GT(ViewOrigin(map).x, near.x);
  hold(320, 479);
  EXPECT_GT(ViewOrigin(map).y, near.y);
  EXPECT_EQ(CPlayEffectProc::EdgeScroll({5, 476}).x, -16);
  EXPECT_EQ(CPlayEffectProc::EdgeScroll({5, 476}).y, 16);
  EXPECT_EQ(CPlayEffectProc::EdgeScroll({6, 475}).x, 0);
  EXPECT_EQ(CPlayEffectProc::EdgeScroll({635, 6}).y, 0);

  // At the pop the map and the game end at once; the map, freed at the end
  // of the frame, no longer holds the prototype that goes with the bench.
  wnd.PopProc();
  EXPECT_EQ(g_pCurMap, nullptr);
  EXPECT_EQ(g_pGameWorld, nullptr);
  EXPECT_EQ(map->m_pMarker, nullptr);
  FreeDeferred();
}

// Each prototype of the short set cast twice on the map, the second time
// while the first play is still running: each starts over.
TEST_P(BenchOneLayoutTest, PlayBenchCastsEveryPrototypeAgainAndAgain) {
  auto* bench = Push<CPlayEffectProc>();
  for (int i = 0; i < 21; ++i) {
    CBaseEffect* e = bench->Selected();
    SCOPED_TRACE(e->GetClassName());
    for (int round = 0; round < 2; ++round) {
      Click(320, 240);
      EXPECT_EQ(g_pCurMap->m_pMarker, e);
      EXPECT_NE(e->m_nState, kEffectConstructed);
      Frame();
    }
    RightClick();
  }
  EXPECT_EQ(bench->m_eElement, kElementFire);
  EXPECT_EQ(bench->m_nIndex, 0);
}

// Records where it is drawn; ends on its third draw.
struct ManagerProbe : CEffectStandIn<ManagerProbe> {
  static constexpr int kMagicId = 99;
  static inline std::vector<POINT> drawn;
  static inline std::vector<WORD> firstPixel;  // of the work surface at (5, 470)
  static inline int alive = 0;
  ManagerProbe() { ++alive; }
  ~ManagerProbe() override { --alive; }
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    if (drawn.empty())
      firstPixel.push_back(
          reinterpret_cast<const WORD*>(static_cast<const BYTE*>(sd->lpSurface) + 470 * sd->lPitch)[5]);
    drawn.push_back({x, y});
    if (drawn.size() >= 3) m_nState = kEffectFinished;
    return TRUE;
  }
};

TEST_P(BenchTest, ManagerBenchPlaysACloneAtItsFixedPointAndLeavesThePrototype) {
  auto* bench = Push<CTestEffectProc>();
  delete bench->m_vecEffects[kElementFire][0];
  auto* probe = new ManagerProbe;
  bench->m_vecEffects[kElementFire][0] = probe;
  ManagerProbe::drawn.clear();
  ManagerProbe::firstPixel.clear();
  Frame();
  Click(600, 30);
  ASSERT_EQ(ManagerProbe::drawn.size(), 3u);
  // Over a still copy of the last frame: the bench's picture.
  EXPECT_EQ(ManagerProbe::firstPixel, std::vector<WORD>{Px({50, 90, 60})});
  for (POINT p : ManagerProbe::drawn) {
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 160);
  }
  EXPECT_EQ(ManagerProbe::alive, 1) << "the clone was not deleted";
  EXPECT_EQ(probe->m_nState, kEffectConstructed);

  // A real spell of the sample plays to its end through the manager.
  Keys({kRight});
  const uint64_t before = plat::test::PresentCount();
  Click(10, 10);
  EXPECT_GT(plat::test::PresentCount() - before, 6u);
  EXPECT_EQ(bench->Selected()->m_nState, kEffectConstructed);
}

// Every prototype of the long set through the manager's blocking play on
// the sample folder: each click comes back once its clone has ended.
TEST_P(BenchOneLayoutTest, ManagerBenchPlaysEveryPrototypeToItsEnd) {
  auto* bench = Push<CTestEffectProc>();
  for (int i = 0; i < 31; ++i) {
    SCOPED_TRACE(bench->Selected()->GetClassName());
    const uint64_t before = plat::test::PresentCount();
    Click(320, 240);
    EXPECT_GT(plat::test::PresentCount() - before, 3u) << "nothing was played";
    Keys({kEnter});
  }
  EXPECT_EQ(bench->m_eElement, kElementFire);
  EXPECT_EQ(bench->m_nIndex, 0);
}

TEST_P(BenchTest, ShadowBenchShowsItsPictureAndIgnoresClicks) {
  auto* bench = Push<CExpShadow>();
  ASSERT_NE(bench->m_pSecond, nullptr);
  EXPECT_GT(bench->m_pSecond->m_nWidth, 0) << "testGray.bmp was not loaded";
  Frame();
  EXPECT_EQ(Back(5, 470), Px({40, 70, 110}));
  Click(300, 300);
  EXPECT_EQ(bench->m_eElement, kElementFire);
  EXPECT_EQ(bench->m_nIndex, 0);
  // The mouse at a corner: the shadow step reaches nothing outside.
  Frame({{InputKind::Move, 639, 479}});
  Frame();
  EXPECT_SCREEN_MATCHES("effects", std::string("shadow_bench_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 40}));
}

TEST_P(BenchTest, LoadBenchLoadsTwentyCopiesAndLeavesTheScreen) {
  g_lpDD->FillBackBuf(nullptr, Px({200, 30, 30}));
  auto* bench = Push<CTestFlcProc>();
  for (CGoxBmp* a : bench->m_pAnims) {
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->GetFrameCount(), 0);
  }
  EXPECT_NE(bench->m_pAnims[0], bench->m_pAnims[19]);
  Click(100, 100);
  Keys({kRight});
  EXPECT_EQ(plat::test::Back().Count(RECT{0, 0, 640, 480}, Px({200, 30, 30})), 640 * 480) << "the screen changed";
}

TEST_P(BenchTest, PreviewCountsTheKillBonusAndAClickFinishesIt) {
  for (bool click : {true, false}) {
    SCOPED_TRACE(click ? "click" : "counted out");
    Push<CPreViewProc>();
    ASSERT_NE(g_pPreviewPanel, nullptr);
    ASSERT_NE(g_pPreviewUnits, nullptr);
    const int level = g_pPreviewUnits[0].m_nLevel;
    CGateAppraiseGroup& panel = *g_pPreviewPanel;
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(panel.m_pUnits[i], &g_pPreviewUnits[i]);
      EXPECT_STREQ(panel.m_pRows[i]->m_pSlots[0].text, (std::string("TEST") + char('1' + i)).c_str());
    }
    // The two top killers tie: 20 a kill; the third counts nothing.
    EXPECT_EQ(panel.m_pRows[0]->m_nBonus, 20);
    EXPECT_EQ(panel.m_pRows[2]->m_nBonus, 20);
    EXPECT_EQ(panel.m_pRows[1]->m_bCounting, 0);
    Frame();
    Frame();
    EXPECT_GT(panel.m_pRows[0]->m_nShown, 10);
    const int exps[] = {10, 50, 90}, levels[] = {level + 1, level, level + 1};
    if (!click) {
      for (int i = 0; i < 2000 && !(panel.m_pRows[0]->m_bFinished && panel.m_pRows[2]->m_bFinished); ++i) Frame();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(panel.m_pRows[i]->m_nShown, exps[i]) << i;
    }
    // The click settles the units whether or not the count has run out.
    Click(320, 240);
    EXPECT_TRUE(panel.m_pRows[0]->m_bFinished && panel.m_pRows[2]->m_bFinished);
    // 110 and 190: one level each, the rest kept; the second row as it was.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g_pPreviewUnits[i].m_nExp, exps[i]) << i;
      EXPECT_EQ(g_pPreviewUnits[i].m_nLevel, levels[i]) << i;
    }
    wnd.PopProc();
    EXPECT_EQ(g_pPreviewPanel, nullptr);
    EXPECT_EQ(g_pPreviewUnits, nullptr);
    Frame();
  }
}

// The launch table's effect, load and preview benches, each pushed, driven
// a little and popped: nothing of it stays behind.
TEST_P(BenchTest, EachBenchOfTheLaunchTablePushesAndPops) {
  int count = 0;
  const BenchEntry* table = BenchTable(&count);
  for (const std::string name : {"play-effect", "test-effect", "shadow", "flc-load", "preview"}) {
    SCOPED_TRACE(name);
    const BenchEntry* entry = nullptr;
    for (int i = 0; i < count; ++i)
      if (name == table[i].name) entry = &table[i];
    ASSERT_TRUE(entry && entry->make);
    wnd.PushProc(entry->make());
    Frame();
    RightClick();
    Keys({kLeft});
    Frame();
    wnd.PopProc();
    Frame();
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(g_pGameWorld, nullptr);
    EXPECT_EQ(g_pPreviewPanel, nullptr);
    EXPECT_EQ(DeferredCount(), 0u);
  }
}

GAME_WORLD_LAYOUTS(BenchTest);
GAME_WORLD_LAYOUTS_ONE(BenchOneLayoutTest);

}  // namespace
