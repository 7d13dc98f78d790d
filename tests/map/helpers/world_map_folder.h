// A program folder holding what the world map loads: Data.slg with its
// pictures (and any extra entries), the loose animations, cursors and sound,
// and a plain cursor.bmp.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map/ControlMapProc.h"
#include "package/ZipFile.h"
#include "support/temp_dir.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_worldmap.h"

// edit may change a file first, or drop it by returning false.
inline void WriteWorldMapFolder(const quel::test::TempDir& dir,
                                const std::function<bool(quel::tools::WorldMapFile&)>& edit = nullptr,
                                const std::vector<quel::tools::WorldMapFile>& extra = {}) {
  auto bytes = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
  quel::tools::Picture cursor(4, 4, {255, 255, 255});
  cursor.At(0, 0) = {255, 0, 255};
  dir.Write("cursor.bmp", bytes(quel::tools::EncodeBmp24(cursor)));
  std::vector<quel::tools::WorldMapFile> files = quel::tools::WorldMapFiles(kGateRects);
  files.insert(files.end(), extra.begin(), extra.end());
  CZipFile zip;
  for (auto& f : files) {
    if (edit && !edit(f)) continue;
    if (f.packaged)
      ASSERT_TRUE(zip.AddData(f.name.c_str(), f.bytes.data(), DWORD(f.bytes.size()))) << f.name;
    else
      dir.Write(f.name, bytes(f.bytes));
  }
  ASSERT_TRUE(zip.SaveAs((dir.path() + "/Data.slg").c_str()));
}
