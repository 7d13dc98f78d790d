// The save and load screens and the system menu: their package pictures.
// The game starts with no saves.
#include "sample.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_title.h"

SAMPLE_STEP(system_data, 310) {
  (void)dir;
  for (auto& e : ::quel::tools::SystemScreenPictures()) sample::AddPackageEntry(e.name, std::move(e.bytes));
  return true;
}
