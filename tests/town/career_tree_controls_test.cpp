// The career tree: node states, the tree choice, icons keyed on the all-ones
// value in both layouts, hover reports and the information strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/EmployeeInfoCtrl.h"
#include "frame/frame_fixture.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "town/EmployeeGroup.h"
#include "world/BattleUnit.h"

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

// Sets the career and level fields directly and marks the learned careers one by one. The caller
// owns the unit, and code under test gets a plain reference or pointer to it.
std::unique_ptr<CBattleUnit> Hero(int career, int level, std::vector<int> learned = {}) {
  auto u = std::make_unique<CBattleUnit>();
  u->m_nCareer = career;
  u->m_nLevel = level;
  for (int c : learned) u->SetCareerLearned(c);
  return u;
}

// Picks the tree from the unit's own career, so the career asked about has to be a node of that
// same tree. If it is not, the expectation fails and the early return keeps the index -1 away from
// CareerNodeStateOf.
CareerNodeState StateOf(const CBattleUnit& u, int career) {
  auto tree = CareerTreeOf(u.m_nCareer);
  const int i = FindCareerNode(tree, career);
  EXPECT_GE(i, 0) << career;
  return i < 0 ? kNodeLocked : CareerNodeStateOf(tree, i, u);
}

// Rows come in pairs around a threshold: from career 40, node 41 is locked at level 4 and
// available at 5, and node 44 is locked at 5 and available at 6. A node with no link from the
// current one stays locked even at level 99, as 22 does from 24.
TEST(CareerNodeStates, ThresholdLinksAndLearnedFlags) {
  struct Row {
    int career, level;
    std::vector<int> learned;
    int node;
    CareerNodeState want;
  } const rows[] = {
      {40, 4, {}, 40, kNodeCurrent},
      {40, 4, {}, 41, kNodeLocked},
      {40, 4, {}, 44, kNodeLocked},
      {40, 4, {}, 47, kNodeAvailable},
      {40, 4, {}, 53, kNodeLocked},
      {40, 5, {}, 41, kNodeAvailable},
      {40, 5, {}, 44, kNodeLocked},
      {40, 6, {}, 44, kNodeAvailable},
      {47, 10, {40}, 40, kNodeLearned},
      {47, 10, {40}, 49, kNodeLocked},
      {47, 19, {40}, 49, kNodeAvailable},
      {47, 10, {40}, 52, kNodeLocked},
      // The current node's own level counts too.
      {46, 54, {}, 43, kNodeLocked},
      {46, 54, {}, 42, kNodeLocked},
      {46, 55, {}, 43, kNodeAvailable},
      // One link only: nothing else can be available.
      {24, 99, {}, 23, kNodeAvailable},
      {24, 99, {}, 22, kNodeLocked},
      {24, 99, {9}, 9, kNodeLearned},
      {0, 5, {}, 4, kNodeAvailable},
      {0, 5, {}, 1, kNodeLocked},
      {9, 8, {}, 22, kNodeAvailable},
      // Learned wins over linked and over current-less trees.
      {40, 99, {41}, 41, kNodeLearned},
  };
  for (const Row& r : rows) {
    // A fresh unit for each row, so learned flags set by one row cannot leak into the next.
    const auto u = Hero(r.career, r.level, r.learned);
    EXPECT_EQ(StateOf(*u, r.node), r.want) << "career " << r.career << " level " << r.level << " node " << r.node;
  }
}

// With no current node there is nothing to be linked from, so level 99 must not make any node
// available.
TEST(CareerNodeStates, CareersOfNoNodeShowOnlyLearnedAndLocked) {
  for (int career : {27, 28, 29, 35, 39, 54, 63, 64, 200, -1}) {
    // The learned careers are chosen so that the tree picked has one of them in its range: 9 for
    // career 28, which selects the C table, 0 for the ids that select B, and 40 for those that
    // select A.
    const auto hero = Hero(career, 99, {career == 28 ? 9 : 0, 40});
    const CBattleUnit& u = *hero;
    auto tree = CareerTreeOf(career);
    EXPECT_EQ(FindCareerNode(tree, career), -1) << career;
    for (int i = 0; i < int(tree.size()); ++i) {
      const int c = tree[size_t(i)].nCareer;
      // The range check must come first, because m_bLearned is indexed by career.
      const bool learned = c < kCareerSlots && u.m_bLearned[c];
      EXPECT_EQ(CareerNodeStateOf(tree, i, u), learned ? kNodeLearned : kNodeLocked) << career << " node " << c;
    }
  }
}

