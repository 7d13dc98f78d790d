// The older bar's save file: its bytes against fields laid out by hand, a
// round trip onto the map its flag names, damaged files refused with the
// running game untouched, and the live slots and the older ones kept apart;
// then the bar's save and load pages over those files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "helpers/save_fixture.h"
#include "map/FieldMap.h"
#include "script/Trigger.h"
#include "system/BarProc.h"
#include "system/Load.h"
#include "system/OldSave.h"
#include "system/PreSL.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/old_save_writer.h"
#include "tools/lib/sample_title.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"

namespace {

using Bytes = std::vector<uint8_t>;
using quel::tools::OldSaveFields;

// Checks the older bar's save files from three sides: the bytes WriteOldSave makes are compared
// with ones a separate writer lays out, ReadOldSaveAside loads a file into a LoadedOldSave without
// touching the running game, and PutOldSaveInPlace then swaps that game in. The second half
// reaches the same files by clicking through CBarProc's pages. A test makes a world first with
// Game or NewWorld, then calls InStage, which works on g_pGameWorld. Older slots (save/old0N.krx)
// and live slots (save/save0N.krx) share numbers but not files, and slot N is row N - 1 on a page.
class OldSaveTest : public SaveGameTest {
 protected:
  void SetUp() override {
    SaveGameTest::SetUp();
    if (HasFatalFailure()) return;
    // The field map is the battle map's bytes under a second name, so the map name held by the
    // loaded script tells which of the two stages a save came back to.
    prog.Write("stage/field.krm", prog.Read("stage/battle.krm"));
    quel::tools::KrtFile script;
    script.mapFileName = "field.krm";
    Put("data/field.krt", quel::tools::WriteStageScript(script));
  }
  void TearDown() override {
    g_nUnitRecordSpare = 0;
    SaveGameTest::TearDown();
  }
  // The running game in a stage on its map, under a plain screen standing
  // for the game screen and (unless the bar is pushed) one for the bar.
  void InStage(bool field, bool barStandIn = true) {
    // g_pGameWorld must exist already. The script, which names the map file, and an empty map of
    // the wanted class are both in place before LoadStageMap is called.
    g_pGameWorld->m_pTriggleExecutor->LoadFile(field ? "data\\field.krt" : "data\\battle.krt");
    if (field)
      g_pCurMap = new CFieldMap;
    else
      g_pCurMap = new CBattleMap;
    ASSERT_TRUE(g_pGameWorld->LoadStageMap());
    // On top of the title from SetUp this makes a depth of 3, or 2 when the caller pushes the real
    // bar itself, which brings it to 3 again.
    wnd().PushProc(new TitleStandIn);
    if (barStandIn) wnd().PushProc(new TitleStandIn);
  }
  // A stage script naming the map, then the body of a fresh game on stage.
  static Bytes State(const char* map, int stage) {
    quel::tools::KrtFile script;
    script.mapFileName = map;
    Bytes b = quel::tools::WriteStageScript(script);
    const Bytes body = quel::tools::BodyBytes(SmallBody(stage));
    // The body starts right after the script's last byte with no length put between them, so a
    // reader has to find the end of the script from the script itself.
    b.insert(b.end(), body.begin(), body.end());
    return b;
  }
  Bytes OldSlot(int n) const {
    const std::string s = prog.Read("save/old0" + std::to_string(n) + ".krx");
    return Bytes(s.begin(), s.end());
  }
  void PutOldSlot(int n, const Bytes& b) const {
    prog.Write("save/old0" + std::to_string(n) + ".krx", std::string(b.begin(), b.end()));
  }
};

TEST_P(OldSaveTest, TheFileIsLaidOutAsItsTable) {
  OldSaveFields f;
  f.title = "ab";
  f.place = "xyz";
  f.fieldMode = 1;
  f.state = {0xAA, 0xBB};
  // Each text is a length byte and its characters, the flag takes four bytes with the low one
  // first (1, 0, 0, 0), and the state runs on to the end of the file without a length.
  EXPECT_EQ(quel::tools::OldSaveFileBytes(f), (Bytes{2, 'a', 'b', 3, 'x', 'y', 'z', 1, 0, 0, 0, 0xAA, 0xBB}));
  // 300 is 0x012C and does not fit in one length byte, so 0xFF comes first, then the length in two
  // bytes, low byte first: 2C 01.
  f.title = std::string(300, 't');
  const Bytes longTitle = quel::tools::OldSaveFileBytes(f);
  EXPECT_EQ(Bytes(longTitle.begin(), longTitle.begin() + 4), (Bytes{0xFF, 0x2C, 0x01, 't'}));

  // The game's own file of a small state in a stage.
  NewWorld()->m_nStage = 3;
  InStage(false);
  CString why;
  ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(2), OldSaveHead{"T", PlaceDescriptionAt(3), 0}, *g_pGameWorld, &why))
      << why.GetString();
  // SmallBody describes a new world, so this comparison holds only while nothing but the stage
  // number is changed in the saved state after NewWorld.
  f = OldSaveFields{"T", PlaceDescriptionAt(3), 0, State("battle.krm", 3)};
  EXPECT_EQ(OldSlot(2), quel::tools::OldSaveFileBytes(f));
  EXPECT_FALSE(prog.Exists("save/old02.krx.tmp"));
  EXPECT_FALSE(HasSlot(2)) << "no live slot is written";
}

