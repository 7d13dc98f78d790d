#include "tools/lib/sample_maps.h"

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

namespace {

const Rgb kKey{255, 0, 255};
// "酒店" in Big5: the name the walked map finds its tavern by.
const std::string kTavernName = "\xB0\x73\xA9\xB1";

bool InDiamond(int x, int y) {
  const int r = y < 16 ? y : 31 - y;
  const int start = 30 - 2 * r, width = 4 + 4 * r;
  return x >= start && x < start + width;
}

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

}  // namespace

std::vector<uint8_t> TileBmp(Rgb body, std::string_view label) {
  PlaceholderStyle st;
  st.body = body;
  st.fontPx = 10;
  Picture pic = MakePlaceholder(64, 32, label, st);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (!InDiamond(x, y)) pic.At(x, y) = Rgb{16, 16, 16};
  return EncodeBmp8(pic);
}

std::vector<uint8_t> ObjectBmp(int w, int h, Rgb body, std::string_view label) {
  PlaceholderStyle st;
  st.body = body;
  st.keyed = true;
  st.key = kKey;
  st.fontPx = 10;
  return PlaceholderBmp(w, h, label, st);
}

std::vector<uint8_t> ShadowBmp(int w, int h) {
  // Wider than the picture, so the shadow falls beside it to the right.
  Picture pic(w + w / 2, h, kKey);
  pic.FillRect(w / 3, h - h / 5, w + w / 2 - 2, h - 1, Rgb{24, 24, 24});
  return EncodeBmp8(pic);
}

FlcAnimation WaterAnimation() {
  FlcAnimation a;
  a.width = 64;
  a.height = 32;
  a.speed = 120;
  FlcPalette pal{};
  pal[1] = {40, 90, 200};
  pal[2] = {90, 150, 235};
  a.palettes = {pal};
  for (int k = 0; k < 4; ++k) {
    FlcPicture f(64, 32, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        if (InDiamond(x, y)) f.at(x, y) = uint8_t(1 + ((x / 8 + y / 4 + k) & 1));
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
  pal[1] = {250, 200, 40};
  pal[2] = {230, 90, 20};
  a.palettes = {pal};
  for (int k = 0; k < 3; ++k) {
    FlcPicture f(16, 20, 0);
    for (int y = 2 + k; y < 19; ++y)
      for (int x = 3; x < 13; ++x) f.at(x, y) = uint8_t(y < 10 ? 1 : 2);
    a.frames.push_back(std::move(f));
  }
  return a;
}

SampleMapFiles SampleMapBase(const std::string& name, uint32_t columns, uint32_t rows) {
  SampleMapFiles s;
  KrmMap& m = s.map;
  m.form = kKrmFormMap;
  m.folder = "caodi";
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
  brazier.shadow.clear();
  brazier.animFlag = 0;
  brazier.flc = "flame";
  brazier.pairs = {0, 0, 4, -14, 0, 0};
  m.objects.push_back(brazier);
  m.aniSets.push_back(KrmAniSet{1, "water", {{"water", 0}}, 0});
  m.name = name;
  ResizeKrmCells(m, columns, rows);
  for (uint32_t x = 0; x < columns; ++x)
    for (uint32_t y = 0; y < rows; ++y)
      if ((x * 7 + y * 3) % 5 == 0) KrmCellAt(m, int(x), int(y)).tileCode = kTileGrass2;

  auto pkg = [&](const std::string& n, std::vector<uint8_t> b) { s.package.push_back({"caodi\\" + n, std::move(b)}); };
  pkg("grass.bmp", TileBmp({70, 150, 60}, "grass"));
  pkg("grass2.bmp", TileBmp({90, 165, 70}, "grass"));
  pkg("wall.bmp", TileBmp({130, 120, 110}, "wall"));
  pkg("tree.bmp", ObjectBmp(48, 80, {40, 110, 40}, "tree"));
  pkg("tree_s.bmp", ShadowBmp(48, 80));
  pkg("house.bmp", ObjectBmp(120, 100, {170, 110, 70}, "house"));
  pkg("house_s.bmp", ShadowBmp(120, 100));
  pkg("flowers.bmp", ObjectBmp(48, 24, {220, 120, 180}, "flowers"));
  pkg("brazier.bmp", ObjectBmp(24, 32, {90, 80, 80}, "fire"));
  pkg("tavern.bmp", ObjectBmp(128, 110, {160, 90, 40}, "tavern 3"));
  pkg("tavern_s.bmp", ShadowBmp(128, 110));
  for (int level = 1; level <= 2; ++level) {
    const std::string n = "tavern_0" + std::to_string(level);
    pkg(n + ".bmp", ObjectBmp(128, 110, {150, 100, 60}, "tavern " + std::to_string(level)));
    pkg(n + "_s.bmp", ShadowBmp(128, 110));
  }
  s.loose.push_back({"MapSection/water.flc", EncodeFlc(WaterAnimation())});
  s.loose.push_back({"MapSection/flame.flc", EncodeFlc(FlameAnimation())});
  return s;
}

void PlaceSampleObject(KrmMap& map, SampleObject obj, int x, int y, int slot) {
  KrmCellAt(map, x, y).slots.at(size_t(slot)) = KrmSlot{20000u + uint32_t(obj), x, y};
  if (obj != kObjFlowers) KrmCellAt(map, x, y).flags = 0;
}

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
  PlaceSampleObject(m, kObjTavern, 5, 10);
  PlaceSampleObject(m, kObjHouse, 10, 18);
  PlaceSampleObject(m, kObjFlowers, 7, 14);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 4}, {11, 6}, {3, 22}}) PlaceSampleObject(m, kObjTree, x, y);
  for (int x = 1; x < 4; ++x)
    for (int y = 14; y < 18; ++y) MakeWaterCell(m, x, y);
  return s;
}

}  // namespace quel::tools
