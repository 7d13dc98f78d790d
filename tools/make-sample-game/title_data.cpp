// The title screen, the options screen, the movie gallery and the help
// window: their package pictures, and the opening and story movies.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/movie_writer.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_title.h"

namespace {

// The spinner that a unit-size change shows while the role graphics reload.
bool ReloadSpinner(const std::string& path) {
  namespace qt = ::quel::tools;
  std::vector<qt::Picture> frames;
  for (const char* label : {"wait.", "wait.."}) {
    qt::PlaceholderStyle style;
    style.keyed = true;
    frames.push_back(qt::MakePlaceholder(60, 24, label, style));
  }
  return qt::WriteFileBytes(path, qt::EncodeFlc(qt::IndexedAnimation(frames, 100)));
}

}  // namespace

SAMPLE_STEP(title_data, 300) {
  namespace qt = ::quel::tools;
  for (auto& e : qt::TitleScreenPictures()) sample::AddPackageEntry(e.name, std::move(e.bytes));

  std::error_code ec;
  for (const char* sub : {"CGmovie", "MainUI"}) std::filesystem::create_directories(dir + sub, ec);
  if (ec || !ReloadSpinner(dir + "MainUI/TEST.FLC")) return false;
  if (!qt::WriteEncodedAvi(dir + "CGmovie/CGOpen.avi", qt::CardMovie(7, 440)) ||
      !qt::WriteEncodedAvi(dir + "CGmovie/opening2.avi", qt::CardMovie(8, 330)))
    return false;
  for (int n = 1; n <= 6; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "CGmovie/CG%02d.avi", n);
    if (!std::filesystem::exists(dir + file) && !qt::WriteEncodedAvi(dir + file, qt::CardMovie(n, 220 + 40 * n)))
      return false;
  }
  return true;
}
