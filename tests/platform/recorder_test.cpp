// The recorders' ring: the newest entries, oldest first, at a constant cost
// a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plat/diag.h"
#include "plat/recorder.h"
#include "platform_fixture.h"

namespace {

TEST(RecorderRing, KeepsTheNewestEntriesOldestFirst) {
  plat::Recorder<int> r(3);
  std::vector<int> all;
  for (int n = 1; n <= 8; ++n) {
    r.push_back(n);
    all.push_back(n);
    // Until three records exist the window is the whole history: after 2 it is {1, 2}, after 5 it
    // is {3, 4, 5}.
    const std::vector<int> newest(all.end() - std::min<long>(long(all.size()), 3), all.end());
    EXPECT_EQ(std::vector<int>(r.begin(), r.end()), newest) << n << " records";
    EXPECT_EQ(r.front(), newest.front());
    EXPECT_EQ(r.back(), n);
  }
  EXPECT_EQ(r.size(), 3u);
  // The ring now holds 6, 7 and 8, and has wrapped, so the iterators must cross the seam of the
  // storage.
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](int v) { return v % 2 == 0; }), 2);
  EXPECT_EQ(*(r.end() - 1), 8);
  EXPECT_EQ(r.begin()[1], 7);
  // The index is checked against the entries held, so 2 is the last valid one.
  EXPECT_THROW(r.at(3), std::out_of_range);
  r.clear();
  EXPECT_TRUE(r.empty());
  // A clear after wrapping must also reset where the oldest entry sits, or this record would come
  // out beside stale ones.
  r.push_back(9);
  EXPECT_EQ(std::vector<int>(r.begin(), r.end()), std::vector<int>{9});
}

using RecorderTest = PlatformTest;

TEST_F(RecorderTest, ALongRunKeepsTheNewestDebugLines) {
  plat::SetDiagQuiet(true);
  // Five lines over the limit push out "0" to "4", which leaves "5" in front.
  const size_t n = plat::kRecorderLimit + 5;
  for (size_t i = 0; i < n; ++i) plat::DebugOut(std::to_string(i).c_str());
  plat::SetDiagQuiet(false);
  const auto& lines = plat::test::DebugLines();
  ASSERT_EQ(lines.size(), plat::kRecorderLimit);
  EXPECT_EQ(lines.front().bytes, "5");
  EXPECT_EQ(lines.back().bytes, std::to_string(n - 1));
}

}  // namespace
