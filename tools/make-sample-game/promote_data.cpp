// The job-change hall's files: the career icons (a strip of the four node
// states each), the two tree pictures, the pages, buttons and reveal cards,
// one role animation per career and the two tones of the change.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/SampleRoles.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/wav_writer.h"

namespace {

namespace t = ::quel::tools;

// Nothing reaches the disk here: the picture is drawn and encoded as a 24-bit BMP in memory, then
// queued under its package name. The package_data step, at order 1000, turns the queued entries
// into the archive.
void AddPicture(const char* name, int w, int h, const char* label, t::Rgb body, bool keyed) {
  t::PlaceholderStyle style;
  style.body = body;
  style.keyed = keyed;
  sample::AddPackageEntry(name, t::EncodeBmp24(t::MakePlaceholder(w, h, label, style)));
}

// Frames learned, available, locked, current; white is the icons' key.
t::Picture CareerIcon(int career) {
  static const char* const kStates[4] = {"learned", "open", "locked", "now"};
  static const t::Rgb kBodies[4] = {{90, 90, 160}, {40, 150, 60}, {80, 80, 80}, {190, 140, 30}};
  // The strip is 44 by 120, one 30-pixel band per state, so the order of kStates and kBodies fixes
  // which band shows which state.
  const int w = 44, h = 30;
  t::Picture strip(w, 4 * h, t::Rgb{255, 255, 255});
  for (int k = 0; k < 4; ++k) {
    t::PlaceholderStyle style;
    style.body = kBodies[k];
    style.fontPx = 10;
    // In 5-6-5 the blue of 200 becomes 25 out of 31, while white keeps 31, so the ink stays apart
    // from the key.
    style.ink = {250, 250, 200};  // white would be keyed away in 5-6-5
    char label[32];
    std::snprintf(label, sizeof label, "%d %s", career, kStates[k]);
    // The frame is 42 by 28 and is pasted one pixel in from each side of its band, leaving a
    // border in the key colour. For k = 2 it fills rows 61 to 88 of the strip.
    const t::Picture frame = t::MakePlaceholder(w - 2, h - 2, label, style);
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) strip.At(x + 1, k * h + y + 1) = frame.At(x, y);
  }
  return strip;
}

}  // namespace

SAMPLE_STEP(promote_data, 320) {
  for (int c = 0; c < 54; ++c) {
    // Only the icons skip these 13 numbers; the animation loop below still writes a file for each
    // of the 54.
    if (c >= 27 && c <= 39) continue;  // no node of any tree
    char name[40];
    std::snprintf(name, sizeof name, "MainUI\\Career%02d.bmp", c);
    sample::AddPackageEntry(name, t::EncodeBmp24(CareerIcon(c)));
  }
  AddPicture("MainUI\\zz201.bmp", 640, 480, "job change: heroes", {50, 60, 90}, false);
  AddPicture("MainUI\\zz301.bmp", 640, 480, "job change: transfer", {60, 50, 90}, false);
  AddPicture("MainUI\\zz302.bmp", 640, 480, "career tree A / B", {30, 70, 70}, false);
  AddPicture("MainUI\\zz303.bmp", 640, 480, "career tree C", {70, 70, 30}, false);
  AddPicture("MainUI\\zz304.bmp", 164, 258, "", {0, 0, 0}, true);
  AddPicture("MainUI\\ts03.bmp", 322, 204, "new career", {120, 80, 40}, true);
  AddPicture("MainUI\\ts17.bmp", 322, 204, "card gained", {40, 80, 120}, true);
  AddPicture("MainUI\\sd2.bmp", 240, 80, "not enough gold", {150, 40, 40}, true);
  struct {
    const char* name;
    int w, h;
    const char* label;
  } const buttons[] = {{"MainUI\\zz101.bmp", 70, 30, "change"},
                       {"MainUI\\zz105.bmp", 90, 30, "tree"},
                       {"MainUI\\zz202.bmp", 30, 60, "<"},
                       {"MainUI\\zz203.bmp", 30, 60, ">"},
                       {"MainUI\\b2.bmp", 70, 30, "back"}};
  // b2.bmp has to be queued before order 900, because job_certify_data then copies it out of the
  // package by that name and fails if the copy does.
  for (const auto& b : buttons) sample::AddPackageEntry(b.name, t::EncodeBmp24(t::MakeButtonStrip(b.w, b.h, b.label)));

  std::error_code ec;
  std::filesystem::create_directories(dir + "Role/zz", ec);
  std::filesystem::create_directories(dir + "sound", ec);
  for (int c = 0; c < 54; ++c) {
    char path[64];
    std::snprintf(path, sizeof path, "Role/zz/r%02d.flc", c);
    if (!t::WriteFileBytes(dir + path, t::EncodeFlc(t::RoleAnimation(c, 0, 0)))) return false;
  }
  // One format object supplies the rate and channel count to both the samples and the WAV header,
  // so the two agree.
  const t::WavFormat fmt;
  return t::WriteFileBytes(dir + "sound/p50.wav", t::WavBytes(fmt, t::ToneSamples(220, 300, fmt.rate, fmt.channels))) &&
         t::WriteFileBytes(dir + "sound/p51.wav", t::WavBytes(fmt, t::ToneSamples(660, 400, fmt.rate, fmt.channels)));
}
