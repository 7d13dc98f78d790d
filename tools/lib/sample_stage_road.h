// The files of the stage road's screens for the sample folder and the tests:
// the deployment screen's background, buttons and highlights, the result
// panel's background and experience bar, the mission return's pictures
// (package entries), the loose level-up animation and the tones. All
// labelled placeholders.
#pragma once

#include <vector>

#include "tools/lib/sample_worldmap.h"

namespace quel::tools {

// Sizes the screens rely on.
inline constexpr int kPopupWidth = 296, kPopupHeight = 260;  // the mission return's pictures
inline constexpr int kAppraiseBarWidth = 145;                // the result panel's bar

std::vector<WorldMapFile> StageRoadFiles();

}  // namespace quel::tools
