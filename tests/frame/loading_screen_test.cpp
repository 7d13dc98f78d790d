// The loading screen's bar and pictures, the tutorial animation loop, the
// movie path and the stage number from the map file name.
#include "frame/LoadingScreen.h"

#include <filesystem>

#include "frame_fixture.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "script/Trigger.h"
#include "tools/lib/FlcWriter.h"
#include "world/GameWorld.h"

namespace quel::tools {}
namespace flc = ::quel::tools;

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
// A COLORREF keeps red in the low byte: 0x12159D is red 0x9D, green 0x15, blue 0x12.
const COLORREF kBar = 0x12159D;

// Lends its own world and package to the globals the loading code reads, and takes them back
// before either member is destroyed.
class LoadingTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The bar's right edge is a global that outlives a test, so each one starts it again from 72.
    g_nLoadingBarRight = 72;
    g_pGameWorld = &world;
  }
  void TearDown() override {
    // Runs while the display still exists, since FrameTest::TearDown deletes g_lpDD.
    EndLoadingScreen();
    g_pGameWorld = nullptr;
    if (g_pZipPackage == &pkg) g_pZipPackage = nullptr;
    FrameTest::TearDown();
  }
  // Data.slg holding one plain loading picture per entry.
  void Package(const std::vector<std::pair<std::string, Rgb>>& pictures) {
    CZipFile zip;
    for (const auto& [name, colour] : pictures) {
      const std::vector<uint8_t> bmp = quel::tools::EncodeBmp8(Picture(640, 480, colour));
      // A failed ASSERT leaves only this helper; the calling test goes on without the package.
      ASSERT_TRUE(zip.AddData(name.c_str(), bmp.data(), DWORD(bmp.size())));
    }
    const std::string path = prog.path() + "/Data.slg";
    ASSERT_TRUE(zip.SaveAs(path.c_str()));
    ASSERT_TRUE(pkg.Open(path.c_str()));
    g_pZipPackage = &pkg;
  }
  // The count keeps running, so tests compare differences and not absolute values.
  static uint64_t Presents() { return plat::test::PresentCount(); }

  CGameWorld world;
  // As a member of the derived class it is destroyed before prog, the temporary folder its file
  // lies in.
  CZipPackage pkg;
};

// The rows depend on their order, each starting from the edge the one before left. Four steps take
// 72 to 472; the fifth would reach 572, past the cap of 566, so it needs three passes and resets
// to 72. From there 72 + 494 is exactly 566 and one pass is enough. There is no lower cap: 72 -
// 100 gives -28.
TEST_P(LoadingTest, BarStepsCapAndReset) {
  struct Row {
    int step;
    BOOL finish;
    BOOL done;
    int rightAfter;
    int passes;
  } const rows[] = {
      {100, FALSE, FALSE, 172, 1},  {100, FALSE, FALSE, 272, 1}, {100, FALSE, FALSE, 372, 1},
      {100, FALSE, FALSE, 472, 1},  {100, FALSE, TRUE, 72, 3},  // capped at 566: three passes, reset
      {228, FALSE, FALSE, 300, 1},  {0, TRUE, TRUE, 72, 3},     // finish from anywhere
      {494, FALSE, TRUE, 72, 1},                                // exactly 566: done in one pass
      {-100, FALSE, FALSE, -28, 1},
  };
  int n = 0;
  for (const Row& r : rows) {
    const uint64_t before = Presents();
    EXPECT_EQ(AdvanceLoadingBar(r.step, r.finish), r.done) << "row " << n;
    EXPECT_EQ(g_nLoadingBarRight, r.rightAfter) << "row " << n;
    EXPECT_EQ(Presents() - before, uint64_t(r.passes)) << "row " << n;
    ++n;
  }
  // Without a picture every pass shows black.
  EXPECT_EQ(plat::test::Front().Count(RECT{0, 0, 640, 480}, uint16_t(0)), 640 * 480);
  // The last row returned FALSE, so this flag does not simply mirror the latest return value.
  EXPECT_EQ(g_bLoadingDone, 1);
}

