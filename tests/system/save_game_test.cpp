// Save games through the screens: the file byte for byte against fields laid
// out by hand, save and load round trips, damaged files refused with the
// running game untouched, failing writes that keep the old file, and a
// saving process killed at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/MusterProc.h"
#include "frame/GlobalTexts.h"
#include "helpers/save_fixture.h"
#include "plat/fault.h"
#include "script/Trigger.h"
#include "system/Load.h"
#include "system/Save.h"
#include "tools/lib/archive_bytes.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/save_writer.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"
#include "world/helpers/card_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using quel::tools::BodyFields;
using quel::tools::SaveEnvelope;

// The clock the fixture holds, as the stamp shows it (" 3 月 9 日 14 : 05").
const char kStamp[] = " 3 \xa4\xeb 9 \xa4\xe9  14 : 05";
// Two 54-byte-long headers in all, then 120 rows of 160 pixels at two bytes each: 54 + 320 * 120 =
// 38454 bytes. Every offset past the picture in these tests relies on that size.
constexpr int kPictureBytes = 54 + 320 * 120;

// Centres of the controls the tests press.
constexpr POINT kMenuSave{320, 177 + 37}, kMenuLoad{320, 177 + 74};
constexpr POINT kOk{590, 422}, kCancel{519, 422};
// Takes an index from 0, while the slot numbers in the helpers and file names start at 1. Slot 3
// is SlotCentre(2), at y = 128 + 64 = 192.
POINT SlotCentre(int i) { return POINT{465, 128 + 32 * i}; }

// Drives the real screens by clicks and builds the bytes to expect on its own. Pixels come from
// the screen and cannot be laid out by hand, so files are compared through WithoutPixels against
// an Envelope whose picture stops after its headers.
class SaveGameFileTest : public SaveGameTest {
 protected:
  void Press(POINT p) { Click(int(p.x), int(p.y)); }
  // Saves into slot number from the open menu of the screen under it.
  void SaveFromMenu(int number) {
    // The menu must already be open here. The cast that follows stops the helper if the click did
    // not bring up the save screen, so the later clicks cannot land on another screen unnoticed.
    Press(kMenuSave);
    ASSERT_NE(dynamic_cast<CSave*>(Current()), nullptr);
    // The save screen opens with slot 1 chosen, so slot 1 is saved without a slot click. This also
    // exercises that default.
    if (number != 1) Press(SlotCentre(number - 1));
    Press(kOk);
  }
  void LoadFromMenu(int number) {
    Press(kMenuLoad);
    ASSERT_NE(dynamic_cast<CLoad*>(Current()), nullptr);
    // Unlike SaveFromMenu, this clicks the slot even for slot 1, because the load screen chooses
    // the first slot that holds a file, which need not be slot 1.
    Press(SlotCentre(number - 1));
    Press(kOk);
  }
  CControlMapProc* WorldMapWithMenu() {
    CControlMapProc* m = OnWorldMap();
    Click(kToolRects[3]);
    EXPECT_FALSE(m->m_System.m_bClosed);
    return m;
  }
  // The file with its picture's pixels cut out (their headers stay).
  static Bytes WithoutPixels(const Bytes& file, size_t pictureOffset) {
    // Keeps everything up to the end of the 54 header bytes and resumes after the last pixel. The
    // file must hold a full 160 by 120 picture at the given offset, or the second iterator would
    // run past the end.
    Bytes out(file.begin(), file.begin() + long(pictureOffset + 54));
    out.insert(out.end(), file.begin() + long(pictureOffset + kPictureBytes), file.end());
    return out;
  }
  // The file as laid out from its table, the picture's headers only (the
  // pixels are the screen's).
  static Bytes Envelope(const char* tag, uint16_t kind, int stage, const Bytes& body) {
    SaveEnvelope e;
    e.tag = tag;
    e.stamp = kStamp;
    e.place = PlaceDescriptionAt(stage);
    e.kind = kind;
    e.picture = quel::tools::SavePictureBytes(160, 120, [](int, int) { return 0; });
    // The picture is built at full size and then cut, so the headers still declare 160 by 120
    // pixels and the full file size, as those in the saved file do.
    e.picture.resize(54);
    e.body = body;
    // One recruit with the default fields. It matches the plain CBattleUnit that the
    // field-by-field tests put into the pool before saving.
    e.recruits = {quel::tools::UnitFields{}};
    return quel::tools::SaveFileBytes(e);
  }
};

