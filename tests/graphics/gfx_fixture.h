// Graphics tests: a temporary program folder, the manual clock, and the
// pixel layout as a parameter (true = 5-6-5).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/init.h"
#include "plat/test_hooks.h"
#include "support/temp_dir.h"
#include "vantrel/globals.h"

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.programDir = prog.path();
    c.clock = plat::ClockMode::Manual;
    ASSERT_TRUE(plat::InitCore(c));
    plat::test::ClearRecorders();
  }
  void TearDown() override { plat::ShutdownCore(); }

  // Writes a program file; returns its game path.
  std::string Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
    prog.Write(rel, std::string(bytes.begin(), bytes.end()));
    return rel;
  }
  static bool Logged(const std::string& line) {
    for (auto& d : plat::test::DebugLines())
      if (d.bytes == line) return true;
    return false;
  }

  quel::test::TempDir prog;
};

class GfxLayoutTest : public GfxTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    g_b565 = GetParam();
  }
  bool is565() const { return GetParam(); }
};

inline std::string LayoutName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "rgb565" : "rgb555"; }
