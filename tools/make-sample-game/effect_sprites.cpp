// The meteor shower's default sprites, in both pixel layouts: labelled
// placeholder frames, keyed pixels left out of the runs.
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/file_bytes.h"

using namespace quel::tools;

SAMPLE_STEP(effect_sprites, 300) {
  for (const bool b565 : {true, false}) {
    const std::string folder = dir + (b565 ? "GoxFSF/effect/" : "GoxFFF/effect/");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WriteFileBytes(folder + "fire02.gmp", PlaceholderGmp(24, 4, "fire02", b565)) ||
        !WriteFileBytes(folder + "BOOM2.gmp", PlaceholderGmp(48, 3, "BOOM2", b565)))
      return false;
  }
  return true;
}
