#include "tools/lib/SampleRoles.h"

#include <cstdio>
#include <filesystem>

#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {
namespace {

constexpr int kFrames = 4;

// What a career looks like: its weapon, head and build, one letter each.
// Weapons: s sword, p spear, a axe, b bow, w staff, c cross, d dagger,
// k curved blade, f fists, - none. Heads: h hair, m helmet, t pointed hat,
// o hood, r horns, e ears, s skull. Builds: t tunic, a armour, r robe,
// l slime, b bones, g ghost, G giant, w wings, z lizard, x golem.
constexpr const char* kLooks[] = {
    "sht", "pma", "pma", "sma", "sha", "sht", "sma", "ama", "aht", "wtr",  // 0..9
    "wtr", "wor", "wor", "wtr", "wtr", "bot", "bht", "cor", "bot", "cor",  // 10..19
    "bht", "ctr", "wtr", "wrr", "wtr", "bmt", "wor", "feG", "-rw", "sht",  // 20..29
    "sht", "sha", "sma", "-hl", "ssb", "arG", "-og", "phz", "-hx", "-rw",  // 30..39
    "kht", "kma", "kma", "kht", "fht", "wht", "fhr", "dot", "dot", "dot",  // 40..49
    "kot", "dot", "dhr", "whr",                                            // 50..53
};
static_assert(sizeof kLooks / sizeof kLooks[0] == 54);

// Shades of the side's colour (the side palettes are ramps).
constexpr uint8_t kDark = 40, kShadow = 100, kSkin = 225, kLight = 190, kMetal = 235;

struct Canvas {
  FlcPicture f{kRoleFlcSize, kRoleFlcSize, kRoleKey};
  void Put(int x, int y, uint8_t v) {
    // The bottom-left pixel stays the key: the game takes the key from it.
    if (x >= 0 && y >= 0 && x < f.width && y < f.height && !(x == 0 && y == f.height - 1)) f.at(x, y) = v;
  }
  void Ellipse(int cx, int cy, int rx, int ry, uint8_t v) {
    ForEllipse(cx, cy, rx, ry, [&](int x, int y) { Put(x, y, v); });
  }
  // Filled with an outline one pixel wide.
  void Blob(int cx, int cy, int rx, int ry, uint8_t v) {
    Ellipse(cx, cy, rx + 1, ry + 1, kDark);
    Ellipse(cx, cy, rx, ry, v);
  }
  void Poly(const std::vector<std::pair<int, int>>& pts, uint8_t v) {
    ForPolygon(pts, [&](int x, int y) { Put(x, y, v); });
  }
  void Line(int x0, int y0, int x1, int y1, int w, uint8_t v) {
    ForLine(x0, y0, x1, y1, w, [&](int x, int y) { Put(x, y, v); });
  }
  void Rect(int l, int t, int r, int b, uint8_t v) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) Put(x, y, v);
  }
};

// The weapon's angle for the frame of an action, as a point one unit from
// the hand: raised for a cast, swung down across an attack.
std::pair<int, int> WeaponDirection(int column, int k, bool front) {
  static const std::pair<int, int> swing[kFrames] = {{-2, -10}, {-6, -8}, {-10, -2}, {-9, 4}};
  std::pair<int, int> d = column == 2 ? swing[k] : column == 3 ? std::pair{-2, -11} : std::pair{-1, -10};
  if (!front) d.first = -d.first;
  return d;
}

