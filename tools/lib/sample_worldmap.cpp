/*
 * Draws the world map screen's pictures, animations and one sound in code and returns them as
 * named, encoded files. WorldMapFiles is the way in: the gate rectangles it receives place the
 * scenery on the map and also set the size of the gate buttons, so both must come from the same
 * array. The helpers each paint a picture or a list of frames in memory, and encoding happens as a
 * result is handed to the output list. Painting order matters throughout, since later shapes cover
 * earlier ones.
 */
#include "tools/lib/sample_worldmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/toolbar_icons.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {

namespace {

// A painted land: grass in a few shades, a sea along the bottom with a
// wavy shore, hills and woods, and a drawn place under every gate (a keep,
// a village, a wood or a cave, by turns), joined by a road.
Picture WorldPicture(const RECT* gates) {
  // The passes go from back to front: ground, hills and woods, road, then places.
  const Rgb grass{80, 130, 70}, sea{50, 80, 150}, sand{200, 185, 130};
  Picture world(kWorldMapWidth, kWorldMapHeight, grass);
  for (int y = 0; y < kWorldMapHeight; ++y)
    for (int x = 0; x < kWorldMapWidth; ++x) {
      // Blends two noise heights, set 40 pixels apart, in proportion to the distance from each,
      // which makes the shore run on without steps. With heights 10 and 20 and x a quarter of the
      // way, it is 330 + 10 * 30 / 40 + 20 * 10 / 40 = 330 + 7 + 5 = 342.
      const int shore =
          330 + (Noise(x / 40, 0, 21) % 24) * (40 - x % 40) / 40 + (Noise(x / 40 + 1, 0, 21) % 24) * (x % 40) / 40;
      // One value per block of 4 x 4 pixels, cut down to a few brightness steps.
      const int grain = Noise(x / 4, y / 4, 22) >> 6;
      // Tested from the sea upwards: rows beyond shore + 4 are water, the six rows shore - 1 to
      // shore + 4 are sand, and the rest is grass. The modulo 23 term brightens slanted lines as
      // waves.
      if (y > shore + 4)
        world.At(x, y) = Shade(sea, 90 + grain * 6 + ((x + 3 * y) % 23 == 0 ? 30 : 0));
      else if (y > shore - 2)
        world.At(x, y) = sand;
      else
        world.At(x, y) = Shade(grass, 88 + grain * 6);
    }
  // Hills and woods where no place stands.
  auto clear = [&](int x, int y, int m) {
    // Rejects a point inside a gate's rectangle widened by m on each side.
    for (int g = 0; g < kWorldMapGates; ++g)
      if (x > gates[g].left - m && x < gates[g].right + m && y > gates[g].top - m && y < gates[g].bottom + m)
        return false;
    // Keeps the scenery on land, as the shore starts at row 330 and a tree reaches about 14 rows
    // below its point.
    return y < 300;
  };
  for (int i = 0; i < 70; ++i) {
    // The noise value is scaled from 256 steps to the map's width, and to 280 rows starting at row
    // 20.
    const int x = Noise(i, 1, 23) * kWorldMapWidth / 256, y = 20 + Noise(i, 2, 23) * 280 / 256;
    // A rejected point is dropped and not tried elsewhere, so the map shows at most 70 groups,
    // fewer where gates stand close.
    if (!clear(x, y, 20)) continue;
    // One in three is a hill: the full outline first, then its darker right flank, then the white
    // peak over both. The others are groups of three trees.
    if (i % 3 == 0) {
      FillPolygon(&world, {{x - 22, y + 10}, {x, y - 16}, {x + 22, y + 10}}, {120, 110, 90});
      FillPolygon(&world, {{x, y - 16}, {x + 22, y + 10}, {x + 4, y + 10}}, {90, 82, 70});
      FillPolygon(&world, {{x - 5, y - 10}, {x, y - 16}, {x + 5, y - 10}}, {240, 240, 245});
    } else {
      for (int t = 0; t < 3; ++t) {
        const int tx = x + (t - 1) * 9, ty = y + (t % 2) * 6;
        world.FillRect(tx - 1, ty + 4, tx + 1, ty + 8, {90, 60, 30});
        FillEllipse(&world, tx, ty, 6, 7, {40, 95, 45});
        FillEllipse(&world, tx - 2, ty - 2, 3, 3, {70, 130, 60});
      }
    }
  }
  // The road from place to place, then the places.
  for (int g = 0; g + 1 < kWorldMapGates; ++g) {
    // Joins neighbours in array order, so the order of the gates decides the road's course. The
    // last gate has no successor, hence the loop's g + 1.
    const RECT &a = gates[g], &b = gates[g + 1];
    ForLine(int(a.left + a.right) / 2, int(a.bottom) - 8, int(b.left + b.right) / 2, int(b.bottom) - 8, 3,
            [&](int x, int y) {
              // A line three pixels thick can stick out over the edge near a border gate, so
              // points outside the picture are skipped before At is used.
              if (x >= 0 && y >= 0 && x < kWorldMapWidth && y < kWorldMapHeight) world.At(x, y) = {170, 140, 90};
            });
  }
  for (int g = 0; g < kWorldMapGates; ++g) {
    const RECT& r = gates[g];
    const int cx = int(r.left + r.right) / 2, by = int(r.bottom) - 6, w = int(r.right - r.left);
    FillEllipse(&world, cx, by, w / 3, 8, {110, 150, 80});
    // The trodden ground the gate's shield stands on once it is open.
    FillEllipse(&world, cx, int(r.top + r.bottom) / 2, 16, 16, {110, 100, 70});
    // The kind repeats every four gates, so gates 0 and 4 both get a keep.
    switch (g % 4) {
      case 0:  // a keep
        world.FillRect(cx - 16, by - 30, cx + 16, by, {150, 145, 140});
        world.FillRect(cx + 4, by - 30, cx + 16, by, {110, 105, 100});
        // Four battlements, 4 pixels wide with gaps of 4, standing on top of the wall.
        for (int x = cx - 16; x < cx + 16; x += 8) world.FillRect(x, by - 35, x + 4, by - 30, {150, 145, 140});
        world.FillRect(cx - 4, by - 12, cx + 4, by, {60, 40, 30});
        FillPolygon(&world, {{cx - 1, by - 52}, {cx + 12, by - 47}, {cx - 1, by - 42}}, {200, 50, 40});
        world.FillRect(cx - 2, by - 52, cx, by - 35, {60, 40, 30});
        break;
      case 1:  // a village of three roofs
        for (int h = 0; h < 3; ++h) {
          // The middle house stands 8 pixels higher and thus looks further back.
          const int hx = cx - 18 + 18 * h, hy = by - (h == 1 ? 8 : 0);
          world.FillRect(hx - 7, hy - 10, hx + 7, hy, {200, 180, 140});
          FillPolygon(&world, {{hx - 9, hy - 10}, {hx, hy - 20}, {hx + 9, hy - 10}}, {170, 70, 50});
          world.FillRect(hx - 2, hy - 6, hx + 2, hy, {90, 60, 40});
        }
        break;
      case 2:  // a wood
        for (int t = 0; t < 5; ++t) {
          const int tx = cx - 20 + 10 * t, ty = by - 14 - (t % 2) * 8;
          FillEllipse(&world, tx, ty, 8, 10, {30, 80, 40});
          FillEllipse(&world, tx - 2, ty - 3, 4, 4, {60, 120, 55});
        }
        break;
      default:  // a cave in a rock
        FillEllipse(&world, cx, by - 10, 26, 20, {120, 110, 100});
        FillEllipse(&world, cx + 6, by - 8, 18, 14, {95, 88, 80});
        // The dark mouth goes on last, over both layers of rock.
        FillEllipse(&world, cx, by - 4, 9, 8, {30, 25, 25});
        break;
    }
  }
  return world;
}

// A gate's button: a numbered shield in its middle (where a click lands)
// under a banner on a pole, keyed round them; brighter under the mouse,
// sunk when pressed, grey when shut.
Picture GateButton(int w, int h, int number) {
  // Indexed by button state in the order of the strip: normal, under the mouse, pressed, shut.
  static const Rgb cloth[4] = {{220, 60, 50}, {250, 110, 80}, {180, 40, 35}, {130, 130, 130}};
  Picture strip(w, h * 4, kButtonKey);
  for (int s = 0; s < 4; ++s) {
    Picture face(w, h, kButtonKey);
    // The pressed state moves the drawing by one pixel right and down. In a 60 x 80 gate the
    // shield's centre goes from 30, 40 to 31, 41. Shield and banner have fixed sizes, so the
    // gate's size changes their place but not their scale.
    const int d = s == 2 ? 1 : 0, cx = w / 2 + d, cy = h / 2 + d, px = cx - 1;
    face.FillRect(px, 4 + d, px + 3, cy, {70, 50, 30});
    // A darker banner one pixel larger goes beneath the coloured one and remains visible as its
    // outline.
    FillPolygon(&face, {{px + 3, 4 + d}, {px + 26, 7 + d}, {px + 20, 12 + d}, {px + 26, 18 + d}, {px + 3, 18 + d}},
                Shade(cloth[s], 60));
    FillPolygon(&face, {{px + 3, 5 + d}, {px + 24, 8 + d}, {px + 18, 12 + d}, {px + 24, 17 + d}, {px + 3, 17 + d}},
                cloth[s]);
    FillEllipse(&face, cx, cy, 15, 15, {200, 160, 70});
    FillEllipse(&face, cx, cy, 13, 13, Shade(cloth[s], 55));
    FillEllipse(&face, cx - 1, cy - 1, 12, 12, cloth[s]);
    // Room for three digits and the terminator; snprintf cuts a longer number short.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%d", number);
    WriteText(&face, cx - 12, cy - 10, cx + 12, cy + 10, digits, {255, 250, 220}, 12, false, true);
    // State s occupies the rows from h * s on, which gives the strip its height of four buttons.
    Paste(&strip, face, 0, h * s);
  }
  return strip;
}

// A strip across the screen: dark wood with a gold edge.
Picture Bar(int w, int h, const char* words) {
  // The wood starts at row 1, so the top row keeps the key colour.
  Picture bar(w, h, kButtonKey);
  bar.FillRect(0, 1, w, h - 1, {70, 45, 30});
  for (int x = 0; x < w; x += 24) bar.FillRect(x, 1, x + 1, h - 1, {55, 35, 22});
  bar.FillRect(0, 1, w, 2, {200, 160, 70});
  bar.FillRect(0, h - 2, w, h - 1, {200, 160, 70});
  WriteText(&bar, 0, 1, w, h - 1, words, {250, 225, 140}, 12, false, true);
  return bar;
}

// Frames of a brightening ring on black, which the reveal's light blend
// turns into a glow; the mission icon is a small pulsing badge.
FlcAnimation RingAnimation(int w, int h, int frames, uint32_t speed, Rgb tint) {
  std::vector<Picture> pictures;
  for (int k = 0; k < frames; ++k) {
    Picture pic(w, h, {0, 0, 0});
    // Grows from just above a fifth of the half size to the full half size in the last frame,
    // thanks to k + 1. For 120 x 104 and 16 frames the first radius is (0.2 + 0.05) * 52 = 13 and
    // the last is 52.
    const double radius = (0.2 + 0.8 * (k + 1) / frames) * std::min(w, h) / 2.0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - h / 2.0);
        // The ring is the band less than 3 pixels to either side of the radius; the rest stays
        // black.
        if (std::abs(d - radius) < 3) pic.At(x, y) = tint;
      }
    pictures.push_back(std::move(pic));
  }
  return IndexedAnimation(pictures, speed);
}

