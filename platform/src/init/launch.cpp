/*
 * Turns the command line into a configuration and runs the game's application object through to an
 * exit code. Parsing starts nothing, so bad arguments and a request for help end before a display
 * or audio device is touched. PlatformMain then reads the replay script, starts the platform with
 * Init, parses the script, hands control to the application object and closes everything with
 * Shutdown. Exit code 2 means bad arguments or a bad script, 1 a start that failed; after that the
 * application's own code is returned.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "backend/headless/headless_backend.h"
#include "mfc/mfc_app.h"
#include "plat/init.h"
#include "plat/input_queue.h"
#include "plat/platform.h"

namespace plat {

namespace {

// Accepts a whole decimal number within lo..hi and otherwise leaves *out alone. Text after the
// digits is refused, so "8x" fails, and a number too big for long is clamped by strtol and then
// fails the range check.
bool ParseNumber(const std::string& s, int lo, int hi, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = int(v);
  return true;
}

// Keeps the path as given when realpath cannot resolve it.
std::string Absolute(const std::string& p) {
  char buf[PATH_MAX];
  if (realpath(p.c_str(), buf)) return buf;
  return p;
}

// A static inside the function is built on first use, so help lines can be added from another
// file's static initializers whatever order those run in.
std::string& ExtraHelp() {
  static std::string lines;
  return lines;
}

}  // namespace

void AddLaunchHelp(const std::string& lines) { ExtraHelp() += lines; }

std::string LaunchHelp() {
  return "usage: quelmara [--data DIR] [options] [unit size]\n"
         "  --data DIR     the game folder (default: the folder of the program)\n"
         "  --headless     no window and no audio device; the clock steps 16 ms a frame\n"
         "  --555          use 5-5-5 pixels instead of 5-6-5\n"
         "  --nosound      run without an audio device\n"
         "  --scale N      window size: 640x480 times N (1-8, default 1)\n"
         "  --fps N        frames a second at most (0 = no cap, default 60)\n"
         "  --script FILE  replay input from FILE (lines such as \"@12 move 320 240\")\n"
         "  --help         this text\n" +
         ExtraHelp();
}

bool ParseLaunchOptions(int argc, const char* const* argv, const std::string& exeDir, LaunchOptions* out,
                        std::string* error) {
  // Filled here and moved to *out only at the end, so a failed parse leaves the caller's options
  // as they were.
  LaunchOptions o;
  o.config.programDir = exeDir;
  o.config.userDir = DefaultUserDir();
  bool headless = false, nosound = false;
  std::string game;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value;
    bool hasInline = false;
    if (a.rfind("--", 0) == 0) {
      // Splits at the first '=', so "--script=a=b" gives the value "a=b".
      if (auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a.resize(eq);
        hasInline = true;
      }
    }
    auto takeValue = [&](std::string* v) {
      if (hasInline) {
        *v = value;
        return true;
      }
      // The separate form consumes the next argument by moving the loop's own index: after "--fps
      // 30" the 30 is not taken for a word of the game's command line.
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--555") {
      o.config.layout = PixelLayout::R555;
    } else if (a == "--nosound") {
      nosound = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data") {
      std::string dir;
      if (!takeValue(&dir) || dir.empty()) return fail("--data needs a folder");
      struct stat st {};
      if (stat(dir.c_str(), &st) != 0) return fail("--data: no such folder: " + dir);
      if (!S_ISDIR(st.st_mode)) return fail("--data: " + dir + " is not a folder");
      o.config.programDir = Absolute(dir);
    } else if (a == "--scale") {
      std::string v;
      if (!takeValue(&v) || !ParseNumber(v, 1, 8, &o.config.windowScale))
        return fail("--scale needs a number from 1 to 8");
    } else if (a == "--fps") {
      std::string v;
      if (!takeValue(&v) || !ParseNumber(v, 0, 1000, &o.config.fpsCap))
        return fail("--fps needs a number from 0 to 1000");
    } else if (a == "--script") {
      if (!takeValue(&o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option " + a);
    } else {
      // Words that are not options are joined by single spaces, in their order, into the game's
      // command line.
      if (!game.empty()) game += ' ';
      game += argv[i];
    }
  }
  o.config.backend = headless ? BackendKind::Headless : BackendKind::Sdl;
  o.config.clock = headless ? ClockMode::AutoStep : ClockMode::Real;
  // --nosound wins over --headless: both together give None, --headless alone gives Recording.
  o.config.audio = nosound ? AudioMode::None : headless ? AudioMode::Recording : AudioMode::Device;
  o.gameCmdLine = game;
  *out = std::move(o);
  return true;
}

int PlatformMain(int argc, char** argv) {
  LaunchOptions opt;
  std::string error;
  if (!ParseLaunchOptions(argc, argv, std::string(), &opt, &error)) {
    std::fprintf(stderr, "quelmara: %s\n%s", error.c_str(), LaunchHelp().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(LaunchHelp().c_str(), stdout);
    return 0;
  }
  std::string script;
  if (!opt.scriptPath.empty()) {
    std::ifstream in(opt.scriptPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "quelmara: cannot read the script %s\n", opt.scriptPath.c_str());
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    script = ss.str();
  }
  // A headless run has no other place to show its debugger lines.
  if (opt.config.backend == BackendKind::Headless) setenv("PLAT_DEBUG", "1", 0);
  // Looked up before Init, so this failure has nothing to shut down.
  CWinApp* app = AfxGetApp();
  if (!app) {
    std::fputs("quelmara: no application object\n", stderr);
    return 1;
  }
  if (!Init(opt.config, &error)) {
    std::fprintf(stderr, "quelmara: %s\n", error.c_str());
    return 1;
  }
  // Must follow Init, which clears the script. From here on an early return has to call Shutdown
  // itself.
  if (!script.empty() && !Script().Parse(script, &error)) {
    std::fprintf(stderr, "quelmara: %s: %s\n", opt.scriptPath.c_str(), error.c_str());
    Shutdown();
    return 2;
  }
  if (opt.config.backend == BackendKind::Headless) headless::CatchStopSignals();
  // The address of a static serves as a non-null instance handle that stays the same for the whole
  // run.
  static int instanceTag;
  app->m_hInstance = reinterpret_cast<HINSTANCE>(&instanceTag);
  app->SetCommandLine(opt.gameCmdLine);
  // When InitInstance refuses, Run is skipped and ExitInstance supplies the exit code.
  int rc = app->InitInstance() ? app->Run() : app->ExitInstance();
  Shutdown();
  return rc;
}

}  // namespace plat