void DrawWeapon(Canvas& c, char kind, int hx, int hy, std::pair<int, int> d, bool front) {
  const auto [dx, dy] = d;
  switch (kind) {
    case 's':
    case 'k':
      c.Line(hx, hy, hx + dx * 3, hy + dy * 3, 4, kDark);
      c.Line(hx, hy, hx + dx * 3, hy + dy * 3, 2, kMetal);
      c.Line(hx - 4, hy + 1, hx + 4, hy - 1, 3, kDark);  // guard
      if (kind == 'k') c.Line(hx + dx * 3, hy + dy * 3, hx + dx * 3 + (front ? -3 : 3), hy + dy * 3 + 3, 2, kMetal);
      break;
    case 'p':
      c.Line(hx - dx, hy - dy, hx + dx * 3, hy + dy * 3, 2, kShadow);
      c.Poly({{hx + dx * 3 - 2, hy + dy * 3},
              {hx + dx * 3 + 2, hy + dy * 3},
              {hx + dx * 3 + dx / 2, hy + dy * 3 + dy / 2}},
             kMetal);
      break;
    case 'a':
      c.Line(hx, hy, hx + dx * 2, hy + dy * 2, 2, kShadow);
      c.Ellipse(hx + dx * 2 + (front ? -3 : 3), hy + dy * 2 + 2, 4, 5, kMetal);
      break;
    case 'b': {
      const int bx = hx + (front ? -4 : 4);
      for (int y = -14; y <= 14; ++y) c.Put(bx + (front ? -1 : 1) * (14 * 14 - y * y) / 40, hy + y, kShadow);
      c.Line(bx, hy - 14, bx, hy + 14, 1, kLight);  // the string
      break;
    }
    case 'w':
    case 'c':
      c.Line(hx, hy + 12, hx + dx * 2, hy + dy * 2, 2, kShadow);
      if (kind == 'w')
        c.Blob(hx + dx * 2, hy + dy * 2 - 2, 3, 3, kMetal);
      else
        c.Line(hx + dx * 2 - 4, hy + dy * 2 + 2, hx + dx * 2 + 4, hy + dy * 2 + 2, 2, kMetal);
      break;
    case 'd': c.Line(hx, hy, hx + dx, hy + dy, 2, kMetal); break;
    case 'f': c.Blob(hx, hy, 3, 3, kSkin); break;
    default: break;
  }
}

void DrawHead(Canvas& c, char kind, int cx, int cy, bool front) {
  c.Blob(cx, cy, 8, 8, front ? kSkin : kShadow);
  switch (kind) {
    case 'm':  // a helmet with a crest
      c.Poly({{cx - 9, cy + 1}, {cx + 9, cy + 1}, {cx + 8, cy - 6}, {cx, cy - 10}, {cx - 8, cy - 6}}, kMetal);
      c.Line(cx, cy - 15, cx, cy - 9, 3, kDark);
      if (front) c.Rect(cx - 6, cy - 1, cx + 7, cy + 1, kDark);  // the visor
      break;
    case 't':  // a pointed hat with a brim
      c.Poly({{cx - 12, cy - 4}, {cx + 12, cy - 4}, {cx + 3, cy - 24}}, kShadow);
      c.Rect(cx - 12, cy - 5, cx + 13, cy - 3, kDark);
      break;
    case 'o':  // a hood over the head and shoulders
      c.Poly({{cx - 10, cy + 8}, {cx - 10, cy - 4}, {cx, cy - 12}, {cx + 10, cy - 4}, {cx + 10, cy + 8}}, kShadow);
      if (front) c.Ellipse(cx, cy + 1, 6, 6, kSkin);
      break;
    case 'r':  // horns
      c.Poly({{cx - 6, cy - 5}, {cx - 3, cy - 7}, {cx - 11, cy - 16}}, kLight);
      c.Poly({{cx + 6, cy - 5}, {cx + 3, cy - 7}, {cx + 11, cy - 16}}, kLight);
      break;
    case 'e':  // pointed ears and a snout
      c.Poly({{cx - 8, cy - 3}, {cx - 3, cy - 7}, {cx - 8, cy - 15}}, kShadow);
      c.Poly({{cx + 8, cy - 3}, {cx + 3, cy - 7}, {cx + 8, cy - 15}}, kShadow);
      if (front) c.Ellipse(cx, cy + 4, 4, 3, kLight);
      break;
    case 's': c.Blob(cx, cy, 8, 8, kMetal); break;  // a skull
    default:                                        // hair
      c.Poly({{cx - 9, cy},
              {cx - 8, cy - 7},
              {cx, cy - 10},
              {cx + 8, cy - 7},
              {cx + 9, cy},
              {cx + 5, cy - 5},
              {cx - 5, cy - 5}},
             kDark);
      if (!front) c.Ellipse(cx, cy - 1, 7, 7, kDark);
      break;
  }
  if (front) {  // eyes and a mouth: the figure faces the viewer
    c.Rect(cx - 4, cy, cx - 2, cy + 2, kDark);
    c.Rect(cx + 3, cy, cx + 5, cy + 2, kDark);
    if (kind != 'e') c.Rect(cx - 1, cy + 5, cx + 2, cy + 6, kShadow);
  }
}

