// The dialogue box and the battle-start banner as blocking loops: counted in
// presents under the stepping clock (16 ms a present), with and without
// clicks, with missing files, and as screenshots in both pixel layouts.
#include <filesystem>

#include "helpers/script_fixture.h"
#include "plat/big5.h"
#include "plat/test_hooks_media.h"
#include "script/DialogueBox.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/wav_writer.h"

namespace {

using plat::test::SoundEvent;
using quel::tools::PlaceholderBmp;
using quel::tools::PlaceholderStyle;

// Every count here follows from g_nShowDlgSpeed, a time in milliseconds, divided by the 16 ms each
// present adds to the clock: 160 gives 10 presents.
class DialogueTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    // The key colour marks pixels to be left out when drawing. The banner style copies the key and
    // changes only the body colour, so box and banner can be told apart in screenshots.
    PlaceholderStyle keyed;
    keyed.keyed = true;
    keyed.key = {255, 0, 255};
    keyed.body = {40, 60, 110};
    PlaceholderStyle banner = keyed;
    banner.body = {120, 40, 30};
    using quel::tools::MakeZipEntry;
    PutPackage({MakeZipEntry("MainUI\\dh201.bmp", PlaceholderBmp(300, 120, "dh201", keyed)),
                MakeZipEntry("MainUI\\zd401.bmp", PlaceholderBmp(300, 150, "zd401", banner)),
                MakeZipEntry("MainUI\\zd601.bmp", PlaceholderBmp(260, 100, "zd601", banner))});
    Put("MainUI/mouse.flc", quel::tools::EncodeFlc(quel::tools::PatternAnimation(16, 16, 2, false, 100)));
    Put("sound/p47.wav", quel::tools::WavBytes({}, quel::tools::ToneSamples(660, 100, 22050, 1)));
    // The map under the box is the back surface as the screen left it.
    g_lpDD->FillBackBuf(nullptr, Px(20, 90, 40));
  }
  // Written per test and not in SetUp, so each test picks its own frame count or leaves the
  // animation out.
  void PutBannerAnimation(int frames) {
    Put("effectflic/bt_begin.FLC", quel::tools::EncodeFlc(quel::tools::PatternAnimation(64, 32, frames, false, 50)));
  }
  // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value.
  CBattleUnit* Speaker() {
    CBattleUnit* u = AddUnit(0, 1, {3, 3});
    const auto bmp = quel::tools::EncodeBmp24(quel::tools::MakePlaceholder(72, 88, "face"));
    EXPECT_TRUE(u->m_pPhoto->AttachBytes(bmp.data(), bmp.size(), true));
    return u;
  }
  static uint64_t Presents() { return plat::test::PresentCount(); }
  // Matches on part of the path, so callers can give the bare file name.
  static int SoundsPlayed(const std::string& name) {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == SoundEvent::Sound && e.kind == SoundEvent::Play && e.path.find(name) != std::string::npos) ++n;
    return n;
  }
};

// With clickAt 3 the button goes down at present 2 and up at present 3 of the call; the fourth
// pass notices the release, so 4 presents are counted. Zero and negative times return without
// presenting at all.
TEST_P(DialogueTest, BoxWaitsItsTimeOrAClick) {
  const struct {
    const char* what;
    int speed;
    int clickAt;  // present after which the button goes up; 0 none
    uint64_t presents;
  } cases[] = {
      {"full time", 160, 0, 10},
      {"released after the third frame", 160, 3, 4},  // seen by the fourth pass
      {"no time", 0, 0, 0},
      {"negative time", -50, 0, 0},
  };
  for (const auto& c : cases) {
    g_nShowDlgSpeed = c.speed;
    // The clicks must be queued before the blocking call, and at absolute present numbers, because
    // the counter keeps running from one case to the next.
    if (c.clickAt)
      plat::test::In().At(uint32_t(Presents() + c.clickAt - 1)).LDown().At(uint32_t(Presents() + c.clickAt)).LUp();
    const uint64_t before = Presents();
    EXPECT_EQ(ShowDialogueBox("hello", -1), -1) << c.what;
    EXPECT_EQ(Presents() - before, c.presents) << c.what;
    // The closing click does not reach the screen.
    EXPECT_FALSE(g_pInput->MouseLBUp()) << c.what;
  }
}

