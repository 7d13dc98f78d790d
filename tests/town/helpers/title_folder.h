// A program folder for the title and the screens it opens: the world map's
// files with the pictures of the title, options, gallery and help screens.
#pragma once

#include <vector>

#include "map/helpers/world_map_folder.h"
#include "tools/lib/sample_title.h"

inline void WriteTitleFolder(const quel::test::TempDir& dir) {
  std::vector<quel::tools::WorldMapFile> extra;
  for (auto& p : quel::tools::TitleScreenPictures()) extra.push_back({p.name, p.bytes, true});
  WriteWorldMapFolder(dir, nullptr, extra);
}
