#include "tools/lib/sample_worldmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {

namespace {

// Land and sea bands with a marked column every 160 pixels, so a scroll
// shows, and a site under every gate.
Picture WorldPicture(const RECT* gates) {
  Picture world(kWorldMapWidth, kWorldMapHeight, {70, 120, 70});
  world.FillRect(0, 330, kWorldMapWidth, kWorldMapHeight, {50, 80, 140});
  for (int x = 0; x < kWorldMapWidth; x += 160) {
    world.FillRect(x, 0, x + 2, kWorldMapHeight, {40, 70, 40});
    char label[16];
    std::snprintf(label, sizeof label, "x %d", x);
    PlaceholderStyle st;
    st.body = {40, 70, 40};
    Paste(&world, MakePlaceholder(60, 16, label, st), x + 4, kWorldMapHeight - 44);
  }
  for (int g = 0; g < kWorldMapGates; ++g) {
    const RECT& r = gates[g];
    char label[16];
    std::snprintf(label, sizeof label, "site %02d", g + 1);
    PlaceholderStyle st;
    st.body = {110, 100, 70};
    Paste(&world, MakePlaceholder(int(r.right - r.left), int(r.bottom - r.top), label, st), int(r.left), int(r.top));
  }
  return world;
}

// Frames of a brightening ring on black, which the reveal's light blend
// turns into a glow; the mission icon is a small pulsing badge.
FlcAnimation RingAnimation(int w, int h, int frames, uint32_t speed, Rgb tint) {
  std::vector<Picture> pictures;
  for (int k = 0; k < frames; ++k) {
    Picture pic(w, h, {0, 0, 0});
    const double radius = (0.2 + 0.8 * (k + 1) / frames) * std::min(w, h) / 2.0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - h / 2.0);
        if (std::abs(d - radius) < 3) pic.At(x, y) = tint;
      }
    pictures.push_back(std::move(pic));
  }
  return IndexedAnimation(pictures, speed);
}

FlcAnimation MissionIcon() {
  PlaceholderStyle st;
  st.keyed = true;
  st.fontPx = 10;
  std::vector<Picture> frames;
  for (const Rgb body : {Rgb{200, 150, 40}, Rgb{240, 200, 80}}) {
    st.body = body;
    frames.push_back(MakePlaceholder(30, 30, "away", st));
  }
  return IndexedAnimation(frames, 500);
}

// A 33 x 33 arrow on the key colour, pointing left or right along row 16.
Picture EdgeCursor(bool left) {
  Picture pic(33, 33, kButtonKey);
  for (int i = 0; i < 16; ++i) {
    const int x = left ? i : 32 - i;
    for (int y = 16 - i / 2; y <= 16 + i / 2; ++y)
      pic.At(x, y) = i == 0 || y == 16 - i / 2 || y == 16 + i / 2 ? Rgb{0, 0, 0} : Rgb{255, 240, 160};
  }
  for (int i = 16; i < 33; ++i) {
    const int x = left ? i : 32 - i;
    for (int y = 12; y <= 20; ++y) pic.At(x, y) = y == 12 || y == 20 ? Rgb{0, 0, 0} : Rgb{255, 240, 160};
  }
  return pic;
}

}  // namespace

std::vector<WorldMapFile> WorldMapFiles(const RECT* gates) {
  std::vector<WorldMapFile> out;
  auto pack = [&](std::string name, std::vector<uint8_t> bytes) {
    out.push_back({std::move(name), std::move(bytes), true});
  };
  auto loose = [&](std::string name, std::vector<uint8_t> bytes) {
    out.push_back({std::move(name), std::move(bytes), false});
  };

  pack("data\\gate\\map.bmp", EncodeBmpSmallest(WorldPicture(gates)));
  PlaceholderStyle bar;
  bar.keyed = true;
  bar.key = kButtonKey;
  bar.body = {90, 60, 40};
  pack("data\\gate\\xv07.bmp", EncodeBmpSmallest(MakePlaceholder(640, 30, "world map", bar)));
  pack("data\\gate\\xv01.bmp", EncodeBmpSmallest(MakePlaceholder(640, 37, "", bar)));

  for (int g = 0; g < kWorldMapGates; ++g) {
    const RECT& r = gates[g];
    char name[32], label[32];
    std::snprintf(name, sizeof name, "data\\gate\\%02d.bmp", g + 1);
    std::snprintf(label, sizeof label, "gate %02d", g + 1);
    pack(name, EncodeBmpSmallest(MakeButtonStrip(int(r.right - r.left), int(r.bottom - r.top), label)));
    std::snprintf(name, sizeof name, "data\\gate\\t%02d.bmp", g + 1);
    std::snprintf(label, sizeof label, "Stage %02d", g + 1);
    PlaceholderStyle title;
    title.body = {60, 40, 30};
    pack(name, EncodeBmpSmallest(MakePlaceholder(200, 28, label, title)));
  }

  const char* tools[4][2] = {{"H", "Help"}, {"R", "Roster"}, {"I", "Inventory"}, {"S", "System"}};
  for (int t = 0; t < 4; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "data\\gate\\xtg_%d.bmp", t + 1);
    pack(name, EncodeBmpSmallest(MakeButtonStrip(28, 23, tools[t][0])));
    std::snprintf(name, sizeof name, "tip\\tip%02d.bmp", t + 6);
    PlaceholderStyle tip;
    tip.keyed = true;
    tip.key = kButtonKey;
    tip.body = {230, 220, 170};
    tip.ink = {20, 20, 20};
    pack(name, EncodeBmpSmallest(MakePlaceholder(80, 24, tools[t][1], tip)));
  }
  pack("data\\gate\\xv11.bmp", EncodeBmpSmallest(MakeButtonStrip(130, 44, "town")));

  const WavFormat fmt;
  loose("data/gate/a.flc", EncodeFlc(MissionIcon()));
  loose("data/gate/tx.flc", EncodeFlc(RingAnimation(120, 104, 16, 50, {255, 230, 150})));
  loose("data/gate/s2-1.bmp", EncodeBmp24(EdgeCursor(true)));
  loose("data/gate/s2-3.bmp", EncodeBmp24(EdgeCursor(false)));
  loose("sound/p54.wav", WavBytes(fmt, ToneSamples(660, 400, fmt.rate, fmt.channels)));
  return out;
}

}  // namespace quel::tools
