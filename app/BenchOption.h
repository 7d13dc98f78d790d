// The developer option `--bench NAME`: the named bench is the first screen
// instead of the title. No screen of the game opens a bench.
#pragma once

#include <string>

class CGameProc;

struct BenchEntry {
  const char* name;
  CGameProc* (*make)();  // null: the bench is not built into this program
};

// Every bench, in the order the help lists them.
const BenchEntry* BenchTable(int* count);
// "units, gox, ...".
std::string BenchNames();

// The option's line for --help.
void AddBenchHelp();

// Takes `--bench NAME` or `--bench=NAME` off argv (argc shrinks). Returns -1
// to go on, with *make set to the bench's factory (left alone without the
// option); otherwise the exit code (2) with *message saying why.
int TakeBenchOption(int* argc, char** argv, CGameProc* (**make)(), std::string* message);
