// The script's animations and pictures: each plays once (or for its time)
// in frames over the map and ends, also when its file is missing; the files
// stay inside the program folder. The victory and defeat frames and a
// picture cut at the screen's edge are compared with checked-in pictures.
#include <filesystem>
#include <string>
#include <vector>

#include "../world/helpers/unit_on_map.h"
#include "helpers/action_fixture.h"
#include "plat/test_hooks.h"
#include "support/screen_compare.h"
#include "tools/lib/bmp_writer.h"

namespace {

using quel::tools::KrtRecord;

// Runs animation and picture actions through one-shot triggers while a present hook samples the
// back surface at each shown frame, so a drawing is judged by pixel colour, frame count and
// elapsed time. SetUp writes the sample files, and Watch or a test's own hook fills frames_ and
// seen_. These counters are shared by the rounds of a test, so each round zeroes them and takes
// its hook away before the next one starts.
const quel::tools::Rgb kSign{40, 200, 120};

class ScriptPictureTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    if (HasFatalFailure()) return;
    PutAnimation("effectflic/spin.flc", 40, 30, 4, {230, 60, 200});
    quel::tools::Picture sign(100, 60, kSign);
    // The bright band covers rows 20 to 39 only, so the picture test's sample at row 10 still
    // finds kSign.
    for (int y = 20; y < 40; ++y)
      for (int x = 0; x < 100; ++x) sign.At(x, y) = {250, 250, 250};
    sign.At(0, 0) = {255, 0, 255};  // the key
    Put("pic/sign.bmp", quel::tools::EncodeBmp24(sign));
    // Lies beside the program folder, not in it, so "..\" plus its file name leads to it. It is
    // plain red, which makes a single drawn frame of it show up in the red counter.
    outside_ = prog.path() + "-outside.bmp";
    quel::tools::Picture red(100, 60, {255, 0, 0});
    const auto bytes = quel::tools::EncodeBmp24(red);
    FILE* f = std::fopen(outside_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  void TearDown() override {
    std::remove(outside_.c_str());
    // Also reached with an id that the test has already removed.
    plat::test::RemovePresentHook(hook_);
    ActionTest::TearDown();
  }
  // Counts the frames shown and those whose back surface holds the colour
  // at the point.
  void Watch(POINT at, uint16_t colour) {
    // Captures the point and colour by copy, because the hook goes on running after Watch has
    // returned and its parameters are gone.
    hook_ = plat::test::OnPresent([=, this](uint64_t) {
      ++frames_;
      if (plat::test::Back().At(int(at.x), int(at.y)) == colour) ++seen_;
    });
  }
  static POINT CellOnScreen(int x, int y) {
    const POINT cell{x, y};
    return g_pCurMap->CellToScreen(&cell);
  }

  std::string outside_;
  int hook_ = -1;
  int frames_ = 0, seen_ = 0;
};

TEST_P(ScriptPictureTest, AnimationsPlayOnceAndEnd) {
  // Role graphics of solid sprites in place of the files these tests lack.
  TestRoles roles;
  OnMap(leader_);
  leader_->m_pCareerAni = &roles.ani;
  leader_->TakeStandOfFacing();
  g_pCurMap->BuildFrameList();
  // The sprite before any action; every row must leave the unit with this same one, whether the
  // animation played or not.
  CGoxBmp* kept = leader_->m_pCurSprite;
  const POINT at = CellOnScreen(3, 4);
  const uint16_t ink = Px(230, 60, 200);
  // The code alone decides the pending flag here: 20003 stays pending in all its rows and 20027 is
  // done in both of its rows, even with a missing file.
  const struct {
    const char* what;
    KrtRecord action;
    int pending;
    bool shows;
  } cases[] = {
      {"on the unit", Rec(20003, {"ID0", "spin.flc"}), 1, false},
      {"on the area's top-left cell", Rec(20027, {"A,L:3,T:4,R:6,B:8", "spin.flc"}), 0, true},
      {"a missing file", Rec(20027, {"A,L:3,T:4,R:6,B:8", "none.flc"}), 0, false},
      {"a unit missing from the map", Rec(20003, {"ID55", "spin.flc"}), 1, false},
      {"a name outside the folder", Rec(20003, {"ID0", "..\\..\\spin.flc"}), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frames_ = seen_ = 0;
    Watch(POINT{at.x + 10, at.y + 10}, ink);
    CTrigger* t = RunOnce({c.action});
    plat::test::RemovePresentHook(hook_);
    EXPECT_EQ(Pending(t, 0), c.pending);
    // Four frames of 40 ms at 16 ms a frame, and no long wait.
    EXPECT_LT(frames_, 30);
    // A false shows asserts nothing about the colour; the row on the unit is judged by its frame
    // count instead.
    if (c.shows) {
      EXPECT_GT(seen_, 0);
    }
    if (std::string(c.what) == "on the unit") {
      // Four pictures of 40 ms last 160 ms, about ten frames at 16 ms, so a count above four shows
      // that each picture is held for more than one frame.
      EXPECT_GT(frames_, 4);
    }
    EXPECT_EQ(leader_->m_pCurSprite, kept);
  }
}

TEST_P(ScriptPictureTest, PictureShowsForFourSeconds) {
  const POINT at = CellOnScreen(4, 6);
  // A name that gives no picture still waits the full time; only an area off the screen ends the
  // action without a single frame.
  const struct {
    const char* what;
    std::string area, name;
    bool shown, timed;
  } cases[] = {
      {"in the folder", "A,L:4,T:6,R:5,B:7", "pic\\sign.bmp", true, true},
      {"missing keeps its time", "A,L:4,T:6,R:5,B:7", "pic\\gone.bmp", false, true},
      {"outside the folder", "A,L:4,T:6,R:5,B:7", "..\\" + std::filesystem::path(outside_).filename().string(), false,
       true},
      {"an absolute name", "A,L:4,T:6,R:5,B:7", outside_, false, true},
      {"printf characters", "A,L:4,T:6,R:5,B:7", "pic\\%s%n%x.bmp", false, true},
      {"off the screen", "A,L:40,T:90,R:41,B:91", "pic\\sign.bmp", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frames_ = seen_ = 0;
    int red = 0;
    hook_ = plat::test::OnPresent([&](uint64_t) {
      ++frames_;
      // Fifty across and ten down is inside the 100 by 60 picture and above its bright band.
      const uint16_t px = plat::test::Back().At(int(at.x) + 50, int(at.y) + 10);
      seen_ += px == Px(kSign.r, kSign.g, kSign.b);
      red += px == Px(255, 0, 0);
    });
    const uint32_t start = GetTickCount();
    CTrigger* t = RunOnce({Rec(20028, {c.area, c.name})});
    // The hook refers to red, a local of this round, so it has to go before the round ends.
    plat::test::RemovePresentHook(hook_);
    EXPECT_EQ(Pending(t, 0), 0);
    EXPECT_EQ(seen_ > 0, c.shown);
    EXPECT_EQ(red, 0);
    if (c.timed) {
      EXPECT_GE(GetTickCount() - start, 4000u);
      EXPECT_LT(GetTickCount() - start, 4100u);
    } else {
      EXPECT_EQ(frames_, 0);
    }
  }
}

// A suite of its own lets the screen comparisons be instantiated with SCRIPT_LAYOUTS, while the
// tests above use SCRIPT_LAYOUT_ONE.
class ScriptScreensTest : public ScriptPictureTest {};

TEST_P(ScriptScreensTest, PictureCutAtTheScreensEdge) {
  // Cell (9, 2) starts 60 pixels short of the right edge.
  const POINT at = CellOnScreen(9, 2);
  // The picture is 100 wide, so a start from 541 to 639 makes it cross column 640: 541 + 100 =
  // 641.
  ASSERT_GT(at.x, 540);
  ASSERT_LT(at.x, 640);
  hook_ = plat::test::OnPresent([&](uint64_t) {
    if (++frames_ == 3)
      EXPECT_SCREEN_MATCHES("script", std::string("picture_edge_") + LayoutName({GetParam(), 0}) + ".png",
                            BackAreaPng(RECT{at.x - 8, at.y, 640, at.y + 60}));
  });
  RunOnce({Rec(20028, {"A,L:9,T:2,R:9,B:2", "pic\\sign.bmp"})});
}

TEST_P(ScriptScreensTest, VictoryAndDefeatFrames) {
  PutAnimation("effectflic/win.flc", 60, 30, 3, {250, 200, 40}, 80);
  PutAnimation("effectflic/winalpha.flc", 80, 40, 3, {60, 60, 120}, 80);
  PutAnimation("effectflic/lost.flc", 60, 30, 3, {200, 30, 30}, 80);
  PutAnimation("effectflic/lostalpha.flc", 80, 40, 3, {60, 100, 60}, 80);
  const std::string layout = LayoutName({GetParam(), 0});
  for (const char* result : {"RS0", "RS1"}) {
    SCOPED_TRACE(result);
    frames_ = 0;
    const bool won = std::string(result) == "RS0";
    // From the ninth frame on, the victory round gets a click at every frame; the defeat round
    // gets none and has to end by itself.
    hook_ = plat::test::OnPresent([&](uint64_t) {
      if (++frames_ == 2)
        EXPECT_SCREEN_MATCHES("script", std::string(won ? "victory_" : "defeat_") + layout + ".png",
                              BackAreaPng(won ? RECT{0, 0, 200, 240} : RECT{120, 130, 220, 230}));
      // The result panel waits for a click.
      if (won && frames_ > 8) plat::PushInput({plat::InputKind::LUp, 320, 240});
    });
    g_nShowDlgSpeed = 16;
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20010, {result})}));
    Frames(1);
    plat::test::RemovePresentHook(hook_);
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    // The defeat is the last round, so only the victory has to prepare a fresh map for a
    // successor.
    if (!won) break;
    NewMap<C_Map>();
  }
}

SCRIPT_LAYOUT_ONE(ScriptPictureTest);
SCRIPT_LAYOUTS(ScriptScreensTest);

}  // namespace