// When stage and story stage differ the _mn picture is shown whatever the step: stage 5 with story
// 7 and step 3 gives s005_mn. When they are equal the step picks the number, so step 3 gives
// s005_03. The package has nothing for stages 0 and 25, hence black.
TEST_P(LoadingTest, PictureFollowsStageAndStoryStep) {
  Package({{"loading\\ts005_mn.bmp", kRed}, {"loading\\ts005_01.bmp", kGreen}, {"loading\\ts005_03.bmp", kBlue}});
  struct Row {
    const char* what;
    int stage, story, step;
    int shown;  // colour index, -1 black
  } const rows[] = {
      {"a replayed stage", 5, 7, 3, 0},
      {"story step 0 counts as 1", 5, 5, 0, 1},
      {"story step 3", 5, 5, 3, 2},
      {"a stage outside the table takes step 1", 0, 0, 0, -1},
      {"a stage past the table", 25, 25, 0, -1},
  };
  const Rgb colours[] = {kRed, kGreen, kBlue};
  for (const Row& r : rows) {
    world.m_nStage = r.stage;
    world.m_nStoryStage = r.story;
    // Steps are stored at stage - 1, so stage 5 uses index 4; the guard keeps stages 0 and 25 from
    // writing outside the array.
    if (r.stage >= 1 && r.stage <= 18) world.m_nStageStep[r.stage - 1] = r.step;
    BeginLoadingScreen();  // a picture still held is replaced
    // The picture object exists even for the rows whose file is not in the package.
    ASSERT_NE(g_pLoadingPicture, nullptr);
    // A step of 0 makes one pass that draws the picture and leaves the bar's edge where it is.
    AdvanceLoadingBar(0, FALSE);
    EXPECT_EQ(Back(10, 10), r.shown < 0 ? 0 : Px(colours[r.shown])) << r.what;
  }
  EndLoadingScreen();
  EXPECT_EQ(g_pLoadingPicture, nullptr);
}

TEST_P(LoadingTest, EachPassShowsTheBarThePreviousPassDrew) {
  Package({{"loading\\ts001_01.bmp", kGreen}});
  // Equal numbers select the numbered picture rather than _mn.
  world.m_nStage = world.m_nStoryStage = 1;
  BeginLoadingScreen();
  AdvanceLoadingBar(100, FALSE);  // bar to 172, not yet on the screen
  EXPECT_EQ(Back(150, 458), Px(kGreen));
  AdvanceLoadingBar(100, FALSE);  // shows the bar to 172, draws it to 272
  EXPECT_EQ(Back(150, 458), plat::ColorToPixel(kBar, Is565()));
  // 250 lies between the shown edge 172 and the newly drawn 272, so it tells the two passes apart.
  EXPECT_EQ(Back(250, 458), Px(kGreen));
  EXPECT_EQ(Back(150, 448), Px(kGreen));  // above the bar
  AdvanceLoadingBar(0, TRUE);             // the last of three passes shows the full bar
  // 560 and 570 lie on either side of the cap at 566.
  EXPECT_EQ(Back(560, 458), plat::ColorToPixel(kBar, Is565()));
  EXPECT_EQ(Back(570, 458), Px(kGreen));
}

