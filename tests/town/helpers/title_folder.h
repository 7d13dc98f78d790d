// Program folders for the title and the screens it opens: the package of
// the title, options, gallery and help pictures alone, or with the world
// map's files for runs of the whole program.
#pragma once

#include <vector>

#include "map/helpers/world_map_folder.h"
#include "tools/lib/sample_title.h"

// Made once per test program: drawing the pictures takes a while.
inline const std::vector<quel::tools::WorldMapFile>& TitlePackageFiles() {
  static const std::vector<quel::tools::WorldMapFile> files = [] {
    std::vector<quel::tools::WorldMapFile> out;
    for (auto& p : quel::tools::TitleScreenPictures()) out.push_back({p.name, p.bytes, true});
    return out;
  }();
  return files;
}

inline void WriteTitlePackage(const quel::test::TempDir& dir) {
  CZipFile zip;
  for (auto& f : TitlePackageFiles())
    ASSERT_TRUE(zip.AddData(f.name.c_str(), f.bytes.data(), DWORD(f.bytes.size()))) << f.name;
  ASSERT_TRUE(zip.SaveAs((dir.path() + "/Data.slg").c_str()));
}

inline void WriteTitleFolder(const quel::test::TempDir& dir) { WriteWorldMapFolder(dir, nullptr, TitlePackageFiles()); }