// A humanoid or a monster standing on (48, 75), in the frame k of an action.
FlcPicture Figure(int career, int column, int k, bool front) {
  Canvas c;
  const char* look = career >= 0 && career < 54 ? kLooks[career] : "sht";
  const char weapon = look[0], head = look[1], build = look[2];
  const int bob = column == 0 ? (k % 2) : column == 4 ? -(k % 2) * 2 : column == 1 ? 3 - k : 0;
  const int lean = column == 4 ? (front ? 3 : -3) : column == 2 ? (front ? -k / 2 : k / 2) : 0;
  const int cx = 48 + lean, top = bob;
  const int side = front ? -1 : 1;  // the weapon hand's side
  if (build == 'l') {               // a slime: a shining blob with eyes
    const int squash = k % 2;
    c.Blob(48, 62 + squash, 20 + squash * 2, 13 - squash, kRoleBody);
    c.Ellipse(42, 56 + squash, 6, 3, kLight);
    if (front) {
      c.Rect(41, 60, 44, 64, kDark);
      c.Rect(52, 60, 55, 64, kDark);
    }
    return c.f;
  }
  if (build == 'g') {  // a ghost: a sheet that floats, its hem waving
    const int lift = 4 + (k % 2) * 2;
    std::vector<std::pair<int, int>> sheet{
        {cx - 14, 68 - lift}, {cx - 12, 30}, {cx, 14}, {cx + 12, 30}, {cx + 14, 68 - lift}};
    for (int i = 0; i < 4; ++i) sheet.push_back({cx + 10 - 8 * i, 68 - lift - ((i + k) % 2) * 5});
    c.Poly(sheet, kRoleBody);
    c.Ellipse(cx, 24, 10, 10, kLight);
    if (front) {
      c.Ellipse(cx - 4, 24, 2, 3, kDark);
      c.Ellipse(cx + 4, 24, 2, 3, kDark);
    }
    return c.f;
  }
  const int width = build == 'G' || build == 'x' ? 15 : build == 'r' ? 11 : 10;
  if (build == 'w') {  // wings behind the body, beating
    const int beat = (k % 2) * 6;
    c.Poly({{cx - 6, 40}, {cx - 34, 18 + beat}, {cx - 26, 48}}, kShadow);
    c.Poly({{cx + 6, 40}, {cx + 34, 18 + beat}, {cx + 26, 48}}, kShadow);
  }
  if (build == 'z') c.Poly({{cx + 6 * -side, 64}, {cx + 28 * -side, 74}, {cx + 8 * -side, 70}}, kShadow);  // a tail
  // Legs, then the body over them.
  if (build == 'r') {
    c.Poly({{cx - width, 36 + top}, {cx + width, 36 + top}, {cx + width + 6, 75}, {cx - width - 6, 75}}, kDark);
    c.Poly({{cx - width + 1, 37 + top}, {cx + width - 1, 37 + top}, {cx + width + 5, 74}, {cx - width - 5, 74}},
           kRoleBody);
    c.Line(cx, 44 + top, cx, 73, 1, kShadow);
  } else {
    const int stride = column == 1 || column == 5 ? (k % 2) * 3 : 0;
    c.Rect(cx - 8 - stride, 60 + top, cx - 2 - stride, 76, kDark);
    c.Rect(cx + 2 + stride, 60 + top, cx + 8 + stride, 76, kDark);
    c.Rect(cx - 7 - stride, 61 + top, cx - 3 - stride, 73, build == 'b' ? kMetal : kShadow);
    c.Rect(cx + 3 + stride, 61 + top, cx + 7 + stride, 73, build == 'b' ? kMetal : kShadow);
    c.Poly({{cx - width - 1, 34 + top},
            {cx + width + 1, 34 + top},
            {cx + width - 1, 63 + top},
            {cx - width + 1, 63 + top}},
           kDark);
    c.Poly({{cx - width, 35 + top}, {cx + width, 35 + top}, {cx + width - 2, 62 + top}, {cx - width + 2, 62 + top}},
           kRoleBody);
    if (build == 'a' || build == 'x')
      c.Rect(cx - width + 2, 36 + top, cx + width - 1, 44 + top, kMetal);  // breastplate
    if (build == 'b')
      for (int r = 0; r < 4; ++r) c.Rect(cx - width + 3, 40 + top + 5 * r, cx + width - 2, 42 + top + 5 * r, kMetal);
    if (build == 't') c.Rect(cx - width + 1, 52 + top, cx + width, 55 + top, kShadow);  // a belt
    if (!front)
      c.Poly({{cx - width, 35 + top}, {cx + width, 35 + top}, {cx + width + 2, 66}, {cx - width - 2, 66}}, kShadow);
  }
  // The arm without the weapon, then the head, then the weapon arm.
  const int castLift = column == 3 ? 14 : 0;
  const int ox = cx - side * (width + 3), wx = cx + side * (width + 3);
  c.Line(ox, 38 + top, ox - side * 2, 54 + top - castLift, 4, kDark);
  c.Line(ox, 38 + top, ox - side * 2, 54 + top - castLift, 2, kSkin);
  DrawHead(c, head, cx, 23 + top, front);
  const int hx = wx + side * 2, hy = 52 + top - castLift - (column == 2 ? 6 - 4 * k : 0);
  c.Line(wx, 38 + top, hx, hy, 4, kDark);
  c.Line(wx, 38 + top, hx, hy, 2, kSkin);
  if (weapon == 'b' && column != 3) c.Line(hx, hy, hx + side * 6, hy - 4, 2, kSkin);
  DrawWeapon(c, weapon, hx, hy, WeaponDirection(column, k, front), front);
  if (column == 3)  // the cast: sparks rising about the raised hands
    for (int i = 0; i < 4; ++i) {
      const int x = cx - 18 + 12 * i, y = 16 - 3 * ((i + k) % 4);
      c.Line(x - 2, y, x + 2, y, 1, kRoleMarker);
      c.Line(x, y - 2, x, y + 2, 1, kRoleMarker);
    }
  if (column == 4 && k == 0)  // the blow's flash
    for (int y = 30; y < 64; y += 3) c.Line(cx + side * 16, y, cx + side * 20, y - 2, 1, kRoleInk);
  return c.f;
}

