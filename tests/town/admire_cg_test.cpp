// The movie gallery: the mask read at opening (and created when missing),
// open and locked thumbnails, which cells play, the hover frame, the close
// area.
#include <gtest/gtest.h>

#include "plat/settings.h"
#include "plat/test_hooks_gfx.h"
#include "plat/test_hooks_media.h"
#include "town/AdmireCGProc.h"
#include "town/helpers/screen_fixture.h"
#include "world/Options.h"

namespace {

class GalleryTest : public TitleScreensTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    TitleScreensTest::TearDown();
  }
  // Draws the gallery and returns the back pixel at (x, y).
  static uint16_t Drawn(CAdmireCGProc& g, int x, int y) {
    g.OnUpdate();
    return plat::test::Back().At(x, y);
  }
  // Whether a click in the cell played its movie (a fake one of 2 frames).
  static bool Plays(CAdmireCGProc& g, int cell) {
    static const POINT centres[7] = {{235, 120}, {414, 120}, {146, 238}, {325, 238},
                                     {503, 238}, {235, 356}, {414, 356}};
    const auto before = plat::test::PresentCount();
    Input({{plat::InputKind::Move, int(centres[cell].x), int(centres[cell].y)}});
    g.OnLButtonUp();
    return plat::test::PresentCount() > before;
  }
  static std::optional<DWORD> Mask() {
    DWORD v = 0;
    if (plat::Settings::ReadDword("", "CGPlay", &v) != plat::SettingStatus::Ok) return std::nullopt;
    return v;
  }
};

TEST_F(GalleryTest, CellsOpenByTheMaskReadAtEachClick) {
  plat::test::FakeMovie("CGOpen.avi", 4, 4, 2, 40);
  for (int n = 1; n <= 6; ++n) plat::test::FakeMovie("CG0" + std::to_string(n) + ".avi", 4, 4, 2, 40);
  struct Case {
    std::optional<DWORD> stored;
    bool open[7];
  };
  const Case cases[] = {
      {std::nullopt, {true, false, false, false, false, false, false}},
      {5u, {true, true, false, true, false, false, false}},
      {0x3Fu, {true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? int(*c.stored) : -1);
    if (c.stored) {
      ASSERT_TRUE(plat::Settings::WriteDword("", "CGPlay", *c.stored));
    }
    CAdmireCGProc g;
    g.OnBeginProc();
    EXPECT_EQ(Mask(), c.stored ? *c.stored : 0u) << "a missing mask is created as 0";
    for (int cell = 0; cell < 7; ++cell) {
      EXPECT_EQ(Plays(g, cell), c.open[cell]) << cell;
    }
  }
  // A mask that vanished after opening reads as none, not as all bits.
  CAdmireCGProc g;
  g.OnBeginProc();
  ASSERT_TRUE(plat::Settings::WriteString("", "CGPlay", "gone"));
  EXPECT_FALSE(Plays(g, 1));
  EXPECT_TRUE(Plays(g, 0));
}

TEST_F(GalleryTest, ThumbnailsHoverFrameAndTheCloseArea) {
  ASSERT_TRUE(plat::Settings::WriteDword("", "CGPlay", 1));
  CAdmireCGProc g;
  g.OnBeginProc();
  MoveTo(5, 5);
  const uint16_t open = Drawn(g, 342 + 20, 66 + 20), locked = Drawn(g, 74 + 20, 185 + 20);
  EXPECT_NE(open, locked) << "cell 1 shows its own thumbnail, cell 2 the locked one";
  EXPECT_EQ(Drawn(g, 253 + 20, 185 + 20), locked);

  EXPECT_EQ(CAdmireCGProc::CellAt({163, 66}), 0);
  EXPECT_EQ(CAdmireCGProc::CellAt({307, 66}), -1) << "right edges are outside";
  EXPECT_EQ(CAdmireCGProc::CellAt({575 - 1, 292 - 1}), 4);
  const uint16_t plain = Drawn(g, 342, 66);
  MoveTo(400, 100);
  EXPECT_NE(Drawn(g, 342, 66), plain) << "the hover frame two pixels outside the cell";

  g.OnRButtonUp();
  g.OnKeyDown();  // both do nothing
  EXPECT_TRUE(g.OnUpdate());
}

}  // namespace