TEST_P(OldSaveTest, TitleJoinsLeaderCareerAndStampWithASingleDigitMinute) {
  CGameWorld* w = Game();
  SYSTEMTIME t{};
  t.wMonth = 3;
  t.wDay = 7;
  t.wHour = 9;
  t.wMinute = 5;
  // Month, day and hour are padded to two places with a space but the minute is not, so five past
  // nine ends in " 9 : 5".
  const CString stamp = " 3 \xa4\xeb 7 \xa4\xe9  9 : 5";
  EXPECT_EQ(OldSaveTitle(*w, t), CString("lead  ") + w->m_arUnits[0]->m_szCareerName + "  " + stamp);
  // Without units the name and the career are empty, but the two spaces after each stay, which
  // makes the four spaces before the stamp.
  w->DeletePlayerUnits();
  EXPECT_EQ(OldSaveTitle(*w, t), CString("    ") + stamp) << "no party: no leader";
}

TEST_P(OldSaveTest, RoundTripOntoTheMapOfItsFlag) {
  for (bool field : {false, true}) {
    SCOPED_TRACE(field ? "field map" : "battle map");
    CGameWorld* const old = Game();
    InStage(field);
    g_nUnitRecordSpare = 0;
    CString why;
    ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(1), OldSaveHead{"t", "p", field}, *old, &why));
    // Set to the world map's tag although the game is in a stage, so a load that recorded a stage
    // tag would show up in the check below.
    const CString tag = g_strSaveTag = kSaveTagWorldMap;
    const int tutorial = g_nMusterTutorial;
    // A value other than the 0 in force during the write, so the checks can tell the two modes
    // apart: after a field load it is 0, after a battle load still 9.
    g_nUnitRecordSpare = 9;
    LoadedOldSave save;
    ASSERT_TRUE(ReadOldSaveAside(OldSaveSlotPath(1).c_str(), &save, &why)) << why.GetString();
    EXPECT_EQ(g_pGameWorld, old) << "nothing changes before it is put in place";
    // The loaded game is handed over here and save is spent. The old world may be gone afterwards,
    // so old serves only as an address to compare with.
    PutOldSaveInPlace(std::move(save));

    EXPECT_EQ(Depth(), 2) << "the title and the new game screen";
    if (field) {
      EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
      EXPECT_TRUE(IsKindOf<CFieldMap>(g_pCurMap));
      EXPECT_EQ(g_nUnitRecordSpare, 0);
    } else {
      EXPECT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
      EXPECT_TRUE(IsKindOf<CBattleMap>(g_pCurMap));
      EXPECT_EQ(g_nUnitRecordSpare, 9);
    }
    ASSERT_NE(g_pGameWorld, nullptr);
    EXPECT_NE(g_pGameWorld, old);
    CGameWorld& w = *g_pGameWorld;
    EXPECT_EQ(w.m_nGold, 4321);
    EXPECT_EQ(w.m_nDay, 17);
    ASSERT_EQ(w.m_arUnits.GetSize(), 2);
    EXPECT_EQ(w.m_arUnits[1]->m_strName, "friend");
    EXPECT_EQ(w.m_pTriggleExecutor->m_pTrigger->m_szMapFileName, field ? "field.krm" : "battle.krm");
    EXPECT_EQ(g_pCurMap->m_arUnits.GetSize(), 0) << "no unit is put on the map";
    EXPECT_EQ(g_strSaveTag, tag) << "no tag is recorded";
    EXPECT_EQ(g_nMusterTutorial, tutorial);
    Frame();

    g_nUnitRecordSpare = 0;  // the records carry it
    // Saving the loaded game again must give the first file byte for byte, which catches a field
    // that is written but not read back, even after a frame has run.
    ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(3), OldSaveHead{"t", "p", field}, w, &why));
    EXPECT_EQ(OldSlot(3), OldSlot(1));
    wnd().PopProc();
    FreeDeferred();
    g_strSaveTag = kSaveTagStage;
  }
}

