// The battle screen's frame and the computer phase on a 60 x 60 battle map
// of the sample's careers, headless:
// - one whole battle frame (the screen's update with 30 units, the hover
//   marker, the bar and the tip panel) against a copy of the 640 x 480
//   frame, timed in turn in the same run ("ratio");
// - one whole computer phase of 30 computer units (thinking, walking,
//   acting) against its frame count times the whole frame ("over_floor");
// - the decisions alone, each walk arriving at once, against the same
//   searches done by the textbook A* ("ratio").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "battle/Smart.h"
#include "bench_folder.h"
#include "frame/DeferDelete.h"
#include "map/BattleMap.h"
#include "map/Grid.h"
#include "map/PathFind.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "textbook_astar.h"
#include "tools/lib/SampleGraphics.h"
#include "tools/lib/SampleRoles.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

using namespace quel::tools;
using Clock = std::chrono::steady_clock;

constexpr int kUnits = 30;

// Where a unit starts, to put every unit back between runs.
struct Start {
  CBattleUnit* unit;
  POINT tile;
};

struct BattleScene {
  std::string dir = bench::TempFolder("battle") + "/";
  std::vector<WORD> copy = std::vector<WORD>(640 * 480);
  CZipPackage pkg;
  CMissionProc* mission = nullptr;
  std::vector<Start> starts;

  BattleScene() {
    std::filesystem::create_directories(dir + "stage");
    std::filesystem::create_directories(dir + "data");
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = dir;
    if (!plat::test::Init(c)) std::abort();
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s", dir.c_str());
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0);
    g_b565 = TRUE;

    GoxFileRecord units;
    CrdFileRecord cards;
    if (!sample::SampleUnitDatabase(units) || !sample::SampleCardDatabase(cards)) std::abort();
    WriteFileBytes(dir + "data/unit.gox", WriteUnitGox(units));
    WriteFileBytes(dir + "data/nc.crd", WriteCardDb(cards));
    if (!WriteSampleRoles(dir) || !WriteSampleGraphics(dir)) std::abort();
    SampleMapFiles s = SampleMapBase("bench", 60, 60);
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 60; ++y) {
        const int h = (x * 31 + y * 17) % 23;
        if (h == 0) PlaceSampleObject(s.map, kObjTree, x, y);
        if (h == 11) PlaceSampleObject(s.map, kObjFlowers, x, y);
      }
    CZipFile zip;
    for (const auto& [name, bytes] : s.package) zip.AddData(name.c_str(), bytes.data(), DWORD(bytes.size()));
    for (const auto& e : sample::PackageEntries()) zip.AddData(e.name.c_str(), e.data.data(), DWORD(e.data.size()));
    zip.SaveAs((dir + "Data.slg").c_str());
    pkg.Open((dir + "Data.slg").c_str());
    g_pZipPackage = &pkg;
    for (const auto& [name, bytes] : s.loose) WriteFileBytes(dir + name, bytes);
    WriteFileBytes(dir + "stage/bench.krm", EncodeKrm(s.map));

    g_pGameWorld = new CGameWorld;
    g_pGameWorld->NewGame();
    auto* map = new CBattleMap;
    g_pCurMap = map;
    if (!map->Create((dir + "stage/bench.krm").c_str())) std::abort();
    map->m_arItems.RemoveAll();
    // Five players at the top, sturdy enough that nobody falls; the computer's
    // melee-first swordsmen below them, every one in reach of a walk.
    for (int i = 0; i < 5; ++i) Place(kSidePlayer, 0, POINT{2 + 2 * i, 4});
    for (int i = 0; i < kUnits - 5; ++i) Place(kSideComputer, 0, POINT{1 + (i % 9), 8 + 2 * (i / 9)});
    g_nMusterTutorial = 1;
    g_nMoveStep = 3;
    mission = new CMissionProc;
    mission->OnBeginProc();
    FreeDeferred();
  }

  void Place(int side, int career, POINT tile) {
    auto* u = new CBattleUnit;
    u->Setup(career, g_pGameWorld->m_arUnits.GetSize(), side);
    u->m_ptTile = tile;
    u->m_nMaxHP = u->m_nHP = side == kSidePlayer ? 1 << 24 : 500;
    u->m_nEvasion = -1;
    g_pGameWorld->AddUnit(u);
    g_pCurMap->AddUnit(u);
    starts.push_back({u, tile});
  }
  // Every unit back where it started, unhurt and not acted.
  void Reset() {
    for (const Start& s : starts) {
      s.unit->PlaceAt(s.tile);
      s.unit->m_nHP = s.unit->m_nMaxHP;
      s.unit->m_bActed = s.unit->m_bArrived = 0;
      s.unit->m_nExp = 0;
    }
    g_pCurMap->MarkRange(POINT{0, 0}, 0, 0, 0);
  }
  void Frame() {
    mission->OnUpdate();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  }
};

BattleScene& Scene() {
  static BattleScene s;
  return s;
}

// The mean of one battle frame, from a few frames.
double FrameSeconds(BattleScene& s, int frames) {
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) s.Frame();
  return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