FlcAnimation MissionIcon() {
  // A scroll with a seal on a badge whose glow pulses.
  std::vector<Picture> frames;
  // Two frames that differ in the badge's ground and rim; the scroll and seal are drawn alike in
  // both, so they hold still while the glow changes.
  for (const Rgb glow : {Rgb{200, 150, 40}, Rgb{250, 210, 90}}) {
    Picture pic(30, 30, {0, 0, 0});
    pic.FillRect(1, 1, 29, 29, Shade(glow, 50));
    pic.FillRect(2, 2, 28, 28, glow);
    pic.FillRect(8, 9, 22, 21, {240, 230, 200});
    pic.FillRect(7, 8, 23, 10, {180, 150, 100});
    pic.FillRect(7, 20, 23, 22, {180, 150, 100});
    FillEllipse(&pic, 15, 18, 3, 3, {190, 40, 40});
    pic.At(0, 0) = {0, 0, 0};
    frames.push_back(std::move(pic));
  }
  return IndexedAnimation(frames, 500);
}

// A 33 x 33 arrow on the key colour, pointing left or right along row 16.
Picture EdgeCursor(bool left) {
  Picture pic(33, 33, kButtonKey);
  // The head, counted from the tip: column i spans i / 2 rows above and below row 16, so the tip
  // is one pixel and column 15 covers rows 9 to 23. Pointing right is the same shape mirrored by
  // 32 - i.
  for (int i = 0; i < 16; ++i) {
    const int x = left ? i : 32 - i;
    for (int y = 16 - i / 2; y <= 16 + i / 2; ++y)
      pic.At(x, y) = i == 0 || y == 16 - i / 2 || y == 16 + i / 2 ? Rgb{0, 0, 0} : Rgb{255, 240, 160};
  }
  // The shaft continues from the head to the far edge, nine rows high with a black line along its
  // top and bottom.
  for (int i = 16; i < 33; ++i) {
    const int x = left ? i : 32 - i;
    for (int y = 12; y <= 20; ++y) pic.At(x, y) = y == 12 || y == 20 ? Rgb{0, 0, 0} : Rgb{255, 240, 160};
  }
  return pic;
}

}  // namespace

