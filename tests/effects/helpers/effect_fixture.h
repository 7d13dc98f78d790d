// Effect tests: the headless display of the frame tests, one run per pixel
// layout, with the clock set by hand when a test asks for it, and a memory
// picture that effects draw into directly: rows padded past their width
// and guard pixels on every side, so a write outside shows. A runner plays
// an effect through each of the game's loops on a battle map with a pass
// cap (reaching it fails the test), and fixture animations and sounds are
// written under the program folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "effects/BaseEffect.h"
#include "effects/EffectLoops.h"
#include "effects/OverlayEffects.h"
#include "map/helpers/map_fixture.h"
#include "plat/clock.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/effect_flc.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/wav_writer.h"

enum class EffectLoop { FullScreen, Marker, Overlay };

// What a play through a loop did: the state after each pass.
struct EffectRun {
  std::vector<DWORD> states;
  bool capped = false;
  int passes() const { return int(states.size()); }
};

class EffectTest : public MapTest {
 protected:
  void TearDown() override {
    plat::test::ClearRand();
    plat::test::ClearSoundEvents();
    g_pCurMap = nullptr;
    map.reset();
    MapTest::TearDown();
  }
  // A 10 x 20 battle map of the sample ground, the current map from now on.
  void MakeMap() {
    quel::tools::SampleMapFiles s = quel::tools::SampleMapBase("effects", 10, 20);
    Package(s.package);
    for (const auto& [name, bytes] : s.loose) PutFile(name, bytes);
    map = std::make_unique<TestMap>();
    g_pCurMap = map.get();
    ASSERT_TRUE(map->Create(PutFile("stage/effects.krm", quel::tools::EncodeKrm(s.map)).c_str()));
  }
  // Plays the effect through one of the game's loops (the marker loops on
  // the current map, made if there is none), recording the state after
  // every pass. At `cap` passes the effect is stopped and the test fails.
  EffectRun Play(CBaseEffect& e, EffectLoop loop, POINT cell = POINT{4, 8}, int cap = 300) {
    if (loop != EffectLoop::FullScreen && !g_pCurMap) MakeMap();
    EffectRun run;
    const int hook = plat::test::OnPresent([&](uint64_t) {
      run.states.push_back(e.m_nState);
      if (run.passes() >= cap) {
        run.capped = true;
        e.m_nState = kEffectFinished;
      }
    });
    switch (loop) {
      case EffectLoop::FullScreen: PlayEffectFullScreen(&e); break;
      case EffectLoop::Marker: PlayEffectOnMarker(&e, cell); break;
      case EffectLoop::Overlay:
        if (auto* overlay = dynamic_cast<CNmAlphaEffect*>(&e))
          PlayOverlayOnMarker(overlay, cell);
        else
          PlayOverlayOnMarker(&e, cell);
        break;
    }
    plat::test::RemovePresentHook(hook);
    EXPECT_FALSE(run.capped) << "the effect did not end in " << cap << " passes";
    return run;
  }
  // A fixture animation (see EffectFixtureFlc) under the program folder;
  // rel uses '/'.
  void Flc(const std::string& rel, int w, int h, int frames, uint32_t speed = 50) const {
    Put(rel, quel::tools::EffectFixtureFlc(w, h, frames, speed));
  }
  void Wav(const std::string& rel, double hz = 440) const {
    const quel::tools::WavFormat fmt;
    Put(rel, quel::tools::WavBytes(fmt, quel::tools::ToneSamples(hz, 60, fmt.rate, fmt.channels)));
  }
  // The paths of the sound events of one kind, in order.
  static std::vector<std::string> Sounds(plat::test::SoundEvent::Kind kind) {
    std::vector<std::string> out;
    for (const auto& ev : plat::test::SoundEvents())
      if (ev.kind == kind && ev.source == plat::test::SoundEvent::Sound) out.push_back(ev.path);
    return out;
  }
  // The path's file name after its last backslash or slash.
  static std::string Leaf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
  }

  std::unique_ptr<TestMap> map;
  // The clock from now on moves only when the test moves it.
  static void ManualClock() { plat::ResetClock(plat::ClockMode::Manual); }
  // The back surface locked for the length of fn.
  static void OnBack(const std::function<void(DDSURFACEDESC2*)>& fn) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    fn(&d);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
  }
};

// A w x h picture in memory with kGuard guard pixels on every side and
// kPad more pixels at the end of each row, described as a lock describes it.
struct GuardedPicture {
  static constexpr int kGuard = 8;
  static constexpr int kPad = 5;
  static constexpr uint16_t kGuardWord = 0xA5C3;
  int w, h, stride;
  std::vector<uint16_t> mem;
  DDSURFACEDESC2 desc{};

  GuardedPicture(int w_, int h_)
      : w(w_), h(h_), stride(w_ + kPad + 2 * kGuard), mem(size_t(stride) * size_t(h_ + 2 * kGuard), kGuardWord) {
    desc.dwSize = sizeof desc;
    desc.dwWidth = DWORD(w);
    desc.dwHeight = DWORD(h);
    desc.lPitch = LONG(stride * 2);
    desc.lpSurface = &mem[size_t(kGuard) * size_t(stride) + kGuard];
    Fill([](int, int) { return uint16_t(0); });
  }
  uint16_t& At(int x, int y) { return mem[size_t(y + kGuard) * size_t(stride) + size_t(x + kGuard)]; }
  uint16_t At(int x, int y) const { return mem[size_t(y + kGuard) * size_t(stride) + size_t(x + kGuard)]; }
  void Fill(const std::function<uint16_t(int, int)>& f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) At(x, y) = f(x, y);
  }
  std::vector<uint16_t> Pixels() const {
    std::vector<uint16_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(At(x, y));
    return out;
  }
  // Every word outside the w x h pixels, padding included, as it was made.
  bool GuardIntact() const {
    for (int y = -kGuard; y < h + kGuard; ++y)
      for (int x = -kGuard; x < w + kPad + kGuard; ++x)
        if ((x < 0 || y < 0 || x >= w || y >= h) && At(x, y) != kGuardWord) return false;
    return true;
  }
};

// Pixels that differ from place to place, every bit pattern in reach (the
// top bit too, which 5-5-5 leaves without colour).
inline uint16_t PatternPixel(int x, int y) { return uint16_t((x * 0x9E37 + y * 0x7F4B + x * y * 0x0123) ^ (y << 11)); }
