// The sample game folder holds what the dialogue box, the banner, the game
// over and the ending load, and they load it.
#include <cstdlib>
#include <string>

#include "frame/LoadingScreen.h"
#include "graphics/GoxBmp.h"
#include "helpers/script_fixture.h"
#include "package/PackageBitmap.h"
#include "script/DialogueBox.h"
#include "support/sample_folder.h"
#include "vantrel/sound.h"
#include "vantrel/video.h"

namespace {

class SampleScriptRunTest : public ScriptRunTest {};

TEST_P(SampleScriptRunTest, PicturesAnimationsMovieAndSounds) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  g_pZipPackage = &pkg;

  for (const std::string name :
       {"MainUI\\dh201.bmp", "MainUI\\zd401.bmp", "MainUI\\zd601.bmp", "MainUI\\end\\end101.bmp",
        "MainUI\\end\\end201.bmp", "MainUI\\end\\end301.bmp", "MainUI\\end\\end401.bmp"}) {
    CDibBmp bmp(g_lpDD->m_lpDD);
    EXPECT_TRUE(LoadPackageBitmap(&bmp, name.c_str(), 0)) << name;
  }
  for (const auto& [flc, frames] : {std::pair{"MainUI\\mouse.flc", 2}, std::pair{"effectflic\\bt_begin.FLC", 12}}) {
    CGoxBmp gox;
    EXPECT_TRUE(gox.LoadFlc(flc, g_b565, nullptr)) << flc;
    EXPECT_EQ(gox.GetFrameCount(), frames) << flc;
  }
  for (const char* wav : {"sound\\p47.wav", "sound\\p50.wav"}) {
    CDS_Buffer sound;
    EXPECT_TRUE(sound.LoadWave(g_lpSound, wav, 1)) << wav;
  }
  char movie[MAX_PATH];
  MakeMoviePath(movie, "ending.avi");
  CAMVideo v;
  v.Initialize(g_lpDD->m_lpDD, g_lpDD->m_lpDDSFront, g_lpDD->m_lpDDSBack);
  EXPECT_TRUE(v.Open(movie, 0, TRUE));
  EXPECT_EQ(v.m_llDuration, 3 * 10'000'000LL);

  // The banner's animation reveals itself over the screen and ends.
  g_nShowDlgSpeed = 0;
  g_lpDD->FillBackBuf(nullptr, 0);
  ShowBattleStartBanner("x");
  EXPECT_GT(plat::test::Back().Count(RECT{189, 209, 189 + 260, 209 + 60}, [](uint16_t p) { return p != 0; }), 1000);
}

SCRIPT_LAYOUT_ONE(SampleScriptRunTest);

}  // namespace
