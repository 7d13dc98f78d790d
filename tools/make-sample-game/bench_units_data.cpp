// The unit and sprite benches' files: the two test animations the unit
// bench names beside the sample role graphics (a career's attack figure and
// a glow overlay), the sprite bench's picture and its 5-6-5 sprite.
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/SampleRoles.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/file_bytes.h"

using namespace quel::tools;

SAMPLE_STEP(bench_units_data, 345) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "Role", ec);
  std::filesystem::create_directories(dir + "GoxFSF/effect", ec);
  return WriteFileBytes(dir + "Role/R21AT1A0.FLC", EncodeFlc(RoleAnimation(21, 0, 2))) &&
         WriteFileBytes(dir + "Role/R16m1a1.flc", EncodeFlc(RoleOverlayAnimation(16, 0, 3))) &&
         WriteFileBytes(dir + "GoxFSF/effect/R01s11a0_01.gmp", PlaceholderGmp(64, 3, "R01s11a0", true)) &&
         WriteFileBytes(dir + "back3.bmp", PlaceholderBmp(640, 480, "back3.bmp: sprite bench"));
}
