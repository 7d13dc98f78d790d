// The older job-change screen: its loose pictures, the day and the gold,
// the panel a hero cell opens (with no hero), opened and closed again and
// again, and the close button popping the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "helpers/town_fixture.h"
#include "support/sample_folder.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_title.h"
#include "town/JobCertify.h"

namespace {

// Runs the screen on loose picture files in the program folder; no package is put there.
class JobCertifyTest : public TownScreenTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    for (const auto& pictures :
         {quel::tools::JobCertifyPictures(), quel::tools::PartyPanelPictures(), quel::tools::TitleScreenPictures()})
      for (const auto& p : pictures)
        if (Loose(p.name)) Put(Slashed(p.name), p.bytes);
    NewWorld();
    g_pGameWorld->m_nDay = 12;
    g_pGameWorld->m_nGold = 3456;
    app.m_pMainWnd = &wnd;
  }
  // Matches by part of the name. The dot in "b2." keeps longer names such as b21.bmp from
  // matching.
  static bool Loose(const std::string& name) {
    for (const char* n : {"xth601", "xth701", "xth702", "dj101", "dj102", "b2.", "xtc106", "xtc107"})
      if (name.find(n) != std::string::npos) return true;
    return false;
  }
  // Picture names carry backslashes, while the files are written under paths with forward slashes.
  static std::string Slashed(std::string name) {
    for (char& c : name)
      if (c == '\\') c = '/';
    return name;
  }
};

TEST_P(JobCertifyTest, TextsCellsAndThePanelOpenedAgainAndAgain) {
  // A plain screen underneath, so that closing the one under test has something to return to.
  auto* below = Push<CGameProc>();
  auto* screen = Push<CJobCertify>();
  EXPECT_EQ(Text(screen->Box(0)), "12" + std::string(g_strDays.GetString()));
  EXPECT_EQ(Text(screen->Box(2)), "3456");
  EXPECT_EQ(Text(screen->Box(1)), "");
  EXPECT_EQ(Text(screen->Box(3)), "");
  ASSERT_NE(screen->CloseButton()->m_pBmp, nullptr);
  // Checked before any frame has run, so the picture must be loaded by the time Push returns.
  EXPECT_NE(screen->CloseButton()->m_pBmp->m_lpDDS, nullptr) << "the loose button picture";
  Frame();
  EXPECT_SCREEN_MATCHES("town", std::string("job_certify_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));

  Click(20, 300);  // between the cells
  EXPECT_TRUE(screen->m_helper.m_bClosed);
  for (int k : {0, 3, 4, 7}) {  // a cell of each corner opens the panel with no hero
    SCOPED_TRACE(k);
    // Cells lie four to a row, 89 pixels apart across and 131 down, and the click lands 5 pixels
    // inside. For k = 7 that is column 3 of row 1: x = 39 + 267 + 5 = 311 and y = 111 + 131 + 5 =
    // 247.
    Click(39 + 89 * (k % 4) + 5, 111 + 131 * (k / 4) + 5);
    ASSERT_FALSE(screen->m_helper.m_bClosed);
    EXPECT_TRUE(screen->m_helper.Built());
    EXPECT_EQ(screen->m_helper.Hero(), nullptr);
    // All seven boxes are there and empty, because the panel has no hero to describe.
    for (int b = 0; b < 7; ++b) EXPECT_EQ(Text(screen->m_helper.Box(b)), "");
    if (k == 0) {
      Frame();
      EXPECT_SCREEN_MATCHES("town", std::string("job_helper_") + (Is565() ? "L565" : "L555") + ".png",
                            BackAreaPng(RECT{0, 0, 640, 480}));
    }
    Click(40, 110);  // the left arrow does nothing
    ASSERT_FALSE(screen->m_helper.m_bClosed);
    Press(screen->m_helper.CloseButton());
    // The helper is a member of the screen and outlasts its panel, so it can still be asked after
    // closing, and the next turn of the loop opens it again.
    EXPECT_TRUE(screen->m_helper.m_bClosed);
    EXPECT_FALSE(screen->m_helper.Built()) << "closing frees what the panel made";
  }
  Press(screen->CloseButton());
  Frame();
  // Compared with the screen underneath; the popped one is not touched any more.
  EXPECT_EQ(wnd.m_pCurProc, below);
}

TEST_P(JobCertifyTest, MissingPicturesStillOpenAndClose) {
  // The files have to go before Push, because that is when the screen loads its pictures.
  for (const char* name : {"MainUI/xth601.bmp", "MainUI/xth701.bmp", "MainUI/b2.bmp"})
    std::remove((prog.path() + "/" + name).c_str());
  Push<CGameProc>();
  auto* screen = Push<CJobCertify>();
  Frame();
  // A point inside the first cell. The panel opens even though its own pictures are among those
  // removed.
  Click(50, 120);
  EXPECT_FALSE(screen->m_helper.m_bClosed);
  Frame();  // the window's teardown frees the open panel
}

// The sample folder holds every loose picture the two load.
TEST_P(JobCertifyTest, TheSampleFolderHoldsItsPictures) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  Push<CGameProc>();
  auto* screen = Push<CJobCertify>();
  // The panel has to be open before the table below is filled: its controls exist just while it is
  // built, and closing frees them.
  Click(50, 120);
  ASSERT_FALSE(screen->m_helper.m_bClosed);
  const CJobHelper& h = screen->m_helper;
  // Pairs each picture with a short name, so a failure says which control has none.
  const struct {
    const char* what;
    const CDibBmp* picture;
  } pictures[] = {
      {"screen", screen->Background()},
      {"up", screen->UpButton()->m_pBmp},
      {"down", screen->DownButton()->m_pBmp},
      {"close", screen->CloseButton()->m_pBmp},
      {"panel", h.Background()},
      {"left", h.LeftButton()->m_pBmp},
      {"right", h.RightButton()->m_pBmp},
      {"third", h.ThirdButton()->m_pBmp},
      {"panel close", h.CloseButton()->m_pBmp},
  };
  for (const auto& p : pictures) EXPECT_TRUE(HasPicture(p.picture)) << p.what;
}

// Instantiates the TEST_P cases above, which would not run otherwise.
GAME_WORLD_LAYOUTS(JobCertifyTest);

}  // namespace