// The career-name count of the body (two names, the first "Hero") as value.
Bytes WithCareerCount(Bytes b, uint32_t value) {
  // The count 2 as four bytes, low one first, then the length and text of the first name. The long
  // pattern is needed because a bare 2 could match elsewhere in the file.
  const uint8_t mark[] = {2, 0, 0, 0, 4, 'H', 'e', 'r', 'o'};
  auto at = std::search(b.begin(), b.end(), std::begin(mark), std::end(mark));
  // ASSERT macros need a function returning void, so a pattern not found is only recorded here and
  // the write below is guarded by hand.
  EXPECT_NE(at, b.end());
  if (at != b.end())
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
  return b;
}

TEST_P(OldSaveTest, DamagedFilesAreRefusedWithTheGameUntouched) {
  const OldSaveFields good{"t", "p", 0, State("battle.krm", 1)};
  auto with = [&](const std::function<void(OldSaveFields&)>& edit) {
    OldSaveFields f = good;
    edit(f);
    return quel::tools::OldSaveFileBytes(f);
  };
  const Bytes whole = quel::tools::OldSaveFileBytes(good);
  quel::tools::SaveEnvelope live;
  live.body = quel::tools::BodyBytes(SmallBody(1));
  // With one-letter texts the head is 2 + 2 + 4 = 8 bytes, so a cut after 5 falls inside the flag.
  // The two false counts are the largest signed 32-bit value and, read as signed, -1.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"cut inside the head", Bytes(whole.begin(), whole.begin() + 5)},
      {"cut inside the game state", Bytes(whole.begin(), whole.end() - 9)},
      {"a live save", quel::tools::SaveFileBytes(live)},
      {"a field-mode flag of 2", with([](OldSaveFields& f) { f.fieldMode = 2; })},
      {"a count past the end of the file", WithCareerCount(whole, 0x7FFFFFFF)},
      {"a negative count", WithCareerCount(whole, 0xFFFFFFFF)},
      {"a map outside the stage folder", with([](OldSaveFields& f) { f.state = State("..\\data\\unit.gox", 1); })},
      {"a missing map", with([](OldSaveFields& f) { f.state = State("gone.krm", 1); })},
  };
  // The file outside the stage folder has to exist, or that case would be no different from the
  // map that is not there.
  ASSERT_TRUE(prog.Exists("data/unit.gox"));
  CGameWorld* const world = Game();
  InStage(false);
  C_Map* const map = g_pCurMap;
  const RECT view = g_rcMapView;
  g_nUnitRecordSpare = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutOldSlot(4, c.file);
    LoadedOldSave save;
    CString why;
    EXPECT_FALSE(ReadOldSaveAside(OldSaveSlotPath(4).c_str(), &save, &why));
    EXPECT_FALSE(why.IsEmpty());
    // A refused read leaves no half-built world behind for the caller.
    EXPECT_EQ(save.game.world, nullptr);
    EXPECT_EQ(g_pGameWorld, world);
    EXPECT_EQ(world->m_nGold, 4321);
    EXPECT_EQ(world->m_arUnits.GetSize(), 2);
    EXPECT_EQ(g_pCurMap, map);
    EXPECT_EQ(std::memcmp(&g_rcMapView, &view, sizeof view), 0);
    EXPECT_EQ(g_strSaveTag, kSaveTagStage);
    EXPECT_EQ(g_nUnitRecordSpare, 5);
    EXPECT_EQ(Depth(), 3);
  }
  LoadedOldSave save;
  CString why;
  EXPECT_FALSE(ReadOldSaveAside(OldSaveSlotPath(5).c_str(), &save, &why)) << "no file";
}

