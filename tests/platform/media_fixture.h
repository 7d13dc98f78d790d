// The core set-up plus the audio side in a chosen mode (recording by
// default: nothing is opened, every sound is recorded).
#pragma once

#include <string>

#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/config.h"
#include "plat/test_hooks_media.h"
#include "platform_fixture.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"

class MediaTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    UseAudio(plat::AudioMode::Recording);
  }
  void TearDown() override {
    plat::CloseAudio();
    plat::test::ClearSoundEvents();
    plat::test::ClearFakeMovies();
    PlatformTest::TearDown();
  }
  void UseAudio(plat::AudioMode mode) {
    plat::CloseAudio();
    plat::MutableConfig().audio = mode;
    plat::OpenAudio();
    plat::test::ClearSoundEvents();
  }
  // A tone file in the program folder; returns its full path.
  std::string Tone(const std::string& rel, int ms, quel::tools::WavFormat fmt = {}) {
    const auto bytes = quel::tools::WavBytes(fmt, quel::tools::ToneSamples(440, ms, fmt.rate, fmt.channels));
    return prog.Write(rel, std::string(bytes.begin(), bytes.end()));
  }
  static uint32_t Tick() { return plat::TickNow(); }
  static void Advance(uint32_t ms) { plat::ClockAdvance(ms); }
};
