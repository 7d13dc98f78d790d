/*
 * Checks the unit size parser, the path builders and the random routines against exact results.
 * The path tests share a fixture that puts a fixed folder in g_szDirName and turns on the
 * recorders, so both the built string and the logged complaint can be examined. The random test
 * seeds the platform generator first and then depends on the order of its calls, since each one
 * uses up the next draws.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/PathHelpers.h"
#include "plat/crt.h"
#include "plat/test_hooks.h"
#include "support/game_fixture.h"
#include "vantrel/globals.h"

namespace {

class PathHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder ends in a slash, so every expected path below is this text followed directly by
    // the name.
    std::snprintf(g_szDirName, sizeof g_szDirName, "/game/dir/");
    plat::test::SetRecorders(true);
    plat::test::ClearRecorders();
  }
  void TearDown() override {
    plat::test::SetRecorders(false);
    g_szDirName[0] = '\0';
    // The effect path test leaves this flag false, so it is put back for whatever runs next.
    g_b565 = true;
  }
  static std::string Full(const char* name) {
    // The junk shows up in the result if the builder returns without writing to the buffer.
    char out[kPathBufferSize] = "junk";
    const int n = MakeFullPath(out, "%s", name);
    EXPECT_EQ(n, int(std::string(out).size()));
    return out;
  }
};

// Text that does not start with a digit counts as a number below the range, so " 120" gives 52 and
// not 120. Only an empty or null string gives the fallback, here 80.
TEST(UnitSize, LeadingDigitsClampedTo52Through192) {
  const struct {
    const char* cmd;
    int want;
  } cases[] = {
      {"120", 120},
      {"300", 192},
      {"7", 52},
      {"abc", 52},
      {"96abc", 96},
      {"", 80},
      {nullptr, 80},
      {" 120", 52},
      {"52", 52},
      {"192", 192},
      {"99999999999999999999999", 192},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseUnitSize(c.cmd, 80), c.want) << (c.cmd ? c.cmd : "(null)");
}

TEST_F(PathHelpers, FullPathDropsOneLeadingBackslash) {
  EXPECT_EQ(Full("sound\\slg002.mp3"), "/game/dir/sound\\slg002.mp3");
  EXPECT_EQ(Full("\\sound\\slg002.mp3"), "/game/dir/sound\\slg002.mp3");
  EXPECT_EQ(Full("\\\\Mapsection\\Hong.flc"), "/game/dir/\\Mapsection\\Hong.flc");
  EXPECT_EQ(Full(""), "/game/dir/");
  char out[kPathBufferSize];
  // The name is a printf format: 7 and 2 become "007" and "02" before the folder is put in front.
  EXPECT_GT(MakeFullPath(out, "data\\ts%03d_%02d.krt", 7, 2), 0);
  EXPECT_STREQ(out, "/game/dir/data\\ts007_02.krt");
}

TEST_F(PathHelpers, OtherBuildersKeepTheNameAsItStands) {
  char out[kPathBufferSize];
  EXPECT_EQ(MakeDirPath(out, "\\save\\save01.krx"), int(std::string("/game/dir/\\save\\save01.krx").size()));
  EXPECT_STREQ(out, "/game/dir/\\save\\save01.krx");
  EXPECT_EQ(MakePath("effectflic\\a.flc"), "/game/dir/effectflic\\a.flc");
  EXPECT_EQ(MakePathStr(std::string("\\x")), "/game/dir/\\x");
  // The flag picks the effect folder: GoxFSF when true, GoxFFF when false.
  g_b565 = true;
  EXPECT_EQ(MakeEffectPath("f1.gmp"), "/game/dir/GoxFSF\\effect\\f1.gmp");
  g_b565 = false;
  EXPECT_EQ(MakeEffectPath("f1.gmp"), "/game/dir/GoxFFF\\effect\\f1.gmp");
}

TEST_F(PathHelpers, TooLongOrClimbingPathsFail) {
  char out[kPathBufferSize];
  const std::string longName(300, 'a');
  std::strcpy(out, "junk");
  EXPECT_EQ(MakeFullPath(out, "%s", longName.c_str()), 0);
  EXPECT_STREQ(out, "");
  // Fits alone but not after the folder.
  const std::string edge(kPathBufferSize - 5, 'b');
  // The folder is 10 characters long, so the joined path is 5 over the buffer size even though the
  // name alone is under it.
  EXPECT_EQ(MakeFullPath(out, "%s", edge.c_str()), 0);
  EXPECT_EQ(MakeDirPath(out, edge.c_str()), 0);
  EXPECT_TRUE(DebugLogged("too long"));

  // Empties the log so that the check for ".." below sees only what the climbing paths wrote.
  plat::test::ClearRecorders();
  EXPECT_EQ(MakeFullPath(out, "%s", "stage\\..\\..\\etc\\passwd"), 0);
  EXPECT_EQ(MakeDirPath(out, "../x"), 0);
  EXPECT_EQ(MakePath(".."), "");
  EXPECT_EQ(MakePath(nullptr), "");
  EXPECT_TRUE(DebugLogged(".."));
  // Dots inside a name are only a name.
  EXPECT_GT(MakeFullPath(out, "%s", "map..v2\\a.krm"), 0);
}

TEST(RandomRoutines, FormulasOverThePlatformGenerator) {
  plat::srand(1);  // draws 41, 18467, 6334, 26500, 19169
  // Both ends are included: 41 % 4 + 2 = 3. The next line takes two draws, so an extra call
  // anywhere above would shift every later expectation.
  EXPECT_EQ(RandInt(5, 2), 41 % 4 + 2);
  EXPECT_FLOAT_EQ(RandUnitSigned(), float(18467 - 6334) / 32767.0f);
  EXPECT_FLOAT_EQ(RandFloat(3.0f, 1.0f), 26500.0f * 2.0f / 32767.0f + 1.0f);
  // 19169 is odd: the positive branch.
  const float f = RandFloatSigned(3.0f, 1.0f);
  EXPECT_GE(f, 1.0f);
  EXPECT_LE(f, 3.0f);

  bool seen[4] = {};
  for (int i = 0; i < 400; ++i) {
    const int v = RandInt(5, 2);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    // Values 2 to 5 map to slots 0 to 3.
    seen[v - 2] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
  for (int i = 0; i < 400; ++i) {
    const float s = RandFloatSigned(3.0f, 1.0f);
    ASSERT_TRUE((s >= 1.0f && s <= 3.0f) || (s >= -3.0f && s <= -1.0f)) << s;
  }
  // An empty range gives its low end instead of dividing by zero.
  EXPECT_EQ(RandInt(1, 2), 2);
  EXPECT_EQ(RandInt(7, 7), 7);
}

}  // namespace