TEST_P(SaveGameFileTest, WorldMapSaveFieldByField) {
  // The stage reaches the file twice, through the place text in the head and through the body, so
  // Envelope and SmallBody below get the same 3.
  NewWorld()->m_nStage = 3;
  g_RecruitPool.Add(new CBattleUnit);  // a candidate as the tavern makes it before its set-up
  CControlMapProc* m = WorldMapWithMenu();
  SaveFromMenu(1);
  EXPECT_EQ(Current(), m) << "back on the world map";
  EXPECT_FALSE(m->m_System.m_bClosed) << "with the menu still open";

  const Bytes file = Slot(1);
  const Bytes want = Envelope(kSaveTagWorldMap, 1, 3, quel::tools::BodyBytes(SmallBody(3)));
  SaveHead head;
  ASSERT_EQ(ParseSaveHead(file.data(), file.size(), &head), SaveHeadStatus::Ok);
  // The tag takes 18 bytes with its prefix, the stamp and the place one prefix byte each plus
  // their text, and the kind two. The single prefix bytes hold only while both texts are shorter
  // than 255 bytes.
  EXPECT_EQ(head.pictureOffset, 18u + 1 + std::strlen(kStamp) + 1 + std::strlen(PlaceDescriptionAt(3)) + 2);
  EXPECT_EQ(WithoutPixels(file, head.pictureOffset), want);
  // The expected bytes hold only 54 of the picture, so those are taken off and the whole picture's
  // 38454 are put back. This checks the pixel count, which the comparison above leaves out.
  EXPECT_EQ(file.size(), want.size() - 54 + kPictureBytes);
}

TEST_P(SaveGameFileTest, BattleSaveFieldByField) {
  NewWorld()->m_nStage = 4;
  InBattle();
  g_RecruitPool.Add(new CBattleUnit);
  // The screen is pushed directly instead of through the bar's menu. Slot 1 is already chosen, so
  // OK alone writes it.
  wnd().PushProc(new CSave);
  Press(kOk);
  EXPECT_NE(dynamic_cast<TitleStandIn*>(Current()), nullptr) << "the save screen went back";

  quel::tools::KrtFile script;
  script.mapFileName = "battle.krm";
  Bytes body = quel::tools::WriteStageScript(script);
  const Bytes state = quel::tools::BodyBytes(SmallBody(4));
  // A battle body is the stage script followed at once by the same state a world-map save holds.
  // The order matters, as the bytes are compared one by one.
  body.insert(body.end(), state.begin(), state.end());
  const Bytes file = Slot(1);
  SaveHead head;
  ASSERT_EQ(ParseSaveHead(file.data(), file.size(), &head), SaveHeadStatus::Ok);
  EXPECT_EQ(WithoutPixels(file, head.pictureOffset), Envelope(kSaveTagStage, 0, 4, body));
}

