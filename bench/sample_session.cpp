/*
 * Runs the whole program inside a bench process, without a window, on a throwaway copy of the
 * sample folder. The constructor makes the folders, installs the game's hooks, clears globals, and
 * starts first the platform, then the application. Clicks are only queued against coming present
 * numbers, so they need frames run after them.
 */
#include "bench/sample_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameWiring.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "bench/bench_folder.h"
#include "map/ControlMapProc.h"
#include "map/Map.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "tests/support/sample_folder.h"
#include "vantrel/globals.h"
#include "world/GameWorld.h"
#include "world/Options.h"

SampleSession::SampleSession() : dir_(bench::TempFolder("sample")) {
  if (!quel::test::MakeSampleInto(dir_ + "/prog")) {
    std::fputs("sample session: the sample folder cannot be made\n", stderr);
    std::abort();
  }
  std::filesystem::create_directories(dir_ + "/user");
  InstallGameHooks();
  // What the benches before this one left in the game's globals is theirs,
  // not this program's: it starts from none, as the program does.
  g_pCurMap = nullptr;
  g_pMissionBar = nullptr;
  g_pGameWorld = nullptr;
  plat::Config c = plat::test::HeadlessConfig();
  c.programDir = dir_ + "/prog";
  c.userDir = dir_ + "/user";
  c.recorders = false;  // as the program plays
  if (!plat::test::Init(c)) std::abort();
  g_szDirName[0] = '\0';  // start-up fills it
  g_GateBlink = {};
  if (!app_.InitInstance()) std::abort();
}

SampleSession::~SampleSession() {
  // The application exits while the platform is still up, and the folder goes last, once both are
  // done with it.
  app_.ExitInstance();
  g_MusicPlayer.Stop();
  plat::test::Shutdown();
  std::error_code ec;
  // With an error code given, a failed removal is ignored instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(dir_, ec);
}

void SampleSession::Frames(int n) { plat::test::RunFrames(app_, n); }

void SampleSession::Click(int x, int y) {
  const auto now = uint32_t(plat::test::PresentCount());
  // After 100 presents the move falls at 101, the press at 103 and the release at 105.
  plat::test::In().At(now + 1).Move(x, y).At(now + 3).LDown().At(now + 5).LUp();
}

CMusterProc* SampleSession::ToDeployment() {
  // Tutorials on the way repeat until Escape.
  const int escapes = plat::test::OnPresent([](uint64_t n) {
    if (n % 40 == 0) plat::PushInput({plat::InputKind::KeyDown, 0, 0, 1});
    if (n % 40 == 1) plat::PushInput({plat::InputKind::KeyUp, 0, 0, 1});
  });
  CMusterProc* muster = nullptr;
  if (auto* worldMap = ClickUntil<CControlMapProc>(320, 170, 60)) {
    const RECT& gate = kGateRects[0];
    muster = ClickUntil<CMusterProc>(int(gate.left + gate.right) / 2 - worldMap->ScrollX(),
                                     int(gate.top + gate.bottom) / 2 + 30, 60);
  }
  // Removed on failure too, or Escape would go on being pressed in later frames.
  plat::test::RemovePresentHook(escapes);
  return muster;
}