// An empty square animation whose palette is a grey (or, for overlays, a
// warm) ramp; the side palettes replace it when the game loads the file.
FlcAnimation RoleCanvas(bool warm) {
  FlcAnimation a;
  a.width = a.height = kRoleFlcSize;
  a.speed = 100;
  FlcPalette pal{};
  for (int i = 0; i < 256; ++i) pal[i] = Rgb{uint8_t(i), uint8_t(i), uint8_t(warm ? i / 2 : i)};
  a.palettes = {pal};
  return a;
}

}  // namespace

FlcAnimation RoleAnimation(int career, int row, int column) {
  FlcAnimation a = RoleCanvas(false);
  for (int k = 0; k < kFrames; ++k) a.frames.push_back(Figure(career, column, k, row != 6));
  return a;
}

FlcAnimation RoleOverlayAnimation(int career, int row, int column) {
  (void)career;
  FlcAnimation a = RoleCanvas(true);
  for (int k = 0; k < kFrames; ++k) {
    Canvas c;
    // A glow that swells over the frames, a bright core, and rays whose
    // number tells the action apart.
    const int r = 8 + 6 * k, cy = row == 6 ? 36 : 40;
    c.Ellipse(48, cy, r, r, uint8_t(120 + 30 * k));
    c.Ellipse(48, cy, r / 2, r / 2, 255);
    const int rays = column == 2 ? 4 : 6;
    static const std::pair<int, int> dirs[] = {{10, 0},  {5, 9},  {-5, 9}, {-10, 0},
                                               {-5, -9}, {5, -9}, {0, 10}, {0, -10}};
    for (int i = 0; i < rays; ++i) {
      const auto [dx, dy] = dirs[(column == 2 ? i * 2 : i) % 8];
      c.Line(48 + dx * r / 10, cy + dy * r / 10, 48 + dx * (r + 8) / 10, cy + dy * (r + 8) / 10, 1, 255);
    }
    for (int y = 0; y < kRoleFlcSize; ++y)  // glows are keyed on black
      for (int x = 0; x < kRoleFlcSize; ++x)
        if (c.f.at(x, y) == kRoleKey) c.f.at(x, y) = 0;
    a.frames.push_back(std::move(c.f));
  }
  return a;
}

