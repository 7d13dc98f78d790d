// The unit and card databases of the sample game.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sample.h"
#include "tools/lib/sample_world.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::fprintf(stderr, "world_data: cannot write %s\n", path.c_str());
  return bool(out);
}

}  // namespace

SAMPLE_STEP(world_data, 100) {
  tools::GoxFileRecord units;
  tools::CrdFileRecord cards;
  if (!sample::SampleUnitDatabase(units) || !sample::SampleCardDatabase(cards)) return false;
  return WriteFile(dir + "data/unit.gox", tools::WriteUnitGox(units)) &&
         WriteFile(dir + "data/nc.crd", tools::WriteCardDb(cards));
}
