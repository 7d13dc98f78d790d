#include <gtest/gtest.h>

#include "plat/crt.h"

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
