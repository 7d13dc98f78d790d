// The core started headless with the manual clock over a temporary program
// folder of its own per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plat/init.h"
#include "plat/test_hooks.h"
#include "support/temp_dir.h"

class CoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.recorders = true;
    c.programDir = prog.path();
    c.clock = plat::ClockMode::Manual;
    ASSERT_TRUE(plat::InitCore(c));
    plat::test::ClearRecorders();
  }
  void TearDown() override { plat::ShutdownCore(); }

  // Writes a program file (rel uses '/'); returns its game path.
  std::string Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
    prog.Write(rel, std::string(bytes.begin(), bytes.end()));
    return rel;
  }

  quel::test::TempDir prog;
};
