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
#include "effects/EarthEffects.h"
#include "effects/FireEffects.h"
#include "effects/IceEffects.h"
#include "effects/LightEffects.h"
#include "effects/WindEffects.h"
#include "effects/helpers/effect_fixture.h"

namespace {

using plat::test::SoundEvent;
// A single letter keeps the state lists below on one line; each list ends with it, so its last
// entry is the pass that finishes the effect.
constexpr DWORD F = kEffectFinished;

struct Layer {
  const char* rel;  // as written on disk ('/')
  int frames;       // 0: the file is missing
};

// One row of the marker-loop test. The files in layers are created on disk before the effect is
// made, and make returns a new object that the caller must own.
struct Spell {
  const char* name;
  std::function<CBaseEffect*()> make;
  int id;
  std::vector<Layer> layers;
  const char* wav;            // the name the class asks for; null: silent
  // The length counts as well as the values: it is the number of passes the first run takes, and
  // the second run is measured against it.
  std::vector<DWORD> states;  // after each pass
  // The state expected right after Create. Rows that leave it out take kEffectCreated; a few give
  // another value as their last field.
  DWORD created = kEffectCreated;
};

// Every animation at speed 0: one frame per pass.
std::vector<Spell> Spells() {
  // A missing layer can still cost a pass. In wind2, 0a with 3 frames and 0b with 2 give 4, 4, 5,
  // 5, F: the pass showing the last frame of 0a already moves the state to 5. Without 0a the first
  // pass draws no layer and only moves to 5, so 0b's two frames make three passes. Dark1 instead
  // lasts as long as its 0b: 5 and 2 frames take two passes, 1 and 3 take three, and with no 0b it
  // ends in the first pass.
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
       {1, 1, F},
       1},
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
      {"fire1", [] { return new CFireLevel1; }, 38, {{"effectflic/mfr09-0a.flc", 3}}, "slg_sound\\09.wav", {4, 4, F}},
      // 0a under the sprites, then 0b from the pass in which 0a ends, then 0c.
      {"fire2",
       [] { return new CFireLevel2; },
       39,
       {{"effectflic/mfr10-0a.flc", 2}, {"effectflic/mfr10-0b.flc", 2}, {"effectflic/mfr10-0c.flc", 2}},
       "slg_sound\\10.wav",
       {2, 4, 5, 5, F}},
      {"fire5 shows 0b only",
       [] { return new CFireLevel5; },
       65,
       {{"effectflic/mfr35-0a.flc", 4}, {"effectflic/mfr35-0b.flc", 2}},
       "slg_sound\\65.wav",
       {1, F},
       1},
      {"fire6",
       [] { return new CFireLevel6; },
       58,
       {{"effectflic/mfr28-0a.flc", 2}, {"effectflic/mfr28-0b.flc", 3}},
       "slg_sound\\58.wav",
       {1, 1, 1, 1, F},
       1},
      {"ice1 silent", [] { return new CIceEffect1; }, 34, {{"effectflic/mic05-0a.flc", 2}}, nullptr, {1, F}, 1},
      {"ice2",
       [] { return new CIceEffect2; },
       35,
       {{"effectflic/mic06-0a.flc", 2}, {"effectflic/mic06-0b.flc", 1}, {"effectflic/mic06-0c.flc", 2}},
       "slg_sound\\06-1.wav",
       {2, 2, 2, 2, F}},
      {"ice2 without 0b",
       [] { return new CIceEffect2; },
       35,
       {{"effectflic/mic06-0a.flc", 1}, {"effectflic/mic06-0b.flc", 0}, {"effectflic/mic06-0c.flc", 2}},
       "slg_sound\\06-1.wav",
       {2, 2, 2, F}},
      {"ice3", [] { return new CIceEffect3; }, 36, {{"effectflic/mic07-0a.flc", 2}}, "slg_sound\\07.wav", {2, F}},
      {"ice4", [] { return new CIceEffect4; }, 64, {{"effectflic/mic34-0a.flc", 3}}, "slg_sound\\64.wav", {2, 2, F}},
      {"thorn ends with its top",
       [] { return new CEarthThorn; },
       30,
       {{"effectflic/msl01-0a.flc", 2}, {"effectflic/msl01-0b.flc", 4}},
       "slg_sound\\01.wav",
       {2, F}},
      {"thorn without its top",
       [] { return new CEarthThorn; },
       30,
       {{"effectflic/msl01-0a.flc", 0}, {"effectflic/msl01-0b.flc", 4}},
       "slg_sound\\01.wav",
       {F}},
      // The glow plays 2 of its 4 frames alone, then the statue's 2 under it,
      // then one pass of the statue's fixed frame.
      {"statue",
       [] { return new CEarthStatue; },
       31,
       {{"effectflic/msl02-0a.flc", 4}, {"effectflic/msl02-0b.flc", 2}},
       "slg_sound\\02-1.wav",
       {2, 2, 2, 2, F}},
      {"statue without its statue",
       [] { return new CEarthStatue; },
       31,
       {{"effectflic/msl02-0a.flc", 2}, {"effectflic/msl02-0b.flc", 0}},
       "slg_sound\\02-1.wav",
       {2, 2, F}},
      {"stonelize ends with B",
       [] { return new CEarthStonelize; },
       32,
       {{"effectflic/msl03-0a.flc", 3}, {"effectflic/msl03-0b.flc", 2}},
       "slg_sound\\03.wav",
       {2, F}},
      {"stonelize ends with A",
       [] { return new CEarthStonelize; },
       32,
       {{"effectflic/msl03-0a.flc", 1}, {"effectflic/msl03-0b.flc", 3}},
       "slg_sound\\03.wav",
       {F}},
  };
}