TEST_P(SaveGameFileTest, WorldMapRoundTripGivesTheSameGame) {
  CGameWorld* old = Game();
  WorldMapWithMenu();
  SaveFromMenu(1);
  const Bytes first = Slot(1);
  LoadFromMenu(1);

  auto* m = dynamic_cast<CControlMapProc*>(Current());
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->m_bFirstEntry) << "no entry movies after a load";
  EXPECT_EQ(Depth(), 2) << "the title and the new world map";
  ASSERT_NE(g_pGameWorld, nullptr);
  // Comparing addresses tells the two games apart only while the old one is still allocated, which
  // is why FreeDeferred waits until the end of the test.
  EXPECT_NE(g_pGameWorld, old);
  CGameWorld& w = *g_pGameWorld;
  EXPECT_EQ(w.m_nGold, 4321);
  EXPECT_EQ(w.m_nDay, 17);
  EXPECT_EQ(w.m_nStage, 2);
  EXPECT_EQ(w.m_nStageStep[0], 3);
  ASSERT_EQ(w.m_arUnits.GetSize(), 2);
  EXPECT_EQ(w.m_arUnits[1]->m_strName, "friend");
  EXPECT_EQ(w.m_arUnits[1]->m_nCareer, 1);
  EXPECT_EQ(w.m_arPlayerIdx.GetSize(), 2);
  ASSERT_EQ(g_RecruitPool.GetSize(), 1);
  EXPECT_EQ(g_RecruitPool[0]->m_strName, "candidate");
  EXPECT_EQ(g_strSaveTag, kSaveTagWorldMap);

  Click(kToolRects[3]);
  SaveFromMenu(2);
  SaveHead head;
  ASSERT_EQ(ParseSaveHead(first.data(), first.size(), &head), SaveHeadStatus::Ok);
  // The offset found in the first file serves for both. That works because the clock is held and
  // the stage is unchanged, so stamp and place have the same length in each; any drift in the
  // loaded state shows up as differing bytes.
  EXPECT_EQ(WithoutPixels(Slot(2), head.pictureOffset), WithoutPixels(first, head.pictureOffset));
  FreeDeferred();  // the old world map and game state go at the end of the frame
}

TEST_P(SaveGameFileTest, BattleRoundTripFromTheBar) {
  Game();
  BattleWithMenu();
  SaveFromMenu(1);
  EXPECT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
  EXPECT_FALSE(g_pMissionBar->m_System.m_bClosed);
  const Bytes first = Slot(1);
  // Taken just before loading, because a successful battle load raises the counter by two. A
  // refused load must leave it alone, which the test of refused files checks.
  const int tutorial = g_nMusterTutorial;
  LoadFromMenu(1);

  ASSERT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
  EXPECT_EQ(Depth(), 2) << "the title and the new battle";
  ASSERT_NE(g_pCurMap, nullptr);
  EXPECT_TRUE(IsKindOf<CBattleMap>(g_pCurMap));
  EXPECT_EQ(g_pCurMap->m_arUnits.GetSize(), 2) << "the units that stood on the map";
  ASSERT_NE(g_pGameWorld->m_pTriggleExecutor->m_pTrigger, nullptr);
  EXPECT_EQ(g_pGameWorld->m_pTriggleExecutor->m_pTrigger->m_szMapFileName, "battle.krm");
  EXPECT_EQ(g_pGameWorld->m_nGold, 4321);
  EXPECT_EQ(g_strSaveTag, kSaveTagStage);
  EXPECT_EQ(g_nMusterTutorial, tutorial + 2);
  ASSERT_EQ(g_RecruitPool.GetSize(), 1);

  // Opens the menu on the new battle's bar, since SaveFromMenu needs it open. The second save then
  // shows whether the loaded battle writes the same bytes as the first.
  Click(490, 16);
  SaveFromMenu(2);
  SaveHead head;
  ASSERT_EQ(ParseSaveHead(first.data(), first.size(), &head), SaveHeadStatus::Ok);
  EXPECT_EQ(head.kind, 0);
  EXPECT_EQ(WithoutPixels(Slot(2), head.pictureOffset), WithoutPixels(first, head.pictureOffset));
}

