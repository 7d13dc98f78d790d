// The image button's state machine: hit test against the key, pressing,
// releasing, toggling, disabled and invisible buttons, and its sounds.
#include "frame/Btn3State.h"

#include <algorithm>

#include "frame_fixture.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/wav_writer.h"

namespace {

using quel::tools::EncodeBmp24;
using quel::tools::Picture;
using quel::tools::Rgb;

// The background differs from the key and from the state colours, so a pixel where no image was
// drawn cannot pass for a state.
const Rgb kKey{255, 0, 255}, kBackground{40, 40, 40};
// The index is the number of the state image: 0 at rest, 1 under the pointer, 2 pressed, 3
// disabled.
const Rgb kStates[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}};
constexpr int kX = 100, kY = 100;    // the button's place
const POINT kBody{kX + 10, kY + 5};  // inside the round body
const POINT kCorner{kX, kY};         // a transparent corner
const POINT kAway{300, 300};

// n state images of 20 x 10, each a body of its state colour inside a
// key-coloured frame two pixels wide (so the corners are transparent).
std::vector<uint8_t> Strip(int n) {
  // The images are stacked downwards, ten rows each: image 2 starts at row 20 and its body at row
  // 22.
  Picture p(20, 10 * n, kKey);
  for (int i = 0; i < n; ++i) p.FillRect(2, 10 * i + 2, 18, 10 * i + 8, kStates[i]);
  return EncodeBmp24(p);
}

// Hold sends no input at all, so the pointer and the mouse button stay as the step before left
// them.
enum Action { Move, Down, Hold, Up, Tap };  // Tap: press and release within one frame
// One step is one frame. The picture is checked after the draw, and IsClicked is asked only where
// marked, because asking uses the click up: the first case gets 1, then 0.
struct Step {
  Action action;
  POINT at;
  int image;  // state image expected at the body; -1 = nothing drawn there
  int ask;    // -1: IsClicked not asked this frame; else its expected answer
};
struct Case {
  const char* what;
  int states;
  BOOL keyed, enabled, toggleMode;
  std::vector<Step> steps;
};

class Btn3StateTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    namespace wav = ::quel::tools;
    const wav::WavFormat fmt;
    Put("Sound/btndown.wav", wav::WavBytes(fmt, wav::ToneSamples(440, 200, fmt.rate, fmt.channels)));
    Put("Sound/btnmove.wav", wav::WavBytes(fmt, wav::ToneSamples(660, 200, fmt.rate, fmt.channels)));
  }
  // One frame: input, the screen's draw over a cleared back surface, show.
  void Frame(CBtn3State& b, std::vector<plat::InputEvent> events) {
    // The input must come before Draw, because Draw is the only call made on the button here and
    // so is where it follows the mouse and changes state.
    Input(std::move(events));
    // Without the clearing, the last frame's image would remain and hide a button that drew
    // nothing.
    g_lpDD->FillBackBuf(nullptr, Px(kBackground));
    b.Draw();
    Show();
  }
  int ShownImage(POINT at) const {
    // Compared as packed 16-bit values, with Px packing the expected colour for the layout under
    // test. The probe is the body even when the pointer is elsewhere, since the picture there
    // tells the state.
    const uint16_t px = Back(at.x, at.y);
    for (int i = 0; i < 4; ++i)
      if (px == Px(kStates[i])) return i;
    return -1;
  }
  // A press or release is preceded by a move to the same point, so the position is up to date when
  // the button changes.
  static std::vector<plat::InputEvent> Events(const Step& s) {
    switch (s.action) {
      case Move: return {{plat::InputKind::Move, int(s.at.x), int(s.at.y)}};
      case Down:
        return {{plat::InputKind::Move, int(s.at.x), int(s.at.y)}, {plat::InputKind::LDown, int(s.at.x), int(s.at.y)}};
      case Up:
        return {{plat::InputKind::Move, int(s.at.x), int(s.at.y)}, {plat::InputKind::LUp, int(s.at.x), int(s.at.y)}};
      case Tap:
        return {{plat::InputKind::Move, int(s.at.x), int(s.at.y)},
                {plat::InputKind::LDown, int(s.at.x), int(s.at.y)},
                {plat::InputKind::LUp, int(s.at.x), int(s.at.y)}};
      case Hold: return {};
    }
    return {};
  }
  static int Plays(const char* name) {
    // Counts since the last ClearSoundEvents and matches any part of the path, so "btnmove" finds
    // Sound/btnmove.wav.
    return int(std::count_if(plat::test::SoundEvents().begin(), plat::test::SoundEvents().end(), [&](const auto& e) {
      return e.kind == plat::test::SoundEvent::Play && e.path.find(name) != std::string::npos;
    }));
  }
  void Make(CBtn3State& b, int states, BOOL keyed) {
    // A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(b.CreateFromDIB(Dib(Strip(states)), kX, kY, keyed, states));
  }
};

