#include <gtest/gtest.h>

#include "plat/test_hooks_app.h"
#include "support/temp_dir.h"
#include "vantrel/sound.h"

// Start-up opens the audio side, so the game's "no sound device" test sees
// the truth from its first frame; shutdown closes it again.
TEST(PlatformInit, OpensAudioForTheModeAndClosesItAtShutdown) {
  struct Case {
    plat::AudioMode mode;
    bool device;
  };
  const Case cases[] = {{plat::AudioMode::Recording, true}, {plat::AudioMode::None, false}};
  for (const auto& c : cases) {
    quel::test::TempDir dir;
    plat::Config cfg = plat::test::HeadlessConfig();
    cfg.programDir = dir.path();
    cfg.audio = c.mode;
    ASSERT_TRUE(plat::test::Init(cfg));
    EXPECT_EQ(g_lpSound->m_pDevice != nullptr, c.device);
    plat::test::Shutdown();
    EXPECT_EQ(g_lpSound->m_pDevice, nullptr);
  }
}
