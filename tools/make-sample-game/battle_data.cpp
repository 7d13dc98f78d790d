// The battle screen's files: the tip boxes, unit panels, bars, digit strips,
// phase banners and rising rows of the tip panel; the command ring's
// backgrounds, buttons, highlight and tips; the battle bar with its buttons,
// tips and minimap frame; the petrified picture and the gain tone.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "plat/big5.h"
#include "sample.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/digit_strip.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/toolbar_icons.h"
#include "tools/lib/wav_writer.h"

namespace {

namespace t = ::quel::tools;

constexpr t::Rgb kKey{0, 0, 0};
constexpr t::Rgb kInk{250, 250, 210};  // white would be the text's own colour

using Icon = void (*)(t::Picture*, int, t::Rgb);

void Add(const std::string& name, const t::Picture& pic) { sample::AddPackageEntry(name, t::EncodeBmp24(pic)); }

t::Picture Placeholder(int w, int h, const char* label, t::Rgb body, bool keyed, int fontPx = 12) {
  t::PlaceholderStyle style;
  style.body = body;
  style.keyed = keyed;
  style.key = kKey;
  style.fontPx = fontPx;
  return t::MakePlaceholder(w, h, label, style);
}

void AddPicture(const char* name, int w, int h, const char* label, t::Rgb body, bool keyed) {
  Add(name, Placeholder(w, h, label, body, keyed));
}

void AddButton(const char* name, int w, int h, const char* label) { Add(name, t::MakeButtonStrip(w, h, label)); }

// Rows of w x h stacked, each labelled; a numbered row keeps its label left
// of numberX so the digits drawn from there stay readable.
t::Picture Rows(int w, int h, const char* const* labels, int n, const bool* numbered, int numberX, t::Rgb body) {
  t::Picture strip(w, n * h, kKey);
  for (int k = 0; k < n; ++k) {
    const int lw = numbered[k] ? numberX - 2 : w;
    const t::Picture row = Placeholder(lw, h, labels[k], body, false, 10);
    for (int y = 0; y < row.height; ++y)
      for (int x = 0; x < row.width; ++x) strip.At(x, k * h + y) = row.At(x, y);
  }
  return strip;
}

// A ribbon with forked ends in the side's colour and its crest in the
// middle: a gold shield for the player's side, a horned dark head for the
// other's.
void SideBanner(t::Picture* pic, int l, int top, bool player) {
  const t::Rgb cloth = player ? t::Rgb{60, 110, 210} : t::Rgb{200, 60, 50};
  const int r = l + 90, b = top + 16, mid = top + 8;
  const std::vector<std::pair<int, int>> ribbon = {{l, top}, {r, top}, {r - 6, mid}, {r, b}, {l, b}, {l + 6, mid}};
  t::FillPolygon(pic, ribbon, {230, 190, 80});
  t::FillPolygon(pic, {{l + 2, top + 2}, {r - 2, top + 2}, {r - 7, mid}, {r - 2, b - 2}, {l + 2, b - 2}, {l + 7, mid}},
                 cloth);
  pic->FillRect(l + 8, top + 3, r - 8, top + 6, t::Shade(cloth, 130));  // a fold catching the light
  const int cx = l + 45;
  if (player) {
    t::FillPolygon(pic, {{cx - 6, top + 1}, {cx + 6, top + 1}, {cx + 6, mid + 2}, {cx, b + 1}, {cx - 6, mid + 2}},
                   {230, 190, 80});
    t::FillPolygon(pic, {{cx - 4, top + 3}, {cx + 4, top + 3}, {cx + 4, mid + 1}, {cx, b - 2}, {cx - 4, mid + 1}},
                   {40, 60, 140});
  } else {
    t::FillEllipse(pic, cx, mid, 7, 7, {30, 20, 20});
    t::FillPolygon(pic, {{cx - 6, mid - 3}, {cx - 10, top - 3}, {cx - 3, mid - 6}}, {240, 230, 210});
    t::FillPolygon(pic, {{cx + 6, mid - 3}, {cx + 10, top - 3}, {cx + 3, mid - 6}}, {240, 230, 210});
    t::FillEllipse(pic, cx - 3, mid, 1, 1, {250, 200, 60});
    t::FillEllipse(pic, cx + 3, mid, 1, 1, {250, 200, 60});
  }
}

t::Picture StatusMark(int i) {
  t::Picture pic(26, 16, kKey);
  t::FillEllipse(&pic, 13, 8, 12, 7, {60, 60, 70});
  t::FillEllipse(&pic, 13, 8, 11, 6, {110, 110, 120});
  const auto line = [&](int x0, int y0, int x1, int y1, t::Rgb c) {
    t::ForLine(x0, y0, x1, y1, 2, [&](int x, int y) { pic.At(x, y) = c; });
  };
  switch (i) {
    case 0:  // acted: a grey hourglass
      t::FillPolygon(&pic, {{9, 3}, {17, 3}, {13, 8}}, {70, 70, 80});
      t::FillPolygon(&pic, {{9, 13}, {17, 13}, {13, 8}}, {70, 70, 80});
      break;
    case 1:  // ready: a green arrow onwards
      t::FillPolygon(&pic, {{19, 8}, {13, 2}, {13, 14}}, {60, 200, 80});
      pic.FillRect(6, 6, 14, 11, {60, 200, 80});
      break;
    case 2:  // poisoned: a green drop
      t::FillEllipse(&pic, 13, 10, 4, 4, {90, 200, 60});
      t::FillPolygon(&pic, {{13, 2}, {9, 9}, {17, 9}}, {90, 200, 60});
      break;
    case 3:  // hidden: a closed eye
      line(7, 8, 19, 8, {30, 30, 40});
      for (int x = 9; x <= 17; x += 4) line(x, 9, x - 1, 12, {30, 30, 40});
      break;
    case 4:  // petrified: a grey stone
      t::FillPolygon(&pic, {{6, 12}, {9, 4}, {17, 3}, {20, 11}, {15, 14}}, {150, 140, 130});
      line(10, 7, 14, 10, {90, 85, 80});
      break;
    case 5:  // cursed: a purple skull
      t::FillEllipse(&pic, 13, 7, 5, 5, {170, 110, 210});
      pic.FillRect(10, 11, 17, 14, {170, 110, 210});
      pic.FillRect(10, 6, 12, 8, {40, 20, 50});
      pic.FillRect(15, 6, 17, 8, {40, 20, 50});
      break;
    default:  // well: a red heart
      t::FillEllipse(&pic, 10, 6, 3, 3, {220, 60, 70});
      t::FillEllipse(&pic, 16, 6, 3, 3, {220, 60, 70});
      t::FillPolygon(&pic, {{7, 7}, {19, 7}, {13, 14}}, {220, 60, 70});
  }
  return pic;
}

void TipPanelPictures() {
  static const char* const kTips[7] = {"an enemy unit", "a third party", "cannot go there", "out of range",
                                       "has acted",     "not a target",  "nobody there"};
  char name[40];
  for (int k = 0; k < 7; ++k) {
    std::snprintf(name, sizeof name, "MainUI\\zd%d.bmp", 201 + k);
    AddPicture(name, 180, 40, kTips[k], {200, 180, 110}, true);
  }
  // The panels of the player's side (slots 0 and 2) and the other side's:
  // each under its side's banner.
  for (int s = 0; s < 4; ++s) {
    std::snprintf(name, sizeof name, "MainUI\\xtg%d.bmp", 15 + s);
    const bool player = s == 0 || s == 2;
    t::Picture panel = Placeholder(298, 152, "", player ? t::Rgb{40, 60, 110} : t::Rgb{110, 40, 40}, true);
    SideBanner(&panel, 150, 5, player);
    // A caption left of each bar and number the game draws.
    const struct {
      const char* words;
      int right, y;
    } captions[7] = {{"HP", 57, 63},   {"MP", 57, 85},    {"EX", 57, 107},  {"Lv", 181, 44},
                     {"ATK", 42, 129}, {"DEF", 120, 129}, {"MOV", 198, 129}};
    for (const auto& c : captions)
      t::WriteText(&panel, c.right - 30, c.y - 3, c.right, c.y + 10, c.words, kInk, 10, true);
    Add(name, panel);
  }
  const struct {
    const char* name;
    t::Rgb colour;
  } bars[3] = {{"MainUI\\zd302.bmp", {200, 40, 40}},
               {"MainUI\\zd303.bmp", {40, 80, 210}},
               {"MainUI\\zd304.bmp", {210, 190, 40}}};
  for (const auto& b : bars) Add(b.name, t::Picture(154, 9, b.colour));
  Add("MainUI\\number.bmp", t::MakeDigitStrip(6, 8, kInk, kKey));
  t::Picture slash(6, 8, kKey);
  t::DrawGlyph(slash, '/', 0, 0, 6, 8, kInk);
  Add("MainUI\\number1.bmp", slash);
  AddPicture("MainUI\\zd501.bmp", 300, 150, "PLAYER PHASE     turn", {40, 90, 160}, true);
  AddPicture("MainUI\\zd502.bmp", 300, 150, "COMPUTER PHASE     turn", {160, 50, 50}, true);
  Add("MainUI\\zd.bmp", t::MakeDigitStrip(14, 18, {255, 230, 80}, kKey));

  static const char* const kGains[12] = {"HP",          "MP",         "ATK",          "DEF",
                                         "EVA",         "MOV",        "poison cured", "stone cured",
                                         "curse cured", "seen again", "no effect",    "EXP"};
  static const bool kGainNumbered[12] = {true, true, true, true, true, true, false, false, false, false, false, true};
  Add("MainUI\\mun1.bmp", Rows(90, 12, kGains, 12, kGainNumbered, 32, {40, 120, 60}));
  Add("MainUI\\mun2.bmp", t::MakeDigitStrip(7, 10, {120, 255, 120}, kKey));
  static const char* const kDamage[6] = {"DMG", "poisoned", "petrified", "cursed", "hidden", "miss"};
  static const bool kDamageNumbered[6] = {true, false, false, false, false, false};
  Add("MainUI\\mun3.bmp", Rows(100, 16, kDamage, 6, kDamageNumbered, 28, {140, 40, 40}));
  Add("MainUI\\mun4.bmp", t::MakeDigitStrip(7, 10, {255, 120, 120}, kKey));

  // The unit's marks: acted, ready, then its state (poisoned, hidden,
  // petrified, cursed, well), each a 26 x 16 badge keyed in black.
  for (int i = 0; i < 7; ++i) {
    std::snprintf(name, sizeof name, "MainUI\\xtg%d.bmp", 19 + i);
    Add(name, StatusMark(i));
  }
}

// The ring's backdrop: a disc with a gold rim round the buttons' places,
// keyed outside.
t::Picture RingDisc(int w, int h, int cx, int cy, int rx, int ry) {
  t::Picture pic(w, h, kKey);
  t::FillEllipse(&pic, cx, cy, rx, ry, {120, 90, 40});
  t::FillEllipse(&pic, cx, cy, rx - 1, ry - 1, {210, 170, 80});
  t::FillEllipse(&pic, cx, cy, rx - 3, ry - 3, {40, 40, 70});
  for (int k = 0; k < 4; ++k)
    t::FillEllipse(&pic, cx - k, cy - k, rx - 5 - 6 * k, ry - 5 - 6 * k, t::Shade({50, 55, 95}, 100 + 8 * k));
  return pic;
}

// A panel the game writes into, with a caption left of each number it draws.
struct Caption {
  const char* utf8;
  int right, top, bottom;
};
t::Picture CaptionedPanel(int w, int h, t::Rgb body, std::initializer_list<Caption> captions) {
  t::Picture pic = t::PanelPicture(w, h, body, true, kKey);
  for (const Caption& c : captions)
    t::WriteText(&pic, c.right - 60, c.top, c.right - 3, c.bottom, plat::Utf8ToBig5(c.utf8), {230, 200, 120}, 12, true);
  return pic;
}

// The command icons, each drawn in a 28 x 24 face.
void MoveIcon(t::Picture* f, int d, t::Rgb ink) {  // four arrows
  const int cx = 14 + d, cy = 12 + d;
  t::FillPolygon(f, {{cx, cy - 8}, {cx - 4, cy - 4}, {cx + 4, cy - 4}}, ink);
  t::FillPolygon(f, {{cx, cy + 8}, {cx - 4, cy + 4}, {cx + 4, cy + 4}}, ink);
  t::FillPolygon(f, {{cx - 9, cy}, {cx - 5, cy - 4}, {cx - 5, cy + 4}}, ink);
  t::FillPolygon(f, {{cx + 9, cy}, {cx + 5, cy - 4}, {cx + 5, cy + 4}}, ink);
  f->FillRect(cx - 5, cy - 1, cx + 6, cy + 1, ink);
  f->FillRect(cx - 1, cy - 5, cx + 1, cy + 6, ink);
}
void AttackIcon(t::Picture* f, int d, t::Rgb ink) {  // a sword
  t::ForLine(9 + d, 16 + d, 20 + d, 5 + d, 2, [&](int x, int y) { f->At(x, y) = ink; });
  t::ForLine(6 + d, 14 + d, 11 + d, 19 + d, 2, [&](int x, int y) { f->At(x, y) = {230, 190, 80}; });
  t::ForLine(5 + d, 20 + d, 8 + d, 17 + d, 2, [&](int x, int y) { f->At(x, y) = {150, 90, 40}; });
}
void WaitIcon(t::Picture* f, int d, t::Rgb ink) {  // an hourglass
  t::FillPolygon(f, {{9 + d, 5 + d}, {19 + d, 5 + d}, {14 + d, 12 + d}}, ink);
  t::FillPolygon(f, {{9 + d, 19 + d}, {19 + d, 19 + d}, {14 + d, 12 + d}}, ink);
  f->FillRect(8 + d, 4 + d, 21 + d, 5 + d, {230, 190, 80});
  f->FillRect(8 + d, 19 + d, 21 + d, 20 + d, {230, 190, 80});
}
void CancelIcon(t::Picture* f, int d, t::Rgb) {  // a cross
  for (int k = 0; k < 2; ++k)
    t::ForLine(9 + d, k ? 17 + d : 7 + d, 19 + d, k ? 7 + d : 17 + d, 3, [&](int x, int y) {
      f->At(x, y) = {240, 90, 80};
    });
}
void SpecialIcon(t::Picture* f, int d, t::Rgb ink) {  // a card with a mark
  f->FillRect(9 + d, 4 + d, 20 + d, 20 + d, {230, 190, 80});
  f->FillRect(10 + d, 5 + d, 19 + d, 19 + d, {120, 40, 40});
  t::FillPolygon(f, {{14 + d, 7 + d}, {17 + d, 12 + d}, {14 + d, 17 + d}, {11 + d, 12 + d}}, ink);
}
void MagicIcon(t::Picture* f, int d, t::Rgb) {  // a star
  const t::Rgb star{250, 230, 120};
  t::FillPolygon(f, {{14 + d, 3 + d}, {16 + d, 10 + d}, {12 + d, 10 + d}}, star);
  t::FillPolygon(f, {{14 + d, 21 + d}, {16 + d, 14 + d}, {12 + d, 14 + d}}, star);
  t::FillPolygon(f, {{5 + d, 12 + d}, {12 + d, 10 + d}, {12 + d, 14 + d}}, star);
  t::FillPolygon(f, {{23 + d, 12 + d}, {16 + d, 10 + d}, {16 + d, 14 + d}}, star);
  t::FillEllipse(f, 14 + d, 12 + d, 2, 2, {255, 255, 255});
}
void ItemsIcon(t::Picture* f, int d, t::Rgb ink) {  // a flask
  f->FillRect(12 + d, 4 + d, 17 + d, 9 + d, ink);
  t::FillEllipse(f, 14 + d, 14 + d, 6, 6, ink);
  t::FillEllipse(f, 14 + d, 15 + d, 5, 4, {220, 60, 80});
  f->FillRect(11 + d, 3 + d, 18 + d, 5 + d, {150, 90, 40});
}
void SmallIcon(t::Picture* f, int d, t::Rgb ink) {  // three dots: the short ring
  for (int i = 0; i < 3; ++i) t::FillEllipse(f, 8 + 6 * i + d, 12 + d, 2, 2, ink);
}

void RingPictures() {
  Add("MainUI\\menu1.bmp", RingDisc(160, 150, 94, 68, 64, 66));
  Add("MainUI\\zd100.bmp", RingDisc(180, 150, 100, 96, 66, 52));
  // The magic list: names under the card faces, then the chosen card's
  // cost, power, turns, reach, area and points, and its text.
  Add("MainUI\\MF1A01.bmp", CaptionedPanel(300, 215, {50, 50, 100},
                                           {{"魔力", 53, 142, 158},
                                            {"威力", 165, 142, 158},
                                            {"回合", 244, 142, 158},
                                            {"射程", 63, 162, 178},
                                            {"範圍", 136, 162, 178},
                                            {"點數", 229, 162, 178}}));
  Add("MainUI\\dj1a02.bmp", CaptionedPanel(420, 130, {70, 60, 40}, {{"數量", 358, 105, 121}}));
  // The card highlight, MainUI\DJ1A01.bmp, is the equipment panel's slot
  // mark too: the party panel pictures write it once for both.
  static const Icon kIcons[9] = {MoveIcon,    AttackIcon, nullptr,   WaitIcon, CancelIcon,
                                 SpecialIcon, MagicIcon,  ItemsIcon, SmallIcon};
  char name[40];
  for (int s = 0; s < 9; ++s) {
    if (s == 2) continue;  // no button 3
    std::snprintf(name, sizeof name, "MainUI\\zd10%d.bmp", s + 1);
    Add(name, t::MakeIconButtonStrip(
                  28, 24, [&](t::Picture* f, int state, t::Rgb ink) { kIcons[s](f, state == 2 ? 1 : 0, ink); }));
  }
  static const char* const kTips[8] = {"move",     "attack", "",     "wait", "cancel / walk back",
                                       "job card", "magic",  "items"};
  for (int s = 0; s < 8; ++s) {
    std::snprintf(name, sizeof name, "tip\\tip%d.bmp", 14 + s);
    Add(name, Placeholder(100, 22, kTips[s], {230, 220, 170}, true, 10));
  }
}

void BarPictures() {
  t::Picture bar = Placeholder(640, 37, "", {40, 40, 60}, true);
  // Left of the turn count the game writes: a plate with crossed swords.
  t::Bevel(&bar, 4, 5, 52, 32, {70, 70, 90});
  for (int k = 0; k < 2; ++k) {
    const int dir = k ? -1 : 1, x0 = k ? 40 : 16;
    const auto line = [&](int xa, int ya, int xb, int yb, t::Rgb c) {
      t::ForLine(xa, ya, xb, yb, 2, [&](int x, int y) { bar.At(x, y) = c; });
    };
    line(x0 + 5 * dir, 24, x0 + 24 * dir, 9, {220, 225, 235});  // the blade
    line(x0, 28, x0 + 4 * dir, 25, {150, 90, 40});              // the grip
    line(x0 + dir, 21, x0 + 8 * dir, 28, {230, 190, 80});       // the guard
  }
  Add("MainUI\\xtg05.bmp", bar);
  t::Picture frame(166, 126, {150, 130, 80});
  frame.FillRect(3, 3, 163, 123, {20, 20, 20});
  frame.At(0, 0) = kKey;
  Add("MainUI\\xtg13.bmp", frame);
  static const char* const kButtons[7] = {"", "", "", "goal", "map", "next", "end"};
  static const char* const kTips[7] = {"roster",  "inventory", "system",   "objective",
                                       "minimap", "next unit", "end phase"};
  char name[40];
  for (int i = 0; i < 7; ++i) {
    std::snprintf(name, sizeof name, "MainUI\\xtg_%d.bmp", i + 1);
    // The roster, inventory and system buttons carry the world map's icons.
    static const Icon kBarIcons[3] = {t::RosterIcon, t::InventoryIcon, t::SystemIcon};
    if (i < 3)
      Add(name, t::MakeIconButtonStrip(
                    30, 27, [&](t::Picture* f, int state, t::Rgb ink) { kBarIcons[i](f, state == 2 ? 1 : 0, ink); }));
    else
      AddButton(name, 30, 27, kButtons[i]);
    std::snprintf(name, sizeof name, i < 3 ? "tip\\tip0%d.bmp" : "tip\\tip%d.bmp", 7 + i);
    Add(name, Placeholder(90, 22, kTips[i], {230, 220, 170}, true, 10));
  }
  AddPicture("MainUI\\xtg07.bmp", 338, 206, "leave the battle?", {80, 40, 40}, true);
  AddButton("MainUI\\xtg08.bmp", 46, 26, "yes");
  AddButton("MainUI\\xtg09.bmp", 46, 26, "no");
}

}  // namespace

SAMPLE_STEP(battle_data, 230) {
  TipPanelPictures();
  RingPictures();
  BarPictures();
  // The status picture carries the unit's portrait at (28, 62).
  AddPicture("MainUI\\ts08.bmp", 340, 180, "petrified: a turn passes", {90, 90, 90}, true);
  std::error_code ec;
  std::filesystem::create_directories(dir + "SLG_sound", ec);
  return !ec && t::WriteToneWav(dir + "SLG_sound/p06.wav", 880, 250);
}
