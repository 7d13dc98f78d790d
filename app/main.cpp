// The program: the game's hooks filled, then the platform's run of the one
// application object.
#include "app/GameWiring.h"
#include "frame/BasicApp.h"
#include "plat/platform.h"

CBasicApp theApp;

int main(int argc, char** argv) {
  InstallGameHooks();
  return plat::PlatformMain(argc, argv);
}
