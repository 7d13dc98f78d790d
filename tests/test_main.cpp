// The test programs' main: the engine's hooks filled with the game, as the
// program fills them, before any test runs.
#include <gtest/gtest.h>

#include "app/GameWiring.h"

int main(int argc, char** argv) {
  InstallGameHooks();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
