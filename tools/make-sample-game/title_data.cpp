// The title screen, the options screen, the movie gallery and the help
// window: their package pictures, and the opening and story movies.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_title.h"

SAMPLE_STEP(title_data, 300) {
  namespace qt = ::quel::tools;
  for (auto& e : qt::TitleScreenPictures()) sample::AddPackageEntry(e.name, std::move(e.bytes));

  std::error_code ec;
  std::filesystem::create_directories(dir + "CGmovie", ec);
  if (ec) return false;
  if (!qt::WriteAvi(dir + "CGmovie/CGOpen.avi", qt::CardMovie("intro", {80, 40, 110}, 440)) ||
      !qt::WriteAvi(dir + "CGmovie/opening2.avi", qt::CardMovie("opening", {110, 60, 40}, 330)))
    return false;
  for (int n = 1; n <= 6; ++n) {
    char file[32], label[16];
    std::snprintf(file, sizeof file, "CGmovie/CG%02d.avi", n);
    std::snprintf(label, sizeof label, "story CG0%d", n);
    if (!std::filesystem::exists(dir + file) &&
        !qt::WriteAvi(dir + file, qt::CardMovie(label, {uint8_t(50 + 20 * n), 70, 90}, 220 + 40 * n)))
      return false;
  }
  return true;
}
