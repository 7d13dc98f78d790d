// The show of an action: the overlays and the prototype table of the
// screen, a career's special card asking for its files phase by phase,
// casts found through the aliases, the fire along its cells, the banner and
// the level check; screenshots of a banner and a refusal picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CombatRules.h"
#include "battle/CombatTexts.h"
#include "battle/helpers/combat_fixture.h"
#include "effects/EffectClasses.h"
#include "effects/NmAlphaEffect.h"
#include "support/screen_compare.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/wav_writer.h"

namespace {

// The tests drive whole actions through the battle screen and then read the recorders for what a
// player would have met: message boxes, sound events and presented frames. Recorders add up from
// call to call, so a test clears them right before the action it measures.
class CastTest : public CombatTest {
 protected:
  // The texts of the message boxes shown since the last clear.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    // The texts are copied out, so a result taken here stays good after the recorders are cleared
    // for the next case.
    for (const auto& m : plat::test::MessageBoxes()) out.push_back(m.text);
    return out;
  }
  // The side palettes the career animations load with, and the card sounds.
  void PutPalettesAndSounds() {
    std::vector<quel::tools::Rgb> ramp;
    // Red rises and blue falls by one per index, so no two of the 256 entries are alike: index 100
    // is (100, 50, 155).
    for (int i = 0; i < 256; ++i) ramp.push_back(quel::tools::Rgb{uint8_t(i), uint8_t(i / 2), uint8_t(255 - i)});
    for (const char* side : {"R", "G", "B"})
      Put(std::string("Role/SLGPAL_") + side + ".bmp", quel::tools::EncodeBmp8(2, 2, ramp, {0, 1, 2, 3}));
    const auto wav = quel::tools::WavBytes({}, quel::tools::ToneSamples(440, 50, 22050, 1));
    for (int i = 0; i < kCareerCardCount; ++i) {
      char name[32];
      // Two digits with a leading zero, so card index 7 gives slg_sound/t07.wav. The phase test
      // builds the same name to count plays and releases.
      std::snprintf(name, sizeof name, "slg_sound/t%02d.wav", i);
      Put(name, wav);
    }
  }
  void PutCareerFile(const std::string& name) {
    // The animation has three frames, which is the number the phase test relies on when it expects
    // at least three presents with the phase's sprite.
    Put("effectflic/CareerAni/" + name, quel::tools::EncodeFlc(quel::tools::PatternAnimation(24, 24, 3, false, 20)));
  }
};

TEST_P(CastTest, OverlaysAndTableLiveWithTheScreen) {
  Begin();
  const char* const names[4] = {"effectflic\\item.flc", "effectflic\\cardlvup2.flc", "effectflic\\Promote.flc",
                                "effectflic\\Death.flc"};
  CNmAlphaEffect* fx[4] = {proc->m_pItemFx, proc->m_pCardLvUpFx, proc->m_pPromoteFx, proc->m_pDeathFx};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(fx[i], nullptr);
    const std::string path = fx[i]->m_strPath.GetString();
    EXPECT_EQ(path.rfind(prog.path(), 0), 0u) << path;
    // Compares the tail of the path only, since the front is the program folder checked above. A
    // path shorter than the name would wrap the start position, and substr would throw instead of
    // reporting a mismatch.
    EXPECT_EQ(path.substr(path.size() - std::string(names[i]).size()), names[i]);
    // An overlay belongs to the screen and is played in place: it carries no card id and gives no
    // clone, unlike the table's prototypes, which are cloned for a cast.
    EXPECT_EQ(fx[i]->GetMagicID(), -1);
    EXPECT_EQ(fx[i]->Clone(), nullptr);
  }
  EXPECT_EQ(proc->m_effects.m_arRows[kElementLight].GetSize(), 9);
  // The explicit call shows that deletion also nulls the pointers and empties the rows, so nothing
  // is left pointing at a deleted effect.
  proc->DeleteEffects();
  EXPECT_EQ(proc->m_pDeathFx, nullptr);
  EXPECT_EQ(proc->m_effects.m_arRows[kElementFire].GetSize(), 0);
}

