/*
 * Draws a small set of tiles, objects and animations in code and builds two stage maps from them.
 * SampleMapBase makes what both maps share: the element records, the cells, and the encoded
 * pictures under the names those records use. SampleBattleMap and SampleFieldMap start from that
 * base and then change single cells through PlaceSampleObject and MakeWaterCell. All texture comes
 * from Noise with fixed seeds, so the pictures repeat exactly. Records, file names and the ids in
 * the cells refer to each other only by value, so a change to one needs the same change in the
 * others.
 */
#include "tools/lib/sample_maps.h"

#include <algorithm>
#include <cstdlib>

#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"

namespace quel::tools {

namespace {

const Rgb kKey{255, 0, 255};
// "酒店" in Big5: the name the walked map finds its tavern by.
const std::string kTavernName = "\xB0\x73\xA9\xB1";

// Row y spans 4 pixels at the top and bottom and 4 more for each row towards the middle: y 0
// covers x 30 to 33, while y 15 and 16 both cover 0 to 63. Rows outside 0..31 get a width of zero
// or less and fail the test, so this also serves as a bounds check for the 64 x 32 tile.
bool InDiamond(int x, int y) {
  const int r = y < 16 ? y : 31 - y;
  const int start = 30 - 2 * r, width = 4 + 4 * r;
  return x >= start && x < start + width;
}

// Record for an object that stands on the ground. The shadow is found by name, so a picture "tree"
// also needs "tree_s.bmp" in the package, unless the caller clears the field.
KrmObject Upright(uint32_t id, const std::string& name, const std::string& pic, int w, int offsetY) {
  KrmObject o;
  o.id = id;
  o.name = name;
  o.picture = pic + ".bmp";
  o.shadow = pic + "_s.bmp";
  o.anchorX = w / 2;
  o.anchorY = offsetY;
  return o;
}

// The diamond's light falls from the upper left: brighter near its top-left
// edge, darker towards the bottom-right one.
int DiamondLight(int x, int y) { return 112 - (x + 2 * y - 64) / 6; }

// Ground of one colour, its texture taken from the noise in a few steps so
// the tile stays within 256 colours.
Picture Ground(Rgb body, int seed) {
  Picture pic(64, 32, Rgb{16, 16, 16});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (InDiamond(x, y)) {
        // The top two bits of the noise give 0..3, so the grain is -9, -3, 3 or 9. Halving x makes
        // each grain two pixels wide.
        const int grain = (Noise(x / 2, y, seed) >> 6) * 6 - 9;
        // Dividing and multiplying by 4 rounds the percentage to a step of four: 117 + 9 = 126
        // becomes 124. Only the eight shades from 96 to 124 can occur, which leaves most of the
        // palette for details drawn on top.
        pic.At(x, y) = Shade(body, (DiamondLight(x, y) + grain) / 4 * 4);
      }
  return pic;
}

// Drops pixels outside the diamond, so blades and petals near an edge neither spill into the
// corners nor leave the picture.
void Speck(Picture* pic, int x, int y, Rgb c) {
  if (InDiamond(x, y)) pic->At(x, y) = c;
}

std::vector<uint8_t> GrassTileBmp(int seed) {
  const Rgb green{70, 140, 55};
  Picture pic = Ground(green, seed);
  // Blades: a light tip over a dark root.
  for (int i = 0; i < 40; ++i) {
    const int x = Noise(i, 1, seed) % 60 + 2, y = Noise(i, 2, seed) % 28 + 2;
    Speck(&pic, x, y, Shade(green, 145));
    Speck(&pic, x, y + 1, Shade(green, 70));
  }
  // The second grass carries a few flowers.
  for (int i = 0; seed % 2 == 1 && i < 5; ++i) {
    // The seed test in the loop condition means an even seed draws no flowers at all, so the two
    // grass tiles need seeds of different parity.
    const int x = Noise(i, 3, seed) % 50 + 7, y = Noise(i, 4, seed) % 20 + 6;
    const Rgb petal = i % 2 ? Rgb{240, 220, 90} : Rgb{235, 235, 240};
    for (auto [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}}) Speck(&pic, x + dx, y + dy, petal);
    Speck(&pic, x, y, Rgb{220, 120, 40});
  }
  return EncodeBmp8(pic);
}

std::vector<uint8_t> WallTileBmp() {
  // Square stones along the diamond's two axes, mortar between them.
  const Rgb stone{140, 132, 120};
  Picture pic = Ground(stone, 7);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (!InDiamond(x, y)) continue;
      // Lines of equal u run parallel to the upper left edge, lines of equal v to the upper right
      // one. Adding 64 keeps v positive on the lower left, where a negative remainder would break
      // the pattern.
      const int u = x + 2 * y, v = x - 2 * y + 64;  // the two axes, 0..128
      // Every second row is shifted by half a stone, so the upright joints don't line up. At x 24,
      // y 10, u is 44 and v is 68: row 2, no shift, remainders 12 and 4, so the pixel keeps its
      // ground colour.
      const int row = u / 16, off = (row % 2) * 8;
      if (u % 16 == 0 || (v + off) % 16 == 0)
        pic.At(x, y) = Shade(stone, 50);
      else if (u % 16 == 1 || (v + off) % 16 == 1)
        pic.At(x, y) = Shade(stone, 125);
    }
  return EncodeBmp8(pic);
}

