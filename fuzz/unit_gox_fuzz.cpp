// Any bytes as "data\unit.gox": load, then ask every question of every career.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "world/GoxUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("data/unit.gox", data, size);
  CGoxUnit db;
  if (db.Load("data\\unit.gox")) {
    for (int id = -1; id <= db.m_wDataCount + 1; ++id) {
      int stats[kGoxStatCount];
      db.GetCareerStats(id, stats);
      const CString name = db.GetName(id);
      // The columns around both ends of the range test; a long column list
      // must not make every career a long walk.
      const int n = db.m_nColumnCount;
      for (int row : {0, 6})
        for (int col : {-1, 0, 1, 2, 5, n - 1, n, n + 1}) db.GetField(name, row, col);
    }
  }
  return 0;
}
