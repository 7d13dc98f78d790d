// Both database readers over many damaged copies of the sample files: bytes
// flipped, counts bent, pieces cut out or repeated. A damaged file must give
// a clean failure and an empty database, or a database every query can walk.
#include <gtest/gtest.h>

#include <random>

#include "helpers/world_fixture.h"
#include "tools/lib/sample_world.h"
#include "world/CardDB.h"
#include "world/GoxUnit.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a damaged copy of the bytes after one to four random edits and sometimes a cut. Every
// choice is drawn from the caller's generator, so a fixed seed repeats the same damage. The loop
// stops on an empty buffer, since the offset is taken modulo its size.
Bytes Mutate(const Bytes& good, std::mt19937& rng) {
  Bytes b = good;
  const int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits && !b.empty(); ++e) {
    const size_t at = rng() % b.size();
    switch (rng() % 5) {
      case 0: b[at] ^= uint8_t(1u << (rng() % 8)); break;
      case 1: b[at] = uint8_t(rng()); break;
      case 2: {  // a length or count bent to an extreme
        static const uint32_t kValues[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0xFFu, 0x10000u};
        const uint32_t v = kValues[rng() % 6];
        // Written low byte first and clipped at the end of the buffer, so an edit two bytes from
        // the end writes only the low half.
        for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = uint8_t(v >> (8 * i));
        break;
      }
      case 3: b.erase(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + 1 + rng() % 16))); break;
      default: {
        const size_t n = std::min(b.size() - at, size_t(1 + rng() % 32));
        // The piece is copied out first because a vector may not insert a range of its own
        // elements.
        Bytes piece(b.begin() + long(at), b.begin() + long(at + n));
        b.insert(b.begin() + long(rng() % b.size()), piece.begin(), piece.end());
      }
    }
  }
  // One copy in four is cut to a random length from 0 to its full size; it never grows here.
  if (rng() % 4 == 0) b.resize(rng() % (b.size() + 1));
  return b;
}

class ReaderMutationTest : public WorldFileTest {};

TEST_F(ReaderMutationTest, UnitDatabase) {
  quel::tools::GoxFileRecord file;
  ASSERT_TRUE(sample::SampleUnitDatabase(file));
  const Bytes good = quel::tools::WriteUnitGox(file);
  std::mt19937 rng(1234);
  int loaded = 0;
  for (int round = 0; round < 600; ++round) {
    Put("data/unit.gox", Mutate(good, rng));
    CGoxUnit db;
    if (!db.Load("data\\unit.gox")) {
      // A failed load must not leave the records read before the damage was met.
      ASSERT_EQ(db.m_lstData.GetCount(), 0);
      ASSERT_EQ(db.m_arIds.GetSize(), 0);
      continue;
    }
    ++loaded;
    // Ids and columns run past both ends on purpose. The answers are ignored: the test is that
    // each query returns on whatever was loaded.
    for (int id = -1; id <= db.m_wDataCount + 1; ++id) {
      int stats[kGoxStatCount];
      db.GetCareerStats(id, stats);
      const CString name = db.GetName(id);
      for (int col = -1; col < 8; ++col) db.GetField(name, 0, col);
    }
  }
  // Without this, a reader that refused every file would pass.
  EXPECT_GT(loaded, 0);  // some damage (in texts, values) still reads
}

TEST_F(ReaderMutationTest, CardDatabase) {
  quel::tools::CrdFileRecord file;
  ASSERT_TRUE(sample::SampleCardDatabase(file));
  const Bytes good = quel::tools::WriteCardDb(file);
  std::mt19937 rng(5678);
  int loaded = 0;
  for (int round = 0; round < 800; ++round) {
    Put("data/nc.crd", Mutate(good, rng));
    CSLGCardDB db;
    if (!db.Load("\\data\\nc.crd")) {
      ASSERT_EQ(db.m_lstAttack.GetCount() + db.m_lstSkill.GetCount() + db.m_lstItem.GetCount(), 0);
      continue;
    }
    ++loaded;
    // The sample careers are not assumed: the range starts below zero and goes on to 59, so
    // lookups that find nothing are walked too.
    for (int c = -1; c < 60; ++c) {
      db.FindJobCard(c);
      db.FindMagicCard(c);
      db.FindSkillCard(c);
    }
    // Saving makes the writer go through the loaded records as well, under another name than the
    // input.
    ASSERT_EQ(db.Save("\\data\\again.crd"), 1);
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