TEST_P(SaveGameFileTest, BareStageBodyByPath) {
  Game();
  InBattle();
  PreSL paths;
  // Slot 6's own path is used so that HasSlot can tell at the end whether DeleteSave removed the
  // file.
  const CString path = SaveSlotPath(6).c_str();
  ASSERT_TRUE(paths.SaveToPath(path));
  CGameWorld* const old = g_pGameWorld;
  ASSERT_TRUE(paths.LoadFromPath(path));
  EXPECT_NE(g_pGameWorld, old);
  EXPECT_EQ(g_pGameWorld->m_nDay, 17);
  EXPECT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
  EXPECT_EQ(Depth(), 2) << "pushed over what was there";
  EXPECT_EQ(g_strSaveTag, kSaveTagStage);
  // The pointer is kept from after the good load, so the junk file is tested against a game that
  // itself came from a file.
  CGameWorld* const loaded = g_pGameWorld;
  prog.Write("save/bare", "junk");
  EXPECT_FALSE(paths.LoadFromPath((prog.path() + "/save/bare").c_str()));
  EXPECT_EQ(g_pGameWorld, loaded) << "a damaged file changes nothing";
  EXPECT_EQ(Depth(), 2);
  EXPECT_TRUE(paths.DeleteSave(path));
  EXPECT_FALSE(HasSlot(6));
}

TEST_P(SaveGameFileTest, RefusedFilesLeaveTheGameAsItWas) {
  SaveEnvelope good;
  good.tag = kSaveTagWorldMap;
  good.place = "p";
  good.body = quel::tools::BodyBytes(SmallBody(1));
  // Copies the good envelope, applies one edit and writes it out, so each case built this way
  // differs from the good file in one respect only.
  auto with = [&](const std::function<void(SaveEnvelope&)>& edit) {
    SaveEnvelope e = good;
    edit(e);
    return quel::tools::SaveFileBytes(e);
  };
  const Bytes whole = quel::tools::SaveFileBytes(good);
  // Tag 18, stamp 6, place "p" 2 and kind 2, prefixes included, put the picture at 28. The cut
  // cases add the picture and 40 bytes more to land inside the body.
  const size_t picture = 18 + 6 + 2 + 2;
  Bytes wide = whole;
  // Byte 18 is the stamp's one-byte length. Replacing it with FF and inserting FE FF gives the FF
  // FE FF mark of a wide string.
  wide[18] = 0xFF;  // the stamp in the wide form
  wide.insert(wide.begin() + 19, {0xFE, 0xFF});
  Bytes stampPastTheEnd = whole;
  stampPastTheEnd[18] = 0xFF;
  // FF, then the word FFFF, then a double word stored low byte first: 00 00 10 00 is 0x00100000, a
  // claimed length of 1048576 bytes, far more than the file holds.
  stampPastTheEnd.insert(stampPastTheEnd.begin() + 19, {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00});
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"cut inside the body", Bytes(whole.begin(), whole.begin() + long(picture + kPictureBytes + 40))},
      {"cut before the unit size", Bytes(whole.begin(), whole.end() - 2)},
      {"another tag, its body cut short",
       [&] {
         // This tag is 17 characters long, so the picture still starts at 28 and the same cut
         // point falls 40 bytes into the body.
         const Bytes other = with([](SaveEnvelope& e) { e.tag = "Kyrel.Gox.Ver.4.2"; });
         return Bytes(other.begin(), other.begin() + long(picture + kPictureBytes + 40));
       }()},
      {"a string longer than the file", stampPastTheEnd},
      {"a wide string", wide},
      {"an absurd recruit count", with([](SaveEnvelope& e) { e.recruitCount = 1000000; })},
      {"a negative recruit count", with([](SaveEnvelope& e) { e.recruitCount = -2; })},
      {"more recruits than records", with([](SaveEnvelope& e) { e.recruitCount = 3; })},
      {"a 24-bit picture", with([](SaveEnvelope& e) {
         e.picture = quel::tools::SavePictureBytes(160, 120, [](int, int) { return 0; });
         // The bit count sits at byte 28 of the picture: 14 bytes of file header and 14 into the
         // next one. Only the field changes; the pixels stay 16-bit.
         e.picture[28] = 24;
       })},
      {"a picture wider than the screen",
       with([](SaveEnvelope& e) { e.picture = quel::tools::SavePictureBytes(700, 2, [](int, int) { return 0; }); })},
      {"a walked map under the stage tag", with([](SaveEnvelope& e) { e.tag = kSaveTagStage; })},
  };

  CGameWorld* const world = Game();
  CControlMapProc* m = WorldMapWithMenu();
  g_strSaveTag = "Kyrel.Qov.Ver.4.3";
  const int tutorial = g_nMusterTutorial;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutSlot(3, c.file);
    // Cleared for each case, so the count of one below means that this file raised exactly one
    // message.
    plat::test::ClearRecorders();
    Press(kMenuLoad);
    Press(SlotCentre(2));
    Press(kOk);
    ASSERT_NE(dynamic_cast<CLoad*>(Current()), nullptr) << "the load screen stays";
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
    EXPECT_NE(plat::test::MessageBoxes()[0].text.find("Slot 3 cannot be loaded"), std::string::npos);
    EXPECT_EQ(g_pGameWorld, world);
    EXPECT_EQ(g_pGameWorld->m_nGold, 4321);
    EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 2);
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_NE(g_pWorldMapThumb, nullptr);
    EXPECT_EQ(g_RecruitPool.GetSize(), 1);
    EXPECT_EQ(g_strSaveTag, "Kyrel.Qov.Ver.4.3");
    EXPECT_EQ(g_nMusterTutorial, tutorial);
    // The title, the world map and the load screen that stayed. Cancel then has to lead back to
    // the very same world map, ready for the next case.
    EXPECT_EQ(Depth(), 3);
    Press(kCancel);
    EXPECT_EQ(Current(), m);
  }
}

