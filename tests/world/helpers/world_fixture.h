// The core started headless over a program folder of its own per test.
#pragma once

#include <string>

#include "plat/test_hooks.h"
#include "support/core_fixture.h"

class WorldFileTest : public CoreFileTest {
 protected:
  bool Logged(const std::string& part) const {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.find(part) != std::string::npos) return true;
    return false;
  }
};
