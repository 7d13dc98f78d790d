/*
 * Takes the application object through start-up, frames and shutdown in a made-up game folder and
 * checks what each stage leaves behind. The fixture writes a small set of game files, and a test
 * then changes the conditions, such as a stored setting, a removed package, an armed fault or
 * another running copy, before it calls InitInstance. Results are read from engine globals, the
 * exit code and the recorded message boxes. ExitInstance is called even after InitInstance
 * returned false, because it gives the exit code and the globals must be null afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "package/ZipPackage.h"
#include "plat/fault.h"
#include "plat/settings.h"
#include "support/game_fixture.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "tools/lib/zip_writer.h"
#include "town/MainUIProc.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"

namespace {

using plat::test::SoundEvent;

class AppStart : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Start-up overwrites this global, so the old value is kept here and put back in TearDown;
    // otherwise one test's 120 or 100 would reach the next.
    savedUnitSize_ = g_nUnitSize;
    quel::tools::Picture cursor(4, 4, {255, 255, 255});
    cursor.At(0, 0) = {255, 0, 255};
    const auto bmp = quel::tools::EncodeBmp24(cursor);
    prog.Write("cursor.bmp", std::string(bmp.begin(), bmp.end()));
    prog.Write("sound/readme.txt", "");
    ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/sound/slg002.mp3",
                                        quel::tools::Mp3Bytes(quel::tools::ToneSamples(330, 200, 22050, 1), 22050, 1)));
    // InitInstance refuses to start without Data.slg, so an archive with a single entry stands in
    // for the game's data.
    const auto package = quel::tools::BuildZip({quel::tools::MakeZipEntry("readme.txt", {'x'})});
    prog.Write("Data.slg", std::string(package.begin(), package.end()));
    prog.Write("Mapsection/readme.txt", "");
    // The 40 is the frame delay in milliseconds; the first test finds it again as 160 in the
    // marker's m_nDelay.
    ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/Mapsection/Hong.flc",
                                        quel::tools::EncodeFlc(quel::tools::PatternAnimation(8, 8, 2, false, 40))));
    // The second-copy test also relies on this: a first character still zero shows that the start
    // stopped before the folder was stored.
    g_szDirName[0] = '\0';  // start-up fills it
  }
  void TearDown() override {
    // Runs even when an ASSERT ended the test early, so an armed fault is not left for the next
    // one.
    plat::ClearFaults();
    g_nUnitSize = savedUnitSize_;
    GameTest::TearDown();
  }
  // Meant for after ExitInstance but while the app still lives, since it reads m_pPlayWnd from it.
  static void ExpectAllGlobalsNull(const CBasicApp& app) {
    EXPECT_EQ(app.m_pPlayWnd, nullptr);
    EXPECT_EQ(g_lpDD, nullptr);
    EXPECT_EQ(g_pGameWorld, nullptr);
    EXPECT_EQ(g_pMarkerGox, nullptr);
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(g_pZipPackage, nullptr);
  }

 private:
  int savedUnitSize_ = 80;
};

TEST_F(AppStart, StartsRunsFramesAndCleansEverythingUp) {
  CBasicApp app;
  app.SetCommandLine("120");
  // These are running totals, so the test compares differences: one more initialise after
  // InitInstance, one more uninitialise after ExitInstance.
  const int coInit = plat::CoInitializeCount(), coUninit = plat::CoUninitializeCount();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(std::string(g_szDirName), prog.path() + "/");
  EXPECT_EQ(g_nUnitSize, 120);
  EXPECT_TRUE(plat::test::WindowOpen());
  EXPECT_TRUE(plat::test::WindowShown());
  EXPECT_EQ(plat::test::WindowTitle(), "Quelmara SLG");
  EXPECT_FALSE(plat::test::SystemCursorShown());
  ASSERT_NE(app.m_pPlayWnd, nullptr);
  EXPECT_EQ(app.m_pMainWnd, app.m_pPlayWnd);
  EXPECT_NE(dynamic_cast<CMainUIProc*>(app.m_pPlayWnd->m_pCurProc), nullptr);
  EXPECT_NE(g_pGameWorld, nullptr) << "the title screen makes the game state";
  EXPECT_EQ(g_pInput->m_bEnable, 1);
  ASSERT_NE(g_pMarkerGox, nullptr);
  EXPECT_EQ(g_pMarkerGox->m_nDelay, 160) << "four times the file's 40 ms";
  EXPECT_NE(g_pZipPackage, nullptr);
  EXPECT_EQ(plat::CoInitializeCount(), coInit + 1);
  EXPECT_EQ(plat::Settings::ReadDword("", "UnitSize", nullptr), plat::SettingStatus::Ok)
      << "a missing setting is stored from the command line's size";
  EXPECT_TRUE(MusicEvents(SoundEvent::Play).empty()) << "the title plays no music of its own";

  // Counted from here, so that anything presented during start-up does not matter: five frames
  // must add exactly five.
  const auto presents = plat::test::PresentCount();
  EXPECT_EQ(plat::test::RunFrames(app, 5), 5);
  EXPECT_EQ(plat::test::PresentCount(), presents + 5);
  EXPECT_TRUE(app.OnIdle(0));

  EXPECT_EQ(app.ExitInstance(), 0);
  ExpectAllGlobalsNull(app);
  EXPECT_EQ(plat::CoUninitializeCount(), coUninit + 1);
}

TEST_F(AppStart, StoredUnitSizeBeatsTheCommandLine) {
  // Stored before InitInstance, which reads it. 100 differs from both the command line's 150 and
  // the fixture's 80, so the result tells which source won.
  ASSERT_TRUE(plat::Settings::WriteDword("", "UnitSize", 100));
  CBasicApp app;
  app.SetCommandLine("150");
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(g_nUnitSize, 100);
  app.ExitInstance();
}

TEST_F(AppStart, MissingPackageIsToldAndEndsTheProgram) {
  std::filesystem::remove(prog.path() + "/Data.slg");
  CBasicApp app;
  EXPECT_FALSE(app.InitInstance());
  EXPECT_FALSE(plat::test::WindowOpen());
  // The player is told where the game looked and how to make a folder.
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  const std::string told = plat::test::MessageBoxes()[0].text;
  // The folder is expected with a full stop straight after it, so the message names it without the
  // trailing slash that g_szDirName carries.
  for (const std::string& part :
       {std::string("Data.slg"), prog.path() + ".", std::string("make-sample-game DIR"), std::string("--data DIR")})
    EXPECT_NE(told.find(part), std::string::npos) << part << " in " << told;
  EXPECT_EQ(told.find('\n'), std::string::npos) << "one line";
  // A failed start exits with 1, while a second copy, which is no error, exits with 0.
  EXPECT_EQ(app.ExitInstance(), 1);
  ExpectAllGlobalsNull(app);
}

TEST_F(AppStart, APackageThatFailsToOpenIsNoMissingData) {
  std::filesystem::remove(prog.path() + "/Data.slg");
  prog.Write("data.slg", "not a package");  // found without case, then refused by the reader
  CBasicApp app;
  ASSERT_TRUE(app.InitInstance());
  // The package object exists although it could not be opened, so a non-null g_pZipPackage does
  // not mean that its files can be read.
  EXPECT_FALSE(g_pZipPackage->IsOpened());
  for (const auto& box : plat::test::MessageBoxes())
    EXPECT_EQ(box.text.find("make-sample-game"), std::string::npos) << box.text;
  app.ExitInstance();
}

TEST_F(AppStart, NoDisplaySurfacesIsAnErrorNotAStart) {
  plat::ArmFault("CDirectDraw::CreatePrimary", plat::FaultMode::Error);
  CBasicApp app;
  EXPECT_FALSE(app.InitInstance());
  ASSERT_FALSE(plat::test::MessageBoxes().empty());
  // Looks at the last box only, which leaves room for other messages before the one about the
  // display.
  EXPECT_NE(plat::test::MessageBoxes().back().text.find("display"), std::string::npos);
  EXPECT_EQ(app.ExitInstance(), 1);
  ExpectAllGlobalsNull(app);
}

TEST_F(AppStart, ASecondCopyTouchesNothing) {
  plat::test::SetOtherInstances(1);
  CBasicApp app;
  EXPECT_FALSE(app.InitInstance());
  EXPECT_FALSE(plat::test::WindowOpen());
  EXPECT_EQ(g_szDirName[0], '\0');
  EXPECT_EQ(app.ExitInstance(), 0);
  ExpectAllGlobalsNull(app);
}

// A write killed part-way leaves its temporary file: start-up removes those
// of the slots and the settings, in the folder the game writes, and nothing
// else; a second copy removes nothing (the first may be writing them).
TEST_F(AppStart, StartUpRemovesTheLeftoversOfKilledWritesOnly) {
  // The names sit on both sides of each limit: slot 08 is cleaned but 09 is not, and another
  // prefix or a doubled ending keeps a file. A cleanup by a broad *.tmp pattern would fail here.
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {"save/save01.krx.tmp", true}, {"save/save08.krx.tmp", true},  {"settings.ini.tmp", true},
      {"save/save01.krx", false},    {"save/save09.krx.tmp", false}, {"save/old01.krx.tmp", false},
      {"save/notes.tmp", false},     {"settings.ini", false},        {"settings.ini.tmp.tmp", false},
  };
  for (const auto& f : files) user.Write(f.name, "[]\nUnitSize = dword:80\n");  // settings.ini as written
  prog.Write("save/save02.krx.tmp", "x");  // the game folder is no place the game writes

  // The second copy goes first, over the same files, so that everything must still be there when
  // the real start follows.
  plat::test::SetOtherInstances(1);
  {
    // The inner block destroys this app before the next one is made.
    CBasicApp second;
    EXPECT_FALSE(second.InitInstance());
    second.ExitInstance();
  }
  for (const auto& f : files) EXPECT_TRUE(std::filesystem::exists(user.path() + "/" + f.name)) << f.name;

  plat::test::SetOtherInstances(0);
  CBasicApp app;
  ASSERT_TRUE(app.InitInstance());
  for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(user.path() + "/" + f.name), !f.removed) << f.name;
  EXPECT_TRUE(std::filesystem::exists(prog.path() + "/save/save02.krx.tmp"));
  app.ExitInstance();
}

}  // namespace
