// The program: the game's hooks filled, then the platform's run of the one
// application object.
#include <cstdio>
#include <string>

#include "app/BenchOption.h"
#include "app/GameWiring.h"
#include "frame/BasicApp.h"
#include "frame/GameHooks.h"
#include "plat/platform.h"

CBasicApp theApp;

int main(int argc, char** argv) {
  InstallGameHooks();
  AddBenchHelp();
  std::string message;
  int rc = TakeBenchOption(&argc, argv, &g_GameHooks.newFirstScreen, &message);
  if (rc >= 0) {
    std::fprintf(stderr, "quelmara: %s", message.c_str());
    return rc;
  }
  return plat::PlatformMain(argc, argv);
}