TEST_P(OldSaveTest, LiveAndOlderSlotsStayApart) {
  Game();
  InStage(false);
  quel::tools::SaveEnvelope e;
  e.body = quel::tools::BodyBytes(SmallBody(1));
  const Bytes live = quel::tools::SaveFileBytes(e);
  PutSlot(1, live);
  CString why;
  for (int n = 1; n <= kSaveSlotCount; ++n)
    ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(n), OldSaveHead{"t", "p", 0}, *g_pGameWorld, &why));
  EXPECT_EQ(Slot(1), live) << "the live slot is unchanged byte for byte";
  for (int n = 2; n <= kSaveSlotCount; ++n) EXPECT_FALSE(HasSlot(n));

  // Each reader over the other's file.
  PutSlot(2, OldSlot(2));
  LoadedSave asLive;
  EXPECT_FALSE(ReadSaveAside(SaveSlotPath(2).c_str(), &asLive, &why));
  wnd().PushProc(new CLoad);
  auto* load = dynamic_cast<CLoad*>(Current());
  ASSERT_NE(load, nullptr);
  // Rows count from 0 and slots from 1: row 0 is the live save in slot 1 with its stamp, row 1 the
  // older file copied to live slot 2.
  EXPECT_EQ(load->ListedText(0), e.stamp.c_str());
  EXPECT_EQ(load->ListedText(1), g_strUnreadableSlot);
  wnd().PopProc();
  PutOldSlot(2, live);
  OldSaveHead head;
  EXPECT_EQ(ReadOldSaveHead(OldSaveSlotPath(2).c_str(), &head), OldSaveHeadStatus::LiveSave);
  EXPECT_EQ(ReadOldSaveHead(OldSaveSlotPath(3).c_str(), &head), OldSaveHeadStatus::Ok);
  EXPECT_EQ(head.title, "t");
}

SAVE_GAME_LAYOUTS(OldSaveTest);

// The bar pushed over the game, its pictures loose under the program folder.
class BarSavePagesTest : public OldSaveTest {
 protected:
  void SetUp() override {
    OldSaveTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<quel::tools::NamedBytes> pictures = quel::tools::TitleScreenPictures();
    for (auto& p : quel::tools::SystemScreenPictures()) pictures.push_back(p);
    for (const auto& p : pictures)
      for (const char* name : {"b1", "b2", "xt500", "xt501", "xt502"})
        if (p.name == std::string("MainUI\\") + name + ".bmp")
          prog.Write(std::string("MainUI/") + name + ".bmp", std::string(p.bytes.begin(), p.bytes.end()));
    for (int i = 0; i <= 8; ++i) {
      const std::string name = "MainUI/xt90" + std::to_string(i) + ".bmp";
      const Bytes strip = quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(40, 26, std::to_string(i)));
      prog.Write(name, std::string(strip.begin(), strip.end()));
    }
    const Bytes loading = quel::tools::EncodeBmp24(quel::tools::Picture(640, 480, {90, 90, 120}));
    prog.Write("MainUI/xt400.bmp", std::string(loading.begin(), loading.end()));
  }
  CBarProc* OpenBar(bool fieldMode = false) {
    auto* bar = new CBarProc;
    // The mode is set before the bar is pushed, and a frame runs before its button is used. The
    // tests press the page buttons only after this press has opened the bar.
    bar->m_bFieldMode = fieldMode;
    wnd().PushProc(bar);
    Frame();
    Press(bar->m_pBarButton);
    EXPECT_TRUE(bar->m_bExpanded);
    return bar;
  }
  void Press(const CBtn3State* b) {
    ASSERT_NE(b, nullptr);
    Click(b->m_rcRect);
  }
  // Row 2 is at y = 128 + 64 = 192, inside the marker's 178 to 207 that the listing test expects
  // for it.
  void PressLine(int k) { Click(465, 128 + 32 * k); }
  static std::string Line(const CBarProc* bar, int k) { return bar->m_pSlotLines[k]->GetText(); }
};

