// The save and load screens: the listing with no files and with scattered
// slots, the save screen's slot clicks and stamps, and the load screen as
// the player sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GlobalTexts.h"
#include "helpers/save_fixture.h"
#include "support/screen_compare.h"
#include "system/Load.h"
#include "system/Save.h"
#include "tools/lib/save_writer.h"
#include "vantrel/textview.h"

namespace {

using Bytes = std::vector<uint8_t>;

POINT SlotCentre(int i) { return POINT{465, 128 + 32 * i}; }

// Gives each listed file its own stamp, place and colour, so a line or picture shown for the wrong
// slot can be told apart.
class SaveScreensTest : public SaveGameTest {
 protected:
  void Press(POINT p) { Click(int(p.x), int(p.y)); }
  // A save whose picture is a pattern of its own colour (5-5-5).
  static Bytes SaveWith(const char* stamp, const char* place, uint16_t colour) {
    quel::tools::SaveEnvelope e;
    e.stamp = stamp;
    e.place = place;
    // A board of 20-pixel squares: pixel (0, 0) sums to 0 and is white, (20, 0) sums to 1 and
    // takes the colour, (20, 20) sums to 2 and is white again.
    e.picture = quel::tools::SavePictureBytes(
        160, 120, [colour](int x, int y) { return uint16_t((x / 20 + y / 20) % 2 ? colour : 0x7FFF); });
    return quel::tools::SaveFileBytes(e);
  }
  void Scatter() {
    PutSlot(2, SaveWith(" 1 early", "first place", 0x7C00));
    PutSlot(5, SaveWith(" 2 later", "second place", 0x03E0));
    // The prefix promises 17 characters and three follow. The slot does hold a file, so it must be
    // listed as unreadable and not as unused.
    PutSlot(7, Bytes{17, 'n', 'o', 't'});
  }
  static std::string LineText(const PreSL& s, int i) { return s.Line(i)->GetText(); }
};

TEST_P(SaveScreensTest, ListingWithNoFilesAndWithScatteredSlots) {
  NewWorld();
  for (const bool load : {true, false}) {
    // The casts give both branches the common base type that the conditional needs; PreSL is then
    // reached by dynamic_cast.
    auto* screen = load ? static_cast<CGameProc*>(new CLoad) : static_cast<CGameProc*>(new CSave);
    wnd().PushProc(screen);
    const PreSL& s = *dynamic_cast<PreSL*>(screen);
    for (int i = load ? 0 : 1; i < kSaveSlotCount; ++i) EXPECT_EQ(LineText(s, i), g_strUnusedSlot.GetString()) << i;
    EXPECT_EQ(s.SelectedSlot(), load ? -1 : 0) << "the save screen starts on slot 1";
    Frame();
    wnd().PopProc();
  }
  Scatter();
  for (const bool load : {true, false}) {
    auto* screen = load ? static_cast<CGameProc*>(new CLoad) : static_cast<CGameProc*>(new CSave);
    wnd().PushProc(screen);
    const PreSL& s = *dynamic_cast<PreSL*>(screen);
    if (load) {
      EXPECT_EQ(s.SelectedSlot(), 1) << "the first slot holding a file";
      EXPECT_EQ(LineText(s, 0), g_strUnusedSlot.GetString());
      EXPECT_EQ(LineText(s, 1), " 1 early");
    }
    EXPECT_EQ(LineText(s, 4), " 2 later");
    EXPECT_EQ(LineText(s, 6), g_strUnreadableSlot.GetString());
    EXPECT_EQ(s.Description(4)->GetText(), "second place");
    // Indexes 1 and 4 are slots 2 and 5. The unreadable slot 7 has no picture on either screen.
    for (int i = 0; i < kSaveSlotCount; ++i)
      EXPECT_EQ(s.Picture(i) != nullptr, load && (i == 1 || i == 4)) << "pictures on the load screen only: " << i;
    Frame();
    wnd().PopProc();
  }
  FreeDeferred();
}

TEST_P(SaveScreensTest, SaveScreenStampsTheClickedSlotAndWritesIt) {
  NewWorld()->m_nStage = 2;
  Scatter();
  auto* save = new CSave;
  wnd().PushProc(save);
  // Kept from the opening minute. As the clock does not move before the first slot click, the same
  // text must turn up on the next slot.
  const std::string first = LineText(*save, 0);
  EXPECT_NE(first, g_strUnusedSlot.GetString());
  EXPECT_EQ(save->Description(0)->GetText(), PlaceDescriptionAt(2));
  Press(SlotCentre(4));
  EXPECT_EQ(LineText(*save, 0), g_strUnusedSlot.GetString()) << "the slot left gets its listed line back";
  EXPECT_EQ(LineText(*save, 4), first) << "same minute, same stamp";
  // Moving the clock between two clicks shows that the stamp is taken anew at the click and not
  // once when the screen opens.
  plat::test::SetWallTime(2026, 12, 31, 9, 7);
  Press(SlotCentre(3));
  EXPECT_EQ(LineText(*save, 4), " 2 later");
  // The minute 7 is filled to two digits as 07, while the hour 9 stands as a single digit.
  const std::string stamp = " 12 \xa4\xeb 31 \xa4\xe9  9 : 07";
  EXPECT_EQ(LineText(*save, 3), stamp);
  Press(POINT{700, 10});  // nowhere
  EXPECT_EQ(save->SelectedSlot(), 3);
  Press(POINT{590, 422});
  EXPECT_NE(dynamic_cast<TitleStandIn*>(Current()), nullptr);
  // Index 3 on the screen is slot 4 in the file name. The head must hold the stamp shown at the
  // last slot click.
  SaveHead head;
  ASSERT_EQ(ReadSaveHead(SaveSlotPath(4).c_str(), &head), SaveHeadStatus::Ok);
  EXPECT_EQ(head.stamp, stamp.c_str());
  EXPECT_EQ(head.place, PlaceDescriptionAt(2));
  // Slot 5 was chosen for a while and then left. Only OK writes, and only to the slot chosen then,
  // so its file must still equal the bytes Scatter put there.
  EXPECT_EQ(Slot(5), SaveWith(" 2 later", "second place", 0x03E0)) << "the other slots untouched";
  FreeDeferred();
}

TEST_P(SaveScreensTest, LoadScreenScreenshot) {
  NewWorld();
  Scatter();
  wnd().PushProc(new CLoad);
  // The pointer is set to a fixed place so that the frame compared does not depend on where it was
  // before.
  Frame({{plat::InputKind::Move, 620, 20}});
  // Each pixel layout has its own reference picture, as the same colours are stored differently in
  // 5-6-5 and 5-5-5.
  EXPECT_SCREEN_MATCHES("system", std::string("load_screen_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

SAVE_GAME_LAYOUTS(SaveScreensTest);

}  // namespace
