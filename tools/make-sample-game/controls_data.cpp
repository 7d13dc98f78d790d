// The files the controls, the loading screen and the tutorial player load:
// the button sounds, the stages' loading pictures (package entries) and the
// four tutorial animations (labelled placeholders).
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

bool TutorialFlc(const std::string& path, const char* label) {
  bmp::PlaceholderStyle style;
  style.keyed = true;
  std::vector<bmp::Picture> frames;
  for (const bmp::Rgb body : {bmp::Rgb{60, 110, 60}, bmp::Rgb{60, 60, 130}}) {
    style.body = body;
    frames.push_back(bmp::MakePlaceholder(320, 160, label, style));
  }
  // Black first: the sprite's transparent colour is its bottom left pixel.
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

  const char* tutorials[][2] = {
      {"team.flc", "team"}, {"arm.flc", "arm"}, {"career.flc", "career"}, {"battle.flc", "battle"}};
  for (const auto& t : tutorials)
    if (!TutorialFlc(dir + "MainUI/" + t[0], t[1])) return false;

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