std::vector<uint8_t> PortraitBmp(int career) {
  const int w = 72, h = 90;
  const char* look = career >= 0 && career < 54 ? kLooks[career] : "sht";
  const char head = look[1], build = look[2];
  // Colours picked from the career, so no two neighbours look alike.
  static const Rgb skins[] = {{240, 200, 160}, {220, 170, 130}, {190, 140, 100}, {250, 215, 185}};
  static const Rgb hairs[] = {{60, 40, 25},  {200, 160, 70},  {30, 30, 35},
                              {150, 70, 40}, {180, 180, 190}, {90, 60, 120}};
  static const Rgb cloths[] = {{60, 90, 170},  {150, 40, 50},  {50, 120, 70},
                               {120, 80, 150}, {170, 130, 50}, {70, 70, 80}};
  const Rgb skin = skins[career % 4], hair = hairs[(career * 5 + 1) % 6], cloth = cloths[(career * 7 + 2) % 6];
  const Rgb sky = Mix(cloth, Rgb{230, 230, 220}, 150);
  Picture pic(w, h, sky);
  for (int y = 0; y < h; ++y) pic.FillRect(0, y, w, y + 1, Shade(sky, 115 - y / 9 * 5));
  Bevel(&pic, 0, 0, w, h, sky);
  for (int y = 3; y < h - 3; ++y) pic.FillRect(3, y, w - 3, y + 1, Shade(sky, 115 - y / 9 * 5));
  const int cx = w / 2;
  if (build == 'l' || build == 'g' || build == 'x') {  // a monster's face fills the frame
    const Rgb body = build == 'l' ? Rgb{80, 170, 220} : build == 'g' ? Rgb{225, 230, 240} : Rgb{130, 120, 110};
    FillEllipse(&pic, cx, 58, 30, build == 'l' ? 24 : 34, Shade(body, 60));
    FillEllipse(&pic, cx - 2, 56, 27, build == 'l' ? 21 : 31, body);
    FillEllipse(&pic, cx - 10, 46, 8, 5, Shade(body, 135));
    FillEllipse(&pic, cx - 9, 56, 4, 5, Rgb{20, 20, 30});
    FillEllipse(&pic, cx + 9, 56, 4, 5, Rgb{20, 20, 30});
    pic.FillRect(cx - 6, 70, cx + 7, 73, Shade(body, 40));
    return EncodeBmpSmallest(pic);
  }
  // Shoulders and neck, then the face.
  FillEllipse(&pic, cx, h + 6, 32, 26, Shade(cloth, 60));
  FillEllipse(&pic, cx, h + 8, 30, 25, cloth);
  if (build == 'a') FillEllipse(&pic, cx, h + 10, 22, 20, Rgb{190, 190, 200});
  pic.FillRect(cx - 6, 58, cx + 7, 72, Shade(skin, 80));
  const Rgb face = build == 'b' ? Rgb{225, 220, 200} : head == 'e' ? Rgb{120, 100, 80} : skin;
  FillEllipse(&pic, cx, 44, 17, 21, Shade(face, 70));
  FillEllipse(&pic, cx - 1, 43, 16, 20, face);
  FillEllipse(&pic, cx + 6, 48, 8, 12, Shade(face, 90));  // the shaded cheek
  // Hair or headwear.
  switch (head) {
    case 'm':
      FillEllipse(&pic, cx, 30, 20, 14, Rgb{110, 110, 120});
      FillEllipse(&pic, cx - 2, 28, 18, 12, Rgb{185, 185, 195});
      pic.FillRect(cx - 19, 34, cx + 20, 38, Rgb{90, 90, 100});
      pic.FillRect(cx - 2, 8, cx + 3, 20, Shade(cloth, 120));  // the crest
      break;
    case 't':
      FillPolygon(&pic, {{cx - 26, 32}, {cx + 26, 32}, {cx + 8, 2}}, Shade(cloth, 80));
      FillPolygon(&pic, {{cx - 24, 31}, {cx + 2, 31}, {cx + 6, 6}}, cloth);
      pic.FillRect(cx - 28, 30, cx + 29, 34, Shade(cloth, 50));
      break;
    case 'o':
      FillEllipse(&pic, cx, 40, 24, 30, Shade(cloth, 55));
      FillEllipse(&pic, cx - 1, 46, 15, 19, face);
      break;
    case 'r':
      FillPolygon(&pic, {{cx - 12, 30}, {cx - 6, 26}, {cx - 24, 6}}, Rgb{230, 220, 190});
      FillPolygon(&pic, {{cx + 12, 30}, {cx + 6, 26}, {cx + 24, 6}}, Rgb{200, 190, 160});
      FillEllipse(&pic, cx, 28, 16, 8, hair);
      break;
    case 'e':
      FillPolygon(&pic, {{cx - 16, 34}, {cx - 6, 26}, {cx - 18, 8}}, Shade(face, 80));
      FillPolygon(&pic, {{cx + 16, 34}, {cx + 6, 26}, {cx + 18, 8}}, Shade(face, 70));
      FillEllipse(&pic, cx, 52, 9, 6, Shade(face, 130));
      break;
    default: {
      // Hair in one of four cuts.
      const int cut = career % 4;
      FillEllipse(&pic, cx, 30, 19, 13, Shade(hair, 70));
      FillEllipse(&pic, cx - 1, 29, 17, 11, hair);
      if (cut == 1) pic.FillRect(cx - 19, 30, cx - 12, 62, hair);  // long
      if (cut == 1) pic.FillRect(cx + 12, 30, cx + 19, 62, Shade(hair, 80));
      if (cut == 2)
        for (int i = 0; i < 5; ++i)
          FillPolygon(&pic, {{cx - 16 + 7 * i, 34}, {cx - 10 + 7 * i, 34}, {cx - 14 + 7 * i, 14}}, hair);
      if (cut == 3) FillEllipse(&pic, cx + 10, 18, 7, 6, hair);  // a knot
      break;
    }
  }
  // Eyes, brows, nose and mouth.
  const Rgb iris = Shade(cloth, 70);
  for (int side : {-1, 1}) {
    const int ex = cx - 1 + side * 7;
    FillEllipse(&pic, ex, 44, 3, 2, Rgb{250, 250, 250});
    pic.FillRect(ex - 1, 43, ex + 2, 46, iris);
    pic.At(ex, 44) = Rgb{10, 10, 10};
    pic.FillRect(ex - 4, 39 - (career % 3 == 0 ? 1 : 0), ex + 4, 40 - (career % 3 == 0 ? 1 : 0) + 1, Shade(hair, 60));
  }
  pic.FillRect(cx, 48, cx + 2, 53, Shade(face, 75));
  const int smile = career % 2;
  pic.FillRect(cx - 5, 57, cx + 5, 58, Rgb{150, 60, 60});
  if (smile) {
    pic.At(cx - 6, 56) = Rgb{150, 60, 60};
    pic.At(cx + 5, 56) = Rgb{150, 60, 60};
  }
  if (career == 14 || career == 53) FillEllipse(&pic, cx, 64, 10, 10, Rgb{230, 230, 230});  // a sage's beard
  return EncodeBmpSmallest(pic);
}

