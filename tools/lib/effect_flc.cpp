/*
 * Builds short animations in memory and returns them as encoded FLC bytes. The plain fixture
 * writes palette indices directly, while the placeholder and the burst hand a per-frame drawing
 * callback to KeyedFlc, which converts each picture to indices in one shared palette. Entry 0 is
 * black in both paths, so whatever a frame leaves black is the key.
 */
#include "tools/lib/effect_flc.h"

#include <algorithm>
#include <functional>
#include <map>

#include "tools/lib/FlcWriter.h"
#include "tools/lib/sample_art.h"

namespace quel::tools {

Rgb EffectFixtureColor(int k) {
  static const Rgb kColors[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
                                 {255, 128, 0},   {128, 255, 0}, {0, 128, 255}, {255, 0, 128}};
  // The second step brings a negative k into range: -1 gives -1 + 8 = 7, the last colour.
  return kColors[((k % 8) + 8) % 8];
}

std::vector<uint8_t> EffectFixtureFlc(int w, int h, int frames, uint32_t speed) {
  FlcAnimation anim;
  anim.width = w;
  anim.height = h;
  anim.speed = speed;
  FlcPalette pal{};
  // Colours take entries 1 to 8; entry 0 keeps the zero it was initialised with, the black key.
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

namespace {

// Frames drawn as pictures, indexed into one palette with black first (the
// key); the two left corners stay the key.
std::vector<uint8_t> KeyedFlc(int w, int h, int frames, uint32_t speed, const std::function<Picture(int)>& frame) {
  FlcAnimation anim;
  anim.width = w;
  anim.height = h;
  anim.speed = speed;
  FlcPalette pal{};
  // Black is entered beforehand as index 0, so that a picture's black background maps to the key
  // entry.
  std::map<uint32_t, int> index{{0, 0}};
  for (int k = 0; k < frames; ++k) {
    FlcPicture f = ToIndexed(frame(k), &pal, &index);
    f.at(0, 0) = 0;
    f.at(0, h - 1) = 0;
    anim.frames.push_back(f);
  }
  // ToIndexed gets this palette by pointer for every frame, so it is stored after the last one; a
  // copy made earlier would miss later changes.
  anim.palettes.push_back(pal);
  return EncodeFlc(anim);
}

}  // namespace

std::vector<uint8_t> EffectPlaceholderFlc(int w, int h, const std::string& label, int frames, Rgb tint,
                                          uint32_t speed) {
  return KeyedFlc(w, h, frames, speed, [&](int k) {
    PlaceholderStyle style;
    style.keyed = true;
    style.key = Rgb{0, 0, 0};
    // Rises from about half the tint to nearly all of it: with 4 frames, 255 becomes 127 + 31 =
    // 158 in the first and 127 + 127 = 254 in the last.
    auto lift = [&](uint8_t c) { return uint8_t(std::min(255, c / 2 + (c / 2) * (k + 1) / std::max(1, frames))); };
    style.body = Rgb{lift(tint.r), lift(tint.g), lift(tint.b)};
    return MakePlaceholder(w, h, label + " " + std::to_string(k + 1), style);
  });
}

std::vector<uint8_t> SpellBurstFlc(int w, int h, int frames, Rgb tint, uint32_t speed) {
  // Sixteen directions, times 1000, so the frames need no floating point.
  static const int kCos[16] = {1000, 924, 707, 383, 0, -383, -707, -924, -1000, -924, -707, -383, 0, 383, 707, 924};
  const int cx = w / 2, cy = h / 2, reach = std::max(4, std::min(w, h) / 2 - 2);
  const Rgb white{255, 255, 255};
  return KeyedFlc(w, h, frames, speed, [&](int k) {
    Picture pic(w, h, Rgb{0, 0, 0});
    const int grow = 256 * (k + 1) / std::max(1, frames);  // 0..256
    // The radius runs from a little over a quarter of reach up to all of it: at grow 256 the
    // factor is 64 + 192 = 256, at grow 32 it is 88.
    const int r = reach * (64 + 3 * grow / 4) / 256;
    auto put = [&](int x, int y, Rgb c) {
      // Drops anything on or beyond the outermost pixels, so the border stays the key and the
      // shapes below need no clipping of their own.
      if (x > 0 && y > 0 && x < w - 1 && y < h - 1) pic.At(x, y) = c;
    };
    // The core, fading as the ring widens.
    ForEllipse(cx, cy, reach / 3, reach / 3 * h / std::max(1, w),
               [&](int x, int y) { put(x, y, Shade(tint, 60 - grow / 8)); });
    ForEllipse(cx, cy, reach / 6, reach / 6 * h / std::max(1, w),
               [&](int x, int y) { put(x, y, Mix(tint, white, 200 - grow / 2)); });
    // The ring.
    for (int i = 0; i < 64; ++i) {
      // 64 dots: a picks one of 16 directions, b the table entry a quarter turn on for the y part,
      // and sub moves the dot in quarters towards the next direction. So i = 17 lies a quarter of
      // the way from direction 1 to 2.
      const int a = i % 16, b = (a + 4) % 16, sub = i / 16;
      const int x = cx + kCos[a] * r / 1000 + (kCos[(a + 1) % 16] - kCos[a]) * r * sub / 4000;
      // Scaling by h / w squashes the circle to the picture's proportions.
      const int y = cy + kCos[b] * r / 1000 * h / std::max(1, w) +
                    (kCos[(b + 1) % 16] - kCos[b]) * r * sub / 4000 * h / std::max(1, w);
      ForEllipse(x, y, 2, 2, [&](int px, int py) { put(px, py, tint); });
    }
    // Streaks wheeling round, and sparks.
    for (int i = 0; i < 8; ++i) {
      // Eight streaks two steps apart; adding k turns them a sixteenth of a circle each frame.
      const int a = (2 * i + k) % 16, b = (a + 4) % 16;
      const int r0 = r / 3, r1 = r * 5 / 6;
      ForLine(cx + kCos[a] * r0 / 1000, cy + kCos[b] * r0 / 1000 * h / std::max(1, w), cx + kCos[a] * r1 / 1000,
              cy + kCos[b] * r1 / 1000 * h / std::max(1, w), 2,
              [&](int x, int y) { put(x, y, Mix(tint, white, 128)); });
    }
    for (int i = 0; i < 24; ++i) {
      // The frame number goes into the hash, so the sparks move between frames yet come out the
      // same on each run.
      const int x = Noise(i, k, w) % w, y = Noise(i, k + 99, h) % h;
      put(x, y, white);
      put(x - 1, y, tint);
      put(x + 1, y, tint);
      put(x, y - 1, tint);
      put(x, y + 1, tint);
    }
    return pic;
  });
}

}  // namespace quel::tools
