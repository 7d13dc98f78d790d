// The older system bar's loose pictures under MainUI: its own, and the
// package pictures it loads by the same names, copied as the package holds
// them. Runs after every step that adds package pictures.
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_older_bar.h"
#include "tools/lib/sample_package.h"

SAMPLE_STEP(older_bar_data, 900) {
  namespace t = ::quel::tools;
  std::error_code ec;
  std::filesystem::create_directories(dir + "MainUI", ec);
  for (const auto& e : t::OlderBarOwnPictures())
    if (!t::WriteFileBytes(sample::LoosePath(dir, e.name), e.bytes)) return false;
  for (const std::string& name : t::OlderBarSharedNames())
    if (!sample::CopyPackageEntryLoose(dir, name)) return false;
  return true;
}