// Runs past both ends of the id range. Membership in the C list is tested before the 0 to 39
// range, since its ids lie inside that range too: 28 gives C, 27 gives B, and -1 and 40 both give
// A.
TEST(CareerTreeChoice, EveryIdAndIdsOutOfRange) {
  const std::vector<int> treeC = {9, 10, 11, 12, 13, 14, 17, 19, 21, 22, 23, 24, 26, 28};
  for (int id = -3; id < 80; ++id) {
    const bool inC = std::find(treeC.begin(), treeC.end(), id) != treeC.end();
    EXPECT_EQ(IsOutsideCareerTree(id), inC ? FALSE : TRUE) << id;
    const CareerNode* want = inC ? g_CareerTreeC : (id >= 0 && id < 40) ? g_CareerTreeB : g_CareerTreeA;
    // Compares table addresses, so the function has to return the global table itself and not a
    // copy with equal contents.
    EXPECT_EQ(CareerTreeOf(id).data(), want) << id;
  }
  // A node's career must lead back to the table that holds the node; otherwise a hero moving along
  // a link would be shown in another tree.
  for (auto tree : {std::span<CareerNode>(g_CareerTreeA), std::span<CareerNode>(g_CareerTreeB),
                    std::span<CareerNode>(g_CareerTreeC)})
    for (const CareerNode& n : tree) EXPECT_EQ(CareerTreeOf(n.nCareer).data(), tree.data()) << n.nCareer;
  // The factory hands over ownership, so each result goes straight into a unique_ptr. The ids 28,
  // 39 and -1 stand for the C, B and A choices checked above.
  std::unique_ptr<CEmployeeGroup> c(NewCareerTreeFor(28, 0));
  std::unique_ptr<CEmployeeGroup> b(NewCareerTreeFor(39, 0));
  std::unique_ptr<CEmployeeGroup> a(NewCareerTreeFor(-1, 0));
  EXPECT_TRUE(dynamic_cast<CEmployeeGroupC*>(c.get()));
  EXPECT_TRUE(dynamic_cast<CEmployeeGroupB*>(b.get()));
  EXPECT_TRUE(dynamic_cast<CEmployeeGroupA*>(a.get()));
}

// Frame k of every icon strip is a colour of its own, with a white corner.
const Rgb kFrameColour[4] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
const Rgb kBackground{40, 40, 40};
// Packs to 0xFFFF in 5-6-5 but to 0x7FFF in 5-5-5, which is why an all-ones key matches it in one
// layout alone.
const Rgb kWhite{255, 255, 255};

// Draws a career tree from a package built for the test, with flat colours so that one pixel tells
// which icon frame was painted.
class CareerTreeTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CZipFile zip;
    // Four frames of 20 by 20 stacked downwards: frame k starts at row 20 * k, so frame 2 covers
    // rows 40 to 59.
    Picture strip(20, 80);
    for (int k = 0; k < 4; ++k) {
      strip.FillRect(0, 20 * k, 20, 20 * k + 20, kFrameColour[k]);
      strip.FillRect(0, 20 * k, 4, 20 * k + 4, kWhite);
    }
    const std::vector<uint8_t> icon = quel::tools::EncodeBmp24(strip);
    for (int c = 0; c < 54; ++c) {
      char path[32];
      std::snprintf(path, sizeof path, "MainUI\\Career%02d.bmp", c);
      ASSERT_TRUE(zip.AddData(path, icon.data(), DWORD(icon.size())));
    }
    const std::vector<uint8_t> back = quel::tools::EncodeBmp24(Picture(640, 480, kBackground));
    ASSERT_TRUE(zip.AddData("MainUI\\zz302.bmp", back.data(), DWORD(back.size())));
    // The package has to be saved to disk before pkg can open it, and the global pointer is set
    // last, when the package is ready to read.
    const std::string path = prog.path() + "/Data.slg";
    ASSERT_TRUE(zip.SaveAs(path.c_str()));
    ASSERT_TRUE(pkg.Open(path.c_str()));
    g_pZipPackage = &pkg;
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it is cleared before the fixture goes
    // away.
    g_pZipPackage = nullptr;
    FrameTest::TearDown();
  }
  // The move goes in before the draw, so the frame is drawn with the new mouse position.
  void Frame(int mx, int my) {
    Input({{plat::InputKind::Move, mx, my}});
    tree->Draw();
    Show();
  }
  // Samples 10 pixels in from the icon's origin, well past the 4 by 4 white corner. It searches
  // the A table alone, and a career not found there gives a default colour that equals no frame
  // colour.
  Rgb IconAt(int career) const {
    for (const CareerNode& n : g_CareerTreeA)
      if (n.nCareer == career) return PixelRgb(n.nIconX + 10, n.nIconY + 10);
    return {};
  }
  // Packs the known colours and compares those with the pixel, because 16-bit pixels have lost the
  // low bits of the original values. A pixel of no known colour gives {1, 2, 3}, which no
  // expectation uses.
  Rgb PixelRgb(int x, int y) const {
    for (const Rgb& c : {kFrameColour[0], kFrameColour[1], kFrameColour[2], kFrameColour[3], kWhite, kBackground})
      if (Back(x, y) == Px(c)) return c;
    return {1, 2, 3};
  }

  CZipPackage pkg;
  // Declared after pkg, so it is destroyed before the package.
  std::unique_ptr<CEmployeeGroup> tree;
};

