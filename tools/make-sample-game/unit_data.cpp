// The battle units' voices: an attack cry and a hurt cry for the careers
// with voices of their own (p33, p32) and for all the others (p30, p29).
#include <filesystem>

#include "sample.h"
#include "tools/lib/wav_writer.h"

SAMPLE_STEP(unit_data, 115) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "sound", ec);
  if (ec) return false;
  using quel::tools::WriteToneWav;
  return WriteToneWav(dir + "sound/p33.wav", 660, 220) && WriteToneWav(dir + "sound/p32.wav", 330, 180) &&
         WriteToneWav(dir + "sound/p30.wav", 440, 200) && WriteToneWav(dir + "sound/p29.wav", 220, 160);
}
