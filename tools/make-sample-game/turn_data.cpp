// What the companion's career change shows: the animation over the unit,
// its tone and the picture that the unit's portrait is copied into. All
// labelled placeholders and a generated tone.
#include <cstdio>
#include <filesystem>

#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/wav_writer.h"

namespace {

namespace t = ::quel::tools;

// The label on a body that brightens frame by frame, keyed on black.
std::vector<uint8_t> ChangeFlc(int w, int h, int frames) {
  std::vector<t::Picture> pictures;
  for (int k = 0; k < frames; ++k) {
    t::PlaceholderStyle st;
    const int lit = 120 + 135 * k / (frames - 1);
    st.body = t::Rgb{uint8_t(lit), uint8_t(lit * 4 / 5), 40};
    st.ink = t::Rgb{255, 255, 255};
    t::Picture pic(w, h, t::Rgb{0, 0, 0});
    const t::Picture label = t::MakePlaceholder(w - 8 * (frames - k), h - 8 * (frames - k), "CAREER UP", st);
    t::Paste(&pic, label, (w - label.width) / 2, (h - label.height) / 2);
    pictures.push_back(std::move(pic));
  }
  return t::EncodeFlc(t::IndexedAnimation(pictures, 90, false));
}

}  // namespace

SAMPLE_STEP(turn_data, 335) {
  std::error_code ec;
  for (const char* sub : {"MainUI", "slg_sound"}) std::filesystem::create_directories(dir + sub, ec);
  if (ec) return false;
  t::PlaceholderStyle style;
  style.body = t::Rgb{200, 160, 40};
  style.keyed = true;
  style.key = t::Rgb{255, 0, 255};
  sample::AddPackageEntry("MainUI\\ts11.bmp", t::PlaceholderBmp(240, 180, "new career", style));
  if (!t::WriteBytes(dir + "MainUI/test6.flc", ChangeFlc(160, 120, 6))) {
    std::fprintf(stderr, "turn_data: cannot write MainUI/test6.flc\n");
    return false;
  }
  return t::WriteToneWav(dir + "slg_sound/p15.wav", 1320.0, 400);
}
