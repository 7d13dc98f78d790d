/*
 * Drives CMP3Player against the recording audio mode, where nothing is heard: the tests move the
 * clock and read back IsStop and the list of sound events. Song writes a tone as WAV data under
 * any name, so even an .mp3 name usually holds WAV bytes. A player is loaded by Initialize,
 * started by Play and asked by IsStop whether its piece has run out. The volume for the next Play
 * is a static shared by all players, which is why the fixture saves and restores it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "media_fixture.h"
#include "vantrel/sound.h"

using plat::test::SoundEvent;
using plat::test::SoundEvents;

class MusicTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // The static outlives the fixture, so a test that changes it would otherwise alter the levels
    // seen by later tests.
    savedVolume_ = CMP3Player::m_lVolume;
    CMP3Player::m_lVolume = 0;
  }
  void TearDown() override {
    CMP3Player::m_lVolume = savedVolume_;
    MediaTest::TearDown();
  }
  // Music goes through the same decoding path as WAV files.
  std::string Song(const char* name, int ms) { return Tone(std::string("sound/") + name, ms); }
  // Copies the events of one kind in the order they were recorded, so an index counts only within
  // that kind.
  static std::vector<SoundEvent> Of(SoundEvent::Kind kind) {
    std::vector<SoundEvent> out;
    for (const auto& e : SoundEvents())
      if (e.kind == kind) out.push_back(e);
    return out;
  }

 private:
  LONG savedVolume_ = 0;
};

TEST_F(MusicTest, MixerVolumeIsTenToTheHundredthsOfDecibelsOver2000) {
  const struct {
    LONG v;
    int level;
  } cases[] = {{0, 128},   {-600, 64},  {-1000, 40}, {-2000, 13}, {-5000, 0},
               {-9999, 0}, {-10000, 0}, {-20000, 0}, {500, 128},  {-100, 114}};
  // The level is 128 * 10^(v / 2000), rounded and held at 128 for positive values. For -2000 this
  // is 12.8, so 13; for -5000 it is 0.4, so 0.
  for (const auto& c : cases) EXPECT_EQ(plat::MixerVolume(c.v), c.level) << c.v;
}

TEST_F(MusicTest, IsStopThroughALifetime) {
  CMP3Player p;
  EXPECT_TRUE(p.IsStop());
  EXPECT_EQ(p.m_pBasicAudio, nullptr);
  EXPECT_EQ(p.m_bLoaded, 0);
  ASSERT_TRUE(p.Initialize(Song("slg002.mp3", 1000).c_str()));
  EXPECT_NE(p.m_pBasicAudio, nullptr);
  EXPECT_NE(p.m_bLoaded, 0);
  EXPECT_TRUE(p.IsStop()) << "loaded, not yet played";
  p.Play(FALSE);
  EXPECT_FALSE(p.IsStop());
  p.Pause(true);
  EXPECT_FALSE(p.IsStop()) << "paused is not stopped";
  p.Pause(false);
  p.Stop();
  EXPECT_TRUE(p.IsStop());
  EXPECT_NE(p.m_bLoaded, 0) << "Stop keeps the file";
  p.Play(FALSE);
  EXPECT_FALSE(p.IsStop());
  // The piece lasts 1000 ms; the two steps stand just before its end and exactly on it.
  Advance(999);
  EXPECT_FALSE(p.IsStop());
  Advance(1);
  EXPECT_TRUE(p.IsStop()) << "a one-shot that ran out";
  p.Play(TRUE);
  Advance(60000);
  EXPECT_FALSE(p.IsStop()) << "a looped piece never runs out";
}

TEST_F(MusicTest, TwoPlayersOnePausedOneResumedWhereItStopped) {
  CMP3Player town, game;
  ASSERT_TRUE(town.Initialize(Song("town.wav", 1000).c_str()));
  ASSERT_TRUE(game.Initialize(Song("back.wav", 3000).c_str()));
  town.Play(FALSE);
  // The piece is 1000 ms long and pauses at 400. The 5000 ms that follow pass only for the other
  // player, which loops, so 600 ms are still left after the resume.
  Advance(400);
  town.Pause(true);
  game.Play(TRUE);
  Advance(5000);
  EXPECT_FALSE(town.IsStop());
  EXPECT_FALSE(game.IsStop());
  town.Pause(false);
  Advance(599);  // 999 ms of the piece played in all
  EXPECT_FALSE(town.IsStop());
  EXPECT_FALSE(game.IsStop());
  Advance(1);
  EXPECT_TRUE(town.IsStop());
  EXPECT_FALSE(game.IsStop());
  ASSERT_EQ(Of(SoundEvent::Pause).size(), 1u);
  ASSERT_EQ(Of(SoundEvent::Resume).size(), 1u);
  EXPECT_EQ(Of(SoundEvent::Resume)[0].path, prog.path() + "/sound/town.wav");
}

TEST_F(MusicTest, PauseAndResumeOnlyActOnTheMatchingState) {
  CMP3Player p;
  p.Pause(true);  // nothing loaded
  ASSERT_TRUE(p.Initialize(Song("a.wav", 500).c_str()));
  p.Pause(true);   // not playing
  p.Pause(false);  // not paused
  EXPECT_TRUE(p.IsStop());
  p.Play(TRUE);
  p.Pause(false);  // playing, not paused
  p.Pause(true);
  p.Pause(true);  // already paused
  // Of all the calls above, only the first Pause(true) during play changes anything and is
  // recorded.
  EXPECT_EQ(Of(SoundEvent::Pause).size(), 1u);
  EXPECT_TRUE(Of(SoundEvent::Resume).empty());
}

TEST_F(MusicTest, StaticVolumeAtTheNextPlayBasicAudioAtOnce) {
  CMP3Player p;
  ASSERT_TRUE(p.Initialize(Song("a.wav", 500).c_str()));
  // Play reads the static once: -2000 gives level 13, and the later -1000 waits for the next Play.
  // put_Volume acts on the playing piece at once, but the next Play takes the static again, so the
  // level is 40 and not 64.
  CMP3Player::m_lVolume = -2000;
  p.Play(TRUE);
  CMP3Player::m_lVolume = -1000;  // not the playing piece's
  ASSERT_EQ(Of(SoundEvent::Play).size(), 1u);
  EXPECT_EQ(Of(SoundEvent::Play)[0].volume, 13);
  ASSERT_EQ(p.m_pBasicAudio->put_Volume(-600), S_OK);
  LONG v = 1;
  p.m_pBasicAudio->get_Volume(&v);
  EXPECT_EQ(v, -600);
  ASSERT_EQ(Of(SoundEvent::Volume).size(), 1u);
  EXPECT_EQ(Of(SoundEvent::Volume)[0].volume, 64);
  p.Play(TRUE);
  EXPECT_EQ(Of(SoundEvent::Play)[1].volume, 40);
}

TEST_F(MusicTest, AFailedInitializeHoldsNothing) {
  CMP3Player p;
  // Loads a good song first, so the first failure must also let go of what the player already
  // held.
  ASSERT_TRUE(p.Initialize(Song("a.wav", 500).c_str()));
  const std::string bad = prog.Write("sound/bad.mp3", "ID3 this is no music at all");
  // The three paths are a file that cannot be decoded, a missing file and an empty name.
  for (const std::string& path : {bad, prog.path() + "/sound/none.mp3", std::string()}) {
    plat::test::ClearRecorders();
    EXPECT_FALSE(p.Initialize(path.c_str())) << path;
    EXPECT_EQ(p.m_bLoaded, 0);
    EXPECT_EQ(p.m_pBasicAudio, nullptr);
    p.Play(TRUE);
    EXPECT_TRUE(p.IsStop());
    ASSERT_FALSE(plat::test::DebugLines().empty());
    EXPECT_NE(plat::test::DebugLines()[0].bytes.find("CMP3Player::Initialize"), std::string::npos);
  }
}

TEST_F(MusicTest, PlayersComeAndGoWithoutUsingUpChannels) {
  const std::string song = Song("a.wav", 500);
  CMP3Player keep;
  ASSERT_TRUE(keep.Initialize(song.c_str()));
  keep.Play(TRUE);
  // Each player is destroyed while still looping, at the end of its pass. If the destructor did
  // not give the channel back, a limited pool would run out, or keep would lose its own.
  for (int i = 0; i < 200; ++i) {
    auto p = std::make_unique<CMP3Player>();
    ASSERT_TRUE(p->Initialize(song.c_str()));
    p->Play(TRUE);
    ASSERT_FALSE(p->IsStop()) << "player " << i;
  }
  EXPECT_FALSE(keep.IsStop());
}

TEST_F(MusicTest, ARewrittenFileIsDecodedAfresh) {
  CMP3Player p;
  const std::string path = Song("a.wav", 500);
  ASSERT_TRUE(p.Initialize(path.c_str()));
  Tone("sound/a.wav", 2000);
  ASSERT_TRUE(p.Initialize(path.c_str()));
  p.Play(FALSE);
  // 1000 ms lies past the old 500 ms but within the new 2000 ms, so only a fresh decode is still
  // playing.
  Advance(1000);
  EXPECT_FALSE(p.IsStop());
}

TEST_F(MusicTest, RealMp3FilesPlayForTheirLength) {
  const auto mp3 = quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 2000, 44100, 2), 44100, 2);
  if (mp3.empty()) GTEST_SKIP() << "no MP3 encoder in this ffmpeg";
  const std::string path = prog.Write("sound/slg002.mp3", std::string(mp3.begin(), mp3.end()));
  CMP3Player p;
  ASSERT_TRUE(p.Initialize((prog.path() + "/Sound\\SLG002.MP3").c_str()));
  p.Play(FALSE);
  // An MP3 frame at 44100 Hz holds 1152 samples, about 26 ms, so the real length may differ a
  // little from 2000 ms. The checks stand at 1950 and 2150 ms.
  Advance(1950);
  EXPECT_FALSE(p.IsStop());
  Advance(200);  // the encoder's padding is at most a frame or two
  EXPECT_TRUE(p.IsStop());
}

// Lives until the program's statics are destroyed, as the game's own global
// player does; its destructor then runs after the mixer has gone.
CMP3Player g_lastingPlayer;

TEST_F(MusicTest, AGlobalPlayerOutlivesTheMixer) {
  ASSERT_TRUE(g_lastingPlayer.Initialize(Song("a.wav", 500).c_str()));
  // Left looping on purpose: the fixture closes the audio while this player still holds its piece.
  g_lastingPlayer.Play(TRUE);
  EXPECT_FALSE(g_lastingPlayer.IsStop());
}