std::vector<uint8_t> ObjectBmp(const Picture& pic) { return EncodeBmpSmallest(pic); }

// Starts out filled with the key colour; whatever the drawing leaves untouched stays key.
Picture ObjectCanvas(int w, int h) { return Picture(w, h, kKey); }

std::vector<uint8_t> ShadowBmp(int w, int h) {
  // Wider than the picture, so the shadow falls beside it to the right.
  Picture pic(w + w / 2, h, kKey);
  // For a 48 x 80 tree the canvas is 72 wide and the ellipse is centred at x 36, 12 pixels right
  // of the tree's own middle. Its lowest row may pass the bottom edge, which FillEllipse clips.
  FillEllipse(&pic, w * 3 / 4, h - h / 8, w * 2 / 3, h / 8, Rgb{24, 24, 24});
  return EncodeBmp8(pic);
}

Picture TreePicture() {
  Picture pic = ObjectCanvas(48, 80);
  const Rgb bark{110, 72, 40}, leaf{46, 118, 44};
  FillPolygon(&pic, {{20, 79}, {28, 79}, {27, 44}, {21, 44}}, bark);
  FillPolygon(&pic, {{25, 79}, {28, 79}, {27, 44}, {25, 44}}, Shade(bark, 65));
  // Three clumps of leaves, each lit from the upper left.
  const struct { int cx, cy, r; } clumps[] = {{17, 36, 14}, {31, 34, 14}, {24, 20, 17}};
  // Each clump goes from dark to light, with every smaller ellipse moved further up and left, so
  // the dark one remains as a rim at the lower right. The last clump covers parts of the first
  // two.
  for (const auto& c : clumps) {
    FillEllipse(&pic, c.cx, c.cy, c.r, c.r - 2, Shade(leaf, 60));
    FillEllipse(&pic, c.cx - 2, c.cy - 2, c.r - 2, c.r - 4, leaf);
    FillEllipse(&pic, c.cx - 5, c.cy - 5, c.r / 2, c.r / 2 - 1, Shade(leaf, 130));
  }
  for (int i = 0; i < 60; ++i) {
    const int x = Noise(i, 5, 3) % 44 + 2, y = Noise(i, 6, 3) % 46 + 3;
    // Specks go only on pixels already drawn; otherwise leaves would float in the key-coloured
    // area around the crown.
    if (pic.At(x, y) == kKey) continue;
    pic.At(x, y) = Noise(i, 7, 3) % 2 ? Shade(leaf, 160) : Shade(leaf, 45);
  }
  return pic;
}

// A house standing on its footprint (the diamond across the picture's
// bottom): two walls, lit and shaded, under a four-sided roof.
struct Building {
  Rgb wall, roof;
  // Wall height in pixels, shared evenly by the floors. floors is a divisor below and must be at
  // least 1.
  int wallHeight;
  int floors;
  bool sign;
};

