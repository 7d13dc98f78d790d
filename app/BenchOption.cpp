/*
 * Turns the launch option --bench into a choice of first screen. One constant table pairs each
 * bench name with a factory, and the help line, the name list and the option parser all read it,
 * so a new entry reaches all three at once. The hooks must be filled before the option is parsed,
 * because the parser overwrites the default first-screen factory that main hands it.
 */
#include "app/BenchOption.h"

#include <cstring>

#include "plat/platform.h"

// The unit and sprite benches.
#include "effects/benches/GoxProc.h"
#include "effects/benches/QovTestProc.h"

namespace {

const BenchEntry kBenches[] = {
    // --- unit and sprite benches: the unit bench work fills these two ---
    {"units", []() -> CGameProc* { return new CQovTestProc; }},
    {"gox", []() -> CGameProc* { return new CGoxProc; }},
    // --- end of the unit and sprite benches ---
    {"play-effect", nullptr},
    {"test-effect", nullptr},
    {"shadow", nullptr},
    {"flc-load", nullptr},
    {"preview", nullptr},
};

constexpr int kBenchCount = int(sizeof kBenches / sizeof kBenches[0]);

}  // namespace

const BenchEntry* BenchTable(int* count) {
  if (count) *count = kBenchCount;
  return kBenches;
}

std::string BenchNames() {
  std::string names;
  for (const BenchEntry& b : kBenches) {
    if (!names.empty()) names += ", ";
    names += b.name;
  }
  return names;
}

void AddBenchHelp() {
  plat::AddLaunchHelp("  --bench NAME   a developer bench in place of the title: " + BenchNames() + "\n");
}

int TakeBenchOption(int* argc, char** argv, CGameProc* (**make)(), std::string* message) {
  const char* name = nullptr;
  bool found = false;
  int out = 1;
  for (int i = 1; i < *argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--bench") == 0) {
      found = true;
      // A --bench at the end of the line gives an empty name, which matches no entry and ends in
      // the unknown-bench message. When the option is repeated, the last name wins.
      name = i + 1 < *argc ? argv[++i] : "";
    } else if (std::strncmp(a, "--bench=", 8) == 0) {
      found = true;
      name = a + 8;
    } else {
      // Kept arguments slide down over the removed ones: prog --bench gox -x becomes prog -x with
      // argc 2.
      argv[out++] = argv[i];
    }
  }
  if (out < *argc) argv[out] = nullptr;
  *argc = out;
  if (!found) return -1;
  for (const BenchEntry& b : kBenches) {
    if (std::strcmp(b.name, name) != 0) continue;
    if (!b.make) {
      if (message) *message = std::string("the bench ") + name + " is not built into this program\n";
      return 2;
    }
    *make = b.make;
    return -1;
  }
  if (message) *message = std::string("unknown bench \"") + name + "\"; the benches are: " + BenchNames() + "\n";
  return 2;
}