TEST_P(CastTest, SpecialCardAsksForItsFilesPhaseByPhase) {
  Begin();
  PutPalettesAndSounds();
  // The order of the cases matters. Files put for one case stay for the later ones, so the empty
  // case comes first, and the phase 2 case adds to what the phase 1 case left. In R11s21b0_11.flc
  // the b is phase 1, counted from a as 0, and the 0 after it is the sprite layer; a 1 there is
  // the effect layer.
  struct Case {
    const char* what;
    int career, index, facing;
    std::vector<std::string> present;
    const char* format;  // the box shown, or null for none
    const char* missing;
  } cases[] = {
      {"nothing there", 0, 0, 9, {}, g_szNoCareerAnim, "R00s17a0_00.flc"},
      {"a back view's effect layer, mirrored", 0, 0, 9, {"R00s17a0_00.flc"}, g_szNoCareerMask, "R00s17a1_00.flc"},
      {"variant 2, the sprite layer turns at phase 1",
       11,
       11,
       7,
       {"R11s27a0_11.flc", "R11s27a1_11.flc"},
       g_szNoCareerAnim,
       "R11s21b0_11.flc"},
      {"the effect layer turns at phase 2",
       11,
       11,
       7,
       {"R11s27a0_11.flc", "R11s27a1_11.flc", "R11s21b0_11.flc", "R11s27b1_11.flc", "R11s21c0_11.flc"},
       g_szNoCareerMask,
       "R11s21c1_11.flc"},
      {"mode 1 turns the effect layer from the start",
       8,
       8,
       3,
       {"R08s11a0_08.flc"},
       g_szNoCareerMask,
       "R08s11a1_08.flc"},
      {"list index 10 has no effect layer", 10, 10, 1, {"R10s11a0_10.flc"}, nullptr, ""},
      {"index 10 in the back view", 10, 10, 9, {}, g_szNoCareerAnim, "R10s17a0_10.flc"},
  };
  for (const Case& c : cases) {
    for (const std::string& f : c.present) PutCareerFile(f);
    // The target's side of the actor gives the facing: 9 and 3 to the right,
    // 9 and 7 upwards.
    const POINT towards = c.facing == 9   ? POINT{5, 3}
                          : c.facing == 7 ? POINT{3, 3}
                          : c.facing == 3 ? POINT{5, 9}
                                          : POINT{3, 9};
    CBattleUnit* a = Unit(c.career, kSidePlayer, {4, 6});
    CBattleUnit* t = Unit(27, kSideComputer, towards);
    a->m_pJobCard = new CRealMagic;
    a->m_pJobCard->m_nMPCost = 1;
    a->m_pJobCard->m_nPower = 40;
    a->m_pJobCard->m_nListIndex = c.index;
    // The actor starts hidden so that the test can see both halves of the rule: it is visible
    // while a phase plays, and its status is hidden again afterwards.
    a->m_nStatus = kStatusHidden;
    plat::test::ClearRecorders();
    plat::test::ClearSoundEvents();
    CGoxBmp* stand = c.facing == 7 || c.facing == 9 ? roles.ani.m_pStandBack : roles.ani.m_pStandFront;
    // While a phase plays the actor shows itself, with the phase's sprite.
    int shownHidden = 0, phaseFrames = 0;
    // The hook looks at every presented frame. Any sprite other than the two stands means a phase
    // is playing, so frames before and after the show are not counted. It holds references to the
    // loop's locals and has to be removed before they go out of scope.
    const int hook = plat::test::OnPresent([&](uint64_t) {
      if (a->m_pCurSprite == roles.ani.m_pStandBack || a->m_pCurSprite == roles.ani.m_pStandFront) return;
      ++phaseFrames;
      if (a->m_nStatus == kStatusHidden) ++shownHidden;
    });
    plat::test::QueueRand({50});
    proc->PerformAction(a->m_pJobCard, kActionSpecial, t, a, false);
    plat::test::RemovePresentHook(hook);
    EXPECT_EQ(shownHidden, 0) << c.what;
    if (!c.format) {
      EXPECT_GE(phaseFrames, 3) << c.what << ": the phase waits for its three frames";
    }
    EXPECT_EQ(a->m_sFacing, c.facing) << c.what;
    const std::vector<std::string> boxes = Boxes();
    if (c.format) {
      // One box only: the show stops asking at the first file it cannot find. The assertion also
      // guards the boxes[0] reads below.
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      // The box text is the format with a path filled in, so only the part before the first
      // percent sign can be compared as it stands.
      const std::string head = std::string(c.format).substr(0, std::string(c.format).find('%'));
      EXPECT_EQ(boxes[0].rfind(head, 0), 0u) << c.what;
      EXPECT_EQ(boxes[0].substr(boxes[0].size() - std::string(c.missing).size()), c.missing) << c.what;
      EXPECT_NE(boxes[0].find("effectflic\\CareerAni\\R"), std::string::npos) << c.what;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.what;
    }
    // The hit does not depend on the show, so a missing animation costs the picture but not the
    // damage.
    EXPECT_EQ(t->m_nHP, 100 - SpecialDamage(a->m_nAttack, 40, t->m_nDefence, 1.0f)) << c.what << ": the damage applies";
    EXPECT_EQ(a->m_pCurSprite, stand) << c.what << ": the stand sprite of the new facing";
    EXPECT_EQ(a->m_pOverlay, nullptr) << c.what;
    EXPECT_EQ(a->m_nStatus, kStatusHidden) << c.what;
    char sound[16];
    std::snprintf(sound, sizeof sound, "t%02d.wav", c.index);
    EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, sound), 1) << c.what;
    EXPECT_EQ(Sounds(plat::test::SoundEvent::Release, sound), 1) << c.what;
    // The actor stays on the map for the later cases, so its status is put back.
    a->m_nStatus = kStatusNone;
  }
}

