// Battle tests: the sample game folder (made once per test program by the
// project's own writer, then linked into each test's program folder), its
// battle map as the current map, a fresh game state with units placed by
// the test, and a main window whose screen stack the battle screen joins.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../world/helpers/game_world_fixture.h"
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/Map.h"
#include "support/sample_folder.h"
#include "support/temp_dir.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

// The sample folder, written once per build.
inline const std::string& SampleFolder() {
  static const std::string dir = quel::test::SharedSampleFolder();
  EXPECT_FALSE(dir.empty()) << "make-sample-game failed";
  return dir;
}

// What a test unit is.
struct UnitSpec {
  int career = 0;
  int side = kSidePlayer;
  POINT cell{0, 0};
};

class BattleTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    LinkSample();
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
    savedTutorial_ = g_nMusterTutorial;
    savedShow_ = g_nShowDlgSpeed;
    g_nMusterTutorial = -1;
    g_nShowDlgSpeed = 100;
    app.m_pPlayWnd = &wnd;
    NewWorld();
    g_pCurMap = new CBattleMap;
    char path[kPathBufferSize];
    ASSERT_TRUE(MakeFullPath(path, "stage\\sample_battle.krm"));
    ASSERT_TRUE(g_pCurMap->Create(path)) << DebugText();
  }
  void TearDown() override {
    wnd.DestroyAllProcs();
    app.m_pPlayWnd = nullptr;
    SafeDelete(g_pMissionBar);
    SafeDelete(g_pCurMap);
    FreeDeferred();
    g_nMusterTutorial = savedTutorial_;
    g_nShowDlgSpeed = savedShow_;
    g_rcMapView = RECT{0, 0, 640, 480};
    GameWorldTest::TearDown();
  }

  // Copies of the sample's files the battle reads.
  void LinkSample() const {
    namespace fs = std::filesystem;
    const fs::path from = SampleFolder();
    for (const char* top : {"Data.slg", "cursor.bmp", "data", "stage", "Role", "MapSection", "SLG_sound", "sound",
                            "effectflic", "MainUI", "GoxFSF", "back3.bmp"}) {
      const fs::path src = from / top;
      std::error_code ec;
      if (!fs::exists(src, ec)) continue;
      if (fs::is_regular_file(src, ec)) {
        fs::copy_file(src, fs::path(prog.path()) / top, fs::copy_options::overwrite_existing, ec);
        continue;
      }
      fs::create_directories(fs::path(prog.path()) / top, ec);
      for (const auto& e : fs::recursive_directory_iterator(src, ec)) {
        const fs::path to = fs::path(prog.path()) / fs::relative(e.path(), from, ec);
        if (e.is_directory())
          fs::create_directories(to, ec);
        else
          fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing, ec);
      }
    }
  }

  static std::string DebugText() {
    std::string all;
    for (const auto& l : plat::test::DebugLines()) all += l.bytes;
    return all;
  }

  template <class T>
  static void SafeDelete(T*& p) {
    delete p;
    p = nullptr;
  }

  // A unit of the game state standing on the current map.
  CBattleUnit* AddUnit(const UnitSpec& s) {
    auto* u = new CBattleUnit;
    u->Setup(s.career, int(g_pGameWorld->m_arUnits.GetSize()), s.side);
    g_pGameWorld->AddUnit(u);
    if (u->m_nIndex != 0) u->m_nCharId = 100 + u->m_nIndex;
    u->m_ptTile = s.cell;
    u->m_bOnMap = 1;
    g_pCurMap->AddUnit(u);
    u->TakeStandOfFacing();
    return u;
  }

  // The battle screen pushed as the deployment screen pushes it.
  CMissionProc* Push() {
    wnd.PushProc(new CMissionProc);
    return dynamic_cast<CMissionProc*>(wnd.m_pCurProc);
  }

  // Frames as the main loop runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wnd.UpdateFrame();
  }
  uint32_t Now() const { return uint32_t(plat::test::PresentCount()); }
  // The screen point of a cell's centre, where a click picks the cell.
  static POINT CellPoint(POINT cell) {
    POINT p = g_pCurMap->CellToScreen(&cell);
    return POINT{p.x + 32, p.y + 16};
  }
  // One click on a point: the move, the press and the release on the next
  // three frames.
  void ClickAt(POINT p, bool right = false) {
    const uint32_t now = Now();
    auto in = plat::test::In();
    in.At(now + 1).Move(p.x, p.y);
    if (right)
      in.At(now + 2).RDown().At(now + 3).RUp();
    else
      in.At(now + 2).LDown().At(now + 3).LUp();
    Frames(4);
  }

  CBasicApp app;
  CPlayWnd wnd;

 private:
  int savedTutorial_ = -1;
  int savedShow_ = 1500;
};

#define BATTLE_LAYOUTS(suite) FRAME_LAYOUTS(suite)
#define BATTLE_LAYOUTS_ONE(suite) \
  INSTANTIATE_TEST_SUITE_P(Layout, suite, ::testing::Values(plat::PixelLayout::R565), LayoutName)
