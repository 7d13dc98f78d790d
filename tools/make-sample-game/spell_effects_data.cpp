// The spells' animations and sounds drawn on the battle map: bursts of
// light, bright on black so the alpha draw shows them, each sized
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

// One row describes one generated animation file; its size, frame count and tint go to
// SpellBurstFlc unchanged.
struct SpellFlc {
  const char* name;  // under effectflic/, as the effect spells it
  int w, h;
  Rgb tint;
  // Rows that leave out the last value get 6 frames, so only the exceptions spell it out, such as
  // 24 for msl02-0b.
  int frames = 6;
};

constexpr Rgb kWind{120, 230, 255}, kDark{200, 110, 255}, kLight{255, 245, 170};
constexpr Rgb kFire{255, 140, 40}, kIce{150, 210, 255}, kEarth{210, 170, 110};

// The name becomes the file name as written, with .flc added, so the capital in mdk32-0B ends up
// on disk and matters where file names are case-sensitive.
const SpellFlc kFlcs[] = {
    {"mwn13-0a", 320, 380, kWind},
    {"mwn14-0a", 300, 360, kWind},
    {"mwn14-0b", 300, 360, {160, 255, 200}},
    {"mwn15-0a", 164, 193, kWind},
    {"mwn36-0a", 80, 225, kWind},
    {"mdk23-0a", 300, 225, kDark},
    {"mdk23-0b", 300, 225, {255, 90, 200}},
    {"mdk24-0a", 300, 225, kDark},
    {"mdk32-0a", 300, 225, kDark},
    {"mdk32-0B", 300, 225, {255, 120, 120}},
    {"mdk33-0a", 300, 225, kDark},
    {"mdk27-0a", 192, 187, kDark},
    {"mlg17-0a", 300, 225, kLight},
    {"mlg18-0a", 300, 225, kLight},
    {"mlg19-0a", 300, 225, kLight},
    {"mlg20-0a", 300, 225, kLight},
    {"mlg21-0a", 300, 225, kLight},
    {"mlg31-0a", 320, 240, kLight},
    {"mlg29-0a", 80, 225, kLight},
    {"mlg30-0a", 80, 225, kLight},
    {"mfr09-0a", 240, 240, kFire},
    {"mfr11-0a", 256, 200, kFire, 12},
    {"mfr12-0a", 640, 480, kFire},
    {"mfr10-0a", 300, 225, kFire},
    {"mfr10-0b", 300, 225, {255, 200, 60}},
    {"mfr10-0c", 300, 225, {255, 90, 30}},
    {"mfr35-0a", 300, 225, kFire},
    {"mfr35-0b", 300, 225, kFire},
    {"mfr28-0a", 200, 190, kFire},
    {"mfr28-0b", 200, 200, {255, 220, 90}},
    {"mic05-0a", 160, 200, kIce},
    {"mic06-0a", 144, 190, kIce},
    {"mic06-0b", 90, 140, {200, 240, 255}},
    {"mic06-0c", 200, 200, kIce},
    {"mic07-0a", 80, 225, kIce},
    {"mic34-0a", 200, 200, kIce},
    {"msl01-0a", 76, 70, kEarth},
    {"msl01-0b", 76, 70, {160, 130, 90}},
    {"msl02-0a", 234, 160, {255, 230, 150}},
    {"msl02-0b", 68, 110, kEarth, 24},
    {"msl03-0a", 110, 150, kEarth},
    {"msl03-0b", 110, 150, {180, 150, 100}},
    {"mwn16-0a", 200, 120, kWind, 8},
    {"msl04-1a", 120, 100, kEarth},
    {"msl04-2a", 130, 110, {255, 190, 120}},
    {"msl04-3a", 140, 120, {230, 150, 90}},
    {"msl04-1b", 48, 48, kEarth, 4},
    {"msl04-2b", 56, 56, {190, 150, 100}, 4},
    {"msl04-3b", 64, 64, {170, 120, 80}, 4},
};

// The position in this list sets the pitch, so a name inserted in the middle raises each later
// sound by a semitone; append new names to keep the present tones.
const char* const kSounds[] = {"13", "14", "15", "66", "23", "24", "62", "63", "57",   "17", "18", "19", "20",   "21",
                               "61", "60", "59", "09", "10", "11", "65", "58", "06-1", "07", "64", "01", "02-1", "03"};

}  // namespace

// The files are all loose and nothing is queued for the package. The first failed write ends the
// step, and main then stops the whole run.
SAMPLE_STEP(spell_effects_data, 300) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "effectflic", ec);
  std::filesystem::create_directories(dir + "slg_sound", ec);
  for (const SpellFlc& f : kFlcs) {
    const std::string path = dir + "effectflic/" + f.name + ".flc";
    if (!quel::tools::WriteBytes(path, quel::tools::SpellBurstFlc(f.w, f.h, f.frames, f.tint))) {
      std::fprintf(stderr, "spell_effects_data: cannot write %s\n", path.c_str());
      return false;
    }
  }
  int step = 0;
  for (const char* s : kSounds) {
    // Each sound is one equal-tempered semitone above the last: "13" at index 0 gets 330 Hz, "20"
    // at index 12 gets 660 Hz and "03" at index 27 about 1570 Hz. The divisor must stay
    // floating-point, since integer division would give the first twelve sounds the same pitch.
    const double hz = 330.0 * std::pow(2.0, step++ / 12.0);
    if (!quel::tools::WriteToneWav(dir + "slg_sound/" + s + ".wav", hz, 500)) return false;
  }
  return true;
}
