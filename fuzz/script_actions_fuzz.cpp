// Any bytes as a stage script, loaded as a stage loads it (with its set-up
// pass), then polled for a few frames from a stage screen over a small game
// state and map: whatever actions it holds run, leave the stage or end the
// game, and the frame frees what they retired. Dialogue and walks are
// short, every frame brings a click, and the clock steps 16 ms a frame, so
// every blocking loop ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/PlayWnd.h"
#include "fuzz_files.h"
#include "map/Map.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

class Title : public CGameProc {};

class Stage : public CGameProc {
 public:
  BOOL OnUpdate() override {
    if (g_pGameWorld && g_pGameWorld->m_pTriggleExecutor && g_pGameWorld->m_pTriggleExecutor->m_pTrigger)
      g_pGameWorld->m_pTriggleExecutor->m_pTrigger->Tick();
    return TRUE;
  }
  void OnTeardown() override { DeferSafeDelete(g_pCurMap); }
};

CBasicApp* App() {
  static CBasicApp* app = [] {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = FuzzScratchDir();
    c.recorders = false;  // as the program plays: nothing kept from run to run
    if (!plat::test::Init(c)) std::abort();
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", c.programDir.c_str());
    g_lpDD = new CDirectDraw;
    if (g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0) != DD_OK) std::abort();
    plat::test::OnPresent([](uint64_t) { plat::PushInput({plat::InputKind::LUp, 320, 240}); });
    g_nShowDlgSpeed = 16;
    g_nMoveStep = 8;
    auto* a = new CBasicApp;
    a->m_pPlayWnd = new CPlayWnd;
    a->m_pMainWnd = a->m_pPlayWnd;
    return a;
  }();
  return app;
}

CBattleUnit* AddUnit(int charId, int side, POINT tile) {
  auto* u = new CBattleUnit;
  u->m_nCharId = charId;
  u->m_nSide = side;
  u->m_ptTile = tile;
  u->m_nHP = u->m_nMaxHP = 10;
  g_pGameWorld->AddUnit(u);
  return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPlayWnd* wnd = App()->m_pPlayWnd;
  const std::string path = std::string(g_szDirName) + "data/fuzz.krt";
  std::remove(path.c_str());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  g_pGameWorld = new CGameWorld;
  g_pGameWorld->NewGame();
  CBattleUnit* leader = AddUnit(0, 1, {3, 4});
  AddUnit(6, 2, {6, 2});
  AddUnit(101, 0, {8, 9});
  auto* map = new C_Map;
  map->m_nColumns = map->m_nRows = 12;
  map->m_arCells.assign(144, MapCell{0, 0, kCellPassable, 0});
  g_pCurMap = map;
  map->AddUnit(leader);
  wnd->PushProc(new Title);
  g_pGameWorld->LoadStageScriptFile("data\\fuzz.krt");
  wnd->PushProc(new Stage);
  for (int i = 0; i < 4; ++i) wnd->UpdateFrame();
  wnd->DestroyAllProcs();
  FreeDeferred();
  delete g_pCurMap;
  g_pCurMap = nullptr;
  delete g_pGameWorld;
  g_pGameWorld = nullptr;
  FreeDeferred();
  return 0;
}
