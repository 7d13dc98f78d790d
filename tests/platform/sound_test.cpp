/*
 * Checks sound loading and playback with WAV files generated on the spot and damaged where a test
 * needs it. LoadWave reads a file and sets the length; Play and Stop then change the buffer's flag
 * and start tick and leave entries in SoundEvents, which the tests read instead of listening. Time
 * moves only as far as Advance takes it in the tests that compare ticks. The volume and g_lpSound
 * are shared by all buffers, so tests that change them put them back or close the audio. The last
 * test runs the real mixer on SDL's dummy driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "media_fixture.h"
#include "vantrel/sound.h"

using plat::test::SoundEvent;
using plat::test::SoundEvents;

class SoundTest : public MediaTest {
 protected:
  // Builds a complete WAV file in memory, so that a test can patch header bytes before writing it
  // out.
  std::string Bytes(quel::tools::WavFormat fmt, int ms) {
    const auto b = quel::tools::WavBytes(fmt, quel::tools::ToneSamples(440, ms, fmt.rate, fmt.channels));
    return std::string(b.begin(), b.end());
  }
  // Searches the debug lines still recorded; clear the recorders first when the line must come
  // from one particular call.
  static bool Logged(const char* what) {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.find(what) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SoundTest, LengthComesFromTheHeader) {
  struct Case {
    int rate, channels, bits, ms;
    uint32_t patchedByteRate;  // 0: as written
    DWORD length;
  };
  // The length is data bytes * 1000 / byte rate. The patched case has 44100 bytes at a claimed
  // 88200 a second, hence 500 ms instead of 1000.
  const Case cases[] = {
      {22050, 1, 16, 1000, 0, 1000},    {44100, 2, 16, 250, 0, 250},
      {11025, 1, 8, 333, 0, 332},        // 3671 bytes at 11025 a second: truncated
      {22050, 1, 16, 1000, 88200, 500},  // the header's byte rate is what counts
      {44100, 2, 16, 7000, 0, 7000},     // data reaching past the first MiB
  };
  for (const auto& c : cases) {
    std::string b = Bytes({c.rate, c.channels, c.bits}, c.ms);
    // The byte rate sits at offset 28 of the header, stored little-endian, so the copy relies on a
    // host of the same byte order.
    if (c.patchedByteRate) std::memcpy(&b[28], &c.patchedByteRate, 4);
    const std::string path = prog.Write("sound/t.wav", b);
    CDS_Buffer buf;
    EXPECT_TRUE(buf.LoadWave(g_lpSound, path.c_str(), 1)) << c.rate << "/" << c.bits;
    EXPECT_EQ(buf.m_dwLength, c.length) << c.rate << "/" << c.bits;
  }
}

TEST_F(SoundTest, DamagedOrMissingFilesLoadNothingAndSaySo) {
  const std::string good = Bytes({}, 100);  // fmt at 12, data header at 36
  // Returns a copy of the good file with n bytes overwritten; the original stays intact for the
  // next case. The caller must keep at + n inside the file.
  auto with = [&](size_t at, const char* bytes, size_t n) {
    std::string s = good;
    std::memcpy(&s[at], bytes, n);
    return s;
  };
  const uint32_t zero = 0, huge = 0x7FFFFFF0;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Offset 8 holds the form type, 12 the format chunk's name and 16 its size. A zero byte rate has
  // to be refused before the length is worked out, since it is the divisor.
  const Case cases[] = {
      {"empty", ""},
      {"riff only", "RIFF"},
      {"not wave", with(8, "AVI ", 4)},
      {"short format chunk", with(16, "\x08\0\0\0", 4).substr(0, 30)},
      {"zero byte rate", with(28, reinterpret_cast<const char*>(&zero), 4)},
      {"no format chunk", with(12, "junk", 4).substr(0, 36)},
      {"format chunk size past the end", with(16, reinterpret_cast<const char*>(&huge), 4)},
      {"header cut in the format chunk", good.substr(0, 20)},
  };
  for (const auto& c : cases) {
    plat::test::ClearRecorders();
    const std::string path = prog.Write("sound/bad.wav", c.bytes);
    CDS_Buffer buf;
    EXPECT_FALSE(buf.LoadWave(g_lpSound, path.c_str(), 1)) << c.name;
    EXPECT_EQ(buf.m_dwLength, 0u) << c.name;
    EXPECT_TRUE(Logged("CDS_Buffer::LoadWave")) << c.name;
    buf.Play(1);  // harmless on an empty buffer
    buf.Stop();
  }
  CDS_Buffer missing;
  EXPECT_FALSE(missing.LoadWave(g_lpSound, (prog.path() + "/sound/none.wav").c_str(), 1));
  // A null path fails like a missing file.
  EXPECT_FALSE(missing.LoadWave(g_lpSound, nullptr, 1));
  // Play on the empty buffers above must have reached no voice.
  for (const auto& e : SoundEvents()) EXPECT_NE(e.kind, SoundEvent::Play);
}

TEST_F(SoundTest, DataSizePastTheEndCountsTheBytesThatAreThere) {
  std::string b = Bytes({22050, 1, 16}, 1000);
  const uint32_t claimed = 0x7FFFFFF0;
  // The data chunk's size field is at offset 40, just before the samples at 44.
  std::memcpy(&b[40], &claimed, 4);
  b.resize(44 + 22050);  // half a second of samples really present
  const std::string path = prog.Write("sound/cut.wav", b);
  CDS_Buffer buf;
  EXPECT_TRUE(buf.LoadWave(g_lpSound, path.c_str(), 1));
  // 22050 bytes at 44100 bytes a second; the claimed size would have given hours.
  EXPECT_EQ(buf.m_dwLength, 500u);
}

TEST_F(SoundTest, PlayStampsAndFlagsUntilStop) {
  const std::string path = Tone("Sound/BtnDown.WAV", 200);
  {
    // The inner scope destroys the buffer before the events are read, which is what records the
    // final Release.
    CDS_Buffer buf;
    // The file is found despite the other letter case and the backslash, while the Load event
    // keeps the path as it was passed.
    ASSERT_TRUE(buf.LoadWave(g_lpSound, (prog.path() + "/sound\\btndown.wav").c_str(), 1));
    EXPECT_FALSE(buf.m_bPlaying);
    const uint32_t t0 = Tick();
    buf.Play(0);
    EXPECT_EQ(buf.m_dwStartTick, t0);
    EXPECT_TRUE(buf.m_bPlaying);
    Advance(5000);  // long past its end: only Stop clears the flag
    EXPECT_TRUE(buf.m_bPlaying);
    buf.Play(1);  // again from the start
    EXPECT_EQ(buf.m_dwStartTick, t0 + 5000);
    buf.Stop();
    EXPECT_FALSE(buf.m_bPlaying);
  }
  const auto& ev = SoundEvents();
  ASSERT_EQ(ev.size(), 5u);
  // The second Play restarts the sound without a Stop event in between.
  const SoundEvent::Kind kinds[] = {SoundEvent::Load, SoundEvent::Play, SoundEvent::Play, SoundEvent::Stop,
                                    SoundEvent::Release};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ev[i].kind, kinds[i]) << i;
  EXPECT_FALSE(ev[1].loop);
  EXPECT_TRUE(ev[2].loop);
  EXPECT_EQ(ev[2].tick, ev[1].tick + 5000);
  EXPECT_EQ(ev[0].path, prog.path() + "/sound\\btndown.wav");
}

TEST_F(SoundTest, PlayTakesTheSoundVolume) {
  CDS_Buffer buf;
  ASSERT_TRUE(buf.LoadWave(g_lpSound, Tone("sound/v.wav", 50).c_str(), 1));
  const struct {
    LONG volume;
    int level;
  } cases[] = {{0, 128}, {-2000, 13}, {-5000, 0}, {-10000, 0}};
  // The volume is in hundredths of a decibel: -2000 is a tenth of the amplitude, 128 * 0.1 = 12.8,
  // rounded to 13. At -5000 the result is about 0.4 and rounds to 0.
  for (const auto& c : cases) {
    CDS_Buffer::m_lVolume = c.volume;
    plat::test::ClearSoundEvents();
    // Looped, because a second once-play with no time passed would go on silently and record no
    // event.
    buf.Play(1);
    ASSERT_EQ(SoundEvents().size(), 1u);
    EXPECT_EQ(SoundEvents()[0].volume, c.level) << c.volume;
  }
  // The volume is static, so it would carry over into other tests.
  CDS_Buffer::m_lVolume = 0;
}

// Loops that ask for a sound on every pass (the timed refusals) let it play
// on; a stop, its end or a looped play starts it again.
TEST_F(SoundTest, OncePlayWhileStillPlayingGoesOn) {
  CDS_Buffer buf;
  ASSERT_TRUE(buf.LoadWave(g_lpSound, Tone("sound/p20.wav", 300).c_str(), 1));
  auto plays = [] {
    int n = 0;
    for (const auto& e : SoundEvents()) n += e.kind == SoundEvent::Play;
    return n;
  };
  const uint32_t t0 = Tick();
  buf.Play(0);
  Advance(100);
  // Only 100 of the 300 ms have passed: no new event, and the start tick stays that of the first
  // call.
  buf.Play(0);
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(buf.m_dwStartTick, t0);
  Advance(250);  // past its end
  // 350 ms after the start the sound has ended, so this call starts it afresh and stamps a new
  // tick.
  buf.Play(0);
  EXPECT_EQ(plays(), 2);
  EXPECT_EQ(buf.m_dwStartTick, t0 + 350);
  buf.Stop();
  buf.Play(0);
  EXPECT_EQ(plays(), 3);
  // The looped play starts the sound again although a once-play is still running, making four; the
  // next call makes five.
  buf.Play(1);
  buf.Play(0);  // a looped voice is not a once-play that goes on
  EXPECT_EQ(plays(), 5);
}

TEST_F(SoundTest, DeviceWordFollowsTheAudioMode) {
  struct Case {
    plat::AudioMode mode;
    bool device;
  };
  // Recording mode sets the device word without opening SDL audio, so code that tests the word
  // takes its usual path.
  const Case cases[] = {{plat::AudioMode::Recording, true}, {plat::AudioMode::None, false}};
  for (const auto& c : cases) {
    UseAudio(c.mode);
    EXPECT_EQ(g_lpSound->m_pDevice != nullptr, c.device);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device may open unless asked for";
    // The classes keep working without a device.
    CDS_Buffer buf;
    EXPECT_TRUE(buf.LoadWave(g_lpSound, Tone("s.wav", 100).c_str(), 1));
    buf.Play(0);
    EXPECT_TRUE(buf.m_bPlaying);
  }
  plat::CloseAudio();
  EXPECT_EQ(g_lpSound->m_pDevice, nullptr);
}

// With SDL's dummy audio driver the real mixer opens and takes sounds.
TEST_F(SoundTest, DeviceModePlaysThroughTheMixer) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real speaker in tests
  UseAudio(plat::AudioMode::Device);
  ASSERT_NE(g_lpSound->m_pDevice, nullptr);
  CDS_Buffer buf;
  ASSERT_TRUE(buf.LoadWave(g_lpSound, Tone("s.wav", 300, {44100, 2, 16}).c_str(), 1));
  EXPECT_EQ(buf.m_dwLength, 300u);
  EXPECT_TRUE(buf.Play(1));
  EXPECT_TRUE(buf.Stop());
  CMP3Player music;
  ASSERT_TRUE(music.Initialize(Tone("m.wav", 300).c_str()));
  music.Play(TRUE);
  music.Pause(true);
  // A paused track is not a stopped one; only Stop makes IsStop true.
  EXPECT_FALSE(music.IsStop());
  music.Pause(false);
  EXPECT_FALSE(music.IsStop());
  music.Stop();
  EXPECT_TRUE(music.IsStop());
  plat::CloseAudio();
  EXPECT_EQ(g_lpSound->m_pDevice, nullptr);
}
