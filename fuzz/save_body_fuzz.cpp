// Any bytes as a game-state body of a save game: the first byte picks the
// body with or without the stage script in front (bit 0) and a foreign save
// tag (bit 1). A body that loads must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_files.h"
#include "mfc/mfc_file.h"
#include "vantrel/globals.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/SaveBodies.h"

namespace {

// A card file with the job cards, three magic cards, two skills and two
// items, so that card and item indexes can hit and miss.
void PutCardFile() {
  CSLGCardDB db;
  for (int i = 0; i < kJobCardCount + 3; ++i) {
    auto* c = new CSLGATTCard;
    c->m_nCareer = i % kJobCardCount;
    c->m_nMPCost = i < kJobCardCount ? 1 : 20;
    c->m_nUpgradeKind = i % 6;
    db.m_lstAttack.AddTail(c);
  }
  for (int i = 0; i < 2; ++i) db.m_lstSkill.AddTail(new CSLGASTCard);
  for (int i = 0; i < 2; ++i) db.m_lstItem.AddTail(new CSLGItemCard);
  if (!db.Save("\\data\\nc.crd")) std::abort();
}

BOOL LoadBody(CGameWorld& w, const char* path, bool script) {
  CFile f;
  if (!f.Open(path, CFile::modeRead)) std::abort();
  CArchive ar(&f, CArchive::load);
  return script ? w.LoadWithScript(ar) : w.Load(ar);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", FuzzProgramDir().c_str());
    PutCardFile();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const bool script = data[0] & 1;
  g_strSaveTag = (data[0] & 2) ? "Kyrel.Xyz.Ver.1.0" : kSaveTagStage;
  PutFuzzFile("data/body", data + 1, size - 1);
  {
    CGameWorld w;
    g_pGameWorld = &w;
    if (LoadBody(w, "\\data\\body", script)) {
      {
        CFile out;
        if (!out.Open("\\data\\saved", CFile::modeCreate | CFile::modeWrite)) std::abort();
        CArchive ar(&out, CArchive::store);
        if (script)
          w.SaveWithScript(ar);
        else
          w.Save(ar);
      }
      g_strSaveTag = kSaveTagStage;  // what we write carries the counters
      CGameWorld again;
      g_pGameWorld = &again;
      if (!LoadBody(again, "\\data\\saved", script)) std::abort();
      g_pGameWorld = &w;
    }
    g_pGameWorld = nullptr;
  }
  return 0;
}
