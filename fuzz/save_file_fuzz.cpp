// Any bytes as a save slot's file: the listing reads its head and picture,
// then the whole reader rebuilds a game off to the side. Whatever the bytes,
// the running game's state and map stay as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_files.h"
#include "map/Map.h"
#include "system/SaveFile.h"
#include "world/GameWorld.h"
#include "world/SaveBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSaveFolder();
  PutFuzzFile("save/save01.krx", data, size);
  const std::string path = SaveSlotPath(1);
  SaveHead head;
  if (ReadSaveHead(path.c_str(), &head) == SaveHeadStatus::Ok)
    if (IDirectDrawSurface7* picture = ReadSavePicture(path.c_str(), head)) picture->Release();
  CGameWorld running;
  g_pGameWorld = &running;
  const CString tag = g_strSaveTag;
  {
    LoadedSave save;
    CString why;
    ReadSaveAside(path.c_str(), &save, &why);
  }
  if (g_pGameWorld != &running || g_pCurMap || g_strSaveTag != tag) std::abort();
  g_pGameWorld = nullptr;
  return 0;
}
