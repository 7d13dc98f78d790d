// What the stage script shows while it runs: the dialogue box with its
// pointer animation, the battle-start banner and its animation, the timed
// message picture, the victory and defeat animations, the pictures and
// animations the sample scripts name, the four game-over pictures, the
// ending movie and the sounds. All labelled placeholders and generated
// tones.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/avi_writer.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/wav_writer.h"

namespace {

using quel::tools::FlcAnimation;
using quel::tools::FlcPicture;
using quel::tools::Picture;
using quel::tools::PlaceholderStyle;
using quel::tools::Rgb;

constexpr Rgb kKey{255, 0, 255};

PlaceholderStyle Keyed(Rgb body) {
  PlaceholderStyle s;
  s.body = body;
  s.keyed = true;
  s.key = kKey;
  return s;
}

// The picture in palette indices (index 0 the key colour); the frame shows
// columns left of `reveal` only. Run-length sprites key on each frame's
// bottom-left pixel, so that pixel is always the key.
FlcPicture Indexed(const Picture& pic, int reveal, std::vector<Rgb>& palette) {
  FlcPicture f(pic.width, pic.height, 0);
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < std::min(reveal, pic.width); ++x) {
      const Rgb c = pic.At(x, y);
      if (c == kKey) continue;
      auto it = std::find(palette.begin(), palette.end(), c);
      if (it == palette.end()) it = palette.insert(palette.end(), c);
      f.at(x, y) = uint8_t(it - palette.begin());
    }
  f.at(0, pic.height - 1) = 0;
  return f;
}

std::vector<uint8_t> RevealFlc(const Picture& pic, int frames, uint32_t speed) {
  std::vector<Rgb> palette{kKey};
  FlcAnimation anim;
  anim.width = pic.width;
  anim.height = pic.height;
  anim.speed = speed;
  for (int k = 1; k <= frames; ++k) anim.frames.push_back(Indexed(pic, pic.width * k / frames, palette));
  quel::tools::FlcPalette pal{};
  std::copy(palette.begin(), palette.end(), pal.begin());
  anim.palettes.push_back(pal);
  return quel::tools::EncodeFlc(anim);
}

// The pointer that blinks at the box's corner: a small arrow, lit and dim.
std::vector<uint8_t> PointerFlc() {
  FlcAnimation anim;
  anim.width = 16;
  anim.height = 16;
  anim.speed = 400;
  quel::tools::FlcPalette pal{};
  pal[0] = kKey;
  pal[1] = {255, 230, 80};
  pal[2] = {140, 110, 30};
  for (uint8_t ink : {uint8_t(1), uint8_t(2)}) {
    FlcPicture f(16, 16, 0);
    for (int y = 2; y < 14; ++y)
      for (int x = 4; x < 4 + (y < 8 ? y - 1 : 14 - y); ++x) f.at(x, y) = ink;
    anim.frames.push_back(f);
  }
  anim.palettes.push_back(pal);
  return quel::tools::EncodeFlc(anim);
}