class SpellLayerTest : public EffectTest {
 protected:
  // Puts on disk just what the row names. A layer with 0 frames is skipped, which is how the rows
  // about missing files get their gap, and a silent spell gets no sound file.
  void Files(const Spell& s) {
    for (const Layer& l : s.layers)
      if (l.frames > 0) Flc(l.rel, 40, 30, l.frames, 0);
    if (!s.wav) return;
    // The row holds the name with backslashes, as the class asks for it, while the file is written
    // with forward slashes. Working on a copy leaves s.wav unchanged for the later comparison with
    // the recorded load.
    std::string wav = s.wav;
    for (char& c : wav)
      if (c == '\\') c = '/';
    Wav(wav);
  }
  // The length test has to come first: the sizes are unsigned, so with a tail longer than s the
  // subtraction would wrap to a huge position and compare would throw.
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
};

// Each row is played twice on one object. The first run checks id, states and sound; the second
// shows what Create resets and what it leaves alone. The map is made once and serves all rows.
TEST_P(SpellLayerTest, EachPlaysItsLayersAndSoundThroughTheMarkerLoop) {
  MakeMap();
  for (const Spell& s : Spells()) {
    SCOPED_TRACE(s.name);
    // Rows share file names, so leftovers would change the result: the 0a written for wind2 would
    // still be there for the row without it. The folder is listed in each spelling the rows use,
    // because on a case-sensitive disk these are separate folders.
    for (const char* folder : {"effectflic", "EFFECTFLIC", "EffectFlic", "slg_sound"})
      std::filesystem::remove_all(prog.path() + "/" + folder);
    Files(s);
    // Sound events pile up until cleared, so without this the counts below would include the rows
    // before.
    plat::test::ClearSoundEvents();
    std::unique_ptr<CBaseEffect> proto(s.make());
    // The clone is what gets played, and the prototype never has Create called on it. The clone
    // must therefore start in the constructed state with the right id, and load its files by
    // itself.
    std::unique_ptr<CBaseEffect> e(proto->Clone());
    EXPECT_EQ(e->GetMagicID(), s.id);
    EXPECT_EQ(e->m_nState, kEffectConstructed);
    EXPECT_EQ(e->Create(), TRUE);
    EXPECT_EQ(e->m_nState, s.created);
    EXPECT_EQ(Play(*e, EffectLoop::Marker).states, s.states);
    // 1 for a spell with a sound and 0 for a silent one; the load and play counts below are all
    // built from it.
    const size_t sounds = s.wav ? 1 : 0;
    // An assertion that stops the test, because the next check reads element 0 of this list.
    ASSERT_EQ(Sounds(SoundEvent::Load).size(), sounds);
    if (s.wav) {
      EXPECT_TRUE(EndsWith(Sounds(SoundEvent::Load)[0], s.wav)) << Sounds(SoundEvent::Load)[0];
    }
    EXPECT_EQ(Sounds(SoundEvent::Play).size(), sounds);

    // Created again: the layers start over (a class whose Create leaves the
    // state alone stays finished and ends at once), the sound stays silent.
    e->Create();
    // The recorder is not cleared between the runs, so the counts after this one cover both.
    const EffectRun again = Play(*e, EffectLoop::Marker);
    // Wind1 takes its three passes again, since its Create sets the state anew. Dark4 keeps the
    // finished state of its first run and so needs a single pass.
    EXPECT_EQ(again.passes(), s.created == kEffectConstructed ? 1 : int(s.states.size())) << "second run";
    // Create loads the sound each time, hence twice the count, yet the play count below stays as
    // it was: having been played once is remembered across Create.
    EXPECT_EQ(Sounds(SoundEvent::Load).size(), 2 * sounds);
    EXPECT_EQ(Sounds(SoundEvent::Play).size(), sounds);
  }
}

