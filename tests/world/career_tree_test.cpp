// The career trees: their fixed shape, and the fill of names, stats and card
// names from the unit and card databases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <span>

#include "helpers/card_file.h"
#include "helpers/world_fixture.h"
#include "plat/big5.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/unit_gox_writer.h"
#include "world/CareerTree.h"
#include "world/GameWorld.h"
#include "world/GoxUnit.h"

namespace {

std::span<CareerNode> Tree(int t) {
  if (t == 0) return g_CareerTreeA;
  if (t == 1) return g_CareerTreeB;
  return g_CareerTreeC;
}

TEST(CareerTreeShape, NodesLinkBothWaysWithinTheirTree) {
  EXPECT_EQ(Tree(0).size(), 14u);
  EXPECT_EQ(Tree(1).size(), 14u);
  EXPECT_EQ(Tree(2).size(), 13u);
  std::set<int> all;
  for (int t = 0; t < 3; ++t) {
    std::map<int, const CareerNode*> byCareer;
    for (const CareerNode& n : Tree(t)) {
      EXPECT_TRUE(all.insert(n.nCareer).second) << "career " << n.nCareer << " in two trees";
      byCareer[n.nCareer] = &n;
    }
    for (const CareerNode& n : Tree(t)) {
      EXPECT_EQ(n.nLinks[3], -1) << n.nCareer;
      for (int link : n.nLinks) {
        if (link < 0) continue;
        ASSERT_TRUE(byCareer.count(link)) << n.nCareer << " links " << link << " outside its tree";
        const int* back = byCareer[link]->nLinks;
        EXPECT_TRUE(std::find(back, back + 4, n.nCareer) != back + 4) << link << " does not link " << n.nCareer;
      }
    }
  }
  for (const CareerNode& n : Tree(0)) EXPECT_TRUE(n.nCareer >= 40 && n.nCareer <= 53);
}

TEST(CareerTreeShape, TreesAAndBShareLevelsPositionsAndShape) {
  auto position = [](std::span<CareerNode> tree, int career) {
    for (size_t i = 0; i < tree.size(); ++i)
      if (tree[i].nCareer == career) return int(i);
    return -1;
  };
  for (size_t i = 0; i < 14; ++i) {
    const CareerNode& a = g_CareerTreeA[i];
    const CareerNode& b = g_CareerTreeB[i];
    EXPECT_EQ(a.nRequiredLevel, b.nRequiredLevel) << i;
    EXPECT_EQ(a.nIconX, b.nIconX) << i;
    EXPECT_EQ(a.nIconY, b.nIconY) << i;
    // The same linked positions (listed in another order at one node).
    std::multiset<int> linksA, linksB;
    for (int k = 0; k < 4; ++k) {
      linksA.insert(a.nLinks[k] < 0 ? -1 : position(g_CareerTreeA, a.nLinks[k]));
      linksB.insert(b.nLinks[k] < 0 ? -1 : position(g_CareerTreeB, b.nLinks[k]));
    }
    EXPECT_EQ(linksA, linksB) << i;
  }
  // The ends of the tables, as the tree pictures place them.
  const CareerNode& last = g_CareerTreeA[13];
  EXPECT_EQ(last.nCareer, 53);
  EXPECT_EQ(last.nRequiredLevel, 75);
  EXPECT_EQ(last.nIconX, 493);
  EXPECT_EQ(last.nIconY, 243);
  const CareerNode& lone = g_CareerTreeC[5];
  EXPECT_EQ(lone.nCareer, 24);
  EXPECT_EQ(lone.nRequiredLevel, 65);
  EXPECT_EQ(lone.nLinks[0], 23);
  EXPECT_EQ(lone.nLinks[1], -1);
  EXPECT_EQ(lone.nIconX, 481);
  EXPECT_EQ(lone.nIconY, 64);
  EXPECT_EQ(g_CareerTreeC[0].nIconX, 174);
  EXPECT_EQ(g_CareerTreeC[12].nIconY, 208);
}

// Careers 0..53 named "c<id>" with stats id, id+1, ...; career 4 has a long
// Big5 name, career 5 no stats, and careers above 50 no record at all.
quel::tools::GoxFileRecord Units(const std::string& longName) {
  quel::tools::GoxFileRecord f;
  f.header = {"editor", "1", "", "", ""};
  f.columns = {"stand"};
  for (int id = 0; id <= 50; ++id) {
    quel::tools::GoxCareerRecord c;
    c.id = id;
    c.name = id == 4 ? longName : "c" + std::to_string(id);
    if (id != 5)
      for (int k = 0; k < 6; ++k) c.stats.push_back({0, 100 * id + k, "", 1});
    f.ids.push_back({id, c.name});
    f.careers.push_back(c);
  }
  return f;
}

class CareerTreeFill : public WorldFolderTest {};

TEST_F(CareerTreeFill, NamesStatsAndCardsFromTheDatabases) {
  // 9 Big5 characters and two letters: 20 bytes, cut to 19.
  std::string longName;
  for (int i = 0; i < 9; ++i) longName += "\xB0\xAB";
  longName += "ab";
  Put("data/unit.gox", quel::tools::WriteUnitGox(Units(longName)));
  Put("data/nc.crd", quel::tools::WriteCardDb(cardtest::SampleFile()));
  InitCareerTrees();

  const CareerNode& first = g_CareerTreeB[0];  // career 0
  EXPECT_STREQ(first.szName, "c0");
  EXPECT_EQ(first.nStats[0], 0);
  EXPECT_EQ(first.nStats[3], 3);
  EXPECT_STREQ(first.szJobCard, "job0");
  EXPECT_STREQ(first.szSkillCard, "");

  const CareerNode& four = g_CareerTreeB[1];  // career 4: the long name, a skill
  EXPECT_EQ(std::string(four.szName), longName.substr(0, 19));
  EXPECT_EQ(four.nStats[0], 400);
  EXPECT_EQ(four.nStats[3], 403);
  EXPECT_STREQ(four.szJobCard, "job4");
  EXPECT_STREQ(four.szSkillCard, "guard");

  const CareerNode& five = g_CareerTreeB[2];  // no stats: zero, not career 4's
  EXPECT_STREQ(five.szName, "c5");
  for (int s : five.nStats) EXPECT_EQ(s, 0);

  const CareerNode& seven = g_CareerTreeB[8];  // only a magic record: no job card
  EXPECT_EQ(seven.nCareer, 7);
  EXPECT_STREQ(seven.szJobCard, "");
  EXPECT_EQ(seven.nStats[1], 701);

  const CareerNode& unknown = g_CareerTreeA[13];        // career 53: no record at all
  EXPECT_STREQ(unknown.szName, "The ID dont exists!");  // the lookup's own text, cut
  for (int s : unknown.nStats) EXPECT_EQ(s, 0);
  EXPECT_STREQ(unknown.szJobCard, "");
  EXPECT_STREQ(unknown.szSkillCard, "");
}

TEST_F(CareerTreeFill, ALongBig5NameIsCutAtAWholeCharacter) {
  std::string longName = "ab";
  for (int i = 0; i < 10; ++i) longName += "\xB0\xAB";  // the ninth spans bytes 19 and 20
  Put("data/unit.gox", quel::tools::WriteUnitGox(Units(longName)));
  InitCareerTrees();
  EXPECT_EQ(std::string(g_CareerTreeB[1].szName), longName.substr(0, 18));
  bool ok = false;
  plat::Big5ToUtf8(g_CareerTreeB[1].szName, &ok);
  EXPECT_TRUE(ok);
}

TEST_F(CareerTreeFill, NoDatabasesLeaveEmptyCardsAndZeroStats) {
  InitCareerTrees();
  for (int t = 0; t < 3; ++t)
    for (const CareerNode& n : Tree(t)) {
      EXPECT_STREQ(n.szJobCard, "");
      EXPECT_STREQ(n.szSkillCard, "");
      for (int s : n.nStats) EXPECT_EQ(s, 0);
      EXPECT_LT(std::strlen(n.szName), size_t(kCareerNameSize));
    }
}

// The sample game's trees: every node named and filled from the sample
// databases; a job card wherever the sample's 30 job records have one.
TEST_F(CareerTreeFill, SampleDatabasesFillEveryNode) {
  PutSampleDatabases();
  InitCareerTrees();
  CGoxUnit db;
  ASSERT_EQ(db.Load("\\data\\unit.gox"), 1);
  CGameWorld world;
  world.NewGame();  // its career names come from the same file
  const std::vector<int>& jobs = sample::JobCardCareers();
  for (int t = 0; t < 3; ++t)
    for (const CareerNode& n : Tree(t)) {
      SCOPED_TRACE(n.nCareer);
      EXPECT_EQ(CString(n.szName), db.GetName(n.nCareer));
      EXPECT_EQ(CString(n.szName), world.GetCareerName(n.nCareer));
      int stats[kGoxStatCount];
      db.GetCareerStats(n.nCareer, stats);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(n.nStats[k], stats[k]);
      EXPECT_NE(n.szSkillCard[0], '\0');
      EXPECT_EQ(n.szJobCard[0] != '\0', std::find(jobs.begin(), jobs.end(), n.nCareer) != jobs.end());
    }
}

}  // namespace