TEST_P(DialogueTest, BoxWithPortraitAndText) {
  Speaker();
  g_nShowDlgSpeed = 64;
  ShowDialogueBox(plat::Utf8ToBig5("勇者：前進吧").c_str(), 0);
  // The area is 316 by 136 pixels, 16 more each way than the 300 by 120 box picture. Each pixel
  // layout has its own reference image.
  EXPECT_SCREEN_MATCHES("script", std::string("dialogue_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{108, 170, 424, 306}));
}

TEST_P(DialogueTest, UnknownSpeakerShowsNoPortrait) {
  CBattleUnit* u = Speaker();
  g_nShowDlgSpeed = 32;
  // The place on screen where the 72 by 88 portrait is drawn.
  const RECT face{138, 191, 138 + 72, 191 + 88};
  for (int unit : {-1, 1, 99, -7}) {
    // The box stays on the back surface after the call, so each round starts from a plain fill.
    g_lpDD->FillBackBuf(nullptr, Px(20, 90, 40));
    ShowDialogueBox("x", unit);
    // The sample comes from the portrait's own surface, so it is already in the pixel layout under
    // test.
    const uint16_t facePixel = plat::test::View(u->m_pPhoto->m_lpDDS).At(36, 80);
    EXPECT_EQ(plat::test::Back().Count(face, facePixel), 0) << unit;
  }
  // The counter-check: the unit that does exist brings the sampled colour into the same rectangle,
  // so the zero counts above mean something.
  ShowDialogueBox("x", 0);
  EXPECT_GT(plat::test::Back().Count(face, plat::test::View(u->m_pPhoto->m_lpDDS).At(36, 80)), 0);
}

TEST_P(DialogueTest, MissingPicturesKeepTheTiming) {
  pkg.Close();
  // The global pointer is cleared along with the closed package, so picture lookups find no
  // package at all.
  g_pZipPackage = nullptr;
  std::filesystem::remove(prog.path() + "/MainUI/mouse.flc");
  g_nShowDlgSpeed = 160;
  const uint64_t before = Presents();
  ShowDialogueBox("x", 0);
  EXPECT_EQ(Presents() - before, 10u);
}

// The banner runs in two phases: the text for g_nShowDlgSpeed, then the animation, 10 presents for
// these four frames. Without the file the second phase still costs one present.
TEST_P(DialogueTest, BannerShowsItsTextThenPlaysTheAnimationOnce) {
  PutBannerAnimation(4);
  const struct {
    const char* what;
    int speed;
    bool click;
    bool animation;
    uint64_t presents;  // text phase plus animation
  } cases[] = {
      {"text then animation", 160, false, true, 10 + 10},
      {"a click does not shorten it", 160, true, true, 10 + 10},
      {"no text phase", 0, false, true, 10},
      {"missing animation ends at once", 160, false, false, 10 + 1},
  };
  for (const auto& c : cases) {
    // The file is not put back, so the case without an animation has to come last.
    if (!c.animation) std::filesystem::remove(prog.path() + "/effectflic/bt_begin.FLC");
    g_nShowDlgSpeed = c.speed;
    if (c.click) plat::test::In().At(uint32_t(Presents() + 1)).LDown().At(uint32_t(Presents() + 2)).LUp();
    plat::test::ClearSoundEvents();
    const uint64_t before = Presents();
    ShowBattleStartBanner("Defeat every enemy");
    EXPECT_EQ(Presents() - before, c.presents) << c.what;
    EXPECT_EQ(SoundsPlayed("p47.wav"), 1) << c.what;
  }
}

TEST_P(DialogueTest, BannerOverTheSavedScreen) {
  PutBannerAnimation(3);
  g_nShowDlgSpeed = 160;
  std::vector<uint8_t> textPhase;
  // The fifth of the ten text presents, well before the animation starts.
  const uint64_t at = Presents() + 5;
  const int hook = plat::test::OnPresent([&](uint64_t n) {
    // The back surface still holds the frame just shown.
    if (n == at) textPhase = BackAreaPng(RECT{112, 72, 432, 236});
  });
  ShowBattleStartBanner(plat::Utf8ToBig5("擊敗所有敵人").c_str());
  // The hook refers to local variables of this test, so it must be gone before they are.
  plat::test::RemovePresentHook(hook);
  const std::string layout = Is565() ? "L565" : "L555";
  EXPECT_SCREEN_MATCHES("script", "banner_" + layout + ".png", textPhase);
  // The animation ends over the screen as it was, the banner gone.
  EXPECT_EQ(plat::test::Back().At(600, 20), Px(20, 90, 40));
  // This point lies inside the captured banner area, while (600, 20) lies outside it; both must
  // show the original fill.
  EXPECT_EQ(plat::test::Back().At(130, 90), Px(20, 90, 40));
}

TEST_P(DialogueTest, TimedMessageBoxWaitsItsTime) {
  g_nShowDlgSpeed = 96;
  const uint64_t before = Presents();
  ShowTimedMessageBox();
  EXPECT_EQ(Presents() - before, 6u);
  // Unlike the banner, the message box leaves its picture on the back surface.
  EXPECT_NE(plat::test::Back().At(130, 90), Px(20, 90, 40));
}

// TEST_P bodies run only when their suite is instantiated, here for the pixel layouts.
SCRIPT_LAYOUTS(DialogueTest);

}  // namespace
