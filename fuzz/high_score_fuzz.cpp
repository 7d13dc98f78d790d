// Fuzz target of the snake's high-score file: the input is "bonus\dz.log";
// it is read, written back through its temporary file, and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "plat/diag.h"
#include "plat/init.h"
#include "town/TestMipProc.h"

namespace {

std::string g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = (std::filesystem::temp_directory_path() / ("quelfuzz" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(g_dir + "/bonus");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  });
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.programDir = g_dir;
  c.clock = plat::ClockMode::Manual;
  plat::InitCore(c);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::ClearDiagRecorders();
  const std::string path = g_dir + "/bonus/dz.log";
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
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
