#include <gtest/gtest.h>

#include <string>

#include "frame/BasicApp.h"
#include "frame/LoadingScreen.h"
#include "graphics/MmxBlender.h"
#include "plat/settings.h"
#include "support/game_fixture.h"
#include "town/MainUIProc.h"
#include "vantrel/directdraw.h"
#include "world/GameWorld.h"

namespace {

class TitleStandIn : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    savedUnitSize_ = g_nUnitSize;
  }
  void TearDown() override {
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    g_nUnitSize = savedUnitSize_;
    GameTest::TearDown();
  }
  static DWORD Stored(const char* name) {
    DWORD v = 0xDEAD;
    EXPECT_EQ(plat::Settings::ReadDword("", name, &v), plat::SettingStatus::Ok) << name;
    return v;
  }

 private:
  int savedUnitSize_ = 80;
};

TEST_F(TitleStandIn, StoredSettingsReplaceTheGlobalsAndMissingOnesAreWritten) {
  g_nUnitSize = 120;
  g_nMoveSpeed = 25;
  g_nShowDlgSpeed = 2000;
  g_nSoundVolume = 0;
  g_nMusicVolume = 5000;
  ASSERT_TRUE(plat::Settings::WriteDword("", "MoveSpeed", 60));
  ASSERT_TRUE(plat::Settings::WriteDword("", "MusicVolumn", 9000));
  ASSERT_TRUE(plat::Settings::WriteString("", "ShowDlgSpeed", "fast"));  // of another type: missing
  {
    CMainUIProc title;
  }
  EXPECT_EQ(g_nMoveSpeed, 60);
  EXPECT_EQ(g_nMusicVolume, 9000);
  EXPECT_EQ(g_nUnitSize, 120);
  EXPECT_EQ(g_nShowDlgSpeed, 2000);
  EXPECT_EQ(Stored("UnitSize"), 120u);
  EXPECT_EQ(Stored("ShowDlgSpeed"), 2000u);
  EXPECT_EQ(Stored("SoundVolumn"), 0u);
  EXPECT_EQ(Stored("MoveSpeed"), 60u);

  // A stored unit size beats the one from the command line.
  g_nUnitSize = 150;
  CMainUIProc again;
  EXPECT_EQ(g_nUnitSize, 120);
}

TEST_F(TitleStandIn, BeginningMakesAFreshGameState) {
  CMainUIProc title;
  title.OnBeginProc();
  CGameWorld* first = g_pGameWorld;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_pTriggleExecutor->m_pTrigger, nullptr);
  title.OnBeginProc();
  EXPECT_NE(g_pGameWorld, nullptr);
  EXPECT_TRUE(title.OnUpdate());  // no display yet: nothing to draw, no crash
}

TEST_F(TitleStandIn, BlenderLivesWithTheTitleAndBeginningEndsALoadingScreen) {
  g_lpDD = new CDirectDraw;
  ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  g_MmxBlender.Reset();
  {
    CMainUIProc title;
    EXPECT_NE(g_MmxBlender.m_wHalfMask, 0) << "set up from the back surface before any other screen";
    g_pLoadingPicture = new CDibBmp(g_lpDD->m_lpDD);
    title.OnBeginProc();
    EXPECT_EQ(g_pLoadingPicture, nullptr);
  }
  EXPECT_EQ(g_MmxBlender.m_wHalfMask, 0);
  delete g_lpDD;
  g_lpDD = nullptr;
}

}  // namespace
