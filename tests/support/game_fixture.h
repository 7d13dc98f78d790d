// The headless platform of HeadlessTest with the option values put back
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "map/ControlMapProc.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"
#include "vantrel/sound.h"
#include "world/Options.h"

// Whether a debugger line holding the text was written since the last clear.
inline bool DebugLogged(const std::string& text) {
  for (const auto& l : plat::test::DebugLines())
    if (l.bytes.find(text) != std::string::npos) return true;
  return false;
}

// The game of a save file, its picture left out: the tag, stamp and place
// lengths lead to the body.
inline std::string SavedGame(const std::string& file) {
  if (file.size() < 20) return {};
  const size_t stamp = uint8_t(file[18]);
  const size_t place = uint8_t(file[19 + stamp]);
  const size_t body = 19 + stamp + 1 + place + 2 + 38454;
  return file.size() > body ? file.substr(body) : std::string();
}

// The real program headless on the data folder and run's script, its user
// folder under run's "user/" and its output in run's "out.txt" and
// "err.txt": true when it ran and exited with 0 and an empty stderr.
inline bool PlayProgramHeadless(const std::string& data, const quel::test::TempDir& run, const std::string& script) {
  const std::string exe = std::string(QUEL_BINARY_DIR) + "/quelmara";
  if (!std::filesystem::exists(exe)) {
    ADD_FAILURE() << "the program is not built";
    return false;
  }
  const std::string cmd = "timeout 300 env XDG_DATA_HOME='" + run.path() + "/user' '" + exe + "' --headless --data '" +
                          data + "' --script '" + run.path() + "/" + script + "' >'" + run.path() + "/out.txt' 2>'" +
                          run.path() + "/err.txt'";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << run.Read("err.txt");
  EXPECT_EQ(run.Read("err.txt"), "");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.Read("err.txt").empty();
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
    CDS_Buffer::m_lVolume = saved_.soundVolume;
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
    LONG volume = CMP3Player::m_lVolume, soundVolume = CDS_Buffer::m_lVolume;
  } saved_;
};
