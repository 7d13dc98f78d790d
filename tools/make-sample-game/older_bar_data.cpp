// The older system bar's loose pictures under MainUI: its own, and the
// package pictures it loads by the same names, copied as the package holds
// them. Runs after every step that adds package pictures.
#include <cstdio>
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_older_bar.h"
#include "tools/lib/sample_package.h"

namespace {

std::string LoosePath(const std::string& dir, std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return dir + name;
}

}  // namespace

SAMPLE_STEP(older_bar_data, 900) {
  namespace t = ::quel::tools;
  std::error_code ec;
  std::filesystem::create_directories(dir + "MainUI", ec);
  for (const auto& e : t::OlderBarOwnPictures())
    if (!t::WriteFileBytes(LoosePath(dir, e.name), e.bytes)) return false;
  for (const std::string& name : t::OlderBarSharedNames()) {
    const sample::PackageEntry* e = sample::FindPackageEntry(name);
    if (!e) {
      std::fprintf(stderr, "older_bar_data: no package picture %s to copy\n", name.c_str());
      return false;
    }
    if (!t::WriteFileBytes(LoosePath(dir, name), e->data)) return false;
  }
  return true;
}
