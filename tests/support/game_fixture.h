// The platform started headless over a temporary program folder, with the
// game's program-folder global pointing at it and the option values put
// back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_media.h"
#include "support/temp_dir.h"
#include "vantrel/globals.h"
#include "vantrel/sound.h"
#include "world/Options.h"

// Whether a debugger line holding the text was written since the last clear.
inline bool DebugLogged(const std::string& text) {
  for (const auto& l : plat::test::DebugLines())
    if (l.bytes.find(text) != std::string::npos) return true;
  return false;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    c.userDir = user.path();
    ASSERT_TRUE(plat::test::Init(c));
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", prog.path().c_str());
    plat::test::ClearRecorders();
    plat::test::ClearSoundEvents();
  }
  void TearDown() override {
    g_MusicPlayer.Stop();
    g_nShowDlgSpeed = saved_.show;
    g_nMoveStep = saved_.step;
    g_nMoveSpeed = saved_.speed;
    g_nSoundVolume = saved_.sound;
    g_nMusicVolume = saved_.music;
    CMP3Player::m_lVolume = saved_.volume;
    plat::test::Shutdown();
    g_szDirName[0] = '\0';
  }
  // The events of one kind from the music player.
  static std::vector<plat::test::SoundEvent> MusicEvents(plat::test::SoundEvent::Kind kind) {
    std::vector<plat::test::SoundEvent> out;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == plat::test::SoundEvent::Music && e.kind == kind) out.push_back(e);
    return out;
  }

  quel::test::TempDir prog;
  quel::test::TempDir user;

 private:
  struct {
    int show = g_nShowDlgSpeed, step = g_nMoveStep, speed = g_nMoveSpeed, sound = g_nSoundVolume,
        music = g_nMusicVolume;
    LONG volume = CMP3Player::m_lVolume;
  } saved_;
};