TEST_P(LoadingTest, TutorialLoopEndsOnClickOrEscape) {
  using namespace flc;
  FlcAnimation anim;
  anim.width = 8;
  anim.height = 8;
  FlcPalette pal{};
  // Any colour that is not black will do, as the loop below tests the drawn pixel against 0.
  pal[1] = {200, 40, 40};
  anim.palettes = {pal};
  FlcPicture frame(8, 8, 1);
  frame.at(0, 7) = 0;  // the bottom left pixel is the sprite's transparent colour
  // Both frames are alike, so the pixel checks do not depend on which one is showing when the loop
  // ends.
  anim.frames = {frame, frame};
  Put("MainUI/team.flc", EncodeFlc(anim));

  struct Row {
    const char* what;
    int index;
    bool escape;
    uint64_t at;      // the present the input comes after
    uint64_t passes;  // presents the loop makes
    bool drawn;
  } const rows[] = {
      {"a click ends it", 0, false, 3, 3, true},
      {"Escape ends it", 0, true, 2, 2, true},
      {"a missing animation ends at once", 1, false, 0, 0, false},
      {"an index outside the table does nothing", 4, false, 0, 0, false},
      {"a negative index does nothing", -1, false, 0, 0, false},
  };
  for (const Row& r : rows) {
    // Inputs are scheduled by present number and the counter runs on from row to row, so each
    // row's times are relative to this start.
    const uint64_t start = Presents();
    // Rows with 0 get no input: the call has to return by itself, without a single present.
    if (r.at) {
      if (r.escape)
        plat::test::In().At(uint32_t(start + r.at)).Key(1);
      else
        plat::test::In().At(uint32_t(start + r.at)).Move(0, 0).LUp();
    }
    PlayTutorialFlc(50, 60, r.index);
    EXPECT_EQ(Presents() - start, r.passes) << r.what;
    // Without a pass nothing new is drawn, and the back buffer may still hold an earlier row's
    // picture.
    if (r.passes) {
      // With the animation placed at 50,60 this is its pixel 3,3; x 49 is one column to its left
      // and stays black.
      EXPECT_EQ(Back(53, 63) != 0, r.drawn) << r.what;
      EXPECT_EQ(Back(49, 63), 0) << r.what;
    }
  }
}

TEST_P(LoadingTest, MoviePathIsBounded) {
  char out[MAX_PATH];
  MakeMoviePath(out, "m01.avi");
  EXPECT_EQ(std::string(out), prog.path() + "\\CGmovie\\m01.avi");
  // A media root, when set, takes the place of the program folder at the front of the path.
  plat::MutableConfig().mediaRoot = "/media/disc";
  MakeMoviePath(out, "m01.avi");
  EXPECT_EQ(std::string(out), "/media/disc\\CGmovie\\m01.avi");
  char small[12];
  std::memset(small, '#', sizeof small);
  // "/media/disc" is 11 characters, which with the terminator fills the 12 bytes exactly; the rest
  // of the path is cut off.
  MakeMoviePath(small, std::string(300, 'x').c_str(), sizeof small);
  EXPECT_EQ(std::string(small), std::string("/media/disc"));
  plat::MutableConfig().mediaRoot.clear();
}

FRAME_LAYOUTS(LoadingTest);

TEST(StageNumber, FromTheMapFileName) {
  CGameWorld world;
  world.m_pTriggleExecutor = new CTriggleExecutor;
  CTrigger trigger;
  EXPECT_EQ(GetStageNumber(), 0);  // no game state
  g_pGameWorld = &world;
  EXPECT_EQ(GetStageNumber(), 0);  // no script
  // Kept aside so that the same executor can be put back after the check without one.
  CTriggleExecutor* executor = world.m_pTriggleExecutor;
  world.m_pTriggleExecutor = nullptr;
  EXPECT_EQ(GetStageNumber(), 0);  // no executor
  world.m_pTriggleExecutor = executor;
  executor->m_pTrigger = &trigger;
  // The number is the run of digits after the marker, or at the start of a name without one:
  // "Nstage3b.krm" stops at the b and gives 3. A repeated marker is skipped, a leading zero is
  // harmless, no digits give 0, and a longer number is held at 999999999.
  struct Row {
    const char* name;
    int n;
  } const rows[] = {
      {"Nstage12.krm", 12},
      {"Nstage07.krm", 7},
      {"12.krm", 12},
      {"Nstage3b.krm", 3},
      {"abc.krm", 0},
      {"", 0},
      {"Nstage.krm", 0},
      {"NstageNstage4.krm", 4},
      {"nstage5.krm", 0},                       // the marker is matched exactly
      {"99999999999999999999.krm", 999999999},  // never overflows
  };
  for (const Row& r : rows) {
    trigger.m_szMapFileName = r.name;
    EXPECT_EQ(GetStageNumber(), r.n) << r.name;
  }
  // trigger is declared after world and so destroyed first; unhooking it keeps the executor from
  // holding a dangling pointer when world goes.
  executor->m_pTrigger = nullptr;
  g_pGameWorld = nullptr;
}

}  // namespace