// Paints from back to front, each step over the one before: walls, timber, openings, roof, sign.
// All points derive from the footprint's corners L, B and R and from the wall height, so a new
// size needs no other numbers.
Picture BuildingPicture(int w, int h, const Building& b) {
  Picture pic = ObjectCanvas(w, h);
  // The side corners lie about half as far up as they lie sideways, the same two-to-one slope as
  // the ground tiles. A width of 120 gives cx 60 and half 29.
  const int cx = w / 2, half = w / 4 - 1, bottom = h - 2;
  const int side = bottom - half;  // the footprint's left and right corners
  const int up = b.wallHeight;
  const std::pair<int, int> L{1, side}, B{cx, bottom}, R{w - 2, side};
  const std::pair<int, int> Lu{1, side - up}, Bu{cx, bottom - up}, Ru{w - 2, side - up};
  FillPolygon(&pic, {L, B, Bu, Lu}, b.wall);
  FillPolygon(&pic, {B, R, Ru, Bu}, Shade(b.wall, 65));
  // Timber lines between floors and at the corner.
  for (int f = 1; f < b.floors; ++f) {
    const int dy = up * f / b.floors;
    // ForLine knows no picture, so these pixels are written without clipping and the end points
    // must keep the whole line inside the canvas.
    ForLine(L.first, L.second - dy, B.first, B.second - dy, 2, [&](int x, int y) { pic.At(x, y) = Shade(b.wall, 45); });
    ForLine(B.first, B.second - dy, R.first, R.second - dy, 2, [&](int x, int y) { pic.At(x, y) = Shade(b.wall, 35); });
  }
  ForLine(cx, bottom, cx, bottom - up, 2, [&](int x, int y) { pic.At(x, y) = Shade(b.wall, 40); });
  // The door on the left wall, windows on both, one row a floor.
  auto onLeft = [&](int t, int lift) {
    return std::pair{1 + (cx - 1) * t / 100, side + (bottom - side) * t / 100 - lift};
  };
  auto onRight = [&](int t, int lift) {
    return std::pair{cx + (w - 2 - cx) * t / 100, bottom - (bottom - side) * t / 100 - lift};
  };
  const Rgb door{70, 44, 26}, glass{250, 215, 120};
  {
    const auto a = onLeft(55, 0), c = onLeft(75, 0);
    FillPolygon(
        &pic, {a, c, {c.first, c.second - up * 2 / 3 / b.floors - 6}, {a.first, a.second - up * 2 / 3 / b.floors - 6}},
        door);
  }
  for (int f = 0; f < b.floors; ++f) {
    // For the house, with one floor of 30 pixels, the lift is 12 and the height 10. The minimum of
    // 6 keeps windows visible where floors are low, as on the three-floor tavern, where a third of
    // a floor is only 4.
    const int lift = up * f / b.floors + up / b.floors / 3 + 2, tall = std::max(6, up / b.floors / 3);
    for (int t : {20, 60}) {
      const auto a = onRight(t, lift), c = onRight(t + 16, lift);
      FillPolygon(&pic, {a, c, {c.first, c.second - tall}, {a.first, a.second - tall}}, glass);
    }
    // With several floors the left wall's ground floor has only the door. A single floor takes
    // both, the window at 18 to 34 percent and the door at 55 to 75.
    if (f > 0 || b.floors == 1) {
      const auto a = onLeft(18, lift), c = onLeft(34, lift);
      FillPolygon(&pic, {a, c, {c.first, c.second - tall}, {a.first, a.second - tall}}, Shade(glass, 110));
    }
  }
  // The roof: its eaves a little past the walls, its apex over the middle.
  const int apex = std::max(1, side - up - half - (h - up - 2 * half) / 3);
  const std::pair<int, int> E1{0, side - up + 1}, E2{cx, bottom - up + 3}, E3{w - 1, side - up + 1}, A{cx, apex};
  FillPolygon(&pic, {E1, E2, A}, b.roof);
  FillPolygon(&pic, {E2, E3, A}, Shade(b.roof, 60));
  for (int i = 1; i < 6; ++i) {  // rows of tiles
    // t is the share of the way from eaves to apex in 256ths, so the third of the five rows has t
    // 128 and lies halfway up.
    const int t = i * 256 / 6;
    const auto p = [&](std::pair<int, int> from, std::pair<int, int> to) {
      return std::pair{from.first + (to.first - from.first) * t / 256,
                       from.second + (to.second - from.second) * t / 256};
    };
    ForLine(p(E1, A).first, p(E1, A).second, p(E2, A).first, p(E2, A).second, 1,
            [&](int x, int y) { pic.At(x, y) = Shade(b.roof, 75); });
    ForLine(p(E2, A).first, p(E2, A).second, p(E3, A).first, p(E3, A).second, 1,
            [&](int x, int y) { pic.At(x, y) = Shade(b.roof, 40); });
  }
  if (b.sign) {  // a hanging board with a mug on it
    const auto hook = onLeft(88, up * 3 / 4);
    pic.FillRect(hook.first - 1, hook.second, hook.first + 1, hook.second + 4, Rgb{40, 30, 20});
    pic.FillRect(hook.first - 9, hook.second + 4, hook.first + 9, hook.second + 16, Rgb{60, 40, 20});
    pic.FillRect(hook.first - 8, hook.second + 5, hook.first + 8, hook.second + 15, Rgb{190, 150, 80});
    pic.FillRect(hook.first - 4, hook.second + 7, hook.first + 2, hook.second + 14, Rgb{240, 240, 230});
    pic.FillRect(hook.first + 2, hook.second + 8, hook.first + 5, hook.second + 12, Rgb{120, 80, 30});
  }
  return pic;
}

