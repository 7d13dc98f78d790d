// The equipment panel, the roster with its hero page and the inventory:
// their package pictures. The older job-change screen: its loose pictures.
#include <filesystem>
#include <string>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_title.h"

SAMPLE_STEP(party_data, 320) {
  (void)dir;
  for (auto& e : ::quel::tools::PartyPanelPictures()) sample::AddPackageEntry(e.name, std::move(e.bytes));
  return true;
}

// After every area has added its package pictures: the loose buttons are
// byte copies of the package's pictures of the same names.
SAMPLE_STEP(job_certify_data, 900) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "MainUI", ec);
  for (const auto& e : ::quel::tools::JobCertifyPictures())
    if (!::quel::tools::WriteFileBytes(sample::LoosePath(dir, e.name), e.bytes)) return false;
  for (const char* name :
       {"MainUI\\dj101.bmp", "MainUI\\dj102.bmp", "MainUI\\b2.bmp", "MainUI\\xtc106.bmp", "MainUI\\xtc107.bmp"})
    if (!sample::CopyPackageEntryLoose(dir, name)) return false;
  return true;
}
