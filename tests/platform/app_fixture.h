// The layer started headless over a temporary program folder.
#pragma once

#include <gtest/gtest.h>

#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/temp_dir.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    // The assertion is fatal, so a failed start ends the setup and skips the test body; TearDown
    // still runs and calls Shutdown.
    ASSERT_TRUE(plat::test::Init(c));
    plat::test::ClearRecorders();
  }
  void TearDown() override { plat::test::Shutdown(); }

  quel::test::TempDir prog;
};
