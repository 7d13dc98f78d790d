// The platform started headless over temporary program and user folders,
// with the program-folder global pointing at the first. Nothing of the game:
// the engine's own tests use it as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_media.h"
#include "support/temp_dir.h"
#include "vantrel/globals.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    c.userDir = user.path();
    ASSERT_TRUE(plat::test::Init(c));
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", prog.path().c_str());
    plat::test::ClearRecorders();
    plat::test::ClearSoundEvents();
  }
  void TearDown() override {
    plat::test::Shutdown();
    g_szDirName[0] = '\0';
  }

  quel::test::TempDir prog;
  quel::test::TempDir user;
};