// Three seconds of a slowly brightening sky with the label.
quel::tools::AviMovie EndingMovie() {
  quel::tools::AviMovie m;
  m.width = 160;
  m.height = 120;
  m.fps = 8;
  for (int k = 0; k < 24; ++k) {
    PlaceholderStyle s;
    s.body = {uint8_t(20 + 8 * k), uint8_t(30 + 6 * k), uint8_t(90 + 5 * k)};
    const Picture pic = quel::tools::MakePlaceholder(160, 120, "ENDING", s);
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(160) * 120 * 3);
    for (const Rgb& c : pic.px) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    m.frames.push_back(std::move(rgb));
  }
  return m;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (quel::tools::WriteBytes(path, bytes)) return true;
  std::fprintf(stderr, "script_run_data: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

// The victory and defeat animations, and those the sample scripts name.
bool WriteResultAnimations(const std::string& dir) {
  PlaceholderStyle big = Keyed({230, 190, 40});
  big.fontPx = 32;
  PlaceholderStyle lost = Keyed({150, 30, 30});
  lost.fontPx = 32;
  const Picture win = quel::tools::MakePlaceholder(376, 72, "VICTORY", big);
  const Picture defeat = quel::tools::MakePlaceholder(374, 80, "DEFEAT", lost);
  const Picture winGlow = quel::tools::MakePlaceholder(640, 120, "", Keyed({60, 50, 20}));
  const Picture lostShade = quel::tools::MakePlaceholder(374, 50, "", Keyed({40, 40, 60}));
  const Picture spark = quel::tools::MakePlaceholder(64, 64, "*", Keyed({250, 240, 160}));
  const Picture glow = quel::tools::MakePlaceholder(72, 96, "glow", Keyed({120, 200, 250}));
  return Write(dir + "effectflic/win.flc", RevealFlc(win, 10, 60)) &&
         Write(dir + "effectflic/winalpha.flc", RevealFlc(winGlow, 12, 60)) &&
         Write(dir + "effectflic/lost.flc", RevealFlc(defeat, 10, 60)) &&
         Write(dir + "effectflic/lostalpha.flc", RevealFlc(lostShade, 12, 60)) &&
         Write(dir + "effectflic/spark.flc", RevealFlc(spark, 8, 50)) &&
         Write(dir + "effectflic/glow.flc", RevealFlc(glow, 8, 50));
}

SAMPLE_STEP(script_run_data, 300) {
  std::error_code ec;
  for (const char* sub : {"MainUI", "effectflic", "CGmovie", "sound", "slg_sound", "pic"})
    std::filesystem::create_directories(dir + sub, ec);
  if (ec) return false;

  // The boxes the game writes its lines, objective and messages on.
  using quel::tools::PanelPicture;
  sample::AddPackageEntry("MainUI\\dh201.bmp",
                          quel::tools::EncodeBmpSmallest(PanelPicture(300, 120, {40, 60, 110}, true)));
  sample::AddPackageEntry("MainUI\\zd401.bmp",
                          quel::tools::EncodeBmpSmallest(PanelPicture(300, 150, {120, 40, 30}, true)));
  sample::AddPackageEntry("MainUI\\zd601.bmp",
                          quel::tools::EncodeBmpSmallest(PanelPicture(260, 100, {90, 70, 30}, true)));
  const Rgb endBodies[] = {{110, 20, 20}, {20, 80, 40}, {30, 30, 100}, {90, 80, 20}};
  for (int i = 0; i < 4; ++i) {
    PlaceholderStyle s;
    s.body = endBodies[i];
    s.fontPx = 24;
    const std::string n = std::to_string(i + 1);
    sample::AddPackageEntry("MainUI\\end\\end" + n + "01.bmp",
                            quel::tools::PlaceholderBmp(640, 480, "GAME OVER " + n, s));
  }

  const Picture banner = quel::tools::MakePlaceholder(260, 60, "BATTLE START", Keyed({200, 150, 30}));
  return WriteResultAnimations(dir) &&
         Write(dir + "pic/notice.bmp", quel::tools::PlaceholderBmp(180, 110, "NOTICE", Keyed({200, 180, 140}))) &&
         quel::tools::WriteToneWav(dir + "sound/p49.wav", 784.0, 600) &&
         quel::tools::WriteToneWav(dir + "sound/p48.wav", 659.25, 300) &&
         quel::tools::WriteToneWav(dir + "slg_sound/p19.wav", 146.83, 900) &&
         Write(dir + "MainUI/mouse.flc", PointerFlc()) &&
         Write(dir + "effectflic/bt_begin.FLC", RevealFlc(banner, 12, 60)) &&
         quel::tools::WriteAvi(dir + "CGmovie/ending.avi", EndingMovie()) &&
         quel::tools::WriteToneWav(dir + "sound/p47.wav", 523.25, 400) &&
         quel::tools::WriteToneWav(dir + "sound/p50.wav", 196.0, 900);
}
