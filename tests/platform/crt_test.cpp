#include <gtest/gtest.h>

#include "plat/crt.h"
#include "plat/test_hooks.h"

TEST(Rand, FollowsTheWindowsGenerator) {
  plat::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(plat::rand(), e);

  // Reseeding restarts the sequence; results never leave 0..kRandMax.
  plat::srand(1);
  EXPECT_EQ(plat::rand(), 41);
  plat::srand(0xFFFFFFFFu);
  for (int i = 0; i < 10000; ++i) {
    int r = plat::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, plat::kRandMax);
  }
}

TEST(Rand, QueuedResultsComeFirstAndSurviveASeed) {
  plat::srand(1);
  plat::test::QueueRand({7, 0x18001, -1});
  plat::srand(1);  // left queued
  EXPECT_EQ(plat::test::QueuedRand(), 3u);
  EXPECT_EQ(plat::rand(), 7);
  EXPECT_EQ(plat::rand(), 1);  // kept to 15 bits
  EXPECT_EQ(plat::rand(), 0x7FFF);
  EXPECT_EQ(plat::rand(), 41);  // then the generator where it stood
  plat::test::QueueRand({5});
  plat::test::ClearRand();
  EXPECT_EQ(plat::rand(), 18467);
}
