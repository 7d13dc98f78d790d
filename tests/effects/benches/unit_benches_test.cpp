// The unit and sprite benches pushed headless on the sample game folder and
// driven by keys and clicks: the unit bench's units, facings, attack kinds,
// overlay slots and phase texts, its sequence ending over a missing and a
// looping phase sprite, and the sprite bench's dialogue with no map under
// it and its faded wind spell; both leave no game state or map behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../battle/helpers/battle_fixture.h"
#include "effects/benches/GoxProc.h"
#include "effects/benches/QovTestProc.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "plat/big5.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_world.h"
#include "vantrel/directdraw.h"
#include "world/CareerAni.h"

namespace {

constexpr int kRight = 205, kLeft = 203, kSpace = 57;

std::string Utf8(const CTextView* box) { return box ? plat::Big5ToUtf8(box->GetText()) : std::string("<none>"); }

class UnitBenchTest : public BattleTest {
 protected:
  CQovTestProc* PushUnits() {
    wnd.PushProc(new CQovTestProc);
    return dynamic_cast<CQovTestProc*>(wnd.m_pCurProc);
  }
  void Key(int code) {
    plat::test::In().At(Now() + 1).Key(code);
    Frames(2);
  }
  // The attack box's texts as the passes showed them, repeats folded, over
  // one click.
  std::vector<std::string> ClickTexts(CQovTestProc* bench, std::vector<uint8_t>* attackPng = nullptr) {
    std::vector<std::string> seen;
    const int hook = plat::test::OnPresent([&](uint64_t) {
      const std::string t = Utf8(bench->m_pAttackText);
      if (attackPng && attackPng->empty() && t.find("Attacking") != std::string::npos)
        *attackPng = BackAreaPng(RECT{0, 0, 500, 240});  // the sprites and the boxes
      if (seen.empty() || seen.back() != t) seen.push_back(t);
    });
    ClickAt(POINT{320, 300});
    plat::test::RemovePresentHook(hook);
    return seen;
  }
  static std::vector<std::string> Phases(const char* kind) {
    const std::string k = kind;
    return {k + "---None",         k + "---Walking...",    k + "---In Posing...",
            k + "---Attacking...", k + "---Out Posing...", k + "---None"};
  }
  static void Select(CQovTestProc* bench, int career) {
    for (POSITION pos = bench->m_lstUnits.GetHeadPosition(); pos;) {
      const POSITION at = pos;
      if (bench->m_lstUnits.GetNext(pos)->m_nCareer == career) bench->m_posCurUnit = at;
    }
  }
};

TEST_P(UnitBenchTest, SetsUpTheDatabaseCareersAndLeavesNothingBehind) {
  CQovTestProc* bench = PushUnits();
  ASSERT_NE(bench, nullptr);
  ASSERT_NE(g_pGameWorld, nullptr);
  ASSERT_NE(g_pCurMap, nullptr);
  // The sample holds careers 0..53: the bench's ids 54..60 are skipped,
  // as are 27, 28 and 35..39.
  std::vector<int> careers;
  for (POSITION pos = bench->m_lstUnits.GetHeadPosition(); pos;)
    careers.push_back(bench->m_lstUnits.GetNext(pos)->m_nCareer);
  std::vector<int> want;
  for (int id = 0; id < sample::kCareerCount; ++id)
    if (id <= 26 || (id >= 29 && id <= 34) || id >= 40) want.push_back(id);
  EXPECT_EQ(careers, want);
  EXPECT_EQ(bench->SelectedUnit()->m_nCareer, 0);
  EXPECT_EQ(Utf8(bench->m_pNameText), plat::Big5ToUtf8(g_pGameWorld->GetCareerName(0).GetString()));
  EXPECT_EQ(Utf8(bench->m_pDirText), "方向-1");
  EXPECT_EQ(Utf8(bench->m_pAttackText), "普通攻擊---None");
  EXPECT_NE(bench->m_pTestGox->GetFrameCount(), 0);
  EXPECT_EQ(bench->m_pTestGoxSwapped->GetFrameCount(), bench->m_pTestGox->GetFrameCount());
  ASSERT_NE(bench->m_pTestAlpha->m_pGox, nullptr);
  EXPECT_NE(bench->m_pTestAlpha->m_pGox->GetFrameCount(), 0);
  Frames(3);
  wnd.PopProc();
  EXPECT_EQ(g_pGameWorld, nullptr);
  EXPECT_EQ(g_pCurMap, nullptr);
  Frames(1);  // nothing left to draw: the freed state and map go here
  EXPECT_EQ(DeferredCount(), 0u);
}

TEST_P(UnitBenchTest, KeysPickTheUnitAndTheKindStoppingAtBothEnds) {
  CQovTestProc* bench = PushUnits();
  const int n = bench->m_lstUnits.GetCount();
  Key(kLeft);  // on the first unit: nothing
  EXPECT_EQ(bench->m_posCurUnit, bench->m_lstUnits.GetHeadPosition());
  for (int i = 0; i < n + 2; ++i) Key(kRight);
  EXPECT_EQ(bench->m_posCurUnit, bench->m_lstUnits.GetTailPosition());
  EXPECT_EQ(Utf8(bench->m_pNameText), plat::Big5ToUtf8(g_pGameWorld->GetCareerName(53).GetString()));
  Key(kLeft);
  EXPECT_EQ(bench->SelectedUnit()->m_nCareer, 52);
  EXPECT_EQ(Utf8(bench->m_pNameText), plat::Big5ToUtf8(g_pGameWorld->GetCareerName(52).GetString()));
  Key(kSpace);
  EXPECT_EQ(bench->m_bMagic, 1);
  EXPECT_EQ(Utf8(bench->m_pAttackText), "魔法攻擊---None");
  Key(kSpace);
  EXPECT_EQ(Utf8(bench->m_pAttackText), "普通攻擊---None");
}

TEST_P(UnitBenchTest, RightClicksTurnTheFacingRound) {
  CQovTestProc* bench = PushUnits();
  std::vector<std::pair<int, std::string>> seen;
  for (int i = 0; i < 4; ++i) {
    ClickAt(POINT{320, 300}, true);
    seen.push_back({bench->SelectedUnit()->m_sFacing, Utf8(bench->m_pDirText)});
  }
  const std::vector<std::pair<int, std::string>> want = {{7, "方向-7"}, {9, "方向-9"}, {3, "方向-3"}, {1, "方向-1"}};
  EXPECT_EQ(seen, want);
}

// A caster's attack and cast overlays: one slot per facing and kind, loaded
// by the first click and reused by the next; the phase texts in order.
TEST_P(UnitBenchTest, ClicksPlayThePhasesAndLoadEachOverlaySlotOnce) {
  CQovTestProc* bench = PushUnits();
  int caster = -1;
  for (int c = 0; c < sample::kCareerCount && caster < 0; ++c)
    if (sample::HasAlternateAnimation(c, 2) && sample::HasAlternateAnimation(c, 3)) caster = c;
  ASSERT_GE(caster, 0);
  Select(bench, caster);
  CBattleUnit* u = bench->SelectedUnit();
  std::vector<uint8_t> png;
  EXPECT_EQ(ClickTexts(bench, &png), Phases("普通攻擊"));
  CCareerAni* a = u->m_pCareerAni;
  ASSERT_NE(a, nullptr);
  // Slots: facing 7, 1, 9 (mirrored), 3 (mirrored).
  CGoxAlpha* plain = a->m_pAttackOverlay[1];
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(a->m_pAttackOverlay[0], nullptr);
  EXPECT_EQ(a->m_pAttackOverlay[3], nullptr);
  EXPECT_EQ(u->m_pOverlay, nullptr);
  EXPECT_EQ(ClickTexts(bench), Phases("普通攻擊"));
  EXPECT_EQ(a->m_pAttackOverlay[1], plain);
  for (int i = 0; i < 3; ++i) ClickAt(POINT{320, 300}, true);  // 1 -> 7 -> 9 -> 3
  ASSERT_EQ(u->m_sFacing, 3);
  ClickTexts(bench);
  ASSERT_NE(a->m_pAttackOverlay[3], nullptr);
  EXPECT_NE(a->m_pAttackOverlay[3], plain);
  EXPECT_EQ(a->m_pAttackOverlay[1], plain);
  Key(kSpace);
  EXPECT_EQ(ClickTexts(bench), Phases("魔法攻擊"));
  EXPECT_NE(a->m_pCastOverlay[3], nullptr);
  EXPECT_EQ(a->m_pCastOverlay[1], nullptr);
  EXPECT_SCREEN_MATCHES("effects", "unit_bench_attack_" + LayoutName({GetParam(), 0}) + ".png", png);
}

// The pose-in file missing and the attack sprite left looping: each phase
// still ends, and the sequence returns.
TEST_P(UnitBenchTest, SequenceEndsOverAMissingAndALoopingSprite) {
  std::filesystem::remove(std::filesystem::path(prog.path()) / "Role" / "R00F1.flc");
  CQovTestProc* bench = PushUnits();
  CCareerAni* a = g_pGameWorld->GetCareerAni(0, kSidePlayer);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->m_pStartFront->GetFrameCount(), 0);
  a->m_pAttackFront->m_bLoop = TRUE;
  int passes = 0;
  const int hook = plat::test::OnPresent([&](uint64_t) { ++passes; });
  EXPECT_EQ(ClickTexts(bench), Phases("普通攻擊"));
  plat::test::RemovePresentHook(hook);
  EXPECT_LT(passes, 500);
}