TEST_P(BarSavePagesTest, TheListingShowsTheOlderFilesAloneAndPreselectsTheFirst) {
  Game();
  InStage(false, false);
  CBarProc* bar = OpenBar();
  Press(bar->m_pPageButtons[2]);
  ASSERT_EQ(bar->m_nState, CBarProc::kLoadPage);
  for (int k = 0; k < CBarProc::kSlots; ++k) EXPECT_EQ(Line(bar, k), g_strUnusedSlot.GetString()) << k;
  EXPECT_EQ(bar->m_nSelectedSlot, -1);
  EXPECT_TRUE(IsRectEmpty(&bar->m_rcMarker));
  Press(bar->m_pOK);
  EXPECT_EQ(bar->m_nState, CBarProc::kLoadPage) << "nothing to load";
  Press(bar->m_pBack);

  quel::tools::SaveEnvelope e;
  e.body = quel::tools::BodyBytes(SmallBody(1));
  for (int n = 1; n <= kSaveSlotCount; ++n) PutSlot(n, quel::tools::SaveFileBytes(e));
  // The state is left empty: the listing needs the head alone, so these show as good rows though
  // they hold no game.
  PutOldSlot(3, quel::tools::OldSaveFileBytes(OldSaveFields{"third", "p3", 0, {}}));
  PutOldSlot(5, quel::tools::OldSaveFileBytes(OldSaveFields{"fifth", "p5", 1, {}}));
  PutOldSlot(6, quel::tools::SaveFileBytes(e));
  Press(bar->m_pPageButtons[2]);
  EXPECT_EQ(Line(bar, 0), g_strUnusedSlot.GetString()) << "a live slot is not listed";
  EXPECT_EQ(Line(bar, 2), "third");
  EXPECT_EQ(Line(bar, 4), "fifth");
  EXPECT_EQ(bar->m_pSlotTexts[4]->GetText(), "p5");
  EXPECT_EQ(Line(bar, 5), g_strUnreadableSlot.GetString()) << "a live save under an older name";
  EXPECT_EQ(bar->m_nSelectedSlot, 2);
  const RECT third{331, 178, 599, 207};
  EXPECT_EQ(std::memcmp(&bar->m_rcMarker, &third, sizeof third), 0);
  PressLine(4);
  EXPECT_EQ(bar->m_nSelectedSlot, 4);
  EXPECT_EQ(Line(bar, 4), "fifth") << "the load page changes no text";
}

