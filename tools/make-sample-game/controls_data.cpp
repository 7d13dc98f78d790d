// The files the controls, the loading screen and the tutorial player load:
// the button sounds, the stages' loading pictures (package entries) and the
// four tutorial animations (each drawing what it teaches).
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {}
namespace quel::tools {}

namespace {

namespace bmp = ::quel::tools;
namespace flc = ::quel::tools;

using bmp::Picture;
using bmp::Rgb;

constexpr Rgb kSkin{240, 200, 160};
constexpr Rgb kSteel{220, 225, 235};
constexpr Rgb kGold{230, 190, 80};

// A standing figure, feet on footY: tunic, head, hair.
void Figure(Picture* pic, int cx, int footY, Rgb tunic) {
  bmp::FillEllipse(pic, cx, footY - 2, 14, 4, bmp::Shade(tunic, 30));  // its shadow
  bmp::FillPolygon(pic, {{cx - 11, footY}, {cx + 11, footY}, {cx + 7, footY - 34}, {cx - 7, footY - 34}},
                   bmp::Shade(tunic, 60));
  bmp::FillPolygon(pic, {{cx - 9, footY - 2}, {cx + 9, footY - 2}, {cx + 6, footY - 33}, {cx - 6, footY - 33}}, tunic);
  bmp::FillEllipse(pic, cx, footY - 42, 8, 8, bmp::Shade(kSkin, 60));
  bmp::FillEllipse(pic, cx, footY - 42, 7, 7, kSkin);
  pic->FillRect(cx - 7, footY - 50, cx + 8, footY - 45, {110, 70, 40});
}

// A sword from (x, y) up and right to its tip.
void Sword(Picture* pic, int x, int y, int len) {
  bmp::ForLine(x, y, x + len, y - len, 3, [&](int px, int py) { pic->At(px, py) = kSteel; });
  bmp::ForLine(x - 5, y - 5, x + 5, y + 5, 3, [&](int px, int py) { pic->At(px, py) = kGold; });
  bmp::ForLine(x - 6, y + 6, x, y, 3, [&](int px, int py) { pic->At(px, py) = {150, 90, 40}; });
}

// A gloved hand pointing down at (x, y).
void PointingHand(Picture* pic, int x, int y) {
  const Rgb glove{250, 250, 245}, edge{60, 60, 70};
  pic->FillRect(x - 3, y - 16, x + 4, y + 1, edge);
  pic->FillRect(x - 2, y - 15, x + 3, y, glove);
  pic->FillRect(x - 4, y - 30, x + 13, y - 14, edge);
  pic->FillRect(x - 3, y - 29, x + 12, y - 15, glove);
  for (int k = 1; k < 3; ++k) pic->FillRect(x + 4 * k - 1, y - 20, x + 4 * k, y - 15, edge);  // the folded fingers
}

// A right-pointing arrow, its tip at (x, y).
void Arrow(Picture* pic, int x, int y, Rgb c) {
  pic->FillRect(x - 40, y - 4, x - 12, y + 5, c);
  bmp::FillPolygon(pic, {{x, y}, {x - 14, y - 12}, {x - 14, y + 12}}, c);
}

void Spark(Picture* pic, int cx, int cy) {
  const Rgb star{255, 240, 150};
  for (const auto& [dx, dy] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}})
    bmp::ForLine(cx - 10 * dx, cy - 10 * dy, cx + 10 * dx, cy + 10 * dy, 3,
                 [&](int px, int py) { pic->At(px, py) = star; });
  bmp::FillEllipse(pic, cx, cy, 3, 3, {255, 255, 255});
}

