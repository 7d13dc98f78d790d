// The battle screen of the sample folder's first stage, as the program runs
// it headless: the sample folder written by make-sample-game, the program
// started in process and walked by the stage road's input lines to the
// battle, the mouse on the hero (his tip panel shown). One iteration is one
// line of the hero's as the stage script shows it (the dialogue box over the
// map, units and bar, with his portrait, for the line's whole time), then as
// many of the battle screen's own frames; every frame is presented. A copy
// of the 640 x 480 frame at each present is the floor ("ratio"; "battle" and
// "dialogue" are the two kinds of frame alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/MissionProc.h"
#include "bench/sample_session.h"
#include "plat/big5.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "script/DialogueBox.h"
#include "vantrel/directdraw.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

// The road's lines up to the move onto the hero, once the battle's opening
// lines are done.
constexpr uint64_t kOnTheHero = 1100;

std::string RoadToTheBattle() {
  std::ifstream in(std::string(QUEL_SOURCE_DIR) + "/tests/battle/stage_road_script.txt");
  std::string line, out;
  while (std::getline(in, line))
    if (line.size() > 1 && line[0] == '@' && std::strtoull(line.c_str() + 1, nullptr, 10) <= kOnTheHero)
      out += line + "\n";
  return out;
}

struct SampleBattle {
  SampleSession session;
  CMissionProc* battle = nullptr;
  CBattleUnit* hero = nullptr;
  std::string line = plat::Utf8ToBig5("大家小心！");
  const WORD* back = nullptr;
  std::vector<WORD> copy = std::vector<WORD>(640 * 480);

  SampleBattle() {
    if (!plat::test::LoadScript(RoadToTheBattle())) return;
    while (plat::test::PresentCount() < kOnTheHero + 30 && plat::test::RunFrames(session.App(), 1) == 1) {
    }
    battle = dynamic_cast<CMissionProc*>(session.Screen());
    if (!battle || !battle->m_tip.PanelShown() || !g_pGameWorld || g_pGameWorld->m_arUnits.GetSize() == 0) {
      battle = nullptr;
      return;
    }
    hero = g_pGameWorld->m_arUnits[0];
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
      back = static_cast<const WORD*>(sd.lpSurface);
      g_lpDD->m_lpDDSBack->Unlock(nullptr);
    }
  }
};

// Times of one iteration, each with the copies made at its presents.
struct Times {
  Clock::duration dialogue{}, dialogueCopy{}, frames{}, framesCopy{};
};

// The hero's line, then as many battle frames as it had presents.
__attribute__((noinline)) void LineThenFrames(SampleBattle& s, const uint64_t& presents,
                                              const Clock::duration& copyTime, Times& t) {
  const uint64_t before = presents;
  Clock::duration copyBefore = copyTime;
  const auto t0 = Clock::now();
  ShowDialogueBox(s.line.c_str(), s.hero->m_nIndex);
  const auto t1 = Clock::now();
  t.dialogue += t1 - t0;
  t.dialogueCopy += copyTime - copyBefore;
  copyBefore = copyTime;
  plat::test::RunFrames(s.session.App(), int(presents - before));
  t.frames += Clock::now() - t1;
  t.framesCopy += copyTime - copyBefore;
}

void BM_SampleBattleFrame(benchmark::State& st) {
  // One scene a run, gone before the next bench starts the program again.
  auto scene = std::make_unique<SampleBattle>();
  SampleBattle& s = *scene;
  if (!s.battle || !s.back) {
    st.SkipWithError("the sample folder's battle screen was not reached");
    return;
  }
  // The floor: the frame copied at every present, timed apart.
  Clock::duration copyTime{};
  uint64_t presents = 0;
  const int hook = plat::test::OnPresent([&](uint64_t) {
    const auto t0 = Clock::now();
    std::memcpy(s.copy.data(), s.back, s.copy.size() * sizeof(WORD));
    benchmark::DoNotOptimize(s.copy.data());
    copyTime += Clock::now() - t0;
    ++presents;
  });
  Times t;
  for (auto _ : st) {
    LineThenFrames(s, presents, copyTime, t);
  }
  plat::test::RemovePresentHook(hook);
  const auto ratio = [](Clock::duration all, Clock::duration floor) {
    return double((all - floor).count()) / double(std::max<Clock::rep>(floor.count(), 1));
  };
  st.counters["ratio"] = ratio(t.dialogue + t.frames, t.dialogueCopy + t.framesCopy);
  st.counters["battle"] = ratio(t.frames, t.framesCopy);
  st.counters["dialogue"] = ratio(t.dialogue, t.dialogueCopy);
  st.counters["frames"] = double(presents) / double(std::max<uint64_t>(st.iterations(), 1));
}
BENCHMARK(BM_SampleBattleFrame)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
