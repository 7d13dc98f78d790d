// The core started headless over a program folder of its own per test.
#pragma once

#include <cstdio>
#include <string>

#include "plat/test_hooks.h"
#include "support/core_fixture.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/unit_gox_writer.h"
#include "vantrel/globals.h"

class WorldFileTest : public CoreFileTest {
 protected:
  // The sample game's "data\\unit.gox" and "data\\nc.crd".
  void PutSampleDatabases() {
    quel::tools::GoxFileRecord units;
    quel::tools::CrdFileRecord cards;
    ASSERT_TRUE(sample::SampleUnitDatabase(units));
    ASSERT_TRUE(sample::SampleCardDatabase(cards));
    Put("data/unit.gox", quel::tools::WriteUnitGox(units));
    Put("data/nc.crd", quel::tools::WriteCardDb(cards));
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.find(part) != std::string::npos) return true;
    return false;
  }
};

// The same with the game's program-folder global on it, for code that
// builds its own paths ("\\data\\nc.crd").
class WorldFolderTest : public WorldFileTest {
 protected:
  void SetUp() override {
    WorldFileTest::SetUp();
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", prog.path().c_str());
  }
  void TearDown() override {
    g_szDirName[0] = '\0';
    WorldFileTest::TearDown();
  }
};
