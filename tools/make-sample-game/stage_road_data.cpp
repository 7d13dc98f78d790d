// The deployment screen, the result panel and the mission return: their
// pictures into the package, the level-up animation and the tones loose.
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_stage_road.h"

SAMPLE_STEP(stage_road_data, 320) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "MainUI", ec);
  std::filesystem::create_directories(dir + "sound", ec);
  if (ec) return false;
  for (auto& f : quel::tools::StageRoadFiles()) {
    if (f.packaged)
      sample::AddPackageEntry(f.name, std::move(f.bytes));
    else if (!quel::tools::WriteFileBytes(dir + f.name, f.bytes))
      return false;
  }
  return true;
}
