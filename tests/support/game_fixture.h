// The headless platform of HeadlessTest with the option values put back
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "map/ControlMapProc.h"
#include "support/headless_fixture.h"
#include "vantrel/sound.h"
#include "world/Options.h"

// Whether a debugger line holding the text was written since the last clear.
inline bool DebugLogged(const std::string& text) {
  for (const auto& l : plat::test::DebugLines())
    if (l.bytes.find(text) != std::string::npos) return true;
  return false;
}

class GameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The world map's gate blink is program-wide: a test that ran a world
    // map before would leave it part-way through its cycle.
    g_GateBlink = {};
  }
  void TearDown() override {
    g_MusicPlayer.Stop();
    g_nShowDlgSpeed = saved_.show;
    g_nMoveStep = saved_.step;
    g_nMoveSpeed = saved_.speed;
    g_nSoundVolume = saved_.sound;
    g_nMusicVolume = saved_.music;
    CMP3Player::m_lVolume = saved_.volume;
    HeadlessTest::TearDown();
  }
  // The events of one kind from the music player.
  static std::vector<plat::test::SoundEvent> MusicEvents(plat::test::SoundEvent::Kind kind) {
    std::vector<plat::test::SoundEvent> out;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == plat::test::SoundEvent::Music && e.kind == kind) out.push_back(e);
    return out;
  }

 private:
  struct {
    int show = g_nShowDlgSpeed, step = g_nMoveStep, speed = g_nMoveSpeed, sound = g_nSoundVolume,
        music = g_nMusicVolume;
    LONG volume = CMP3Player::m_lVolume;
  } saved_;
};