TEST_P(CastTest, JobCardsMissingOrPastTheTables) {
  Begin();
  CBattleUnit* a = Unit(0, kSidePlayer, {4, 6});
  CBattleUnit* t = Unit(27, kSideComputer, {4, 8});
  CRealMagic* job = MakeCard(40, kAreaSingle, 1, 1);
  plat::test::ClearRecorders();
  plat::test::QueueRand({50});
  // The card handed over is valid, but the actor has no job card of its own, and that is what
  // brings up the box.
  proc->PerformAction(job, kActionSpecial, t, a, false);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], g_szNoJobCard);
  for (int index : {30, -1, 1 << 30}) {
    // On the first pass the pointer is null and the delete does nothing; on later passes it frees
    // the card of the previous index.
    delete a->m_pJobCard;
    a->m_pJobCard = new CRealMagic;
    a->m_pJobCard->m_nMPCost = 1;
    a->m_pJobCard->m_nListIndex = index;
    plat::test::ClearRecorders();
    plat::test::QueueRand({50});
    const int hp = t->m_nHP;
    proc->PerformAction(a->m_pJobCard, kActionSpecial, t, a, false);
    // An index outside the tables skips the show without a message, and the damage still applies.
    EXPECT_TRUE(Boxes().empty()) << index;
    EXPECT_LT(t->m_nHP, hp) << index;
  }
}

// A fire along cells that hands its cells over when the cast deletes it.
class FireSpy : public CFireLevel3 {
 public:
  // A cast plays a clone of the table's prototype, so the clone must be a spy too, or nothing
  // would be recorded.
  CBaseEffect* Clone() override { return new FireSpy; }
  // This body runs before the base destructor, while m_arCells can still be read. The prototype is
  // deleted as well, but it was never started, so the state check keeps it out of the count.
  ~FireSpy() override {
    for (int i = 0; i < m_arCells.GetSize(); ++i) cells.push_back(m_arCells[i]);
    if (m_nState != kEffectConstructed) ++played;
  }
  // Static, because the clone is gone by the time the test looks. The values also outlive a test
  // run, so each layout's run resets them first.
  static inline std::vector<POINT> cells;
  static inline int played = 0;
};