TEST_P(SaveGameFileTest, AnotherTagLoadsByItsOwnLayout) {
  // The records of another tag carry one int32 where ours carry the four
  // bonus counters.
  quel::tools::UnitFields hero;
  hero.side = 1;
  hero.name = "elder";
  hero.countersPresent = false;
  // This one int32 takes the place of the four counters when countersPresent is false. A distinct
  // 77 and the 55 that follows make a misread layout visible.
  hero.foreignFiller = 77;
  hero.goldValue = 55;
  quel::tools::UnitFields candidate = hero;
  candidate.charId = 101;
  candidate.name = "old candidate";
  quel::tools::KrtFile script;
  script.mapFileName = "battle.krm";
  for (const WORD kind : {kSaveKindWorldMap, kSaveKindBattle}) {
    SCOPED_TRACE(kind);
    BodyFields f = SmallBody(2);
    f.units = {hero};
    f.lists[1] = {0};
    SaveEnvelope e;
    e.tag = "Kyrel.Gox.Ver.4.2";
    e.kind = kind;
    e.place = "p";
    // Only the battle kind has a stage script ahead of the state; for the world map the body
    // starts with the state itself.
    e.body = kind == kSaveKindBattle ? quel::tools::WriteStageScript(script) : Bytes{};
    const Bytes state = quel::tools::BodyBytes(f);
    e.body.insert(e.body.end(), state.begin(), state.end());
    e.recruits = {candidate};
    PutSlot(4, quel::tools::SaveFileBytes(e));
    Game();
    WorldMapWithMenu();
    plat::test::ClearRecorders();
    LoadFromMenu(4);
    EXPECT_TRUE(plat::test::MessageBoxes().empty());
    if (kind == kSaveKindBattle) {
      EXPECT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
      ASSERT_NE(g_pCurMap, nullptr);
      EXPECT_EQ(g_pCurMap->m_arUnits.GetSize(), 1);
    } else {
      EXPECT_NE(dynamic_cast<CControlMapProc*>(Current()), nullptr) << "a non-zero kind opens the world map";
      EXPECT_EQ(g_pCurMap, nullptr);
    }
    EXPECT_EQ(g_strSaveTag, "Kyrel.Gox.Ver.4.2");
    ASSERT_EQ(g_pGameWorld->m_arUnits.GetSize(), 1);
    const CBattleUnit& u = *g_pGameWorld->m_arUnits[0];
    EXPECT_EQ(u.m_strName, "elder");
    EXPECT_EQ(u.m_nGoldValue, 55) << "the fields after the one int32 are in place";
    // The reader must not take the filler 77 for a counter; the counters this layout lacks come
    // out as 0.
    EXPECT_EQ(u.m_nBonusMoveTurns, 0);
    ASSERT_EQ(g_RecruitPool.GetSize(), 1);
    EXPECT_EQ(g_RecruitPool[0]->m_strName, "old candidate");
    // Each pass starts a new game on the same globals, so the loaded screen and map go first. The
    // pointer is cleared after the delete so that the next pass does not meet a freed map; in the
    // world-map pass it is null and the delete does nothing.
    wnd().PopProc();
    delete g_pCurMap;
    g_pCurMap = nullptr;
    FreeDeferred();
  }
}

