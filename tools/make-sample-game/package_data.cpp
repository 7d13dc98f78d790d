// Writes "Data.slg" from the entries the other steps collected, with the
// package's own editing half, so the game reads an archive of its own kind.
#include <cstdio>

#include "package/ZipFile.h"
#include "sample.h"
#include "tools/lib/sample_package.h"

SAMPLE_STEP(package_data, 1000) {
  CZipFile zip;
  for (const auto& e : sample::PackageEntries()) {
    zip.SetAddFolder("");
    if (!zip.AddData(e.name.c_str(), e.data.data(), DWORD(e.data.size()))) {
      std::fprintf(stderr, "package_data: cannot add %s\n", e.name.c_str());
      return false;
    }
  }
  if (sample::PackageEntries().empty()) {
    // An archive needs one entry besides its index; keep a note so the
    // package still opens when no area has pictures yet.
    static const char note[] = "sample package\n";
    zip.AddData("readme.txt", note, DWORD(sizeof note - 1));
  }
  return zip.SaveAs((dir + "Data.slg").c_str());
}
