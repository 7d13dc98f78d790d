// The wind, dark and light spells' animations and sounds: labelled
// placeholders, bright on black so the alpha draw shows them, each sized
// to how its effect hangs it from the point, and tones of distinct pitch.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/effect_flc.h"
#include "tools/lib/wav_writer.h"

namespace {

using quel::tools::Rgb;

struct SpellFlc {
  const char* name;  // under effectflic/, as the effect spells it
  int w, h;
  Rgb tint;
};

constexpr Rgb kWind{120, 230, 255}, kDark{200, 110, 255}, kLight{255, 245, 170};

const SpellFlc kFlcs[] = {
    {"mwn13-0a", 320, 380, kWind},           {"mwn14-0a", 300, 360, kWind},  {"mwn14-0b", 300, 360, {160, 255, 200}},
    {"mwn15-0a", 164, 193, kWind},           {"mwn36-0a", 80, 225, kWind},   {"mdk23-0a", 300, 225, kDark},
    {"mdk23-0b", 300, 225, {255, 90, 200}},  {"mdk24-0a", 300, 225, kDark},  {"mdk32-0a", 300, 225, kDark},
    {"mdk32-0B", 300, 225, {255, 120, 120}}, {"mdk33-0a", 300, 225, kDark},  {"mdk27-0a", 192, 187, kDark},
    {"mlg17-0a", 300, 225, kLight},          {"mlg18-0a", 300, 225, kLight}, {"mlg19-0a", 300, 225, kLight},
    {"mlg20-0a", 300, 225, kLight},          {"mlg21-0a", 300, 225, kLight}, {"mlg31-0a", 320, 240, kLight},
    {"mlg29-0a", 80, 225, kLight},           {"mlg30-0a", 80, 225, kLight},
};

const char* const kSounds[] = {"13", "14", "15", "66", "23", "24", "62", "63", "57",
                               "17", "18", "19", "20", "21", "61", "60", "59"};

}  // namespace

SAMPLE_STEP(spell_effects_data, 300) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "effectflic", ec);
  std::filesystem::create_directories(dir + "slg_sound", ec);
  for (const SpellFlc& f : kFlcs) {
    const std::string path = dir + "effectflic/" + f.name + ".flc";
    if (!quel::tools::WriteBytes(path, quel::tools::EffectPlaceholderFlc(f.w, f.h, f.name, 6, f.tint))) {
      std::fprintf(stderr, "spell_effects_data: cannot write %s\n", path.c_str());
      return false;
    }
  }
  int step = 0;
  for (const char* s : kSounds) {
    const double hz = 330.0 * std::pow(2.0, step++ / 12.0);
    if (!quel::tools::WriteToneWav(dir + "slg_sound/" + s + ".wav", hz, 500)) return false;
  }
  return true;
}
