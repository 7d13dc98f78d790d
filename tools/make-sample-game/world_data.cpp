// The unit and card databases of the sample game.
#include <cstdio>
#include <filesystem>

#include "sample.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/wav_writer.h"

namespace {

// The failing path goes to stderr here, so the callers only have to pass the false on.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (quel::tools::WriteBytes(path, bytes)) return true;
  std::fprintf(stderr, "world_data: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

SAMPLE_STEP(world_data, 100) {
  quel::tools::GoxFileRecord units;
  quel::tools::CrdFileRecord cards;
  // Both databases are built in memory before the disk is touched, so a failure in either leaves
  // no folder or file behind.
  if (!sample::SampleUnitDatabase(units) || !sample::SampleCardDatabase(cards)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir + "data", ec);
  if (ec) return false;
  // unit.gox goes first; if it fails, nc.crd is not attempted.
  return WriteFile(dir + "data/unit.gox", quel::tools::WriteUnitGox(units)) &&
         WriteFile(dir + "data/nc.crd", quel::tools::WriteCardDb(cards));
}
