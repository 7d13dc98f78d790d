// The title screen: the five settings read at construction, the menu after
// the intro and the fade, the quit box, new game, and the guard around the
// set-up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "graphics/MmxBlender.h"
#include "graphics/UnitSize.h"
#include "helpers/screen_fixture.h"
#include "map/ControlMapProc.h"
#include "package/ZipPackage.h"
#include "plat/settings.h"
#include "plat/test_hooks_gfx.h"
#include "plat/test_hooks_media.h"
#include "support/game_fixture.h"
#include "town/MainUIProc.h"
#include "vantrel/directdraw.h"
#include "world/GameWorld.h"

namespace {

// Drives the title either as a whole program through CBasicApp or as a bare CMainUIProc, with
// scripted input, fake movies and injected failures.
class TitleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The unit size is saved before the defaults overwrite it and is put back in TearDown. The
    // other setting globals get their defaults again in the next set-up.
    savedUnitSize_ = g_nUnitSize;
    DefaultSettingGlobals();
  }
  void TearDown() override {
    // Deleting is fine when no world was made. The fakes and injected failures are global, so they
    // are cleared here to keep them out of later tests.
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    g_nUnitSize = savedUnitSize_;
    plat::test::ClearFakeMovies();
    plat::test::ClearFails();
    GameTest::TearDown();
  }
  // Gives no value unless a number could be read, so a missing setting and one stored as text look
  // the same to the caller.
  static std::optional<DWORD> Stored(const char* name) {
    DWORD v = 0;
    if (plat::Settings::ReadDword("", name, &v) != plat::SettingStatus::Ok) return std::nullopt;
    return v;
  }
  // The program started on the title folder: intro, title, fade.
  void Start(CBasicApp& app) {
    WriteTitleFolder(prog);
    g_szDirName[0] = '\0';  // start-up fills it
    ASSERT_TRUE(app.InitInstance());
    // The window keeps ownership of the screen; title is a borrowed pointer, and null if another
    // screen is current.
    title = dynamic_cast<CMainUIProc*>(app.m_pPlayWnd->m_pCurProc);
    ASSERT_NE(title, nullptr);
  }
  // A click at (x, y) in the frames to come.
  static void Click(CBasicApp& app, int x, int y, int frames = 4) {
    // Script times are counted in presented frames from now: the press comes one frame ahead and
    // the release two, which leaves the rest of the default 4 frames for the result to show.
    const uint32_t now = uint32_t(plat::test::PresentCount());
    plat::test::In().At(now + 1).Move(x, y).LDown().At(now + 2).LUp();
    plat::test::RunFrames(app, frames);
  }
  static POINT At(CCtrl* c) { return POINT{c->m_rcRect.left, c->m_rcRect.top}; }

  CMainUIProc* title = nullptr;

 private:
  int savedUnitSize_ = 80;
};

