// A program folder of its own per test, with the core started headless.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plat/init.h"
#include "plat/test_hooks.h"
#include "support/temp_dir.h"

class WorldFileTest : public ::testing::Test {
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

  // Writes bytes as a program file; rel uses '/'.
  std::string Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
    return prog.Write(rel, std::string(bytes.begin(), bytes.end()));
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.find(part) != std::string::npos) return true;
    return false;
  }

  quel::test::TempDir prog;
};
