/*
 * Checks what the option setters leave in the globals and static volume fields, and when a new
 * music volume reaches a piece that is already playing. The setter tests walk tables of settings
 * chosen around the points where the result changes, and read the stored value back after each
 * call. The music test depends on order: a volume is set with nothing loaded, then a generated MP3
 * is played and its recorded sound events are examined. The last test starts the platform itself
 * instead of using the fixture, because it shuts the platform down while a player still exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "plat/audio.h"
#include "support/game_fixture.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/Options.h"

namespace {

using plat::test::SoundEvent;

class Options : public GameTest {};

TEST_F(Options, MoveSpeedGivesTheWalkingStep) {
  // The steps fit 6 - setting / 20 in integer division, never below 1: 59 / 20 is 2, which gives
  // 4, and 200 would give -4 but stays at 1.
  const struct {
    int setting, step;
  } cases[] = {{0, 6}, {19, 6}, {20, 5}, {59, 4}, {99, 2}, {100, 1}, {101, 1}, {200, 1}, {100000, 1}};
  for (const auto& c : cases) {
    SetMoveSpeed(c.setting);
    EXPECT_EQ(g_nMoveStep, c.step) << c.setting;
    EXPECT_EQ(g_nMoveSpeed, c.setting) << "stored as given";
  }
}

TEST_F(Options, PlainSettersStore) {
  SetShowDlgSpeed(1500);
  EXPECT_EQ(g_nShowDlgSpeed, 1500);
}

TEST_F(Options, SoundSettingGivesTheSoundsTheirVolume) {
  // Above 10 the volume is (setting - 100) * 50, so 11 gives -4450 and 60 gives -2000. Settings of
  // 10 or less drop straight to -5000, and those above 100 stay at 0.
  const struct {
    int setting;
    LONG volume;
  } cases[] = {{-300, -5000}, {0, -5000}, {10, -5000}, {11, -4450}, {60, -2000}, {100, 0}, {500, 0}};
  for (const auto& c : cases) {
    SetSoundVolume(c.setting);
    EXPECT_EQ(g_nSoundVolume, c.setting);
    EXPECT_EQ(CDS_Buffer::m_lVolume, c.volume) << c.setting;
  }
}

TEST_F(Options, MusicVolumeIsStoredAndAppliedToThePlayingPiece) {
  // No music loaded: only stored, and the next music starts at it.
  SetMusicVolume(4000);
  // The stored value is the setting less 10000, so 4000 becomes -6000.
  EXPECT_EQ(CMP3Player::m_lVolume, -6000);
  EXPECT_TRUE(MusicEvents(SoundEvent::Volume).empty());

  prog.Write("sound/readme.txt", "");
  ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/sound/slg002.mp3",
                                      quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 500, 22050, 1), 22050, 1)));
  ASSERT_TRUE(g_MusicPlayer.Initialize((prog.path() + "/sound/slg002.mp3").c_str()));
  g_MusicPlayer.Play(TRUE);
  const auto plays = MusicEvents(SoundEvent::Play);
  ASSERT_EQ(plays.size(), 1u);
  // The volume was set before the file was loaded, so the start of play itself must carry it,
  // converted to the mixer's scale.
  EXPECT_EQ(plays[0].volume, plat::MixerVolume(-6000));

  // The setting less 10000 is stored even when out of range, but only 0 to 10000 reaches the
  // playing piece: 12000 stores 2000 and sends no volume event. The level of a row that is not
  // applied is never read.
  const struct {
    int v;
    LONG stored;
    bool applied;
    int level;
  } cases[] = {{10000, 0, true, 128},
               {0, -10000, true, 0},
               {8000, -2000, true, plat::MixerVolume(-2000)},
               {12000, 2000, false, 0},
               {-1, -10001, false, 0}};
  for (const auto& c : cases) {
    // Events left from an earlier row would make a setting that was not applied look applied.
    plat::test::ClearSoundEvents();
    SetMusicVolume(c.v);
    EXPECT_EQ(CMP3Player::m_lVolume, c.stored) << c.v;
    const auto vols = MusicEvents(SoundEvent::Volume);
    EXPECT_EQ(!vols.empty(), c.applied) << c.v;
    if (c.applied && !vols.empty()) {
      EXPECT_EQ(vols.back().volume, c.level) << c.v;
    }
  }
}

}  // namespace

namespace {

// The music player is a static object: it outlives the platform's shutdown
// and must find no open mixer when it is destroyed at exit.
TEST(MusicPlayerLifetime, ShutdownClosesTheMixerUnderAPlayingPlayer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that is always there
  quel::test::TempDir prog;
  plat::Config c = plat::test::HeadlessConfig();
  c.programDir = prog.path();
  c.audio = plat::AudioMode::Device;  // SDL's dummy driver under the test run
  ASSERT_TRUE(plat::test::Init(c));
  prog.Write("sound/readme.txt", "");
  ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/sound/a.mp3",
                                      quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 300, 22050, 1), 22050, 1)));
  auto player = std::make_unique<CMP3Player>();
  // The skip returns from the test at once, so the platform has to be shut down before it.
  if (!player->Initialize((prog.path() + "/sound/a.mp3").c_str()) || !g_lpSound->m_pDevice) {
    plat::test::Shutdown();
    GTEST_SKIP() << "no audio device";
  }
  player->Play(TRUE);
  // The shutdown comes while the piece still plays and before the player is destroyed; the other
  // order would not exercise the late destructor.
  plat::test::Shutdown();
  EXPECT_EQ(g_lpSound->m_pDevice, nullptr);
  player.reset();  // as at exit
}

}  // namespace