std::vector<uint8_t> ShadowBmp() {
  const int n = kRoleFlcSize;
  const Rgb key{255, 0, 255}, shade{24, 24, 24};
  std::vector<uint8_t> idx(size_t(n) * n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = (x - 48) / 24.0, dy = (y - 75) / 8.0;
      if (dx * dx + dy * dy <= 1.0) idx[size_t(y) * n + x] = 1;
    }
  return EncodeBmp8(n, n, {key, shade}, idx);
}

bool WriteSampleRoles(const std::string& dir) {
  GoxFileRecord units;
  if (!sample::SampleUnitDatabase(units)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir + "Role", ec);
  std::filesystem::create_directories(dir + "SLG_sound", ec);
  if (ec) return false;
  for (const auto& career : units.careers) {
    for (const auto& cell : career.cells) {
      if (!WriteBytes(dir + "Role/" + cell.animation + ".flc",
                      EncodeFlc(RoleAnimation(career.id, cell.row, cell.column))))
        return false;
      if (cell.alternate && !WriteBytes(dir + "Role/" + cell.alternateAnimation + ".flc",
                                        EncodeFlc(RoleOverlayAnimation(career.id, cell.row, cell.column))))
        return false;
    }
    char name[32];
    std::snprintf(name, sizeof name, "photo\\rw%02d.bmp", career.id);
    sample::AddPackageEntry(name, PortraitBmp(career.id));
  }
  sample::AddPackageEntry("photo\\shadow.bmp", ShadowBmp());
  // Light steps for most careers, heavy ones for the armoured few.
  return WriteToneWav(dir + "SLG_sound/p09.wav", 520, 90) && WriteToneWav(dir + "SLG_sound/p10.wav", 180, 140);
}

}  // namespace quel::tools
