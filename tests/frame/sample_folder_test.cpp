// The sample game folder holds what the controls, the loading screen and
// the tutorial player load, and they load it.
#include <cstdlib>

#include "frame/LoadingScreen.h"
#include "frame_fixture.h"
#include "graphics/GoxBmp.h"
#include "package/ZipPackage.h"
#include "vantrel/sound.h"
#include "world/GameWorld.h"

namespace {

class SampleFolderTest : public FrameTest {};

TEST_P(SampleFolderTest, LoadingPicturesTutorialsAndButtonSounds) {
  // The tool fills the test's temporary program folder. The path is quoted for the shell, and the
  // tool's normal output is dropped while errors still show.
  const std::string cmd = std::string(QUEL_BINARY_DIR) + "/make-sample-game '" + prog.path() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  CZipPackage pkg;
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  // The globals borrow these local objects, so they are set back to null below while the objects
  // still exist.
  g_pZipPackage = &pkg;
  CGameWorld world;
  g_pGameWorld = &world;
  for (const int story : {3, 9}) {  // the story's own stage, then a replayed one
    // The stage stays 3 while the story stage is 3 and then 9, so both the equal and the differing
    // case must give a full 640 by 480 picture.
    world.m_nStage = 3;
    world.m_nStoryStage = story;
    BeginLoadingScreen();
    ASSERT_NE(g_pLoadingPicture, nullptr);
    EXPECT_EQ(g_pLoadingPicture->m_nWidth, 640) << story;
    EXPECT_EQ(g_pLoadingPicture->m_nHeight, 480) << story;
  }
  // Ends the loading screen while the world and the package are still reachable through their
  // globals.
  EndLoadingScreen();
  g_pGameWorld = nullptr;
  g_pZipPackage = nullptr;

  for (const char* flc : {"MainUI\\team.flc", "MainUI\\arm.flc", "MainUI\\career.flc", "MainUI\\battle.flc"}) {
    CGoxBmp gox;
    EXPECT_TRUE(gox.LoadFlc(flc, g_b565, nullptr)) << flc;
    EXPECT_EQ(gox.GetFrameCount(), 2) << flc;
  }
  for (const char* wav : {"Sound\\btndown.wav", "Sound\\btnmove.wav"}) {
    CDS_Buffer sound;
    EXPECT_TRUE(sound.LoadWave(g_lpSound, wav, 1)) << wav;
    EXPECT_GT(sound.m_dwLength, 0u) << wav;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampleFolderTest, ::testing::Values(plat::PixelLayout::R565), LayoutName);

}  // namespace
