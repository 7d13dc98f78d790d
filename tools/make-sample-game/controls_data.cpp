// The files the controls, the loading screen and the tutorial player load:
// the button sounds, the stages' loading pictures (package entries) and the
// four tutorial animations, all labelled placeholders.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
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
      if (step == 0) {
        std::snprintf(name, sizeof name, "loading\\ts%03d_mn.bmp", stage);
        std::snprintf(label, sizeof label, "loading ts%03d_mn", stage);
      } else {
        std::snprintf(name, sizeof name, "loading\\ts%03d_%02d.bmp", stage, step);
        std::snprintf(label, sizeof label, "loading ts%03d_%02d", stage, step);
      }
      bmp::PlaceholderStyle style;
      style.body = {uint8_t(40 + stage * 8), 70, uint8_t(150 - step * 30)};
      style.fontPx = 24;
      std::vector<uint8_t> bytes = bmp::EncodeBmp8(bmp::MakePlaceholder(640, 480, label, style));
      if (bytes.empty()) bytes = bmp::EncodeBmp24(bmp::MakePlaceholder(640, 480, label, style));
      sample::AddPackageEntry(name, std::move(bytes));
    }
  }
  return true;
}