// An out-of-range number is limited in the global but left as it was in the store: a UnitSize of 0
// gives 52 with 0 still stored, and 1000000 gives 192. A value that counts as missing leaves the
// default in the global and writes it to the store.
TEST_F(TitleTest, SettingsAreTakenInRangeAndMissingOnesWrittenBack) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: none; "str": a text value; else a number
    // Not always the global named like the setting: the MoveSpeed rows check g_nMoveStep.
    int* global;
    int want;
    DWORD wantStored;
  };
  // Stored values last from row to row, so a name's nullptr row, which writes nothing, has to stay
  // ahead of the rows that store a value for it.
  const Case cases[] = {
      {"UnitSize", nullptr, &g_nUnitSize, 80, 80},
      {"UnitSize", "120", &g_nUnitSize, 120, 120},
      {"UnitSize", "0", &g_nUnitSize, 52, 0},
      {"UnitSize", "1000000", &g_nUnitSize, 192, 1000000},
      {"UnitSize", "4294967295", &g_nUnitSize, 80, 80},  // a stored -1 counts as missing
      // The walking step comes back from the move row's value.
      {"MoveSpeed", nullptr, &g_nMoveStep, 3, 60},
      {"MoveSpeed", "80", &g_nMoveStep, 2, 80},
      {"MoveSpeed", "10", &g_nMoveStep, 6, 10},
      {"MoveSpeed", "4000000000", &g_nMoveStep, 1, 4000000000u},
      {"ShowDlgSpeed", "str", &g_nShowDlgSpeed, 2000, 2000},
      {"ShowDlgSpeed", "0", &g_nShowDlgSpeed, 1000, 0},
      {"ShowDlgSpeed", "4000", &g_nShowDlgSpeed, 4000, 4000},
      {"SoundVolumn", nullptr, &g_nSoundVolume, 0, 0},
      {"SoundVolumn", "500", &g_nSoundVolume, 100, 500},
      {"SoundVolumn", "50", &g_nSoundVolume, 50, 50},
      {"MusicVolumn", "4294967294", &g_nMusicVolume, 10000, 4294967294u},
      {"MusicVolumn", "7000", &g_nMusicVolume, 7000, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.stored ? c.stored : "none"));
    // Text is handled first, since std::stoul would throw on "str".
    if (c.stored && std::string(c.stored) == "str") {
      ASSERT_TRUE(plat::Settings::WriteString("", c.name, "fast"));
    } else if (c.stored) {
      ASSERT_TRUE(plat::Settings::WriteDword("", c.name, DWORD(std::stoul(c.stored))));
    }
    // Resets the globals before each construction, so a result cannot be left over from the row
    // before.
    DefaultSettingGlobals();
    { CMainUIProc t; }
    EXPECT_EQ(*c.global, c.want);
    EXPECT_EQ(Stored(c.name), c.wantStored);
  }
  // The last SoundVolumn row stored 50, and the MusicVolumn rows after it read that same 50 again
  // when they construct the title.
  EXPECT_EQ(CDS_Buffer::m_lVolume, -2500) << "the sounds take the last sound setting read";
  // All five exist now; a stored size beats one from the command line.
  for (const char* n : {"UnitSize", "MoveSpeed", "ShowDlgSpeed", "SoundVolumn", "MusicVolumn"}) {
    EXPECT_TRUE(Stored(n).has_value()) << n;
  }
  // The stored 150 and the 100 in the global differ on purpose, so the result shows which of them
  // won.
  ASSERT_TRUE(plat::Settings::WriteDword("", "UnitSize", 150));
  g_nUnitSize = 100;
  { CMainUIProc t; }
  EXPECT_EQ(g_nUnitSize, 150);
}

