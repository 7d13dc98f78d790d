// A core set-up over two temporary folders: the program folder and the user
// folder (the overlay), with the clock in manual mode.
#pragma once

#include <gtest/gtest.h>

#include "plat/init.h"
#include "plat/test_hooks.h"
#include "support/temp_dir.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  void TearDown() override { plat::ShutdownCore(); }

  void Start(bool withUserDir, plat::ClockMode clock = plat::ClockMode::Manual) {
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.recorders = true;
    c.programDir = prog.path();
    c.userDir = withUserDir ? user.path() : "";
    c.clock = clock;
    ASSERT_TRUE(plat::InitCore(c));
    plat::test::ClearRecorders();
  }

  quel::test::TempDir prog;
  quel::test::TempDir user;
};