// The bright box a draw left on the black picture; right and bottom inclusive.
RECT BrightBox(const GuardedPicture& pic) {
  // Starts inside out, so the first lit pixel sets all four sides through min and max. If no pixel
  // is lit, right stays -1, and callers test for that to recognise an empty picture.
  RECT box{pic.w, pic.h, -1, -1};
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x)
      if (pic.At(x, y))
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
  return box;
}

// Draws one frame at a given point and compares the lit area with the frame's expected rectangle,
// cut to 640 by 480. Several points push the frame partly or wholly over an edge.
TEST_P(SpellLayerTest, CornersFromTheirAnchorsClippedToTheScreen) {
  struct Case {
    const char* name;
    std::function<CBaseEffect*()> make;
    std::vector<const char*> files;
    int w, h;
    POINT at;
    // The top left corner of the frame before clipping, so it may be negative. Wind1 is centred on
    // its point: 100 by 60 at (300, 200) gives 300 - 99 / 2 = 251 and 200 - 59 / 2 = 171 in whole
    // numbers. Dark2 uses a fixed offset of 150 left and 180 up, so (140, 190) gives (-10, 10).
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
    // Dark1 gets both its layers at the same size, so a single expected rectangle serves for the
    // two together.
    for (const char* f : c.files) Flc(f, c.w, c.h, 2, 0);
    // A new picture for each case keeps the pixels of one spell out of the box measured for the
    // next.
    GuardedPicture pic(640, 480);
    std::unique_ptr<CBaseEffect> e(c.make());
    e->Create();
    e->Draw(&pic.desc, c.at.x, c.at.y);
    EXPECT_TRUE(pic.GuardIntact());
    // The fixture's bright part starts one pixel in and leaves out the last column and row.
    const RECT want{std::max<LONG>(0, c.corner.x + 1), std::max<LONG>(0, c.corner.y + 1),
                    std::min<LONG>(639, c.corner.x + c.w - 2), std::min<LONG>(479, c.corner.y + c.h - 2)};
    // For dark2 at corner (-10, 10) with a 40 by 30 frame, the expected box is 0 to 28 across and
    // 11 to 38 down: the left side would be -9 and is cut to 0, while the right side is -10 + 40 -
    // 2.
    const RECT got = BrightBox(pic);
    // Clipping turns the rectangle inside out when the frame misses the screen. Light4 at corner
    // (-540, 720) gives left 0 but right -502, so the picture has to stay black.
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
    // Wind2 goes on to its second layer when 0a ends, so after two draws it is not finished yet;
    // with no 0b it needs a third draw to end.
    if (std::string(c.name) != "wind2 A") {
      EXPECT_EQ(e->m_nState, kEffectFinished);
    }
  }
}

