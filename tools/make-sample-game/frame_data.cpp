// The frame's loose files: the cursor picture and the town music.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sample.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"

namespace {

// A black-edged white arrow; the tip lands on the hot spot (1, 1) and pixel
// (0, 0) carries the key colour.
const char* const kArrow[] = {
    "X",          "XX",          "X.X",     "X..X",     "X...X",    "X....X",    "X.....X",   "X......X", "X.......X",
    "X........X", "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     X..X", "      XX",
};

bool WriteCursor(const std::string& path) {
  using quel::tools::Picture;
  using quel::tools::Rgb;
  const Rgb key{255, 0, 255};
  Picture pic(32, 32, key);
  int y = 1;
  for (const char* row : kArrow) {
    for (int x = 0; row[x]; ++x) {
      if (row[x] == 'X') pic.At(1 + x, y) = Rgb{0, 0, 0};
      if (row[x] == '.') pic.At(1 + x, y) = Rgb{255, 255, 255};
    }
    ++y;
  }
  return quel::tools::WriteFileBytes(path, quel::tools::EncodeBmp24(pic));
}

// About eight seconds of a plain tune in C major that loops without a gap.
bool WriteTownMusic(const std::string& path) {
  const double C4 = 261.63, D4 = 293.66, E4 = 329.63, F4 = 349.23, G4 = 392.00, A4 = 440.00, C5 = 523.25;
  const struct {
    double hz;  // 0: a rest
    int ms;
  } tune[] = {
      {C4, 400}, {E4, 400}, {G4, 400}, {C5, 800}, {G4, 400}, {E4, 400}, {F4, 400}, {A4, 800},
      {G4, 400}, {F4, 400}, {E4, 400}, {D4, 400}, {C4, 800}, {0, 400},  {G4, 400}, {C4, 800},
  };
  const int rate = 22050;
  std::vector<int16_t> samples;
  for (const auto& n : tune) {
    const auto note = quel::tools::ToneSamples(n.hz > 0 ? n.hz : 1, n.ms, rate, 1, n.hz > 0 ? 0.3 : 0.0);
    samples.insert(samples.end(), note.begin(), note.end());
  }
  const auto mp3 = quel::tools::Mp3Bytes(samples, rate, 1);
  if (mp3.empty() || !quel::tools::WriteBytes(path, mp3)) {
    std::fprintf(stderr, "frame_data: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

SAMPLE_STEP(frame_data, 100) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "sound", ec);
  if (ec) return false;
  return WriteCursor(dir + "cursor.bmp") && WriteTownMusic(dir + "sound/slg002.mp3");
}