TEST_P(SaveGameFileTest, AFourthCardInUseFromTheScriptSurvivesABattleSave) {
  Put("data/nc.crd", quel::tools::WriteCardDb(cardtest::SampleFile()));
  quel::tools::KrtRecord always, give;
  always.type = COND_ALWAYS;
  give.type = 20006;
  // The card GM31 comes out as list index 30, one less than its number, as the expected list at
  // the end shows.
  give.params = {"ID201", "GM31", "0"};
  quel::tools::KrtFile script;
  script.mapFileName = "battle.krm";
  script.triggers = {quel::tools::KrtTrigger{1, 0, {always}, {give}, "give"}};
  Put("data/battle.krt", quel::tools::WriteStageScript(script));
  CGameWorld* w = Game();
  auto* foe = new CBattleUnit;
  foe->Setup(1, w->m_arUnits.GetSize(), 0);
  foe->m_nCharId = 201;
  foe->m_ptTile = POINT{6, 8};
  // Three cards are set by hand and the script adds a fourth equal to the first. The save must
  // therefore keep four entries, a duplicate among them, in order.
  for (int index : {30, 31, 32}) foe->m_arMagicInUse.Add(CreateMagicCardByIndex(index));
  w->AddUnit(foe);
  BattleWithMenu();  // the battle polls the script, which gives the card
  ASSERT_EQ(foe->m_arMagicInUse.GetSize(), 4);
  SaveFromMenu(1);
  plat::test::ClearRecorders();
  LoadFromMenu(1);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  ASSERT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr) << "the save loads";
  const CBattleUnit* loaded = nullptr;
  // The load builds new units, so the character is looked up by its id in the new game; the
  // pointer foe belongs to the old one.
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
    if (g_pGameWorld->m_arUnits[i]->m_nCharId == 201) loaded = g_pGameWorld->m_arUnits[i];
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->m_arMagicInUse.GetSize(), 4);
  std::vector<int> indexes;
  for (int i = 0; i < 4; ++i) indexes.push_back(loaded->m_arMagicInUse[i]->m_nListIndex);
  EXPECT_EQ(indexes, (std::vector<int>{30, 31, 32, 30}));
}

TEST_P(SaveGameFileTest, EmptySlotsAndAMissingFolderLoadNothing) {
  CGameWorld* const world = Game();
  WorldMapWithMenu();
  // Cleared once is enough: the loop expects no messages at all, so the single one counted after
  // it belongs to the failed save.
  plat::test::ClearRecorders();
  for (bool folder : {true, false}) {
    if (!folder) std::filesystem::remove_all(prog.path() + "/save");
    Press(kMenuLoad);
    auto* load = dynamic_cast<CLoad*>(Current());
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->SelectedSlot(), -1);
    // OK is pressed twice, first with nothing chosen (-1) and then after a click on the empty slot
    // 5. Neither may load or raise a message.
    Press(kOk);
    Press(SlotCentre(4));
    Press(kOk);
    EXPECT_EQ(Current(), load) << "an empty slot does not load";
    EXPECT_TRUE(plat::test::MessageBoxes().empty());
    EXPECT_EQ(g_pGameWorld, world);
    Press(kCancel);
  }
  // Without the save folder a save fails with its message and stays up.
  SaveFromMenu(2);
  EXPECT_NE(dynamic_cast<CSave*>(Current()), nullptr);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find("Slot 2 could not be saved"), std::string::npos);
}

