// The program's entry point; the application object comes from the game.
#include "plat/platform.h"

int main(int argc, char** argv) { return plat::PlatformMain(argc, argv); }