TEST_F(TitleTest, StartShowsTheMenuAfterTheFadeWithNoMusicOfItsOwn) {
  CBasicApp app;
  Start(app);
  EXPECT_NE(g_MmxBlender.m_wHalfMask, 0) << "set up before any other screen";
  EXPECT_NE(g_pGameWorld, nullptr);
  EXPECT_EQ(g_pLoadingPicture, nullptr);
  // 16 levels of the fade, each shown; the last one is not.
  EXPECT_GE(plat::test::PresentCount(), 15u);
  EXPECT_TRUE(MusicEvents(plat::test::SoundEvent::Play).empty());
  ASSERT_EQ(title->Mode(), 0);
  ASSERT_EQ(title->Group().GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const POINT p = At(title->Group().GetAt(i));
    EXPECT_EQ(p.x, 251);
    // Buttons are 34 pixels apart, so the five tops are 156, 190, 224, 258 and 292. The other
    // tests click by these positions: y = 170 falls on the first button and y = 305 on the last.
    EXPECT_EQ(p.y, 156 + 34 * i);
  }
  // The whole picture is the title's own: no black left by the fade.
  plat::test::RunFrames(app, 1);
  EXPECT_NE(plat::test::Back().At(10, 10), 0);
  EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(TitleTest, QuitBoxNoGivesTheMenuBackAndYesEndsTheProgram) {
  CBasicApp app;
  Start(app);
  Click(app, 20, 20);  // outside every button
  EXPECT_EQ(title->Mode(), 0);
  EXPECT_EQ(title->Group().GetCount(), 5);

  // Mode changes from 0 to 1, and the five menu buttons are replaced by the two of the box.
  Click(app, 300, 305);  // quit
  ASSERT_EQ(title->Mode(), 1);
  ASSERT_EQ(title->Group().GetCount(), 2);
  // The first button is "yes" and starts at x = 360; the second is "no" and starts at 288. The
  // clicks below at x = 380 and x = 300 hit them in turn.
  EXPECT_EQ(At(title->Group().GetAt(0)).x, 360);
  EXPECT_EQ(At(title->Group().GetAt(1)).x, 288);
  // A click beside the buttons does not close the box.
  Click(app, 20, 20);
  EXPECT_EQ(title->Mode(), 1);

  Click(app, 300, 290);  // no
  EXPECT_EQ(title->Mode(), 0);
  EXPECT_EQ(title->Group().GetCount(), 5);

  Click(app, 300, 305);
  // Scripted by hand because the return value of RunFrames is needed: fewer than 20 frames run
  // means the loop ended by itself.
  const uint32_t now = uint32_t(plat::test::PresentCount());
  plat::test::In().At(now + 1).Move(380, 290).LDown().At(now + 2).LUp();
  EXPECT_LT(plat::test::RunFrames(app, 20), 20) << "yes posts the quit";
  EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(TitleTest, IntroEndsOnAClickAndNewGameMakesAStateWhenNoneIsLeft) {
  plat::test::FakeMovie("CGOpen.avi", 8, 8, 100000, 50);  // would run for hours
  // The click is scripted before the start because the intro plays inside Start, which does not
  // return until the title is up.
  plat::test::In().At(3).LDown().At(5).LUp();
  CBasicApp app;
  Start(app);
  // Covers the intro and the fade together; a movie played to its end would go far past this
  // bound.
  EXPECT_LT(plat::test::PresentCount(), 60u);

  // As the system menu's return to the title leaves it.
  delete g_pGameWorld;
  // The pointer must be null after the delete: the check below relies on it to show that new game
  // made a state, and TearDown deletes whatever it holds.
  g_pGameWorld = nullptr;
  plat::test::FakeMovie("opening2.avi", 8, 8, 100000, 50);
  const uint32_t now = uint32_t(plat::test::PresentCount());
  // The click falls on the first menu button; the later key press cuts the second long movie
  // short, so that the map screen is reached within the 12 frames.
  plat::test::In().At(now + 1).Move(300, 170).LDown().At(now + 2).LUp().At(now + 6).Key(57);
  plat::test::RunFrames(app, 12);
  ASSERT_NE(g_pGameWorld, nullptr);
  EXPECT_NE(dynamic_cast<CControlMapProc*>(app.m_pPlayWnd->m_pCurProc), nullptr);
  EXPECT_EQ(app.ExitInstance(), 0);
}

// Works without the application object, so the package, the display and their globals are set up
// and taken down by hand.
TEST_F(TitleTest, ALibraryFailureInTheSetUpLeavesAPartialTitle) {
  WriteTitleFolder(prog);
  CZipPackage pkg;
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  g_pZipPackage = &pkg;
  g_lpDD = new CDirectDraw;
  ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  {
    // The inner scope destroys the title while the display and the package are still there.
    CMainUIProc t;
    // Armed after construction, so the failure strikes in OnBeginProc, which has to catch the
    // exception itself and log it.
    plat::test::Fail("CDibBmp::Attach", plat::FaultMode::Throw);
    t.OnBeginProc();
    EXPECT_TRUE(DebugLogged("CMainUI::OnBeginProc() function failed!!!!!!!"));
    EXPECT_NE(g_pGameWorld, nullptr) << "the steps before the failure stand";
    EXPECT_EQ(t.Group().GetCount(), 1) << "the button whose picture failed, and no more";
    // Updating the half-built title must still work and report success.
    EXPECT_TRUE(t.OnUpdate());
  }
  delete g_lpDD;
  g_lpDD = nullptr;
  // The global points at the local pkg, so it has to be cleared before the test returns.
  g_pZipPackage = nullptr;
}

}  // namespace