BATTLE_LAYOUTS(UnitBenchTest);

class GoxBenchTest : public UnitBenchTest {};

TEST_P(GoxBenchTest, DialogueWithNoMapThenTheWindThroughTheManager) {
  SafeDelete(g_pCurMap);
  int dialoguePasses = 0;
  const int hook = plat::test::OnPresent([&](uint64_t) { ++dialoguePasses; });
  wnd.PushProc(new CGoxProc);
  plat::test::RemovePresentHook(hook);
  auto* bench = dynamic_cast<CGoxProc*>(wnd.m_pCurProc);
  ASSERT_NE(bench, nullptr);
  // The dialogue waited its 100 ms at 16 ms a pass, over no map.
  EXPECT_GE(dialoguePasses, 100 / 16);
  EXPECT_LE(dialoguePasses, 100 / 16 + 2);
  bool hello = false;
  for (const auto& t : plat::test::TextDraws()) hello = hello || t.big5 == "hello";
  EXPECT_TRUE(hello);
  EXPECT_EQ(g_pCurMap, nullptr);
  ASSERT_NE(g_pGameWorld, nullptr);
  ASSERT_NE(g_pGoxProcSprite, nullptr);
  EXPECT_EQ(g_pGoxProcSprite->GetFrameCount(), 3);
  ASSERT_NE(bench->m_pBack->m_lpDDS, nullptr);
  Frames(2);
  // The sprite over the picture: its keyed corner shows the picture.
  const uint16_t corner = Back(0, 0);
  EXPECT_NE(Back(CGoxProc::kSpritePos.x + 32, CGoxProc::kSpritePos.y + 32), corner);
  // The fade's frames k = 4 .. 20 each darken the corner once more; the
  // fifth change is the last frame, which the manager keeps as its
  // background and the spell plays over; the sixth, the bench's own frame
  // after the spell.
  int passes = 0, changes = 0;
  uint16_t last = plat::test::Front().At(0, 0);
  std::vector<uint8_t> faded;
  const int click = plat::test::OnPresent([&](uint64_t) {
    ++passes;
    const uint16_t now = plat::test::Front().At(0, 0);
    if (now != last && ++changes == 5) faded = SurfaceAreaPng(plat::test::Front(), RECT{0, 0, 320, 240});
    last = now;
  });
  ClickAt(POINT{320, 240});
  plat::test::RemovePresentHook(click);
  EXPECT_EQ(changes, 6);
  EXPECT_GT(passes, 4 + 6);  // the click's frames, the six fade frames, the spell's passes
  EXPECT_SCREEN_MATCHES("effects", "manager_faded_" + LayoutName({GetParam(), 0}) + ".png", faded);
  wnd.PopProc();
  EXPECT_EQ(g_pGoxProcSprite, nullptr);
  EXPECT_EQ(g_pGameWorld, nullptr);
  Frames(1);
}

BATTLE_LAYOUTS(GoxBenchTest);

}  // namespace