// Pins what Draw returns on each pass, and what a finished effect still does when it is drawn once
// more.
TEST_P(SpellLayerTest, DrawResultsAndDrawsAfterTheEnd) {
  struct Case {
    const char* name;
    std::function<CBaseEffect*()> make;
    std::vector<const char*> files;
    // The result is no common sign of the end: on the pass that finishes them wind1 returns 1 but
    // wind4 returns 0. Code that needs to know whether an effect is over has to look at m_nState.
    std::vector<BOOL> results;  // pass by pass, two frames a layer
    // True for dark4, which still puts pixels on the picture after its end although that Draw
    // returns FALSE.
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
    // The length of the expected list sets the number of draws. Wind2 needs four, two frames for
    // each layer in turn, while dark1 shows its layers together and needs two.
    for (size_t i = 0; i < c.results.size(); ++i) got.push_back(e->Draw(&pic.desc, 320, 240));
    EXPECT_EQ(got, c.results);
    EXPECT_EQ(e->m_nState, kEffectFinished);
    // The earlier draws left their frames on the picture; only after blacking it does a lit pixel
    // prove that the extra draw painted something.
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
  // Set by hand after Create, so that the first Draw meets an effect that is already over: it must
  // return FALSE and still start the sound.
  wind.m_nState = kEffectFinished;
  EXPECT_FALSE(wind.Draw(&pic.desc, 100, 100));
  CLightLevel light(0);
  light.Create();
  light.Draw(&pic.desc, 100, 100);
  // The second draw must not start the sound again, which is why the total below is two and not
  // three.
  light.Draw(&pic.desc, 100, 100);
  EXPECT_TRUE(wind.m_bSoundPlayed && light.m_bSoundPlayed);
  ASSERT_EQ(Sounds(SoundEvent::Play).size(), 2u);
  // Events are kept in the order they happened, so the wind, drawn first, comes before the light.
  EXPECT_EQ(Leaf(Sounds(SoundEvent::Play)[0]), "13.wav");
  EXPECT_EQ(Leaf(Sounds(SoundEvent::Play)[1]), "17.wav");
  EXPECT_TRUE(pic.GuardIntact());
}

// The spells with a ground layer start their sound there, and Draw alone
// never does; the fire's upper layers are cut to its ground layer's frame.
TEST_P(SpellLayerTest, GroundLayersStartTheSoundAndCutTheFire) {
  Wav("slg_sound/10.wav");
  Wav("slg_sound/01.wav");
  Wav("slg_sound/03.wav");
  Flc("effectflic/mfr10-0a.flc", 40, 30, 1, 0);
  // Made much larger than the 40 by 30 ground layer, so that a missing cut would show: uncut, the
  // lit part of 0b would reach column 348 instead of 188.
  Flc("effectflic/mfr10-0b.flc", 200, 200, 2, 0);
  GuardedPicture pic(640, 480);
  CFireLevel2 fire;
  CEarthThorn thorn;
  CEarthStonelize stone;
  // The list type is spelled out because the three addresses have different types, from which a
  // plain braced list could not deduce one. The objects live on the stack, and the pointers do not
  // own them.
  for (CBaseEffect* e : std::initializer_list<CBaseEffect*>{&fire, &thorn, &stone}) {
    e->Create();
    // Draw comes before DrawUnder on purpose. It shows that the upper part alone stays silent, and
    // for the fire it runs before the ground layer has ended, so 0b still has both frames left.
    e->Draw(&pic.desc, 300, 300);
    EXPECT_FALSE(e->m_bSoundPlayed) << e->GetMagicID();
    e->DrawUnder(&pic.desc, 300, 300);
    EXPECT_TRUE(e->m_bSoundPlayed) << e->GetMagicID();
  }
  EXPECT_EQ(Sounds(SoundEvent::Play).size(), 3u);
  // Stops the test if the fire is not at 0b, since the box measured below would then describe some
  // other layer.
  ASSERT_EQ(fire.m_nState, 4u);  // 0a (one frame) has burnt: 0b is next
  // Wipes the ground frame that DrawUnder left, so the box holds 0b alone.
  pic.Fill([](int, int) { return uint16_t(0); });
  fire.Draw(&pic.desc, 300, 300);
  const RECT box = BrightBox(pic);  // 0b at (150, 120), cut to 0a's 39 x 29
  EXPECT_EQ(box.left, 151);
  EXPECT_EQ(box.top, 121);
  // The ground frame's far corner is stored as 39, 29, one less than its size, and the cut leaves
  // that column and row out. The last column lit is thus 38 and the last row 28, counted from the
  // corner of 0b.
  EXPECT_EQ(box.right, 150 + 38);
  EXPECT_EQ(box.bottom, 120 + 28);
  EXPECT_TRUE(pic.GuardIntact());
}

// A Draw before any Create (no animation, no sound) ends the effect.
TEST_P(SpellLayerTest, UncreatedEffectsEndAtOnce) {
  // Functions rather than objects, so each effect is built fresh in the loop and released before
  // the next.
  const std::vector<std::function<CBaseEffect*()>> makers = {
      [] { return new CWindLevel1; },  [] { return new CWindLevel2; },  [] { return new CWindLevel3; },
      [] { return new CWindLevel4; },  [] { return new CDarkLevel1; },  [] { return new CDarkLevel2; },
      [] { return new CDarkLevel5; },  [] { return new CDarkLevel6; },  [] { return new CLightLevel(3); },
      [] { return new CLightLevel2; }, [] { return new CLightLevel3; }, [] { return new CLightLevel4; },
      [] { return new CDarkLevel4; },  [] { return new CFireLevel1; },  [] { return new CFireLevel2; },
      [] { return new CFireLevel5; },  [] { return new CFireLevel6; },  [] { return new CIceEffect1; },
      [] { return new CIceEffect2; },  [] { return new CIceEffect3; },  [] { return new CIceEffect4; },
      [] { return new CEarthThorn; },  [] { return new CEarthStatue; }, [] { return new CEarthStonelize; }};
  for (const auto& make : makers) {
    std::unique_ptr<CBaseEffect> e(make());
    // An upper bound instead of an exact count, because effects with several layers may spend a
    // pass on each absent one before they end.
    EXPECT_LE(Play(*e, EffectLoop::Marker).passes(), 3) << e->GetMagicID();
  }
}

// Each level and its clone find their own files: only those are on disk,
// each with a frame count of its own.
TEST_P(SpellLayerTest, LightLevelsAndClonesPickTheirFiles) {
  // The frame count differs by level, so the number of passes tells which file was loaded. Level
  // 3, for example, has only mlg20-0a.flc with 4 frames and 20.wav on disk, has id 49 and must
  // take 4 passes.
  for (int n = 0; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Files of the level before must go, or a clone that picked the wrong number could still find
    // something to play.
    std::filesystem::remove_all(prog.path() + "/effectflic");
    std::filesystem::remove_all(prog.path() + "/slg_sound");
    Flc("effectflic/mlg" + std::to_string(17 + n) + "-0a.flc", 40, 30, n + 1, 0);
    Wav("slg_sound/" + std::to_string(17 + n) + ".wav");
    plat::test::ClearSoundEvents();
    CLightLevel proto(n);
    EXPECT_EQ(proto.GetMagicID(), 46 + n);
    std::unique_ptr<CBaseEffect> clone(proto.Clone());
    // The clone has to carry the level along with the type, since the id and both file names
    // depend on it.
    EXPECT_EQ(clone->GetMagicID(), 46 + n);
    EXPECT_EQ(clone->GetSize(), int(sizeof(CLightLevel)));
    clone->Create();
    // The frame's right side is the width less one, so 39 shows that the clone really loaded the
    // 40 pixel wide file.
    EXPECT_EQ(clone->m_rcFrame.right, 39);
    EXPECT_EQ(Play(*clone, EffectLoop::Marker).passes(), n + 1);
    ASSERT_EQ(Sounds(SoundEvent::Play).size(), 1u);
    EXPECT_TRUE(EndsWith(Sounds(SoundEvent::Play)[0], "slg_sound\\" + std::to_string(17 + n) + ".wav"));
  }
}

// The tests above take the pixel layout as a parameter, so they run only through this
// instantiation of the suite.
FRAME_LAYOUTS(SpellLayerTest);

}  // namespace
