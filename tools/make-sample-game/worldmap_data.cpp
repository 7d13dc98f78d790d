// The world map's files: its pictures into the package, the rest loose.
#include <filesystem>

#include "map/ControlMapProc.h"
#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_worldmap.h"

SAMPLE_STEP(worldmap_data, 300) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "data/gate", ec);
  std::filesystem::create_directories(dir + "sound", ec);
  if (ec) return false;
  // The reference is not const because a packaged file's bytes are moved out of the list.
  for (auto& f : quel::tools::WorldMapFiles(kGateRects)) {
    // Loose files land under dir by their relative names. The first one that fails ends the step.
    if (f.packaged)
      sample::AddPackageEntry(f.name, std::move(f.bytes));
    else if (!quel::tools::WriteFileBytes(dir + f.name, f.bytes))
      return false;
  }
  return true;
}