TEST_P(SaveGameFileTest, FailedWritesKeepTheOldFile) {
  Game();
  WorldMapWithMenu();
  SaveFromMenu(1);
  const Bytes old = Slot(1);
  // Changes the game after the first save, so a write that got through would differ from the old
  // bytes and be noticed.
  g_pGameWorld->m_nGold = 1;
  // The three steps of a replacing write: opening the temporary file, writing it, and moving it
  // over the old one. A failure at any of them must keep the old file and leave no temporary one.
  for (const char* api : {"CFile::Open", "CFile::Write", "MoveFileExA"}) {
    SCOPED_TRACE(api);
    plat::test::ClearRecorders();
    Press(kMenuSave);
    // Armed only once the save screen is up, so that file calls made while it opens cannot meet
    // the fault.
    plat::ArmFault(api, plat::FaultMode::Error);
    Press(kOk);
    EXPECT_NE(dynamic_cast<CSave*>(Current()), nullptr) << "the save screen stays";
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
    EXPECT_NE(plat::test::MessageBoxes()[0].text.find("Slot 1 could not be saved"), std::string::npos);
    EXPECT_EQ(Slot(1), old);
    EXPECT_FALSE(prog.Exists("save/save01.krx.tmp"));
    Press(kCancel);
  }
}

// Writes a save of its own content over and over until it is killed.
[[noreturn]] void SaveForever(const Bytes& a, const Bytes& b) {
  const std::string path = SaveSlotPath(1);
  for (int n = 0;; ++n) {
    // The first turn writes b, so with a already in the slot even the earliest replacement changes
    // the content.
    const Bytes& content = n % 2 ? a : b;
    CString why;
    WriteFileReplacing(
        path,
        [](CArchive& ar, const void* c) {
          const auto& bytes = *static_cast<const Bytes*>(c);
          // Writing in pieces of at most 4096 bytes gives the kill more places to fall between
          // writes. For 10000 bytes the pieces are 4096, 4096 and 1808.
          for (size_t i = 0; i < bytes.size(); i += 4096)
            ar.Write(bytes.data() + i, UINT(std::min<size_t>(4096, bytes.size() - i)));
        },
        &content, &why);
  }
}

TEST_P(SaveGameFileTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  SaveEnvelope e;
  e.body = quel::tools::BodyBytes(SmallBody(1));
  const Bytes a = quel::tools::SaveFileBytes(e);
  e.stamp = "another";
  e.recruits.resize(40);  // large enough to be caught mid-write
  const Bytes b = quel::tools::SaveFileBytes(e);
  // The slot needs a whole file before the first round, since a child may be killed before it
  // finishes any save.
  PutSlot(1, a);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    // Must stop the test on failure: kill with -1 would signal every process the user may signal.
    ASSERT_GE(child, 0);
    // SaveForever does not return, so the child never runs the rest of the test.
    if (child == 0) SaveForever(a, b);
    // The delay grows by 700 microseconds a round, from 300 to 8000, to spread the kills over
    // different points of the saving loop.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes to the slot while it is read, and no
    // dead process is left behind.
    waitpid(child, &status, 0);
    const Bytes now = Slot(1);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    SaveHead head;
    EXPECT_EQ(ParseSaveHead(now.data(), now.size(), &head), SaveHeadStatus::Ok);
  }
}

SAVE_GAME_LAYOUTS(SaveGameFileTest);

}  // namespace
