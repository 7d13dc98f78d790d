// Fuzz target of the snake's high-score file: the input is "bonus\dz.log";
// it is read, written back through its temporary file, and read again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz_files.h"
#include "plat/diag.h"
#include "town/TestMipProc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(FuzzProgramDir() + "/bonus");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("bonus/dz.log", data, size);
  CTestMipProc first;
  first.ReadHighScore();
  const int read = first.m_nHighScore;
  if (size < 4 && read != 0) std::abort();
  first.WriteHighScore();
  CTestMipProc again;
  again.ReadHighScore();
  if (again.m_nHighScore != read) std::abort();
  return 0;
}
