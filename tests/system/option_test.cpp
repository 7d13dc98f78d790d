// The options screen: start values and bars from the settings, the arrows at
// their limits, OK applying and storing in order, cancel changing nothing.
#include <gtest/gtest.h>

#include <optional>

#include "frame/Btn3State.h"
#include "graphics/UnitSize.h"
#include "plat/audio.h"
#include "plat/settings.h"
#include "system/Option.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "town/MainUIProc.h"
#include "town/helpers/screen_fixture.h"
#include "vantrel/sound.h"
#include "world/Options.h"

namespace {

// Opens COption over the settings globals, presses its arrows and checks the rows, then what
// ApplyAndStore leaves in the globals, the settings store and the sound players. Rows 0 to 4 go
// with g_nShowDlgSpeed, g_nMoveStep, g_nUnitSize, g_nSoundVolume and g_nMusicVolume; arrow 0 is
// the left one and 1 the right. A screen takes its start values from the globals as it opens, so a
// test sets those first. Presses change the screen's own rows until ApplyAndStore runs, and
// dropping the screen without it is cancel.
class OptionTest : public TitleScreensTest {
 protected:
  void SetUp() override {
    TitleScreensTest::SetUp();
    savedSize = g_nUnitSize;
    DefaultSettingGlobals();
  }
  void TearDown() override {
    // The screen goes before the base takes its surroundings down, and the unit size, a global
    // that outlives the test, gets its old value back.
    screen.reset();
    g_nUnitSize = savedSize;
    TitleScreensTest::TearDown();
  }
  COption& Open() {
    // Replaces the screen before, so a reference from an earlier call must not be used after this.
    screen = std::make_unique<COption>();
    screen->OnBeginProc();
    return *screen;
  }
  // A left-button release over a control's top-left area.
  void Press(CBtn3State* b, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Input({{plat::InputKind::Move, int(b->m_rcRect.left) + 20, int(b->m_rcRect.top) + 15}});
      screen->OnLButtonUp();
    }
  }
  static std::optional<DWORD> Stored(const char* name) {
    DWORD v = 0;
    // A name never stored gives nullopt as well, which is how the cancel test sees that nothing
    // was written.
    if (plat::Settings::ReadDword("", name, &v) != plat::SettingStatus::Ok) return std::nullopt;
    return v;
  }

  std::unique_ptr<COption> screen;
  int savedSize = 80;
};

TEST_F(OptionTest, DefaultsGiveTheStartRowsBarsAndDisabledArrows) {
  COption& o = Open();
  const int values[5] = {2000, 60, 80, 0, 0};
  // The unit size bar is 175 pixels when full, at 192. A press moves the size by 14 and the bar by
  // 17.5 pixels, so 80, eight steps lower, gives 175 - 140 = 35.
  const int bars[5] = {140, 70, 35, 0, 0};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(o.Value(r), values[r]) << r;
    EXPECT_EQ(o.BarWidth(r), bars[r]) << r;
    EXPECT_TRUE(o.Arrow(r, 1)->m_bEnabled) << r;
    EXPECT_EQ(o.Arrow(r, 0)->m_rcRect.left, 179);
    EXPECT_EQ(o.Arrow(r, 1)->m_rcRect.left, 408);
    EXPECT_EQ(o.Arrow(r, 0)->m_rcRect.top, 104 + 58 * r);
  }
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(o.Arrow(r, 0)->m_bEnabled) << r;
  EXPECT_FALSE(o.Arrow(3, 0)->m_bEnabled) << "sound at 0";
  EXPECT_FALSE(o.Arrow(4, 0)->m_bEnabled) << "music at 0";
  EXPECT_TRUE(o.OnUpdate());
}

TEST_F(OptionTest, ArrowsStepClampAndReenableTheOtherSide) {
  COption& o = Open();
  Press(o.Arrow(2, 1), 2);
  EXPECT_EQ(o.Value(2), 108);
  // Eight steps lie between 80 and 192 and two are used, so six of these ten presses act and the
  // rest meet a disabled arrow.
  Press(o.Arrow(2, 1), 10);
  EXPECT_EQ(o.Value(2), 192);
  EXPECT_FALSE(o.Arrow(2, 1)->m_bEnabled);
  EXPECT_EQ(o.BarWidth(2), 175);
  Press(o.Arrow(2, 1));
  EXPECT_EQ(o.Value(2), 192) << "refused at the end";
  Press(o.Arrow(2, 0));
  EXPECT_EQ(o.Value(2), 178);
  EXPECT_TRUE(o.Arrow(2, 1)->m_bEnabled);

  Press(o.Arrow(3, 1));
  EXPECT_TRUE(o.Arrow(3, 0)->m_bEnabled) << "sound moved off its end";
  EXPECT_EQ(o.BarWidth(3), 17);

  // Move row: left is slower.
  Press(o.Arrow(1, 0), 2);
  EXPECT_EQ(o.Value(1), 80);
  Press(o.Arrow(1, 1), 3);
  EXPECT_EQ(o.Value(1), 50);
  Input({{plat::InputKind::Move, 10, 10}});
  o.OnLButtonUp();  // outside every button: nothing
  EXPECT_EQ(o.Value(1), 50);
}

