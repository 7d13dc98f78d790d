// The older system bar's pictures, which it loads as loose files under the
// program folder's MainUI folder, not from the package: for the sample game
// folder and the bar's tests.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/sample_title.h"

namespace quel::tools {

// The pictures only the bar loads: its buttons and strip, the minimap frame
// (its close box drawn in), the five-row page's row button, the hero list's
// detail button and the fourth tab header.
std::vector<NamedBytes> OlderBarOwnPictures();
// The pictures it loads under the names of package pictures (OK, back, the
// quit, six-row and five-row pages, arrows, the hero pages): copied loose
// from the package as it stands, so one name keeps one size.
const std::vector<std::string>& OlderBarSharedNames();

}  // namespace quel::tools
