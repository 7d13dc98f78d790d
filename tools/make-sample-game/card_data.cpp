// The card pictures of the sample game: one framed picture per card of the
// sample card database (an emblem of its own on it), the icon column
// "card\litIcon.bmp" and the digit column "card\number.bmp" that the card
// faces are composed from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sample.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"

namespace {

namespace bmp = quel::tools;

constexpr int kCardW = 64, kCardH = 80;
constexpr int kIcon = 10;

// A 3 x 5 pixel font: five rows of three bits, the high bit on the left.
struct Glyph {
  char ch;
  uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'H', {5, 5, 7, 5, 5}}, {'M', {5, 7, 7, 5, 5}},
    {'A', {2, 5, 7, 5, 5}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'P', {6, 5, 6, 4, 4}}, {'S', {3, 4, 2, 1, 6}}, {'C', {3, 4, 4, 4, 3}}, {'I', {7, 2, 2, 2, 7}},
    {'+', {0, 2, 7, 2, 0}},
};

void DrawGlyph(bmp::Picture& pic, char ch, int x, int y, bmp::Rgb ink) {
  for (const Glyph& g : kGlyphs) {
    if (g.ch != ch) continue;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (g.rows[r] & (4 >> c)) pic.At(x + c, y + r) = ink;
  }
}

// One row per icon: what it stands for on the faces, as a letter on a body
// colour of its own. Status icons are dark with a light letter, the items
// that cure them light with a dark letter.
struct IconRow {
  char letter;  // 0: none
  bmp::Rgb body;
  bool light;
};
constexpr IconRow kIconRows[16] = {
    {'H', {200, 30, 30}, false},   // 0 item: HP
    {'M', {30, 60, 200}, false},   // 1 item: MP
    {'A', {230, 120, 20}, false},  // 2 item: attack bonus; the job-card mark
    {'D', {90, 110, 140}, false},  // 3 item: defence bonus
    {'E', {20, 160, 160}, false},  // 4 item: evasion bonus
    {'V', {40, 170, 40}, false},   // 5 item: move bonus
    {'P', {70, 20, 90}, false},    // 6 status: poison
    {'P', {210, 190, 230}, true},  // 7 item: cures poison
    {'S', {80, 70, 60}, false},    // 8 status: petrify
    {'S', {220, 210, 190}, true},  // 9 item: cures petrify
    {'C', {110, 10, 40}, false},   // 10 status: curse
    {'C', {240, 190, 200}, true},  // 11 item: cures curse
    {'I', {20, 40, 60}, false},    // 12 status: hide
    {'I', {190, 220, 240}, true},  // 13 item: shows the hidden
    {'+', {220, 180, 30}, true},   // 14 power; item kind 10
    {0, {48, 48, 48}, false},      // 15 empty slot
};

std::vector<uint8_t> IconColumn() {
  bmp::Picture pic(kIcon, kIcon * 16);
  for (int k = 0; k < 16; ++k) {
    const IconRow& r = kIconRows[k];
    const int top = k * kIcon;
    const bmp::Rgb frame{uint8_t(r.body.r / 2), uint8_t(r.body.g / 2), uint8_t(r.body.b / 2)};
    pic.FillRect(0, top, kIcon, top + kIcon, frame);
    pic.FillRect(1, top + 1, kIcon - 1, top + kIcon - 1, r.body);
    if (r.letter) DrawGlyph(pic, r.letter, 4, top + 3, r.light ? bmp::Rgb{20, 20, 20} : bmp::Rgb{255, 255, 255});
  }
  return bmp::EncodeBmp24(pic);
}

std::vector<uint8_t> DigitColumn() {
  bmp::Picture pic(3, 50, bmp::Rgb{16, 16, 40});
  for (int d = 0; d < 10; ++d) DrawGlyph(pic, char('0' + d), 0, 5 * d, bmp::Rgb{255, 255, 255});
  return bmp::EncodeBmp24(pic);
}

void AddCard(const char* file, int number, const char* kind, int index, const std::string& name, bmp::Rgb body) {
  char entry[32];
  std::snprintf(entry, sizeof entry, file, number);
  (void)kind;
  (void)name;
  // A framed card with an emblem of its own: a ring round a gem whose
  // number of points follows the record.
  bmp::Picture pic = bmp::PanelPicture(kCardW, kCardH, body, false);
  const int cx = kCardW / 2, cy = kCardH / 2, r = std::min(kCardW, kCardH) / 3;
  bmp::FillEllipse(&pic, cx, cy, r + 2, r + 2, bmp::Shade(body, 45));
  bmp::FillEllipse(&pic, cx, cy, r, r, bmp::Mix(body, {255, 240, 200}, 90));
  bmp::FillEllipse(&pic, cx, cy, r - 3, r - 3, bmp::Shade(body, 70));
  static const int kCos[8] = {1000, 707, 0, -707, -1000, -707, 0, 707};
  const int points = 3 + index % 4;
  std::vector<std::pair<int, int>> gem;
  for (int i = 0; i < 2 * points; ++i) {
    const int a = (i * 8 / (2 * points) + index) % 8, len = i % 2 ? (r - 3) / 2 : r - 3;
    gem.push_back({cx + kCos[a] * len / 1000, cy + kCos[(a + 6) % 8] * len / 1000});
  }
  bmp::FillPolygon(&pic, gem, bmp::Mix(body, {255, 255, 255}, 170));
  sample::AddPackageEntry(entry, bmp::EncodeBmpSmallest(pic));
}

}  // namespace

SAMPLE_STEP(card_data, 300) {
  (void)dir;  // everything goes into the package
  quel::tools::CrdFileRecord cards;
  if (!sample::SampleCardDatabase(cards)) return false;
  for (size_t i = 0; i < cards.attacks.size(); ++i) {
    const int index = int(i);
    if (index < sample::kFirstMagicIndex)
      AddCard("card\\KA%02d.bmp", index, "JOB", index, cards.attacks[i].name, {150, 60, 40});
    else
      AddCard("card\\KM%02d.bmp", index - sample::kFirstMagicIndex, "MAGIC", index, cards.attacks[i].name,
              {50, 70, 160});
  }
  for (size_t i = 0; i < cards.skills.size(); ++i)
    AddCard("card\\KS%02d.bmp", int(i), "SKILL", int(i), cards.skills[i].name, {110, 60, 140});
  for (size_t i = 0; i < cards.items.size(); ++i)
    AddCard("card\\DJ%02d.bmp", int(i), "ITEM", int(i), cards.items[i].name, {50, 120, 60});
  sample::AddPackageEntry("card\\litIcon.bmp", IconColumn());
  sample::AddPackageEntry("card\\number.bmp", DigitColumn());
  return true;
}
