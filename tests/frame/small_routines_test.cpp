/*
 * Exercises four small helpers: settings values, sound effects, SafeDelete and the worker thread
 * wrapper. The settings and sound tests run on the game fixture and read its recorded log and
 * sound events. The thread tests hold a worker at a gate, so that "still running" is a state the
 * test controls and not a matter of timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "frame/Registry.h"
#include "frame/SafeDelete.h"
#include "frame/SoundFx.h"
#include "frame/WorkerThread.h"
#include "plat/audio.h"
#include "plat/settings.h"
#include "support/game_fixture.h"
#include "tools/lib/wav_writer.h"

namespace {

using plat::test::SoundEvent;

class SmallRoutines : public GameTest {};

TEST_F(SmallRoutines, RegistryDwordsReadBackOrGiveTheDefault) {
  EXPECT_EQ(ReadRegDword("", "MoveSpeed", 77), 77u);
  EXPECT_TRUE(WriteRegDword("", "MoveSpeed", 40));
  EXPECT_EQ(ReadRegDword("", "MoveSpeed", 77), 40u);
  EXPECT_EQ(ReadRegDword("", "movespeed", 77), 40u) << "names match without case";
  EXPECT_TRUE(WriteRegDword("", "CGPlay", 0xFFFFFFFFu));
  // The default is 0, so a result with all bits set can only come from the stored value.
  EXPECT_EQ(ReadRegDword("", "CGPlay", 0), 0xFFFFFFFFu);
  // Reading a missing value earlier must not have logged a type complaint. This has to be checked
  // before the wrong type is stored below.
  EXPECT_FALSE(DebugLogged("Entry Key Value isn't a type of DWORD\n"));

  ASSERT_TRUE(plat::Settings::WriteString("", "UnitSize", "96"));
  EXPECT_EQ(ReadRegDword("", "UnitSize", 5), 5u);
  EXPECT_TRUE(DebugLogged("Entry Key Value isn't a type of DWORD\n"));
}

TEST_F(SmallRoutines, SoundFxNeedsADevice) {
  const auto wav = quel::tools::WavBytes({}, quel::tools::ToneSamples(440, 100, 22050, 1));
  prog.Write("sound/hit.wav", std::string(wav.begin(), wav.end()));
  const std::string path = prog.path() + "/sound/hit.wav";

  // The audio mode is changed between closing and reopening, so the next open starts with the new
  // setting.
  plat::CloseAudio();
  plat::MutableConfig().audio = plat::AudioMode::None;
  plat::OpenAudio();
  CDS_Buffer* none = PlaySoundFx(path.c_str(), FALSE);
  EXPECT_EQ(none, nullptr);
  // Without a device there is no buffer, and releasing that null pointer must do nothing.
  ReleaseSoundFx(&none);
  EXPECT_EQ(none, nullptr);

  plat::CloseAudio();
  plat::MutableConfig().audio = plat::AudioMode::Recording;
  plat::OpenAudio();
  plat::test::ClearSoundEvents();
  CDS_Buffer* buf = PlaySoundFx(path.c_str(), 0x101);  // only the low byte counts
  ASSERT_NE(buf, nullptr);
  EXPECT_TRUE(buf->m_bPlaying);
  bool looped = false;
  // Music events share this list, so only play events from a sound buffer are counted.
  for (const auto& e : plat::test::SoundEvents())
    if (e.source == SoundEvent::Sound && e.kind == SoundEvent::Play) looped = e.loop;
  EXPECT_TRUE(looped);
  ReleaseSoundFx(&buf);
  EXPECT_EQ(buf, nullptr);

  // A missing file still gives a (silent) buffer the caller releases.
  CDS_Buffer* silent = PlaySoundFx((prog.path() + "/sound/none.wav").c_str(), FALSE);
  EXPECT_NE(silent, nullptr);
  ReleaseSoundFx(&silent);
  // A null address is accepted too, not only the address of a null pointer.
  ReleaseSoundFx(nullptr);
}

TEST(SafeDeleteTest, DeletesOnceAndNulls) {
  struct Counted {
    int* n;
    ~Counted() { ++*n; }
  };
  int deleted = 0;
  Counted* p = new Counted{&deleted};
  SafeDelete(p);
  EXPECT_EQ(p, nullptr);
  // The first call set the pointer to null, so this one finds nothing to delete and the count
  // stays at 1.
  SafeDelete(p);
  EXPECT_EQ(deleted, 1);
}

// Shared between the test and its worker, hence the atomics: the test opens the gate, and the
// worker counts a run after passing it.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<int> runs{0};
};

unsigned WaitForGate(void* param) {
  auto* g = static_cast<Gate*>(param);
  while (!g->open) std::this_thread::yield();
  ++g->runs;
  return 7;
}

// An exception that left a thread's entry function would end the whole program, so the wrapper has
// to catch this one.
unsigned Throws(void*) { throw std::runtime_error("worker failed"); }

TEST(WorkerThreadTest, WaitTimesOutWhileRunningThenFinishes) {
  CWorkerThread none;
  // A wrapper that never started a thread counts as finished, and waiting on it succeeds at once.
  EXPECT_TRUE(none.IsFinished());
  EXPECT_TRUE(none.Wait(0));

  Gate gate;
  CWorkerThread t;
  ASSERT_TRUE(t.Create(WaitForGate, &gate));
  EXPECT_FALSE(t.Create(WaitForGate, &gate)) << "one thread per wrapper";
  // The gate is still shut, so a zero timeout must report that the worker is running.
  EXPECT_FALSE(t.Wait(0));
  EXPECT_FALSE(t.IsFinished());
  gate.open = true;
  EXPECT_TRUE(t.Wait(10000));
  EXPECT_TRUE(t.IsFinished());
  EXPECT_EQ(gate.runs, 1);
  // The gate is still open, so this second run goes straight through and brings the count to 2.
  ASSERT_TRUE(t.Create(WaitForGate, &gate)) << "a finished wait lets the thread go";
  EXPECT_TRUE(t.Wait(10000));
  EXPECT_EQ(gate.runs, 2);
  t.Close();
  EXPECT_EQ(t.m_pfnUser, nullptr);
  EXPECT_EQ(t.m_pParam, nullptr);
}

TEST(WorkerThreadTest, AnExceptionEndsTheThreadOnly) {
  CWorkerThread t;
  ASSERT_TRUE(t.Create(Throws, nullptr));
  EXPECT_TRUE(t.Wait(10000));
  EXPECT_TRUE(t.IsFinished());
}

TEST(WorkerThreadTest, ClosingARunningThreadLetsItFinishAlone) {
  // Declared outside the block because the worker goes on using the gate after its wrapper is
  // destroyed.
  auto gate = std::make_unique<Gate>();
  {
    CWorkerThread t;
    ASSERT_TRUE(t.Create(WaitForGate, gate.get()));
  }  // closed while running
  gate->open = true;
  // The wrapper is gone and cannot be waited on, so the counter is polled. The loop is bounded so
  // that a lost worker fails the test and does not hang it.
  for (int i = 0; i < 100000 && gate->runs == 0; ++i) std::this_thread::yield();
  EXPECT_EQ(gate->runs, 1);
  // The detached thread may still be returning; give it the gate for good.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace
