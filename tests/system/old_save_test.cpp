// The older bar's save file: its bytes against fields laid out by hand, a
// round trip onto the map its flag names, damaged files refused with the
// running game untouched, and the live slots and the older ones kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "frame/GlobalTexts.h"
#include "helpers/save_fixture.h"
#include "map/FieldMap.h"
#include "script/Trigger.h"
#include "system/Load.h"
#include "system/OldSave.h"
#include "system/PreSL.h"
#include "tools/lib/old_save_writer.h"
#include "world/BattleUnit.h"

namespace {

using Bytes = std::vector<uint8_t>;
using quel::tools::OldSaveFields;

class OldSaveTest : public SaveGameTest {
 protected:
  void SetUp() override {
    SaveGameTest::SetUp();
    if (HasFatalFailure()) return;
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
  // for the game screen and one standing for the bar.
  void InStage(bool field) {
    g_pGameWorld->m_pTriggleExecutor->LoadFile(field ? "data\\field.krt" : "data\\battle.krt");
    if (field)
      g_pCurMap = new CFieldMap;
    else
      g_pCurMap = new CBattleMap;
    ASSERT_TRUE(g_pGameWorld->LoadStageMap());
    wnd().PushProc(new TitleStandIn);
    wnd().PushProc(new TitleStandIn);
  }
  // A stage script naming the map, then the body of a fresh game on stage.
  static Bytes State(const char* map, int stage) {
    quel::tools::KrtFile script;
    script.mapFileName = map;
    Bytes b = quel::tools::WriteStageScript(script);
    const Bytes body = quel::tools::BodyBytes(SmallBody(stage));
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
  EXPECT_EQ(quel::tools::OldSaveFileBytes(f), (Bytes{2, 'a', 'b', 3, 'x', 'y', 'z', 1, 0, 0, 0, 0xAA, 0xBB}));
  f.title = std::string(300, 't');
  const Bytes longTitle = quel::tools::OldSaveFileBytes(f);
  EXPECT_EQ(Bytes(longTitle.begin(), longTitle.begin() + 4), (Bytes{0xFF, 0x2C, 0x01, 't'}));

  // The game's own file of a small state in a stage.
  NewWorld()->m_nStage = 3;
  InStage(false);
  CString why;
  ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(2), OldSaveHead{"T", PlaceDescriptionAt(3), 0}, *g_pGameWorld, &why))
      << why.GetString();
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
  const CString stamp = " 3 \xa4\xeb 7 \xa4\xe9  9 : 5";
  EXPECT_EQ(OldSaveTitle(*w, t), CString("lead  ") + w->m_arUnits[0]->m_szCareerName + "  " + stamp);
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
    const CString tag = g_strSaveTag = kSaveTagWorldMap;
    const int tutorial = g_nMusterTutorial;
    g_nUnitRecordSpare = 9;
    LoadedOldSave save;
    ASSERT_TRUE(ReadOldSaveAside(OldSaveSlotPath(1).c_str(), &save, &why)) << why.GetString();
    EXPECT_EQ(g_pGameWorld, old) << "nothing changes before it is put in place";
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
    ASSERT_TRUE(WriteOldSave(OldSaveSlotPath(3), OldSaveHead{"t", "p", field}, w, &why));
    EXPECT_EQ(OldSlot(3), OldSlot(1));
    wnd().PopProc();
    FreeDeferred();
    g_strSaveTag = kSaveTagStage;
  }
}

// The career-name count of the body (two names, the first "Hero") as value.
Bytes WithCareerCount(Bytes b, uint32_t value) {
  const uint8_t mark[] = {2, 0, 0, 0, 4, 'H', 'e', 'r', 'o'};
  auto at = std::search(b.begin(), b.end(), std::begin(mark), std::end(mark));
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

}  // namespace
