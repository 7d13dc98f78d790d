// Writes "Data.slg" from the entries the other steps collected, with the
// package's own editing half, so the game reads an archive of its own kind.
#include <cstdio>
#include <filesystem>

#include "package/ZipFile.h"
#include "plat/config.h"
#include "plat/paths.h"
#include "sample.h"
#include "tools/lib/sample_package.h"

SAMPLE_STEP(package_data, 1000) {
  // The archive writer resolves its path like every file of the game: the
  // sample folder is the program folder.
  if (plat::GetConfig().programDir.empty()) {
    plat::MutableConfig().programDir = std::filesystem::absolute(dir).string();
    plat::ClearPathCache();
  }
  CZipFile zip;
  for (const auto& e : sample::PackageEntries()) {
    if (!zip.AddData(e.name.c_str(), e.data.data(), DWORD(e.data.size()))) {
      std::fprintf(stderr, "package_data: cannot add %s\n", e.name.c_str());
      return false;
    }
  }
  if (sample::PackageEntries().empty()) {
    // An archive needs one entry besides its index: a note keeps the
    // package openable before any area adds its pictures.
    static const char note[] = "sample package\n";
    zip.AddData("readme.txt", note, DWORD(sizeof note - 1));
  }
  return zip.SaveAs((std::filesystem::absolute(dir) / "Data.slg").c_str());
}
