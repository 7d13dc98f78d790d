// Any bytes as "\data\nc.crd": load, look every career's cards up, save.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_files.h"
#include "world/CardDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("data/nc.crd", data, size);
  CSLGCardDB db;
  if (db.Load("\\data\\nc.crd")) {
    for (int c = -1; c < 64; ++c) {
      db.FindJobCard(c);
      db.FindMagicCard(c);
      db.FindSkillCard(c);
    }
    for (int i = -1; i <= db.m_lstAttack.GetCount(); ++i) db.GetAttackCard(i);
    std::remove((FuzzProgramDir() + "/data/saved.crd").c_str());  // a new file, see PutFuzzFile
    db.Save("\\data\\saved.crd");
  }
  return 0;
}
