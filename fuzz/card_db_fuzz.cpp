// Any bytes as "\data\nc.crd": load, look every career's cards up, save.
#include <cstddef>
#include <cstdint>

#include "world/CardDB.h"
#include "world_file_fuzz.h"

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
    db.Save("\\data\\saved.crd");
  }
  return 0;
}