TEST_P(CareerTreeTest, IconsShowTheirStateAndTheKeyDependsOnTheLayout) {
  const auto owned = Hero(40, 4);
  CBattleUnit& hero = *owned;
  tree.reset(new CEmployeeGroupA(0));
  ASSERT_TRUE(tree->Create(&hero));
  EXPECT_EQ(tree->GetCount(), 2 + 14);
  hero.m_nLevel = 50;  // states are fixed at creation
  Frame(5, 5);
  // The node state doubles as the frame number in the icon strip, hence the lookup in kFrameColour
  // by state.
  EXPECT_EQ(IconAt(40), kFrameColour[kNodeCurrent]);
  EXPECT_EQ(IconAt(47), kFrameColour[kNodeAvailable]);
  // Node 41 opens at level 5, so a state worked out again from the raised level 50 would show up
  // here as available.
  EXPECT_EQ(IconAt(41), kFrameColour[kNodeLocked]);
  // The all-ones key is white in 5-6-5 and matches nothing in 5-5-5.
  EXPECT_EQ(PixelRgb(174, 105), Is565() ? kBackground : kWhite);
  tree->m_bVisible = FALSE;
  // Clearing the buffer to 0 first makes a pixel that is still 0 proof that the hidden tree
  // painted nothing, while Draw still reports success.
  g_lpDD->FillBackBuf(nullptr, 0);
  EXPECT_TRUE(tree->Draw());
  EXPECT_EQ(Back(183, 114), 0);
}

TEST_P(CareerTreeTest, HoverShowsTheStripAndAJumpBackHidesItForOneFrame) {
  const auto owned = Hero(47, 10, {40});
  CBattleUnit& hero = *owned;
  tree.reset(new CEmployeeGroupA(0));
  ASSERT_TRUE(tree->Create(&hero));
  ASSERT_TRUE(tree->m_pInfo);
  // The strip is visible right after creation, before the mouse has been over an icon.
  EXPECT_TRUE(tree->m_pInfo->m_bVisible);
  const std::string name = g_CareerTreeA[7].szName;

  Frame(180, 225);  // icon 47, node 7
  EXPECT_EQ(tree->m_nShown, 7);
  EXPECT_TRUE(tree->m_pInfo->m_bVisible);
  EXPECT_EQ(std::string(tree->m_pInfo->m_pSlots[0].text), name);
  EXPECT_EQ(std::string(tree->m_pInfo->m_pSlots[1].text), "2");
  Frame(100, 20);  // empty picture
  EXPECT_EQ(tree->m_nShown, -1);
  EXPECT_FALSE(tree->m_pInfo->m_bVisible);
  Frame(180, 225);
  EXPECT_TRUE(tree->m_pInfo->m_bVisible);

  // To an earlier icon: node 0 reports first, then node 7 leaves.
  Frame(180, 110);
  EXPECT_FALSE(tree->m_pInfo->m_bVisible);
  // The mouse has not moved, yet the strip returns: node 0 reports again and this time no leave
  // follows to hide it.
  Frame(180, 110);
  EXPECT_TRUE(tree->m_pInfo->m_bVisible);
  EXPECT_EQ(tree->m_nShown, 0);
  // To a later icon: the leave comes first, so the strip shows at once.
  Frame(180, 225);
  EXPECT_TRUE(tree->m_pInfo->m_bVisible);
  EXPECT_EQ(tree->m_nShown, 7);
  // Right and bottom edges are outside the icon.
  Frame(193, 239);
  EXPECT_FALSE(tree->m_pInfo->m_bVisible);
  // A career that is no node shows nothing and reads no node.
  tree->OnHoverCareer(99);
  EXPECT_EQ(tree->m_nShown, -1);
}

// TEST_P bodies do not run until the suite is instantiated; this gives the runs for the two
// layouts that Is565() tells apart.
FRAME_LAYOUTS(CareerTreeTest);

}  // namespace
