// The wind, dark and light spells of the battle map, each played through
// the marker loop on fixture files: passes and the state after each, the
// sound loaded by its name and started once, missing and one-frame files,
// layers of unequal length, Create run twice, and each Draw's results.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/DarkEffects.h"
#include "effects/LightEffects.h"
#include "effects/WindEffects.h"
#include "effects/helpers/effect_fixture.h"

namespace {

using plat::test::SoundEvent;
constexpr DWORD F = kEffectFinished;

struct Layer {
  const char* rel;  // as written on disk ('/')
  int frames;       // 0: the file is missing
};

struct Spell {
  const char* name;
  std::function<CBaseEffect*()> make;
  int id;
  std::vector<Layer> layers;
  const char* wav;            // the name the class asks for
  std::vector<DWORD> states;  // after each pass
};

// Every animation at speed 0: one frame per pass.
std::vector<Spell> Spells() {
  return {
      {"wind1", [] { return new CWindLevel1; }, 42, {{"effectflic/mwn13-0a.flc", 3}}, "slg_sound\\13.wav", {4, 4, F}},
      {"wind2",
       [] { return new CWindLevel2; },
       43,
       {{"effectflic/mwn14-0a.flc", 3}, {"effectflic/mwn14-0b.flc", 2}},
       "slg_sound\\14.wav",
       {4, 4, 5, 5, F}},
      {"wind2 without A",
       [] { return new CWindLevel2; },
       43,
       {{"effectflic/mwn14-0a.flc", 0}, {"effectflic/mwn14-0b.flc", 2}},
       "slg_sound\\14.wav",
       {5, 5, F}},
      {"wind2 without B",
       [] { return new CWindLevel2; },
       43,
       {{"effectflic/mwn14-0a.flc", 2}, {"effectflic/mwn14-0b.flc", 0}},
       "slg_sound\\14.wav",
       {4, 5, F}},
      {"wind3", [] { return new CWindLevel3; }, 44, {{"effectflic/mwn15-0a.flc", 2}}, "slg_sound\\15.wav", {2, F}},
      {"wind4", [] { return new CWindLevel4; }, 66, {{"EFFECTFLIC/MWN36-0A.FLC", 3}}, "slg_sound\\66.wav", {2, 2, F}},
      {"dark1 B shorter",
       [] { return new CDarkLevel1; },
       52,
       {{"effectflic/mdk23-0a.flc", 5}, {"effectflic/mdk23-0b.flc", 2}},
       "slg_sound\\23.wav",
       {2, F}},
      {"dark1 B longer",
       [] { return new CDarkLevel1; },
       52,
       {{"effectflic/mdk23-0a.flc", 1}, {"effectflic/mdk23-0b.flc", 3}},
       "slg_sound\\23.wav",
       {2, 2, F}},
      {"dark1 without B",
       [] { return new CDarkLevel1; },
       52,
       {{"effectflic/mdk23-0a.flc", 4}, {"effectflic/mdk23-0b.flc", 0}},
       "slg_sound\\23.wav",
       {F}},
      {"dark2", [] { return new CDarkLevel2; }, 53, {{"effectflic/mdk24-0a.flc", 2}}, "slg_sound\\24.wav", {2, F}},
      {"dark4",
       [] { return new CDarkLevel4; },
       62,
       {{"effectflic/mdk32-0a.flc", 3}, {"EffectFlic/mdk32-0b.flc", 9}},
       "slg_sound\\62.wav",
       {1, 1, F}},
      {"dark5", [] { return new CDarkLevel5; }, 63, {{"effectflic/mdk33-0a.flc", 1}}, "slg_sound\\63.wav", {F}},
      {"dark6", [] { return new CDarkLevel6; }, 57, {{"effectflic/mdk27-0a.flc", 0}}, "slg_sound\\57.wav", {F}},
      {"light 0", [] { return new CLightLevel(0); }, 46, {{"effectflic/mlg17-0a.flc", 2}}, "slg_sound\\17.wav", {4, F}},
      {"light 4",
       [] { return new CLightLevel(4); },
       50,
       {{"effectflic/MLG21-0a.flc", 3}},
       "slg_sound\\21.wav",
       {4, 4, F}},
      {"light2", [] { return new CLightLevel2; }, 61, {{"effectflic/mlg31-0a.flc", 2}}, "slg_sound\\61.wav", {2, F}},
      {"light3", [] { return new CLightLevel3; }, 60, {{"effectflic/mlg29-0a.flc", 2}}, "slg_sound\\60.wav", {2, F}},
      {"light4", [] { return new CLightLevel4; }, 59, {{"effectflic/mlg30-0a.flc", 1}}, "slg_sound\\59.wav", {F}},
  };
}

class SpellLayerTest : public EffectTest {
 protected:
  void Files(const Spell& s) {
    for (const Layer& l : s.layers)
      if (l.frames > 0) Flc(l.rel, 40, 30, l.frames, 0);
    std::string wav = s.wav;
    for (char& c : wav)
      if (c == '\\') c = '/';
    Wav(wav);
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
};

TEST_P(SpellLayerTest, EachPlaysItsLayersAndSoundThroughTheMarkerLoop) {
  MakeMap();
  for (const Spell& s : Spells()) {
    SCOPED_TRACE(s.name);
    for (const char* folder : {"effectflic", "EFFECTFLIC", "EffectFlic", "slg_sound"})
      std::filesystem::remove_all(prog.path() + "/" + folder);
    Files(s);
    plat::test::ClearSoundEvents();
    std::unique_ptr<CBaseEffect> proto(s.make());
    std::unique_ptr<CBaseEffect> e(proto->Clone());
    EXPECT_EQ(e->GetMagicID(), s.id);
    EXPECT_EQ(e->m_nState, kEffectConstructed);
    EXPECT_EQ(e->Create(), TRUE);
    const DWORD created = std::string(s.name) == "dark4" ? kEffectConstructed : kEffectCreated;
    EXPECT_EQ(e->m_nState, created);
    EXPECT_EQ(Play(*e, EffectLoop::Marker).states, s.states);
    ASSERT_EQ(Sounds(SoundEvent::Load).size(), 1u);
    EXPECT_TRUE(EndsWith(Sounds(SoundEvent::Load)[0], s.wav)) << Sounds(SoundEvent::Load)[0];
    EXPECT_EQ(Sounds(SoundEvent::Play).size(), 1u);

    // Created again: the layers start over, the sound stays silent.
    e->Create();
    const EffectRun again = Play(*e, EffectLoop::Marker);
    EXPECT_EQ(again.passes(), created == kEffectConstructed ? 1 : int(s.states.size())) << "second run";
    EXPECT_EQ(Sounds(SoundEvent::Load).size(), 2u);
    EXPECT_EQ(Sounds(SoundEvent::Play).size(), 1u);
  }
}

// The bright box a draw left on the black picture; right and bottom inclusive.
RECT BrightBox(const GuardedPicture& pic) {
  RECT box{pic.w, pic.h, -1, -1};
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x)
      if (pic.At(x, y))
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
  return box;
}

TEST_P(SpellLayerTest, CornersFromTheirAnchorsClippedToTheScreen) {
  struct Case {
    const char* name;
    std::function<CBaseEffect*()> make;
    std::vector<const char*> files;
    int w, h;
    POINT at;
    POINT corner;
  } cases[] = {
      {"wind1 odd width", [] { return new CWindLevel1; }, {"effectflic/mwn13-0a.flc"}, 100, 60, {300, 200}, {251, 171}},
      {"wind2 A", [] { return new CWindLevel2; }, {"effectflic/mwn14-0a.flc"}, 41, 31, {300, 200}, {280, 185}},
      {"wind3 tall", [] { return new CWindLevel3; }, {"effectflic/mwn15-0a.flc"}, 40, 101, {300, 200}, {281, 125}},
      {"wind4", [] { return new CWindLevel4; }, {"effectflic/mwn36-0a.flc"}, 40, 30, {300, 200}, {260, 20}},
      {"dark1",
       [] { return new CDarkLevel1; },
       {"effectflic/mdk23-0a.flc", "effectflic/mdk23-0b.flc"},
       40,
       30,
       {300, 200},
       {150, 20}},
      {"dark2 left edge", [] { return new CDarkLevel2; }, {"effectflic/mdk24-0a.flc"}, 40, 30, {140, 190}, {-10, 10}},
      {"dark4", [] { return new CDarkLevel4; }, {"effectflic/mdk32-0a.flc"}, 40, 30, {300, 200}, {150, 20}},
      {"dark5 top edge", [] { return new CDarkLevel5; }, {"effectflic/mdk33-0a.flc"}, 40, 30, {300, 170}, {150, -10}},
      {"dark6", [] { return new CDarkLevel6; }, {"effectflic/mdk27-0a.flc"}, 40, 30, {300, 200}, {204, 50}},
      {"light 2", [] { return new CLightLevel(2); }, {"effectflic/mlg19-0a.flc"}, 40, 30, {300, 200}, {150, 20}},
      {"light2 any point", [] { return new CLightLevel2; }, {"effectflic/mlg31-0a.flc"}, 40, 30, {500, 400}, {0, 0}},
      {"light3 bottom right",
       [] { return new CLightLevel3; },
       {"effectflic/mlg29-0a.flc"},
       40,
       30,
       {660, 650},
       {620, 470}},
      {"light4 off the screen",
       [] { return new CLightLevel4; },
       {"effectflic/mlg30-0a.flc"},
       40,
       30,
       {-500, 900},
       {-540, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : c.files) Flc(f, c.w, c.h, 2, 0);
    GuardedPicture pic(640, 480);
    std::unique_ptr<CBaseEffect> e(c.make());
    e->Create();
    e->Draw(&pic.desc, c.at.x, c.at.y);
    EXPECT_TRUE(pic.GuardIntact());
    // The fixture's bright part starts one pixel in and leaves out the last column and row.
    const RECT want{std::max<LONG>(0, c.corner.x + 1), std::max<LONG>(0, c.corner.y + 1),
                    std::min<LONG>(639, c.corner.x + c.w - 2), std::min<LONG>(479, c.corner.y + c.h - 2)};
    const RECT got = BrightBox(pic);
    if (want.left > want.right || want.top > want.bottom) {
      EXPECT_LT(got.right, 0) << "nothing on the screen";
    } else {
      EXPECT_EQ(got.left, want.left);
      EXPECT_EQ(got.top, want.top);
      EXPECT_EQ(got.right, want.right);
      EXPECT_EQ(got.bottom, want.bottom);
    }
    // Visible or not, the animation moved on: the second frame ends it.
    e->Draw(&pic.desc, c.at.x, c.at.y);
    if (std::string(c.name) != "wind2 A") {
      EXPECT_EQ(e->m_nState, kEffectFinished);
    }
  }
}

TEST_P(SpellLayerTest, DrawResultsAndDrawsAfterTheEnd) {
  struct Case {
    const char* name;
    std::function<CBaseEffect*()> make;
    std::vector<const char*> files;
    std::vector<BOOL> results;  // pass by pass, two frames a layer
    bool redrawsAfterEnd;
  } cases[] = {
      {"wind1", [] { return new CWindLevel1; }, {"effectflic/mwn13-0a.flc"}, {1, 1}, false},
      {"wind2",
       [] { return new CWindLevel2; },
       {"effectflic/mwn14-0a.flc", "effectflic/mwn14-0b.flc"},
       {1, 1, 1, 1},
       false},
      {"wind3", [] { return new CWindLevel3; }, {"effectflic/mwn15-0a.flc"}, {1, 1}, false},
      {"wind4", [] { return new CWindLevel4; }, {"effectflic/mwn36-0a.flc"}, {1, 0}, false},
      {"dark1", [] { return new CDarkLevel1; }, {"effectflic/mdk23-0a.flc", "effectflic/mdk23-0b.flc"}, {1, 1}, false},
      {"dark2", [] { return new CDarkLevel2; }, {"effectflic/mdk24-0a.flc"}, {1, 1}, false},
      {"dark4", [] { return new CDarkLevel4; }, {"effectflic/mdk32-0a.flc"}, {1, 0}, true},
      {"dark6", [] { return new CDarkLevel6; }, {"effectflic/mdk27-0a.flc"}, {1, 1}, false},
      {"light 1", [] { return new CLightLevel(1); }, {"effectflic/mlg18-0a.flc"}, {1, 1}, false},
      {"light2", [] { return new CLightLevel2; }, {"effectflic/mlg31-0a.flc"}, {1, 0}, false},
      {"light3", [] { return new CLightLevel3; }, {"effectflic/mlg29-0a.flc"}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : c.files) Flc(f, 40, 30, 2, 0);
    GuardedPicture pic(640, 480);
    std::unique_ptr<CBaseEffect> e(c.make());
    e->Create();
    std::vector<BOOL> got;
    for (size_t i = 0; i < c.results.size(); ++i) got.push_back(e->Draw(&pic.desc, 320, 240));
    EXPECT_EQ(got, c.results);
    EXPECT_EQ(e->m_nState, kEffectFinished);
    pic.Fill([](int, int) { return uint16_t(0); });
    EXPECT_EQ(e->Draw(&pic.desc, 320, 240), FALSE) << "after the end";
    EXPECT_EQ(BrightBox(pic).right >= 0, c.redrawsAfterEnd);
    EXPECT_EQ(e->m_nState, kEffectFinished);
  }
}

// The sound starts on the first Draw even when the effect has nothing to
// draw or has already been marked finished.
TEST_P(SpellLayerTest, SoundOnTheFirstDrawWhateverIsDrawn) {
  Wav("slg_sound/13.wav");
  Wav("slg_sound/17.wav");
  GuardedPicture pic(640, 480);
  CWindLevel1 wind;  // no animation on disk
  wind.Create();
  wind.m_nState = kEffectFinished;
  EXPECT_FALSE(wind.Draw(&pic.desc, 100, 100));
  CLightLevel light(0);
  light.Create();
  light.Draw(&pic.desc, 100, 100);
  light.Draw(&pic.desc, 100, 100);
  EXPECT_TRUE(wind.m_bSoundPlayed && light.m_bSoundPlayed);
  ASSERT_EQ(Sounds(SoundEvent::Play).size(), 2u);
  EXPECT_EQ(Leaf(Sounds(SoundEvent::Play)[0]), "13.wav");
  EXPECT_EQ(Leaf(Sounds(SoundEvent::Play)[1]), "17.wav");
  EXPECT_TRUE(pic.GuardIntact());
}

// A Draw before any Create (no animation, no sound) ends the effect.
TEST_P(SpellLayerTest, UncreatedEffectsEndAtOnce) {
  const std::vector<std::function<CBaseEffect*()>> makers = {
      [] { return new CWindLevel1; },  [] { return new CWindLevel2; },  [] { return new CWindLevel3; },
      [] { return new CWindLevel4; },  [] { return new CDarkLevel1; },  [] { return new CDarkLevel2; },
      [] { return new CDarkLevel5; },  [] { return new CDarkLevel6; },  [] { return new CLightLevel(3); },
      [] { return new CLightLevel2; }, [] { return new CLightLevel3; }, [] { return new CLightLevel4; }};
  for (const auto& make : makers) {
    std::unique_ptr<CBaseEffect> e(make());
    EXPECT_LE(Play(*e, EffectLoop::Marker).passes(), 2) << e->GetMagicID();
  }
}

// Each level and its clone find their own files: only those are on disk,
// each with a frame count of its own.
TEST_P(SpellLayerTest, LightLevelsAndClonesPickTheirFiles) {
  for (int n = 0; n <= 4; ++n) {
    SCOPED_TRACE(n);
    std::filesystem::remove_all(prog.path() + "/effectflic");
    std::filesystem::remove_all(prog.path() + "/slg_sound");
    Flc("effectflic/mlg" + std::to_string(17 + n) + "-0a.flc", 40, 30, n + 1, 0);
    Wav("slg_sound/" + std::to_string(17 + n) + ".wav");
    plat::test::ClearSoundEvents();
    CLightLevel proto(n);
    EXPECT_EQ(proto.GetMagicID(), 46 + n);
    std::unique_ptr<CBaseEffect> clone(proto.Clone());
    EXPECT_EQ(clone->GetMagicID(), 46 + n);
    EXPECT_EQ(clone->GetSize(), int(sizeof(CLightLevel)));
    clone->Create();
    EXPECT_EQ(clone->m_rcFrame.right, 39);
    EXPECT_EQ(Play(*clone, EffectLoop::Marker).passes(), n + 1);
    ASSERT_EQ(Sounds(SoundEvent::Play).size(), 1u);
    EXPECT_TRUE(EndsWith(Sounds(SoundEvent::Play)[0], "slg_sound\\" + std::to_string(17 + n) + ".wav"));
  }
}

FRAME_LAYOUTS(SpellLayerTest);

}  // namespace
