// Any bytes as a stage script: load it through the executor, then write it
// out and read that back, which must succeed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_files.h"
#include "mfc/mfc_file.h"
#include "script/Trigger.h"
#include "world/GameWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("data/ts001_01.krt", data, size);
  CGameWorld world;
  g_pGameWorld = &world;
  CTriggleExecutor ex;
  ex.LoadFile("\\data\\ts001_01.krt");
  if (!ex.m_pTrigger) std::abort();
  {
    CFile out;
    if (!out.Open("\\data\\saved.krt", CFile::modeCreate | CFile::modeWrite)) std::abort();
    CArchive ar(&out, CArchive::store);
    ex.SaveState(ar);
  }
  CFile in;
  if (!in.Open("\\data\\saved.krt", CFile::modeRead)) std::abort();
  CArchive ar(&in, CArchive::load);
  if (!ex.LoadState(ar)) std::abort();
  g_pGameWorld = nullptr;
  return 0;
}
