#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "plat/backend.h"
#include "plat/init.h"
#include "plat/platform.h"
#include "plat/test_hooks.h"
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

// A user folder that cannot be made stops the start with a reason; in a
// window the reason is shown in a box too, since a launcher shows no stderr.
TEST(PlatformInit, AnUnwritableUserFolderIsToldInABoxInAWindow) {
  // No display may answer the box: SDL would show a real one.
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : names)
    if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
  for (const char* name : names) unsetenv(name);
  for (plat::BackendKind kind : {plat::BackendKind::Headless, plat::BackendKind::Sdl}) {
    quel::test::TempDir dir;
    plat::Config cfg = kind == plat::BackendKind::Sdl ? plat::test::SdlConfig() : plat::test::HeadlessConfig();
    cfg.programDir = dir.path();
    cfg.userDir = "/dev/null/quelmara";  // below a file: never a folder, even for root
    plat::test::ClearRecorders();
    std::string error;
    EXPECT_FALSE(plat::Init(cfg, &error));
    EXPECT_NE(error.find("/dev/null/quelmara/save"), std::string::npos) << error;
    const auto& boxes = plat::test::MessageBoxes();
    if (kind == plat::BackendKind::Headless) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].text.find("/dev/null/quelmara/save"), std::string::npos) << boxes[0].text;
    }
    EXPECT_EQ(plat::GetBackend(), nullptr);
    plat::Shutdown();
  }
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}
