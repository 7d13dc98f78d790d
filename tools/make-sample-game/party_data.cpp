// The equipment panel, the roster with its hero page and the inventory:
// their package pictures.
#include "sample.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_title.h"

SAMPLE_STEP(party_data, 320) {
  (void)dir;
  for (auto& e : ::quel::tools::PartyPanelPictures()) sample::AddPackageEntry(e.name, std::move(e.bytes));
  return true;
}