Picture FlowersPicture() {
  Picture pic = ObjectCanvas(48, 24);
  const Rgb stem{50, 120, 45};
  const Rgb petals[] = {{230, 110, 170}, {240, 220, 90}, {235, 235, 240}, {200, 90, 200}};
  for (int i = 0; i < 14; ++i) {
    // y is at most 19, so the stem, which reaches down to y + 4, still fits the 24 rows.
    const int x = 4 + Noise(i, 8, 1) % 40, y = 6 + Noise(i, 9, 1) % 14;
    pic.FillRect(x, y, x + 1, y + 4, stem);
    const Rgb c = petals[i % 4];
    FillEllipse(&pic, x, y, 2, 1, c);
    pic.At(x, y) = Rgb{250, 200, 60};
  }
  return pic;
}

Picture BrazierPicture() {
  Picture pic = ObjectCanvas(24, 32);
  const Rgb iron{90, 84, 80};
  pic.FillRect(10, 14, 14, 30, Shade(iron, 70));
  pic.FillRect(10, 14, 12, 30, iron);
  FillPolygon(&pic, {{5, 31}, {19, 31}, {15, 27}, {9, 27}}, Shade(iron, 60));
  FillEllipse(&pic, 12, 10, 10, 4, Shade(iron, 55));
  // The lighter ellipse sits two rows above the dark one, which leaves the dark one showing as the
  // bowl's underside. The flame is not drawn here; it is a separate animation named by the
  // brazier's record.
  FillEllipse(&pic, 12, 8, 9, 3, Shade(iron, 130));
  FillEllipse(&pic, 12, 8, 7, 2, Rgb{200, 70, 20});
  return pic;
}

}  // namespace

FlcAnimation WaterAnimation() {
  FlcAnimation a;
  a.width = 64;
  a.height = 32;
  a.speed = 120;
  // Index 0 is left for the transparent corners, 1 to 6 run from dark to light blue.
  FlcPalette pal{};
  for (int i = 0; i < 6; ++i) pal[1 + i] = Rgb{uint8_t(30 + 12 * i), uint8_t(80 + 16 * i), uint8_t(180 + 12 * i)};
  pal[7] = {210, 235, 250};  // foam on a crest
  a.palettes = {pal};
  for (int k = 0; k < 4; ++k) {
    FlcPicture f(64, 32, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        if (!InDiamond(x, y)) continue;
        // Ripples across the diamond, moving a quarter wave a frame.
        const int phase = (x + 4 * y + 4 * k + Noise(x / 8, y / 4, 11) % 6) % 16;
        const int wave = phase < 8 ? phase : 15 - phase;  // 0..7..0
        // A crest of 7 gives 4, and the brightest edge adds 2; the clamp brings that 6 down to 5,
        // so plain water never reaches the foam's index 7.
        const int light = std::clamp(wave * 5 / 8 + (DiamondLight(x, y) - 100) / 6, 0, 5);
        f.at(x, y) = uint8_t(1 + light);
        // The frame number is the seed here, so about a fifth of the crest pixels foam and the
        // spots change from frame to frame.
        if (wave == 7 && Noise(x, y, k) % 5 == 0) f.at(x, y) = 7;
      }
    a.frames.push_back(std::move(f));
  }
  return a;
}