void BM_BattleFrame(benchmark::State& st) {
  BattleScene& s = Scene();
  // The mouse over the map, so that the hover marker and the unit panel show.
  plat::PushInput(plat::InputEvent{plat::InputKind::Move, 300, 260});
  g_pInput->Update();
  Clock::duration frame{}, memcpyTime{};
  const WORD* back = nullptr;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    back = static_cast<const WORD*>(sd.lpSurface);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
  }
  for (auto _ : st) {
    const auto t0 = Clock::now();
    s.mission->OnUpdate();
    const auto t1 = Clock::now();
    if (back) std::memcpy(s.copy.data(), back, s.copy.size() * sizeof(WORD));
    benchmark::DoNotOptimize(s.copy.data());
    const auto t2 = Clock::now();
    frame += t1 - t0;
    memcpyTime += t2 - t1;
  }
  st.counters["ratio"] = double(frame.count()) / double(std::max<Clock::rep>(memcpyTime.count(), 1));
}
BENCHMARK(BM_BattleFrame);

void BM_ComputerPhase(benchmark::State& st) {
  BattleScene& s = Scene();
  double phaseSeconds = 0, floorSeconds = 0;
  uint64_t frames = 0;
  for (auto _ : st) {
    st.PauseTiming();
    s.Reset();
    for (const Start& u : s.starts)
      if (u.unit->m_nSide == kSidePlayer) u.unit->m_bActed = 1;
    const uint64_t before = plat::test::PresentCount();
    st.ResumeTiming();
    const auto t0 = Clock::now();
    s.mission->CheckPlayerPhaseEnd();
    phaseSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    st.PauseTiming();
    frames += plat::test::PresentCount() - before;
    floorSeconds += double(plat::test::PresentCount() - before) * FrameSeconds(s, 20);
    st.ResumeTiming();
  }
  st.counters["frames"] = double(frames) / double(st.iterations());
  st.counters["over_floor"] = phaseSeconds / std::max(floorSeconds, 1e-9);
}
BENCHMARK(BM_ComputerPhase)->Unit(benchmark::kMillisecond)->Iterations(2);

// The reach search of the rules with the textbook search in place of ours:
// the same loop over the map's units and their rings.
int TextbookReachable(const C_Map& map, POINT cell, int move, int reach) {
  int found = 0;
  std::vector<POINT> work(size_t(4 * std::max(reach, 1)));
  for (int i = map.m_arUnits.GetSize() - 1; i >= 0 && found < 16; --i) {
    const POINT tile = map.m_arUnits[i]->GetTile();
    bool reached = CellDistance(&tile, &cell) <= reach;
    for (int q = reach; q >= 1 && !reached; --q) {
      const int n = GetRingCells(&tile, q, work.data(), int(work.size()));
      for (int j = n - 1; j >= 0 && !reached; --j) {
        const POINT& c = work[size_t(j)];
        if (map.IsUnitAt(&c) || CellDistance(&c, &cell) > move || !map.IsWalkable(&c)) continue;
        const int steps = TextbookAStar(map, cell, c) - 1;
        reached = steps != -1 && steps <= move;
      }
    }
    found += reached;
  }
  return found;
}

// The decisions of the phase with every walk arriving at once (the unit put
// on its goal), then the same searches by the textbook A*: each unit's reach
// search and the path of its walk.
void BM_DecisionsAgainstTextbook(benchmark::State& st) {
  BattleScene& s = Scene();
  CSmart smart(nullptr);  // no screen: nothing is acted out
  std::vector<std::pair<POINT, POINT>> walks;
  Clock::duration ours{}, textbook{};
  for (auto _ : st) {
    st.PauseTiming();
    s.Reset();
    walks.clear();
    st.ResumeTiming();
    const auto t0 = Clock::now();
    for (const Start& u : s.starts) {
      if (u.unit->m_nSide != kSideComputer) continue;
      g_nAiUnitIndex = u.unit->m_nIndex;
      smart.Think();
      if (u.unit->m_bWalking && !u.unit->m_arPath.empty()) {
        const POINT goal = UnpackCell(u.unit->m_arPath[0]);
        walks.push_back({u.unit->m_ptTile, goal});
        u.unit->PlaceAt(goal);
      }
    }
    const auto t1 = Clock::now();
    st.PauseTiming();
    s.Reset();
    st.ResumeTiming();
    const auto t2 = Clock::now();
    for (const Start& u : s.starts)
      if (u.unit->m_nSide == kSideComputer)
        benchmark::DoNotOptimize(TextbookReachable(*g_pCurMap, u.unit->m_ptTile, u.unit->m_nMove, 1));
    for (const auto& [from, to] : walks) benchmark::DoNotOptimize(TextbookAStar(*g_pCurMap, from, to));
    const auto t3 = Clock::now();
    ours += t1 - t0;
    textbook += t3 - t2;
  }
  st.counters["ratio"] = double(ours.count()) / double(std::max<Clock::rep>(textbook.count(), 1));
  st.counters["walks"] = double(walks.size());
}
BENCHMARK(BM_DecisionsAgainstTextbook)->Unit(benchmark::kMicrosecond);

}  // namespace
