// Any bytes as an older bar's save file: the listing reads its head, then
// the whole reader rebuilds a game off to the side. Whatever the bytes, the
// running game's state, map and the globals the readers touch stay as they
// were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_files.h"
#include "map/Map.h"
#include "system/OldSave.h"
#include "world/GameWorld.h"
#include "world/SaveBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSaveFolder();
  PutFuzzFile("save/old01.krx", data, size);
  const std::string path = OldSaveSlotPath(1);
  OldSaveHead head;
  ReadOldSaveHead(path.c_str(), &head);
  CGameWorld running;
  g_pGameWorld = &running;
  const CString tag = g_strSaveTag;
  const int spare = g_nUnitRecordSpare;
  {
    LoadedOldSave save;
    CString why;
    ReadOldSaveAside(path.c_str(), &save, &why);
  }
  if (g_pGameWorld != &running || g_pCurMap || g_strSaveTag != tag || g_nUnitRecordSpare != spare) std::abort();
  g_pGameWorld = nullptr;
  return 0;
}
