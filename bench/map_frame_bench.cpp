// One frame of a 60 x 60 battle map with 30 units and the marker, composed
// into a 640 x 480 buffer, against a plain copy of the same frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "effects/BaseEffect.h"
#include "map/Map.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "plat/test_hooks_app.h"
#include "tests/map/helpers/box_unit.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_maps.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"

namespace {

using namespace quel::tools;

// A marker that never ends: a small box under and over the units.
class BoxMarker : public CBaseEffect {
 public:
  int GetSize() override { return int(sizeof *this); }
  int GetMagicID() override { return 0; }
  CBaseEffect* Clone() override { return nullptr; }
  // The two boxes meet without overlapping: at (100, 200) this one covers rows 192 to 207 and the
  // one from Draw rows 160 to 191.
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override { return Fill(sd, x - 16, y - 8, 32, 16, 0x3333); }
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override { return Fill(sd, x - 8, y - 40, 16, 32, 0xFFE0); }
  static BOOL Fill(DDSURFACEDESC2* sd, int x, int y, int w, int h, WORD c) {
    // Both loops are clipped to the surface, so a box partly outside it loses that part and one
    // wholly outside writes nothing. With x = -5 and w = 32, columns 0 to 26 are filled. The pitch
    // is in bytes, so the row is found on a BYTE pointer before the cast to WORD.
    for (int j = std::max(0, y); j < std::min(int(sd->dwHeight), y + h); ++j)
      for (int i = std::max(0, x); i < std::min(int(sd->dwWidth), x + w); ++i)
        reinterpret_cast<WORD*>(static_cast<BYTE*>(sd->lpSurface) + ptrdiff_t(j) * sd->lPitch)[i] = c;
    return TRUE;
  }
};

class BenchMap : public C_Map {
 public:
  // The view's right edge is the last column, 639, so the row size adds one pixel back: 639 * 2 +
  // 2 = 1280 bytes, the same as the pitch of the scene's buffer.
  BenchMap() {
    g_rcMapView = RECT{0, 0, 639, 479};
    m_nViewRowBytes = 639 * 2 + 2;
  }
};

// Built in order of need: the folders, the platform, the display, the package, the loose files,
// and last the map, which is created with the package and current-map globals already set. Members
// are destroyed in reverse, so the package outlives the map too.
struct MapScene {
  std::string dir = bench::TempFolder("map");
  std::vector<WORD> screen = std::vector<WORD>(640 * 480), copy = std::vector<WORD>(640 * 480);
  DDSURFACEDESC2 sd{};
  CZipPackage pkg;
  // The map goes first: it lets go of its units and marker.
  std::vector<std::unique_ptr<BoxUnit>> units;
  BoxMarker marker;
  std::unique_ptr<BenchMap> map;

  MapScene() {
    std::filesystem::create_directories(dir + "/stage");
    std::filesystem::create_directories(dir + "/MapSection");
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = dir;
    if (!plat::test::Init(c)) std::abort();
    // TempFolder gives no trailing slash, so it is added here.
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", dir.c_str());
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0);
    SampleMapFiles s = SampleMapBase("bench", 60, 60);
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 60; ++y) {
        // A fixed formula instead of random numbers, so every run draws the same map. Cell (2, 13)
        // gives 283 % 23 = 7 with x % 5 = 2, and gets a house.
        const int h = (x * 31 + y * 17) % 23;
        if (h == 0) PlaceSampleObject(s.map, kObjTree, x, y);
        if (h == 7 && x % 5 == 2) PlaceSampleObject(s.map, kObjHouse, x, y);
        if (h == 11) PlaceSampleObject(s.map, kObjFlowers, x, y);
        if (h == 13 && y % 3 == 0) PlaceSampleObject(s.map, kObjBrazier, x, y);
        // Columns 5 to 7, rows 11 to 17, whatever h is: 21 cells of water.
        if (x > 4 && x < 8 && y > 10 && y < 18) MakeWaterCell(s.map, x, y);
      }
    CZipFile zip;
    for (const auto& [name, bytes] : s.package) zip.AddData(name.c_str(), bytes.data(), DWORD(bytes.size()));
    zip.SaveAs((dir + "/Data.slg").c_str());
    pkg.Open((dir + "/Data.slg").c_str());
    g_pZipPackage = &pkg;
    for (const auto& [name, bytes] : s.loose) WriteFileBytes(dir + "/" + name, bytes);
    WriteFileBytes(dir + "/stage/bench.krm", EncodeKrm(s.map));
    map = std::make_unique<BenchMap>();
    g_pCurMap = map.get();
    if (!map->Create((dir + "/stage/bench.krm").c_str())) std::abort();
    // 30 units over the shown part of the map (9 columns, 30 rows).
    for (int i = 0; i < 30; ++i) {
      // Unit 3 stands at (6, 8). No two units share a cell: that would take indices a multiple of
      // both 8 and 27 apart, and there are only 30. The index also fits the low five bits of the
      // colour, so each unit has its own.
      units.push_back(std::make_unique<BoxUnit>(i, POINT{1 + (i * 7) % 8, 2 + (i * 11) % 27}, WORD(0xF800 | i)));
      // The map gets a plain pointer while the vector owns the unit. Growth of the vector moves
      // only the owning pointers, so those already handed over stay good.
      map->AddUnit(units.back().get());
    }
    map->SetMarker(&marker, POINT{4, 12}, nullptr, 0);
    sd.dwSize = sizeof sd;
    sd.dwWidth = 640;
    sd.dwHeight = 480;
    sd.lPitch = 640 * 2;
    sd.lpSurface = screen.data();
  }
};

// Built once, by the first benchmark to ask for it, and shared by all three. They ask before their
// loops, so the building is not timed.
MapScene& Scene() {
  static MapScene s;
  return s;
}

void BM_FrameMemcpy(benchmark::State& st) {
  MapScene& s = Scene();
  for (auto _ : st) {
    // 640 * 480 * 2 = 614,400 bytes, the floor for composing a frame.
    std::memcpy(s.copy.data(), s.screen.data(), s.screen.size() * sizeof(WORD));
    benchmark::DoNotOptimize(s.copy.data());
  }
}
BENCHMARK(BM_FrameMemcpy);

void BM_MapFrame(benchmark::State& st) {
  MapScene& s = Scene();
  for (auto _ : st) {
    s.map->Draw(&s.sd);
    benchmark::DoNotOptimize(s.screen.data());
  }
}
BENCHMARK(BM_MapFrame);

// A frame in which something moved: the depth re-sort and frame list first.
void BM_MapFrameAfterMove(benchmark::State& st) {
  MapScene& s = Scene();
  for (auto _ : st) {
    // No unit is moved here, so each pass sorts the same positions. The time above BM_MapFrame's
    // is the cost of this call and what it makes Draw redo.
    s.map->ResortDynamic();
    s.map->Draw(&s.sd);
    benchmark::DoNotOptimize(s.screen.data());
  }
}
BENCHMARK(BM_MapFrameAfterMove);

}  // namespace