// The pointer must lead to at least kWorldMapGates rectangles, as the map and the button loop read
// that many without a check.
std::vector<WorldMapFile> WorldMapFiles(const RECT* gates) {
  std::vector<WorldMapFile> out;
  // Marks an entry true and takes names with backslashes, while loose marks it false and takes
  // forward slashes. Both take the name as a string by value, so the loops below can reuse their
  // character buffers.
  auto pack = [&](std::string name, std::vector<uint8_t> bytes) {
    out.push_back({std::move(name), std::move(bytes), true});
  };
  auto loose = [&](std::string name, std::vector<uint8_t> bytes) {
    out.push_back({std::move(name), std::move(bytes), false});
  };

  pack("data\\gate\\map.bmp", EncodeBmpSmallest(WorldPicture(gates)));
  pack("data\\gate\\xv07.bmp", EncodeBmpSmallest(Bar(640, 30, "world map")));
  pack("data\\gate\\xv01.bmp", EncodeBmpSmallest(Bar(640, 37, "")));

  // Gates count from 0 but file names, shields and plaques from 1: gate 0 yields 01.bmp, t01.bmp
  // and "Stage 01".
  for (int g = 0; g < kWorldMapGates; ++g) {
    const RECT& r = gates[g];
    char name[32], label[32];
    std::snprintf(name, sizeof name, "data\\gate\\%02d.bmp", g + 1);
    // The button has exactly the size of its gate's rectangle, so it covers the place drawn on the
    // map there.
    pack(name, EncodeBmpSmallest(GateButton(int(r.right - r.left), int(r.bottom - r.top), g + 1)));
    std::snprintf(name, sizeof name, "data\\gate\\t%02d.bmp", g + 1);
    std::snprintf(label, sizeof label, "Stage %02d", g + 1);
    Picture plaque = PanelPicture(200, 28, {60, 40, 30}, false);
    WriteText(&plaque, 4, 4, 196, 24, label, {250, 225, 140}, 12, false, true);
    pack(name, EncodeBmpSmallest(plaque));
  }

  using Icon = void (*)(Picture*, int, Rgb);
  // Pairs an icon with its tip so that one index serves both. Entry 0, Help, becomes xtg_1.bmp and
  // tip06.bmp; entry 3, System, becomes xtg_4.bmp and tip09.bmp.
  const struct {
    Icon icon;
    const char* tip;
  } tools[4] = {{HelpIcon, "Help"}, {RosterIcon, "Roster"}, {InventoryIcon, "Inventory"}, {SystemIcon, "System"}};
  for (int t = 0; t < 4; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "data\\gate\\xtg_%d.bmp", t + 1);
    // The icon is shifted by one in state 2, the pressed one, as on the gate buttons.
    pack(name, EncodeBmpSmallest(MakeIconButtonStrip(
                   28, 23, [&](Picture* f, int state, Rgb ink) { tools[t].icon(f, state == 2 ? 1 : 0, ink); })));
    std::snprintf(name, sizeof name, "tip\\tip%02d.bmp", t + 6);
    PlaceholderStyle tip;
    tip.keyed = true;
    tip.key = kButtonKey;
    tip.body = {230, 220, 170};
    tip.ink = {20, 20, 20};
    pack(name, EncodeBmpSmallest(MakePlaceholder(80, 24, tools[t].tip, tip)));
  }
  pack("data\\gate\\xv11.bmp", EncodeBmpSmallest(MakeButtonStrip(130, 44, "town")));

  const WavFormat fmt;
  loose("data/gate/a.flc", EncodeFlc(MissionIcon()));
  loose("data/gate/tx.flc", EncodeFlc(RingAnimation(120, 104, 16, 50, {255, 230, 150})));
  loose("data/gate/s2-1.bmp", EncodeBmp24(EdgeCursor(true)));
  loose("data/gate/s2-3.bmp", EncodeBmp24(EdgeCursor(false)));
  // The tone is made with the rate and channel count of the same format that goes to WavBytes; if
  // the two differed, it would play at the wrong speed.
  loose("sound/p54.wav", WavBytes(fmt, ToneSamples(660, 400, fmt.rate, fmt.channels)));
  return out;
}

}  // namespace quel::tools
