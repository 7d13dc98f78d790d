// The sample stage maps: a battle map and a walked village with its
// tavern, their tiles and objects in the package and their animations in
// MapSection.
#include <cstdio>
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_package.h"

namespace {

bool WriteMap(const std::string& dir, const std::string& file, const quel::tools::SampleMapFiles& s) {
  std::error_code ec;
  for (const char* sub : {"stage", "MapSection"}) std::filesystem::create_directories(dir + sub, ec);
  if (ec) return false;
  for (const auto& [name, bytes] : s.package) sample::AddPackageEntry(name, bytes);
  for (const auto& [name, bytes] : s.loose)
    if (!quel::tools::WriteFileBytes(dir + name, bytes)) return false;
  if (quel::tools::WriteFileBytes(dir + "stage/" + file, quel::tools::EncodeKrm(s.map))) return true;
  std::fprintf(stderr, "map_data: cannot write stage/%s\n", file.c_str());
  return false;
}

}  // namespace

SAMPLE_STEP(map_data, 200) {
  return WriteMap(dir, "sample_battle.krm", quel::tools::SampleBattleMap()) &&
         WriteMap(dir, "sample_field.krm", quel::tools::SampleFieldMap());
}