FlcAnimation FlameAnimation() {
  FlcAnimation a;
  a.width = 16;
  a.height = 20;
  a.speed = 90;
  FlcPalette pal{};
  pal[1] = {255, 240, 150};
  pal[2] = {250, 190, 40};
  pal[3] = {230, 100, 20};
  pal[4] = {160, 40, 10};
  a.palettes = {pal};
  for (int k = 0; k < 3; ++k) {
    FlcPicture f(16, 20, 0);
    // Tongues of flame, narrowing to a tip that sways frame to frame.
    for (int y = 1; y < 20; ++y) {
      // The outer frames lean the tip two pixels left or right; from row 12 down the division
      // gives 0, so the base stays in place.
      const int sway = (k - 1) * (19 - y) / 8;
      // Half the row's width: 0 at the tip, 5 around row 15, and back to 3 in the last row, which
      // rounds the foot.
      const int half = std::min(6, (y + 1) / 3) - (y > 16 ? y - 16 : 0);
      for (int x = 8 + sway - half; x <= 8 + sway + half; ++x) {
        if (x < 0 || x >= 16) continue;
        const int edge = half - std::abs(x - 8 - sway);
        // The colour follows the distance to the row's edge, from dark red at 0 to pale yellow
        // from 3 on. Rows up to 8 never get the palest colour, so the tip looks cooler.
        f.at(x, y) = uint8_t(edge >= 3 && y > 8 ? 1 : edge >= 2 ? 2 : edge >= 1 ? 3 : 4);
      }
    }
    a.frames.push_back(std::move(f));
  }
  return a;
}

SampleMapFiles SampleMapBase(const std::string& name, uint32_t columns, uint32_t rows) {
  SampleMapFiles s;
  KrmMap& m = s.map;
  m.form = kKrmFormMap;
  m.folder = "caodi";
  // The number beside each name is its group. A tile code holds the group in the low byte and the
  // index within the group above it, so wall.bmp, first in group 1, is 0x0001. Reordering this
  // list changes what the kTile codes mean.
  m.terrains.push_back(KrmTerrainSet{1, "ground", {{"grass.bmp", 0}, {"grass2.bmp", 0}, {"wall.bmp", 1}}, {0, 0}});
  m.objects.push_back(Upright(20000 + kObjTree, "tree", "tree", 48, -6));
  m.objects.push_back(Upright(20000 + kObjHouse, "house", "house", 120, -4));
  KrmObject flowers;
  flowers.id = 20000 + kObjFlowers;
  flowers.name = "flowers";
  flowers.picture = "flowers.bmp";
  flowers.layer = 1;
  flowers.anchorX = 24;
  flowers.anchorY = -8;
  m.objects.push_back(flowers);
  m.objects.push_back(Upright(20000 + kObjTavern, kTavernName, "tavern", 128, -4));
  KrmObject brazier = Upright(20000 + kObjBrazier, "brazier", "brazier", 24, -8);
  // No shadow picture is packed for the brazier, so the name Upright filled in has to go.
  brazier.shadow.clear();
  brazier.animFlag = 0;
  brazier.flc = "flame";
  brazier.pairs = {0, 0, 4, -14, 0, 0};
  m.objects.push_back(brazier);
  m.aniSets.push_back(KrmAniSet{1, "water", {{"water", 0}}, 0});
  m.name = name;
  // The cells must exist before the loop below reaches them through KrmCellAt.
  ResizeKrmCells(m, columns, rows);
  for (uint32_t x = 0; x < columns; ++x)
    for (uint32_t y = 0; y < rows; ++y)
      if ((x * 7 + y * 3) % 5 == 0) KrmCellAt(m, int(x), int(y)).tileCode = kTileGrass2;

  // The prefix must stay equal to m.folder, as the records name their pictures without it.
  auto pkg = [&](const std::string& n, std::vector<uint8_t> b) { s.package.push_back({"caodi\\" + n, std::move(b)}); };
  pkg("grass.bmp", GrassTileBmp(0));
  pkg("grass2.bmp", GrassTileBmp(1));
  pkg("wall.bmp", WallTileBmp());
  pkg("tree.bmp", ObjectBmp(TreePicture()));
  pkg("tree_s.bmp", ShadowBmp(48, 80));
  pkg("house.bmp", ObjectBmp(BuildingPicture(120, 100, {{196, 170, 130}, {150, 60, 40}, 30, 1, false})));
  pkg("house_s.bmp", ShadowBmp(120, 100));
  pkg("flowers.bmp", ObjectBmp(FlowersPicture()));
  pkg("brazier.bmp", ObjectBmp(BrazierPicture()));
  // The tavern grows a floor with each level.
  const Rgb timber{180, 140, 95}, thatch{120, 80, 50};
  pkg("tavern.bmp", ObjectBmp(BuildingPicture(128, 110, {timber, thatch, 44, 3, true})));
  pkg("tavern_s.bmp", ShadowBmp(128, 110));
  // Level 1 has one floor with walls of 29, level 2 two floors with walls of 44 and the sign. They
  // share tavern.bmp's size, so the same anchor fits all three.
  for (int level = 1; level <= 2; ++level) {
    const std::string n = "tavern_0" + std::to_string(level);
    pkg(n + ".bmp", ObjectBmp(BuildingPicture(128, 110, {timber, thatch, 14 + 15 * level, level, level == 2})));
    pkg(n + "_s.bmp", ShadowBmp(128, 110));
  }
  s.loose.push_back({"MapSection/water.flc", EncodeFlc(WaterAnimation())});
  s.loose.push_back({"MapSection/flame.flc", EncodeFlc(FlameAnimation())});
  return s;
}