TEST_P(BarSavePagesTest, TheSavePageWritesTheChosenOlderSlotOnly) {
  Game();
  InStage(false, false);
  quel::tools::SaveEnvelope e;
  e.body = quel::tools::BodyBytes(SmallBody(1));
  const Bytes live = quel::tools::SaveFileBytes(e);
  for (int n = 1; n <= kSaveSlotCount; ++n) PutSlot(n, live);
  CBarProc* bar = OpenBar();
  Press(bar->m_pPageButtons[1]);
  ASSERT_EQ(bar->m_nState, CBarProc::kSavePage);
  Press(bar->m_pOK);
  EXPECT_EQ(bar->m_nState, CBarProc::kSavePage) << "no title made yet";
  PressLine(1);
  PressLine(5);
  const std::string title =
      std::string("lead  ") + g_pGameWorld->m_arUnits[0]->m_szCareerName + "   3 \xa4\xeb 9 \xa4\xe9  14 : 5";
  EXPECT_EQ(Line(bar, 1), g_strUnusedSlot.GetString()) << "the earlier choice shows its listed title again";
  EXPECT_EQ(Line(bar, 5), title);
  EXPECT_EQ(bar->m_pSlotTexts[5]->GetText(), PlaceDescriptionAt(2));
  Press(bar->m_pOK);
  EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  EXPECT_TRUE(bar->m_bExpanded);
  EXPECT_EQ(bar->m_pSlotMarker, nullptr);
  OldSaveHead head;
  ASSERT_EQ(ReadOldSaveHead(OldSaveSlotPath(6).c_str(), &head), OldSaveHeadStatus::Ok);
  EXPECT_EQ(std::string(head.title.GetString()), title);
  EXPECT_EQ(head.place, PlaceDescriptionAt(2));
  EXPECT_EQ(head.fieldMode, 0);
  for (int n = 1; n <= kSaveSlotCount; ++n) EXPECT_EQ(Slot(n), live) << "live slot " << n;

  // Again at once: the kept title goes into the first slot holding a file.
  PutOldSlot(3, quel::tools::OldSaveFileBytes(OldSaveFields{"third", "p3", 0, {}}));
  Press(bar->m_pPageButtons[1]);
  EXPECT_EQ(bar->m_nSelectedSlot, 2);
  Press(bar->m_pOK);
  ASSERT_EQ(ReadOldSaveHead(OldSaveSlotPath(3).c_str(), &head), OldSaveHeadStatus::Ok);
  EXPECT_EQ(std::string(head.title.GetString()), title);

  // A failed write keeps the page up with its message.
  std::filesystem::remove_all(prog.path() + "/save");
  // Cleared so that the one message box counted below belongs to this failed write.
  plat::test::ClearRecorders();
  Press(bar->m_pPageButtons[1]);
  PressLine(0);
  Press(bar->m_pOK);
  EXPECT_EQ(bar->m_nState, CBarProc::kSavePage);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find("Slot 1 could not be saved"), std::string::npos);
}

TEST_P(BarSavePagesTest, TheLoadPageStartsTheSavedGameOrLeavesTheGameAsItWas) {
  CGameWorld* const old = Game();
  InStage(true, false);
  CBarProc* bar = OpenBar(true);
  Press(bar->m_pPageButtons[1]);
  PressLine(0);
  Press(bar->m_pOK);
  ASSERT_TRUE(prog.Exists("save/old01.krx"));
  // Its head is good, so the row can be chosen; the load fails later, at a map that is not on
  // disk.
  PutOldSlot(2, quel::tools::OldSaveFileBytes(OldSaveFields{"gone", "p", 0, State("gone.krm", 1)}));
  // Changed after the save, so the 4321 found at the end can have come from the file alone.
  old->m_nGold = 1;

  plat::test::ClearRecorders();
  // A load may move the loading bar before it finds the file bad; a refusal has to leave it at
  // this value.
  const int barRight = g_nLoadingBarRight;
  Press(bar->m_pPageButtons[2]);
  PressLine(1);
  Press(bar->m_pOK);
  EXPECT_EQ(g_nLoadingBarRight, barRight);
  EXPECT_EQ(Current(), bar) << "a refused load leaves the bar up";
  EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find("Slot 2 cannot be loaded"), std::string::npos);
  EXPECT_EQ(g_pGameWorld, old);
  EXPECT_EQ(g_pLoadingPicture, nullptr);
  EXPECT_EQ(Depth(), 3);

  Press(bar->m_pPageButtons[2]);
  PressLine(0);
  Press(bar->m_pOK);
  EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr) << "a field-mode save opens a walked map";
  EXPECT_EQ(Depth(), 2) << "the bar and the game screen under it are gone";
  EXPECT_TRUE(IsKindOf<CFieldMap>(g_pCurMap));
  ASSERT_NE(g_pGameWorld, old);
  EXPECT_EQ(g_pGameWorld->m_nGold, 4321);
  EXPECT_EQ(g_pLoadingPicture, nullptr);
  Frame();
}

SAVE_GAME_LAYOUTS(BarSavePagesTest);

}  // namespace
