#include "tools/lib/effect_flc.h"

#include <algorithm>
#include <map>

#include "tools/lib/FlcWriter.h"

namespace quel::tools {

Rgb EffectFixtureColor(int k) {
  static const Rgb kColors[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
                                 {255, 128, 0},   {128, 255, 0}, {0, 128, 255}, {255, 0, 128}};
  return kColors[((k % 8) + 8) % 8];
}

std::vector<uint8_t> EffectFixtureFlc(int w, int h, int frames, uint32_t speed) {
  FlcAnimation anim;
  anim.width = w;
  anim.height = h;
  anim.speed = speed;
  FlcPalette pal{};
  for (int k = 0; k < 8; ++k) pal[size_t(k + 1)] = EffectFixtureColor(k);
  anim.palettes.push_back(pal);
  for (int k = 0; k < frames; ++k) {
    FlcPicture f(w, h, 0);
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) f.at(x, y) = uint8_t(1 + k % 8);
    anim.frames.push_back(f);
  }
  return EncodeFlc(anim);
}

std::vector<uint8_t> EffectPlaceholderFlc(int w, int h, const std::string& label, int frames, Rgb tint,
                                          uint32_t speed) {
  FlcAnimation anim;
  anim.width = w;
  anim.height = h;
  anim.speed = speed;
  FlcPalette pal{};
  std::map<uint32_t, int> index{{0, 0}};  // black first: the key
  for (int k = 0; k < frames; ++k) {
    PlaceholderStyle style;
    style.keyed = true;
    style.key = Rgb{0, 0, 0};
    auto lift = [&](uint8_t c) { return uint8_t(std::min(255, c / 2 + (c / 2) * (k + 1) / std::max(1, frames))); };
    style.body = Rgb{lift(tint.r), lift(tint.g), lift(tint.b)};
    FlcPicture f = ToIndexed(MakePlaceholder(w, h, label + " " + std::to_string(k + 1), style), &pal, &index);
    f.at(0, 0) = 0;
    f.at(0, h - 1) = 0;
    anim.frames.push_back(f);
  }
  anim.palettes.push_back(pal);
  return EncodeFlc(anim);
}

}  // namespace quel::tools