TEST_P(CastTest, CastsThroughTheAliasesAndTheFireAlongItsCells) {
  Begin();
  CBattleUnit* a = Unit(23, kSidePlayer, {4, 4});
  CBattleUnit* t = Unit(27, kSideComputer, {5, 7});
  auto& fire = proc->m_effects.m_arRows[kElementFire];
  // The row's slot owns its prototype, so the old one is deleted before the spy takes its place.
  delete fire[2];
  fire[2] = new FireSpy;
  FireSpy::cells.clear();
  FireSpy::played = 0;
  struct Case {
    int id;
    bool banner;
  } cases[] = {{72, false}, {54, false}, {80, true}, {79, true}, {70, true}, {40, true}};
  for (const Case& c : cases) {
    CRealMagic* card = MakeCard(10, kAreaLine, 4, 1);
    card->m_nMPCost = 2;
    card->m_nListIndex = c.id;
    plat::test::ClearSoundEvents();
    const int hp = t->m_nHP;
    plat::test::QueueRand({50});
    proc->PerformAction(card, kActionMagic, t, a, false);
    EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p21.wav"), c.banner ? 1 : 0) << c.id;
    EXPECT_LT(t->m_nHP, hp) << c.id << ": the damage applies with or without an effect";
    EXPECT_EQ(map->m_pMarker, nullptr);
  }
  // Of the six ids only one ends at the replaced slot, so one clone is played and the cells below
  // come from a single cast.
  EXPECT_EQ(FireSpy::played, 1);
  // The line starts at the actor on (4, 4) and runs through the target. Each step goes one row
  // down, and x grows only when leaving an odd row: (5, 7) to (6, 8), then (6, 9), then (7, 10).
  const POINT want[4] = {{5, 7}, {6, 8}, {6, 9}, {7, 10}};
  ASSERT_EQ(FireSpy::cells.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(FireSpy::cells[size_t(i)].x, want[i].x) << i;
    EXPECT_EQ(FireSpy::cells[size_t(i)].y, want[i].y) << i;
  }
}

TEST_P(CastTest, LevelUpPlaysItsOverlayOnce) {
  Begin();
  CBattleUnit* u = Unit(0, kSidePlayer, {4, 6});
  u->m_nExp = 250;
  u->m_nLevel = 5;
  plat::test::ClearSoundEvents();
  proc->CheckLevelUp(u);
  EXPECT_EQ(u->m_nLevel, 7);
  // The 250 points give two levels in one call, yet the sound and its overlay come once per call,
  // not once per level.
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p03.wav"), 1);
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Release, "p03.wav"), 1);
  EXPECT_EQ(proc->m_pPromoteFx->m_nState, kEffectCreated);
  EXPECT_EQ(map->m_pMarker, nullptr);
  proc->CheckLevelUp(u);  // nothing left to turn into levels
  EXPECT_EQ(Sounds(plat::test::SoundEvent::Play, "p03.wav"), 1);
}

TEST_P(CastTest, BannerAndRefusalPictures) {
  quel::tools::PlaceholderStyle st;
  st.keyed = true;
  st.key = quel::tools::Rgb{255, 0, 255};
  st.body = quel::tools::Rgb{40, 70, 140};
  st.fontPx = 12;
  Begin({{"MainUI\\cd02.bmp", quel::tools::PlaceholderBmp(260, 180, "magic card", st)},
         {"MainUI\\ts07.bmp", quel::tools::PlaceholderBmp(300, 200, "not enough MP", st)},
         {"card\\KM08.bmp", quel::tools::PlaceholderBmp(64, 88, "KM08", {})}});
  CBattleUnit* u = Unit(9, kSidePlayer, {4, 12});
  CRealMagic* card = MakeCard(10, kAreaSingle, 1, 80);
  card->m_nListIndex = 38;
  card->m_strName = "Spark";
  card->m_strText2 = "A small fire on one foe.";
  proc->ShowCardBanner(card, 2, u);
  const POINT at = map->CellToScreen(&u->m_ptTile);
  EXPECT_SCREEN_MATCHES("battle", std::string("card_banner_") + LayoutName({GetParam(), 0}) + ".png",
                        BackAreaPng(RECT{at.x - 29, at.y - 172, at.x + 231, at.y + 8}));
  u->m_nMP = 5;
  // The card costs 80 MP and the unit has 5, so the call refuses and leaves the refusal picture on
  // the back area for the comparison.
  EXPECT_FALSE(proc->CanAffordCard(kActionMagic, card, u));
  EXPECT_SCREEN_MATCHES("battle", std::string("refusal_mp_") + LayoutName({GetParam(), 0}) + ".png",
                        BackAreaPng(RECT{160, 120, 460, 320}));
}

FRAME_LAYOUTS(CastTest);

}  // namespace