TEST_F(OptionTest, ApplyAndStoreSetsTheGlobalsAndWritesAllFiveToComeBackAtTheNextStart) {
  struct Case {
    int arrowRow, arrowSide, presses;
    int* global;
    int want;
  };
  const Case cases[] = {
      {0, 1, 2, &g_nShowDlgSpeed, 1000},  // row 0 stays 1000 ms
      {1, 0, 2, &g_nMoveStep, 2},         // row 80
      {1, 1, 6, &g_nMoveStep, 6},         // row 0 taken as 10
      {3, 1, 0, &g_nSoundVolume, 10},     // row 0 stores 10
      {4, 1, 10, &g_nMusicVolume, 10000}, {4, 1, 0, &g_nMusicVolume, 5000}, {2, 1, 1, &g_nUnitSize, 94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrowRow);
    // Each case starts from the defaults, so the presses are counted from rows at 2000, 60, 80, 0
    // and 0: six to the right on the move row go from 60 to 0.
    DefaultSettingGlobals();
    COption& o = Open();
    Press(o.Arrow(c.arrowRow, c.arrowSide), c.presses);
    o.ApplyAndStore();
    EXPECT_EQ(*c.global, c.want);
    EXPECT_EQ(Stored("UnitSize"), DWORD(g_nUnitSize));
    EXPECT_EQ(Stored("MoveSpeed"), DWORD(g_nMoveSpeed));
    EXPECT_EQ(Stored("ShowDlgSpeed"), DWORD(g_nShowDlgSpeed));
    EXPECT_EQ(Stored("SoundVolumn"), DWORD(g_nSoundVolume));
    EXPECT_EQ(Stored("MusicVolumn"), DWORD(g_nMusicVolume));
    // The next run starts from the defaults and reads the file.
    DefaultSettingGlobals();
    LoadTitleSettings();
    EXPECT_EQ(*c.global, c.want) << "at the next start";
  }
  // The last case left the music at its start value 5000, and the player's level is that minus
  // 10000.
  EXPECT_EQ(CMP3Player::m_lVolume, -5000);
}

TEST_F(OptionTest, MusicRowReachesThePlayingPieceAndCancelChangesNothing) {
  prog.Write("sound/readme.txt", "");  // the folder
  ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/sound/slg002.mp3",
                                      quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 500, 22050, 1), 22050, 1)));
  PlayMusicLooped("sound\\slg002.mp3");
  COption& o = Open();
  Press(o.Arrow(4, 1), 10);
  Press(o.Arrow(0, 0), 3);
  screen.reset();  // cancel: nothing applied
  EXPECT_EQ(g_nMusicVolume, 5000);
  EXPECT_EQ(g_nShowDlgSpeed, 2000);
  EXPECT_FALSE(Stored("MusicVolumn").has_value());

  COption& again = Open();
  EXPECT_EQ(again.Value(4), 0) << "a new screen starts from the globals";
  Press(again.Arrow(4, 1), 10);
  // Cleared so that a volume event found below comes from ApplyAndStore and not from starting the
  // piece.
  plat::test::ClearSoundEvents();
  again.ApplyAndStore();
  EXPECT_EQ(CMP3Player::m_lVolume, 0);
  const auto vols = MusicEvents(plat::test::SoundEvent::Volume);
  ASSERT_FALSE(vols.empty()) << "the playing piece takes the volume at once";
  EXPECT_EQ(vols.back().volume, 128);
  EXPECT_EQ(g_nMusicVolume, 10000);
}

// The sound row's place in its range gives the sounds the level the music
// row gives the music at the same place. (Its first step is stored as 10,
// which is also what its 0 stores, so it opens and sounds as 0.)
TEST_F(OptionTest, SoundRowActsOnTheSoundsByTheMusicRowsScale) {
  prog.Write("sound/readme.txt", "");
  ASSERT_TRUE(quel::tools::WriteToneWav(prog.path() + "/sound/p20.wav", 440, 100));
  // A single press is left out: the sound row's first step stores the same 10 as its 0, so there
  // the two rows would not agree.
  for (int presses : {0, 2, 5, 10}) {
    SCOPED_TRACE(presses);
    DefaultSettingGlobals();
    COption& o = Open();
    Press(o.Arrow(3, 1), presses);
    Press(o.Arrow(4, 1), presses);
    o.ApplyAndStore();
    plat::test::ClearSoundEvents();
    CDS_Buffer sound;
    ASSERT_TRUE(sound.LoadWave(g_lpSound, (prog.path() + "/sound/p20.wav").c_str(), 1));
    sound.Play(0);
    ASSERT_EQ(plat::test::SoundEvents().size(), 2u);
    EXPECT_EQ(plat::test::SoundEvents()[1].volume, plat::MixerVolume(CMP3Player::m_lVolume));
    EXPECT_EQ(CDS_Buffer::m_lVolume, CMP3Player::m_lVolume);
  }
}

TEST_F(OptionTest, OutOfRangeSettingsKeepTheBarsInside) {
  g_nShowDlgSpeed = 50000;
  // By this row's 17.5 pixels to 14 units, a size of 10 would give a width of -52.5, so the bar
  // has to stop at 0.
  g_nUnitSize = 10;
  g_nMusicVolume = 100;  // raised to 5000 by the screen
  COption& o = Open();
  EXPECT_EQ(g_nMusicVolume, 5000);
  EXPECT_EQ(o.BarWidth(0), 0);
  EXPECT_EQ(o.BarWidth(2), 0);
  EXPECT_TRUE(o.OnUpdate());
}

}  // namespace