TEST_P(Btn3StateTest, StateSequences) {
  // In the toggle case the first click swaps the resting picture: away from the button it shows
  // image 2, and pressing it then shows 0, until the second click brings 0 back as the resting
  // picture. In the tap case the pressed image gets its one frame although the release has already
  // arrived, and the click is asked for in the frame after.
  const Case cases[] = {
      {"hover, press, release: one click",
       4,
       TRUE,
       TRUE,
       FALSE,
       {{Move, kAway, 0, -1},
        {Move, kBody, 1, -1},
        {Down, kBody, 2, -1},
        {Hold, kBody, 2, -1},
        {Up, kBody, 1, 1},
        {Hold, kBody, 1, 0}}},
      {"a tap within one frame: pressed, then one click",
       4,
       TRUE,
       TRUE,
       FALSE,
       {{Move, kBody, 1, -1}, {Tap, kBody, 2, -1}, {Hold, kBody, 1, 1}, {Hold, kBody, 1, 0}}},
      {"press, leave, release elsewhere: the click stays",
       4,
       TRUE,
       TRUE,
       FALSE,
       {{Move, kBody, 1, -1}, {Down, kBody, 2, -1}, {Move, kAway, 0, -1}, {Up, kAway, 0, 1}, {Hold, kAway, 0, 0}}},
      {"a transparent corner is no button",
       4,
       TRUE,
       TRUE,
       FALSE,
       {{Move, kCorner, 0, -1}, {Down, kCorner, 0, -1}, {Up, kCorner, 0, 0}}},
      {"disabled shows its image and never clicks",
       4,
       TRUE,
       FALSE,
       FALSE,
       {{Move, kBody, 3, -1}, {Down, kBody, 3, -1}, {Up, kBody, 3, 0}, {Move, kAway, 3, 0}}},
      {"disabled with three images shows the pressed one",
       3,
       TRUE,
       FALSE,
       FALSE,
       {{Move, kBody, 2, -1}, {Down, kBody, 2, -1}, {Up, kBody, 2, 0}}},
      {"toggle flips on each completed click",
       4,
       TRUE,
       TRUE,
       TRUE,
       {{Move, kBody, 1, -1},
        {Down, kBody, 2, -1},
        {Up, kBody, 1, 1},
        {Move, kAway, 2, -1},
        {Down, kBody, 0, -1},
        {Up, kBody, 1, 1},
        {Move, kAway, 0, -1}}},
      {"without the key the whole rectangle is the button",
       4,
       FALSE,
       TRUE,
       FALSE,
       {{Move, kCorner, 1, -1}, {Down, kCorner, 2, -1}, {Up, kCorner, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh button for each case, so no toggle state or unasked click carries over.
    CBtn3State b;
    Make(b, c.states, c.keyed);
    b.m_bEnabled = c.enabled;
    b.m_bToggleMode = c.toggleMode;
    int n = 0;
    for (const Step& s : c.steps) {
      Frame(b, Events(s));
      EXPECT_EQ(ShownImage(kBody), s.image) << "step " << n;
      if (s.ask >= 0) {
        EXPECT_EQ(b.IsClicked(), s.ask) << "step " << n;
      }
      ++n;
    }
    Input({{plat::InputKind::LUp, 0, 0}});  // nothing left held for the next case
  }
}

TEST_P(Btn3StateTest, InvisibleButtonNeitherDrawsNorChanges) {
  CBtn3State b;
  Make(b, 4, TRUE);
  b.m_bVisible = FALSE;
  // On a visible button this input would set both hovering and pressed; here the flags must stay
  // false.
  Input({{plat::InputKind::Move, int(kBody.x), int(kBody.y)}, {plat::InputKind::LDown, int(kBody.x), int(kBody.y)}});
  g_lpDD->FillBackBuf(nullptr, Px(kBackground));
  EXPECT_FALSE(b.Draw());
  EXPECT_EQ(ShownImage(kBody), -1);
  EXPECT_FALSE(b.m_bPressed);
  EXPECT_FALSE(b.m_bHovering);
  b.m_bClicked = TRUE;  // even a click left over is not reported
  EXPECT_FALSE(b.IsClicked());
}

TEST_P(Btn3StateTest, PressSoundOnceWhileHeldHoverSoundOnEntering) {
  CBtn3State b;
  Make(b, 4, TRUE);
  // The counts below are totals from this point on, so the later 2 and 1 include the earlier
  // sounds.
  plat::test::ClearSoundEvents();
  Frame(b, {{plat::InputKind::Move, int(kBody.x), int(kBody.y)}});
  // The hover sound belongs to the step from outside to inside, so moving by a pixel within the
  // body adds none.
  Frame(b, {{plat::InputKind::Move, int(kBody.x) + 1, int(kBody.y)}});  // still inside
  EXPECT_EQ(Plays("btnmove"), 1);
  Frame(b, {{plat::InputKind::LDown, int(kBody.x), int(kBody.y)}});
  // Frames with the button held must not start the press sound again.
  for (int i = 0; i < 5; ++i) Frame(b, {});
  EXPECT_EQ(Plays("btndown"), 1);
  Frame(b, {{plat::InputKind::LUp, int(kBody.x), int(kBody.y)}});
  Frame(b, {{plat::InputKind::Move, int(kAway.x), int(kAway.y)}});
  for (int i = 0; i < 20; ++i) Frame(b, {});  // the press sound has ended
  Frame(b, {{plat::InputKind::Move, int(kBody.x), int(kBody.y)}});
  EXPECT_EQ(Plays("btnmove"), 2);
  EXPECT_EQ(Plays("btndown"), 1);

  // A disabled button stays silent.
  b.m_bEnabled = FALSE;
  Frame(b, {{plat::InputKind::Move, int(kAway.x), int(kAway.y)}});
  Frame(b, {{plat::InputKind::Move, int(kBody.x), int(kBody.y)}});
  Frame(b, {{plat::InputKind::LDown, int(kBody.x), int(kBody.y)}});
  EXPECT_EQ(Plays("btnmove"), 2);
  EXPECT_EQ(Plays("btndown"), 1);
}

TEST_P(Btn3StateTest, DrawStateCutsThirdsAndHighlightShowsHover) {
  CBtn3State b;
  Make(b, 3, TRUE);
  // Pairs of argument and image drawn. Values outside the three images still draw something: -1
  // gives image 0 and 7 gives image 1.
  const struct { int i, image; } rows[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 1}};
  for (const auto& r : rows) {
    g_lpDD->FillBackBuf(nullptr, Px(kBackground));
    EXPECT_TRUE(b.DrawState(r.i));
    EXPECT_EQ(ShownImage(kBody), r.image) << r.i;
  }
  // The pointer is put far away, so the hover image can come only from this flag.
  b.m_bHighlight = TRUE;
  Input({{plat::InputKind::Move, int(kAway.x), int(kAway.y)}});
  g_lpDD->FillBackBuf(nullptr, Px(kBackground));
  // The right edge of a RECT is exclusive: at 111, column 110 with the probe is still drawn and
  // column 111 is not.
  RECT clip{0, 0, kBody.x + 1, 480};  // cuts the button just right of the probe
  EXPECT_TRUE(b.DrawClip(&clip));
  EXPECT_EQ(ShownImage(kBody), 1);
  // Column 112 lies within the body, which runs from 102 to 117, so the missing pixel is due to
  // the clip and not to the key.
  EXPECT_EQ(ShownImage({kBody.x + 2, kBody.y}), -1);
}

TEST_P(Btn3StateTest, MissingPictureGivesAButtonThatIsNeverHit) {
  CBtn3State b;
  // Creation reports success even without the picture, so the return value does not tell a caller
  // that the file was missing.
  EXPECT_TRUE(b.CreateFromFile("missing.bmp", kX, kY, TRUE, 4));
  Frame(b, {{plat::InputKind::Move, int(kX), int(kY)}, {plat::InputKind::LDown, int(kX), int(kY)}});
  Frame(b, {{plat::InputKind::LUp, int(kX), int(kY)}});
  EXPECT_FALSE(b.IsClicked());
}

// TEST_P bodies run only when instantiated; this does it for the pixel layouts.
FRAME_LAYOUTS(Btn3StateTest);

}  // namespace
