// The stage map reader over maps from the writer, in every header form, and
// over damaged maps, each of which must be refused leaving nothing behind.
#include <cstring>
#include <functional>

#include "helpers/map_fixture.h"
#include "map/MapFileReader.h"
#include "tools/lib/le_bytes.h"

namespace {

using namespace quel::tools;

// One terrain set of two groups, an upright object with shadow, an
// animated object, a flat object, one animated set; 4 x 6 cells.
KrmMap BaseMap() {
  KrmMap m;
  m.folder = "caodi";
  // The third tile is in group 1 and has no picture name, yet it still counts: the tests expect
  // three tiles in all, two in group 0 and one in group 1.
  m.terrains.push_back(KrmTerrainSet{1, "grass", {{"g0.bmp", 0}, {"g1.bmp", 0}, {"", 1}}, {0, 0}});
  KrmObject tree;
  tree.id = 1;
  tree.name = "tree";
  tree.picture = "tree.bmp";
  tree.shadow = "tree_s.bmp";
  tree.anchorX = 10;
  tree.anchorY = 4;
  m.objects.push_back(tree);
  KrmObject fire;
  fire.id = 2;
  fire.name = "fire";
  fire.picture = "pit.bmp";
  fire.animFlag = 0;
  fire.flc = "flame";
  m.objects.push_back(fire);
  KrmObject rug;
  rug.id = 3;
  rug.name = "rug";
  rug.picture = "rug.bmp";
  rug.layer = 1;
  m.objects.push_back(rug);
  m.aniSets.push_back(KrmAniSet{9, "sea", {{"wave", 0}}, 0});
  m.pixelWidth = 1;
  m.pixelHeight = 2;
  m.name = "base";
  ResizeKrmCells(m, 4, 6);
  return m;
}

// One map object serves all loads of a test, so each load has to replace what the last one left. A
// refused load must also clear what an earlier good one put there, which ExpectEmpty checks after
// the failure.
class MapFileTest : public MapTest {
 protected:
  BOOL Load(const KrmMap& m) {
    bytes = EncodeKrm(m);
    return map.LoadMapBytes(bytes.data(), bytes.size());
  }
  void ExpectEmpty() const {
    EXPECT_EQ(map.m_arTerrains.GetSize(), 0);
    EXPECT_EQ(map.m_arArticles.GetSize(), 0);
    EXPECT_EQ(map.m_arAniChips.GetSize(), 0);
    EXPECT_TRUE(map.m_arCells.empty());
    // Counts cannot be negative, so a sum of zero means that all three draw lists are empty.
    EXPECT_EQ(map.m_lstStatic.GetCount() + map.m_lstOverlay.GetCount() + map.m_lstDynamic.GetCount(), 0);
    EXPECT_EQ(map.m_nColumns, 0);
  }
  TestMap map;
  std::vector<uint8_t> bytes;
};

TEST_P(MapFileTest, FormsAndPixelSize) {
  KrmMap m = BaseMap();
  ResizeKrmCells(m, 20, 31);
  m.pixelWidth = 7;
  m.pixelHeight = 9;
  ASSERT_TRUE(Load(m));
  // The default form ignores the stored 7 x 9 and works the size out from the grid: 20 columns x
  // 68 = 1360. The 31 rows make 15 whole pairs of 32 pixels, 480, and the odd row adds nothing.
  EXPECT_EQ(map.m_sizeMap.cx, 1360);
  EXPECT_EQ(map.m_sizeMap.cy, 480);
  EXPECT_EQ(map.m_nTerrainKind, 3);  // "caodi"
  // Form 1 takes the stored pixel size as it is, so the same grid now measures 7 x 9.
  m.form = 1;
  m.folder = "haitan";
  ASSERT_TRUE(Load(m));
  EXPECT_EQ(map.m_sizeMap.cx, 7);
  EXPECT_EQ(map.m_sizeMap.cy, 9);
  EXPECT_EQ(map.m_nTerrainKind, 0);
  // In the old form the kind follows the background name, not the folder: the folder is still
  // "haitan", which gave 0 above, yet the results here are 2, 3 and 3.
  m.form = kKrmFormOld;
  for (const auto& [name, kind] :
       std::vector<std::pair<std::string, int>>{{"ground02.bmp", 2}, {"ground3", 3}, {"ab", 3}}) {
    m.background = name;
    ASSERT_TRUE(Load(m)) << name;
    EXPECT_EQ(map.m_nTerrainKind, kind) << name;
    EXPECT_NE(map.m_pBackground, nullptr);
  }
}

TEST_P(MapFileTest, RecordsAsTheyStand) {
  KrmMap m = BaseMap();
  // With 6 rows this cell is record 2 * 6 + 3 = 15, and (1, 5) below is record 11. Reading by rows
  // instead would look at 14 and 21, so swapped axes show up. The zero flags differ from the 1
  // that an untouched cell carries.
  KrmCellAt(m, 2, 3) = KrmCell{30000, 0x0100, {}, 0};
  KrmCellAt(m, 1, 5).tileCode = 0x0201;
  ASSERT_TRUE(Load(m));
  ASSERT_EQ(map.m_arTerrains.GetSize(), 1);
  const C_Terrain* t = map.m_arTerrains[0];
  EXPECT_EQ(t->m_nCount, 3);
  EXPECT_STREQ(t->m_szName, "grass\n");  // set names keep their LF
  EXPECT_EQ(t->m_Groups.wCount[0], 2);
  EXPECT_EQ(t->m_Groups.wCount[1], 1);
  ASSERT_EQ(map.m_arArticles.GetSize(), 3);
  EXPECT_STREQ(map.m_arArticles[0]->m_szName, "tree\n");
  EXPECT_STREQ(map.m_arArticles[0]->m_szShadow, "tree_s.bmp");
  EXPECT_EQ(map.m_arArticles[0]->m_nAnchorOffsetX, 10);
  EXPECT_EQ(map.m_arArticles[1]->m_nAniFlag, 0);  // flag 0 still has an animation
  EXPECT_NE(map.m_arArticles[1]->m_pAni, nullptr);
  EXPECT_EQ(map.m_arArticles[2]->m_nLayer, 1);
  EXPECT_STREQ(map.m_szMapName, "base");
  // Cell (x, y) is record x * rows + y.
  EXPECT_EQ(map.CellAt(2, 3)->nElementId, 30000);
  EXPECT_EQ(map.CellAt(2, 3)->nFlags, 0);
  EXPECT_EQ(map.CellAt(1, 5)->nTileCode, 0x0201);
  EXPECT_EQ(map.CellAt(0, 0)->nFlags, 1);
  // Lookup goes by position in the array, not by the stored id: this set has id 9 but answers to
  // 30000. A set covers 16 ids, so 10000 + 15 still belongs to terrain set 0 and 10016 would be
  // set 1.
  EXPECT_EQ(map.FindElement(30000), map.m_arAniChips[0]);
  EXPECT_EQ(map.FindElement(10000 + 15), map.m_arTerrains[0]);
  EXPECT_EQ(map.FindArticleByName("rug\n"), map.m_arArticles[2]);
}

TEST_P(MapFileTest, OutOfRangeIdsDrawAndPlaceNothing) {
  KrmMap m = BaseMap();
  // (0 - 10000) / 16 = -625, an index before the array.
  KrmCellAt(m, 0, 0).element = 0;  // would be set -625
  KrmCellAt(m, 0, 1).element = 10000 + 16;
  KrmCellAt(m, 0, 2).element = 30000 + 16;
  KrmCellAt(m, 1, 1).slots[0] = KrmSlot{29999, 1, 1};
  KrmCellAt(m, 1, 2).slots[0] = KrmSlot{19999, 1, 2};
  ASSERT_TRUE(Load(m));
  // 9999 needs a test before the division: (9999 - 10000) / 16 rounds towards zero in C++ and
  // would give the valid index 0.
  for (int id : {0, 10016, 30016, -5, 9999}) EXPECT_EQ(map.FindElement(id), nullptr) << id;
  for (int id : {29999, 19999, 20003, 0}) EXPECT_EQ(map.FindArticle(id), nullptr) << id;
  EXPECT_EQ(map.m_lstStatic.GetCount() + map.m_lstDynamic.GetCount() + map.m_lstOverlay.GetCount(), 0);
}

// Byte offset of the first occurrence of a line in the encoded map.
size_t Find(const std::vector<uint8_t>& b, const std::string& s) {
  // Adding on the left keeps the unsigned sizes from wrapping when the text is longer than the
  // buffer.
  for (size_t i = 0; i + s.size() <= b.size(); ++i)
    if (std::memcmp(b.data() + i, s.data(), s.size()) == 0) return i;
  // Callers add their offset without a check, so the text must be present: npos + 14 would wrap
  // round to 13.
  return std::string::npos;
}

TEST_P(MapFileTest, DamagedMapsAreRefusedWhole) {
  const std::vector<uint8_t> good = EncodeKrm(BaseMap());
  // Cut anywhere, at every section and inside every record.
  for (size_t cut = 0; cut < good.size(); cut += (cut < 600 ? 1 : 97)) {
    // The first cut, 0, is an empty file. The loop stops short of the full length, so the whole
    // map is never among the refused ones.
    ASSERT_FALSE(map.LoadMapBytes(good.data(), cut)) << cut;
    ExpectEmpty();
  }
  struct Case {
    const char* what;
    std::function<void(KrmMap&)> edit;
    std::function<void(std::vector<uint8_t>&)> patch;
  };
  // An edit changes the map before it is encoded, for faults the writer can express; a patch
  // overwrites bytes afterwards, for counts that disagree with the data. Patch offsets start from
  // a known line: "caodi\n" is 6 bytes, so + 14 lands 8 bytes past its end.
  const std::vector<Case> cases = {
      {"terrain count", nullptr, [](auto& b) { PutLE32(b, 12, 0x7FFFFFFF); }},
      {"tile count", nullptr, [](auto& b) { PutLE32(b, Find(b, "caodi\n") + 14, 0x10000000); }},
      {"chip count", [](KrmMap& m) { m.objects[0].chips.resize(1); },
       [](auto& b) { PutLE32(b, Find(b, "tree_s.bmp\n") + 11 + 8, 0xFFFFFFFF); }},
      {"object count", nullptr, [](auto& b) { PutLE32(b, Find(b, "tree\n") - 8, 0x40000000); }},
      {"columns over 128", [](KrmMap& m) { ResizeKrmCells(m, 129, 2); }, nullptr},
      {"rows over 128", [](KrmMap& m) { ResizeKrmCells(m, 1, 129); }, nullptr},
      {"no rows", [](KrmMap& m) { ResizeKrmCells(m, 3, 0); }, nullptr},
      {"no columns", [](KrmMap& m) { ResizeKrmCells(m, 0, 3); }, nullptr},
      {"cells short of the grid", [](KrmMap& m) { m.cells.pop_back(); }, nullptr},
      {"negative pixel width",
       [](KrmMap& m) {
         m.form = 1;
         // Read as a signed 32-bit number this is -2147483648. The form must be one that uses the
         // stored size.
         m.pixelWidth = 0x80000000;
       },
       nullptr},
      {"negative pixel height",
       [](KrmMap& m) {
         m.form = kKrmFormOld;
         m.pixelHeight = 0xFFFFFFFF;
       },
       nullptr},
      {"pixel width past any grid",
       [](KrmMap& m) {
         m.form = 1;
         // Positive, so a sign test alone would let it through; an upper limit has to refuse it.
         m.pixelWidth = 0x7FFFFFFF;
       },
       nullptr},
      {"long set name", [](KrmMap& m) { m.terrains[0].name = std::string(31, 's'); }, nullptr},
      {"long tile name", [](KrmMap& m) { m.terrains[0].tiles[0].name = std::string(259, 't'); }, nullptr},
      {"long map name", [](KrmMap& m) { m.name = std::string(300, 'n'); }, nullptr},
      {"long background",
       [](KrmMap& m) {
         m.form = kKrmFormOld;
         m.background = std::string(63, 'b');
       },
       nullptr},
      {"climbing animation", [](KrmMap& m) { m.objects[1].flc = "..\\..\\secret"; }, nullptr},
      {"absolute animation", [](KrmMap& m) { m.objects[1].flc = "/etc/passwd"; }, nullptr},
      {"drive animation", [](KrmMap& m) { m.aniSets[0].chips[0].name = "C:\\x"; }, nullptr},
      {"rooted chip", [](KrmMap& m) { m.aniSets[0].chips[0].name = "\\MapSection\\wave"; }, nullptr},
      {"climbing short object",
       [](KrmMap& m) {
         m.objects[2].picture = "";
         // The climb sits in the middle and uses forward slashes, so checking only the start of
         // the name, or only backslashes, would miss it.
         m.objects[2].flc = "a/../b";
       },
       nullptr},
  };
  for (const Case& c : cases) {
    KrmMap m = BaseMap();
    if (c.edit) c.edit(m);
    std::vector<uint8_t> b = EncodeKrm(m);
    if (c.patch) c.patch(b);
    ASSERT_TRUE(Load(BaseMap()));  // a good map first: a failure must clear it
    EXPECT_FALSE(map.LoadMapBytes(b.data(), b.size())) << c.what;
    ExpectEmpty();
  }
  EXPECT_FALSE(map.LoadMapFile((prog.path() + "/stage/missing.krm").c_str()));
}

TEST_P(MapFileTest, LongestNamesThatFitAreRead) {
  KrmMap m = BaseMap();
  // 30 characters, the LF that set names keep and the closing zero make 32 bytes; the case with 31
  // characters above is refused. The map name loses its LF, so its length stays 258.
  m.terrains[0].name = std::string(30, 's');
  m.name = std::string(258, 'n');
  ASSERT_TRUE(Load(m));
  EXPECT_EQ(std::strlen(map.m_arTerrains[0]->m_szName), 31u);
  EXPECT_EQ(std::strlen(map.m_szMapName), 258u);
}

TEST_P(MapFileTest, ReadFromDiskThroughTheResolver) {
  const std::string path = PutFile("stage/first.krm", EncodeKrm(BaseMap()));
  // The file was written as stage/first.krm; the differing case and the backslash must be resolved
  // to it.
  ASSERT_TRUE(map.LoadMapFile((prog.path() + "/STAGE\\First.krm").c_str())) << path;
  EXPECT_EQ(map.m_nColumns, 4);
  EXPECT_EQ(map.m_nRows, 6);
}

TEST(MapFileReader, TextFields) {
  const std::string s = "ab\ncd\nxyz";
  CMapFileReader in(reinterpret_cast<const BYTE*>(s.data()), s.size());
  // Four bytes hold "ab\n" and its closing zero exactly.
  char out[4];
  EXPECT_TRUE(in.Text(out, sizeof out, false));
  EXPECT_STREQ(out, "ab\n");
  EXPECT_TRUE(in.Text(out, sizeof out, true));
  EXPECT_STREQ(out, "cd");
  EXPECT_FALSE(in.Text(out, sizeof out, true));  // no LF before the end
  // A failed read does not move the position: "xyz" is still unread.
  EXPECT_EQ(in.Remaining(), 3u);
  for (const char* bad : {"..", "a\\..\\b", "\\x", "/x", "C:x"}) EXPECT_FALSE(IsSafeMapFileName(bad)) << bad;
  for (const char* ok : {"wave", "sub\\wave", "w.v"}) EXPECT_TRUE(IsSafeMapFileName(ok)) << ok;
}

// TEST_P bodies run only for the parameters given here; TextFields is a plain TEST and needs none.
FRAME_LAYOUTS(MapFileTest);

}  // namespace