// Each tutorial's two frames: what it teaches, the second frame moved on.
void DrawTeam(Picture* pic, int f) {  // picking who goes: the hand moves along the line
  const Rgb tunics[3] = {{70, 110, 200}, {70, 160, 80}, {200, 150, 50}};
  for (int k = 0; k < 3; ++k) {
    const int cx = 90 + 70 * k;
    if (k <= f) bmp::FillEllipse(pic, cx, 128, 18, 6, kGold);  // chosen
    Figure(pic, cx, 130, tunics[k]);
  }
  PointingHand(pic, 90 + 70 * f + 4, 64);
}
void DrawArm(Picture* pic, int f) {  // equipping: the sword goes from its slot into the hand
  pic->FillRect(50, 60, 100, 110, kGold);
  pic->FillRect(53, 63, 97, 107, {40, 40, 60});
  if (f == 0) Sword(pic, 62, 98, 26);
  Arrow(pic, 170, 85, {250, 240, 200});
  Figure(pic, 230, 130, {70, 110, 200});
  if (f == 1) Sword(pic, 244, 100, 26);
}
void DrawCareer(Picture* pic, int f) {  // a career up: the plain tunic turns into a robe
  Figure(pic, 80, 130, {130, 130, 130});
  Arrow(pic, 190, 95, {250, 240, 200});
  if (f == 1) bmp::FillEllipse(pic, 240, 100, 30, 40, {120, 100, 170});  // the change's glow
  Figure(pic, 240, 130, {110, 60, 170});
  bmp::FillPolygon(pic, {{228, 84}, {252, 84}, {240, 64}}, {90, 40, 140});  // a pointed hat
  pic->FillRect(256, 70, 259, 130, {150, 90, 40});                          // the staff
  bmp::FillEllipse(pic, 257, 68, 4, 4, {120, 200, 250});
}
void DrawBattle(Picture* pic, int f) {  // an attack: the sword swings into the foe
  Figure(pic, 110, 130, {70, 110, 200});
  Figure(pic, 210, 130, {190, 60, 50});
  if (f == 0) {
    Sword(pic, 122, 100, 30);
  } else {
    bmp::ForLine(122, 100, 162, 92, 3, [&](int px, int py) { pic->At(px, py) = kSteel; });
    Spark(pic, 180, 90);
  }
}

bool TutorialFlc(const std::string& path, void (*draw)(Picture*, int)) {
  std::vector<Picture> frames;
  for (int f = 0; f < 2; ++f) {
    // Black first: the sprite's transparent colour is its bottom left pixel.
    Picture pic = bmp::PanelPicture(320, 160, {50, 80, 110}, true, Rgb{0, 0, 0});
    draw(&pic, f);
    frames.push_back(std::move(pic));
  }
  return bmp::WriteFileBytes(path, flc::EncodeFlc(flc::IndexedAnimation(frames, 400)));
}

}  // namespace

SAMPLE_STEP(controls_data, 300) {
  std::error_code ec;
  for (const char* sub : {"Sound", "MainUI"}) std::filesystem::create_directories(dir + sub, ec);
  const flc::WavFormat fmt;
  if (!bmp::WriteFileBytes(dir + "Sound/btndown.wav",
                           flc::WavBytes(fmt, flc::ToneSamples(330, 120, fmt.rate, fmt.channels))) ||
      !bmp::WriteFileBytes(dir + "Sound/btnmove.wav",
                           flc::WavBytes(fmt, flc::ToneSamples(880, 60, fmt.rate, fmt.channels, 0.15))))
    return false;

  const std::pair<const char*, void (*)(Picture*, int)> tutorials[] = {
      {"team.flc", DrawTeam}, {"arm.flc", DrawArm}, {"career.flc", DrawCareer}, {"battle.flc", DrawBattle}};
  for (const auto& [file, draw] : tutorials)
    if (!TutorialFlc(dir + "MainUI/" + file, draw)) return false;

  // The world-map form of every stage and its first story step (a step of 0
  // counts as 1); later steps fall back to a black loading screen.
  for (int stage = 1; stage <= 18; ++stage) {
    for (int step = 0; step <= 1; ++step) {
      char name[40], label[40];
      if (step == 0)
        std::snprintf(name, sizeof name, "loading\\ts%03d_mn.bmp", stage);
      else
        std::snprintf(name, sizeof name, "loading\\ts%03d_%02d.bmp", stage, step);
      std::snprintf(label, sizeof label, "Stage %02d", stage);
      // The road ahead: a sky in the stage's hue over two rows of hills,
      // and the stage's number.
      const bmp::Rgb sky{uint8_t(40 + stage * 8), 70, uint8_t(150 - step * 30)};
      bmp::Picture pic(640, 480);
      for (int y = 0; y < 480; ++y) pic.FillRect(0, y, 640, y + 1, bmp::Mix(sky, {230, 170, 120}, y * 180 / 480));
      for (int row = 0; row < 2; ++row) {
        std::vector<std::pair<int, int>> hills{{0, 480}};
        for (int x = 0; x <= 640; x += 40) hills.push_back({x, 330 + 60 * row + bmp::Noise(x, row, stage) % 50});
        hills.push_back({640, 480});
        bmp::FillPolygon(&pic, hills, bmp::Shade(sky, 60 - 25 * row));
      }
      bmp::WriteText(&pic, 0, 200, 640, 240, label, {250, 235, 190}, 24, false, true);
      std::vector<uint8_t> bytes = bmp::EncodeBmpSmallest(pic);
      sample::AddPackageEntry(name, std::move(bytes));
    }
  }
  return true;
}