void PlaceSampleObject(KrmMap& map, SampleObject obj, int x, int y, int slot) {
  // The id must equal that of the record made in SampleMapBase. Whatever the slot held is
  // overwritten.
  KrmCellAt(map, x, y).slots.at(size_t(slot)) = KrmSlot{20000u + uint32_t(obj), x, y};
  // Only the anchor cell is closed, however wide the picture is; flowers leave their cell as it
  // was.
  if (obj != kObjFlowers) KrmCellAt(map, x, y).flags = 0;
}

// Replaces the cell's ground but leaves its slots alone, so an object placed there earlier stays.
void MakeWaterCell(KrmMap& map, int x, int y) {
  KrmCell& c = KrmCellAt(map, x, y);
  c.element = 30000;
  c.tileCode = 0;
  c.flags = 0;
}

SampleMapFiles SampleBattleMap() {
  SampleMapFiles s = SampleMapBase("sample battle", 16, 32);
  KrmMap& m = s.map;
  for (int x = 9; x < 13; ++x)
    for (int y = 14; y < 20; ++y) MakeWaterCell(m, x, y);
  for (int y = 4; y < 12; ++y) {
    KrmCellAt(m, 3, y).tileCode = kTileWall;
    // The tile code only changes the picture; clearing the flags is what closes the cell.
    KrmCellAt(m, 3, y).flags = 0;
  }
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 3}, {6, 8}, {7, 21}, {12, 5}, {2, 26}, {10, 28}})
    PlaceSampleObject(m, kObjTree, x, y);
  PlaceSampleObject(m, kObjHouse, 6, 14);
  PlaceSampleObject(m, kObjFlowers, 5, 18);
  PlaceSampleObject(m, kObjBrazier, 8, 10);
  return s;
}

SampleMapFiles SampleFieldMap() {
  SampleMapFiles s = SampleMapBase("sample village", 14, 28);
  KrmMap& m = s.map;
  // This record carries kTavernName, so the tavern can be found by name; the battle map has the
  // record too but places no tavern.
  PlaceSampleObject(m, kObjTavern, 5, 10);
  PlaceSampleObject(m, kObjHouse, 10, 18);
  PlaceSampleObject(m, kObjFlowers, 7, 14);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 4}, {11, 6}, {3, 22}}) PlaceSampleObject(m, kObjTree, x, y);
  for (int x = 1; x < 4; ++x)
    for (int y = 14; y < 18; ++y) MakeWaterCell(m, x, y);
  return s;
}

}  // namespace quel::tools
