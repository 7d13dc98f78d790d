// Start and end of the whole platform layer, and the program's options.
#pragma once

#include <string>

#include "plat/config.h"

namespace plat {

// What the command line asks for. The platform's options are taken off;
// what remains, joined by spaces, is the game's own command line.
struct LaunchOptions {
  Config config;
  std::string gameCmdLine;
  std::string scriptPath;  // --script: input replayed from a file
  bool help = false;
};

// argv[0] is the program. exeDir is the default program folder (empty: the
// folder of the executable, filled in at Init). False with
// *error set for an unknown option or a bad value.
bool ParseLaunchOptions(int argc, const char* const* argv, const std::string& exeDir, LaunchOptions* out,
                        std::string* error);
std::string LaunchHelp();
// Lines the program adds to the help for options it takes off the command
// line itself, before the platform's parse (each line ends with \n).
void AddLaunchHelp(const std::string& lines);

// Full start on top of the core (clock, paths, diagnostics): installs the
// chosen backend. False with *error when the backend cannot start.
bool Init(const Config& config, std::string* error = nullptr);
void Shutdown();

// The program: options, Init, the application object's InitInstance, Run
// and ExitInstance, Shutdown. Returns the exit code.
int PlatformMain(int argc, char** argv);

}  // namespace plat
