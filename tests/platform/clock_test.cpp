/*
 * Tests the millisecond tick and the wall clock behind the Windows time calls. The tick moves when
 * a test advances it, when a frame is presented in stepped mode, on Sleep, or through a guard that
 * pushes it on after many reads without a present. The wall clock is set apart from it.
 */
#include <gtest/gtest.h>

#include "plat/clock.h"
#include "platform_fixture.h"
#include "win32/win_api.h"

using ClockTest = PlatformTest;

TEST_F(ClockTest, StartsHighAndWrapsLikeTheTickCount) {
  EXPECT_EQ(GetTickCount(), plat::kClockStart);
  plat::test::SetTick(0xFFFFFFF0u);
  DWORD before = GetTickCount();
  plat::test::Advance(0x20);
  DWORD after = timeGetTime();
  // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10; unsigned subtraction still gives 0x20.
  EXPECT_EQ(after, 0x10u);
  EXPECT_EQ(DWORD(after - before), 0x20u);  // differences survive the wrap
}

TEST_F(ClockTest, BusyWaitGuardEndsLoopsThatNeverPresent) {
  DWORD t0 = GetTickCount();
  for (uint32_t i = 1; i < plat::kBusyReads; ++i) ASSERT_EQ(GetTickCount(), t0);
  EXPECT_EQ(GetTickCount(), t0 + 1);
  EXPECT_EQ(GetTickCount(), t0 + 2);
  // Debug output never moves time.
  DWORD t2 = GetTickCount();
  for (uint32_t i = 0; i < 2 * plat::kBusyReads; ++i) OutputDebugStringA("x");
  EXPECT_EQ(GetTickCount(), t2 + 1);
  // A present (or an explicit move) clears the guard.
  plat::NotePresent();
  DWORD t1 = GetTickCount();
  EXPECT_EQ(GetTickCount(), t1);

  // The loop the guard exists for: wait 300 ms with no present.
  DWORD start = GetTickCount();
  int reads = 0;
  while (GetTickCount() - start < 300) ++reads;
  // Once the guard acts, each read adds 1 ms, so about 300 reads follow the first kBusyReads; 400
  // leaves some slack.
  EXPECT_LT(reads, int(plat::kBusyReads) + 400);
}

TEST_F(ClockTest, AutoStepMovesSixteenPerPresentAndRunsHooks) {
  // The fixture has already started the core, so it is shut down before starting again in another
  // mode.
  plat::ShutdownCore();
  Start(true, plat::ClockMode::AutoStep);
  std::vector<std::pair<uint64_t, DWORD>> seen;
  plat::test::OnPresent([&](uint64_t n) { seen.emplace_back(n, GetTickCount()); });
  for (int i = 0; i < 3; ++i) plat::NotePresent();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::pair<uint64_t, DWORD>{1, plat::kClockStart + 16}));
  EXPECT_EQ(seen[2], (std::pair<uint64_t, DWORD>{3, plat::kClockStart + 48}));
  EXPECT_EQ(plat::test::PresentCount(), 3u);

  // Sleep moves the stepped clock instead of waiting.
  Sleep(250);
  EXPECT_EQ(GetTickCount(), plat::kClockStart + 48 + 250);
}

TEST_F(ClockTest, WallClockIsSeparateAndCanBeFixed) {
  plat::test::SetWallTime(2024, 2, 29, 23, 59);
  // Two minutes would carry 23:59 into the next day if the clocks were tied.
  plat::test::Advance(120000);
  SYSTEMTIME st{};
  GetLocalTime(&st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 2);
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wHour, 23);
  EXPECT_EQ(st.wMinute, 59);
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
}
