// The stage script file: the writer against bytes laid out by hand, the
// reader's refusals and its two side effects, the executor's entry points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mfc/mfc_file.h"
#include "plat/big5.h"
#include "script/Trigger.h"
#include "support/game_fixture.h"
#include "tools/lib/le_bytes.h"
#include "tools/lib/sample_scripts.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/GameWorld.h"

namespace {

using Bytes = std::vector<uint8_t>;
using plat::test::SoundEvent;
using quel::tools::KrtFile;
using quel::tools::KrtRecord;
using quel::tools::KrtTrigger;

// Feeds stage scripts as raw bytes to CTrigger and CTriggleExecutor and checks the fields read,
// the bytes written back, and what loading does to g_pGameWorld and the music. Loading writes to
// the global world, so SetUp creates one before any script is read. LoadBytes and SaveBytes go
// through real files and archives: input is put in the program folder, output is read from the
// user folder. The hand-laid kSmall and its twin SmallFile are the valid base from which the
// refusal tests make their broken variants.
class ScriptFileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g_pGameWorld = new CGameWorld;
    // Writing a file here makes sure that the data and sound folders exist; the music test later
    // writes its tones straight to a path under sound.
    prog.Write("data/readme.txt", "scripts\n");
    prog.Write("sound/readme.txt", "music\n");
  }
  void TearDown() override {
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    GameTest::TearDown();
  }
  void Put(const std::string& rel, const Bytes& b) { prog.Write(rel, std::string(b.begin(), b.end())); }
  // Loads the bytes through an archive, as the executor and the save reader do.
  BOOL LoadBytes(CTrigger& t, const Bytes& b) {
    Put("data/t.krt", b);
    CFile f;
    EXPECT_TRUE(f.Open("data\\t.krt", CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    return t.Load(ar);
  }
  Bytes SaveBytes(const CTrigger& t) {
    {
      // The inner block ends the archive first and the file second, so all buffered bytes are on
      // disk before they are read back below.
      CFile f;
      EXPECT_TRUE(f.Open("data\\out.krt", CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&f, CArchive::store);
      EXPECT_TRUE(t.Save(ar));
    }
    const std::string s = user.Read("data/out.krt");  // writes go to the user folder
    return Bytes(s.begin(), s.end());
  }
  // Each message is closed with a semicolon, so one comparison checks both texts and number of
  // boxes, and an empty string means that none was shown.
  static std::string Boxes() {
    std::string out;
    for (const auto& m : plat::test::MessageBoxes()) out += m.text + ";";
    return out;
  }
  std::vector<std::string> MusicLoads() {
    std::vector<std::string> out;
    for (const auto& e : MusicEvents(SoundEvent::Load)) out.push_back(e.path);
    return out;
  }
};

// One trigger (active 1, second flag 7) with a battle start "Win" and a music
// action done already (pending 0) with no parameters, named "t", map "m.krm".
const Bytes kSmall = {
    0x0E, 'T',  'r',  'i',  'g',  'g',  'e',  'r',  ' ',  'h',  'e',  'a',  'd', 'e', 'r',  // header
    0x00, 0x10, 0x00, 0x00,                                                                 // version
    0x01, 0x00, 0x00, 0x00,                                                                 // triggers
    0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,                                         // active, second
    0x01, 0x00, 0x00, 0x00,                                                                 // conditions
    0x01, 0x00, 0x00, 0x00, 0x13, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                 // 1, 10003, 1 param
    0x03, 'W',  'i',  'n',                                                                  //
    0x01, 0x00, 0x00, 0x00,                                                                 // actions
    0x00, 0x00, 0x00, 0x00, 0x4E, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                 // 0, 20046, none
    0x01, 't',                                                                              // name
    0x05, 'm',  '.',  'k',  'r',  'm',                                                      // map
};

// Describes the content of kSmall. Header, version and the active flag come from the defaults of
// the writer's types, which lets a test change one field and keep the rest valid.
KrtFile SmallFile() {
  KrtFile f;
  KrtTrigger t;
  t.secondFlag = 7;
  t.conditions.push_back({1, 10003, {"Win"}});
  t.actions.push_back({0, 20046, {}});
  t.name = "t";
  f.triggers.push_back(t);
  f.mapFileName = "m.krm";
  return f;
}

TEST_F(ScriptFileTest, WriterAndReaderMatchTheHandLaidBytes) {
  EXPECT_EQ(quel::tools::WriteStageScript(SmallFile()), kSmall);
  CTrigger t;
  // A value other than 1, so that the check below shows loading resets it.
  t.m_nEndingIndex = 4;
  ASSERT_TRUE(LoadBytes(t, kSmall));
  ASSERT_EQ(t.GetTriggerCount(), 1);
  const CTriggerData* d = t.GetTrigger(0);
  EXPECT_EQ(d->m_bActive, 1);
  EXPECT_EQ(d->m_nSecondFlag, 7);
  EXPECT_EQ(d->m_szName, "t");
  ASSERT_EQ(d->m_arConditions.GetSize(), 1);
  EXPECT_EQ(d->m_arConditions[0].m_nType, 10003);
  ASSERT_EQ(d->m_arActions.GetSize(), 1);
  EXPECT_EQ(d->m_arActions[0].m_bPending, 0);
  EXPECT_EQ(d->m_arActions[0].m_arParams.GetSize(), 0);
  EXPECT_EQ(t.m_szMapFileName, "m.krm");
  EXPECT_EQ(t.m_szObjective, "Win");
  EXPECT_EQ(g_pGameWorld->m_bBattle, 1);
  EXPECT_EQ(t.m_nEndingIndex, 1);
  // One past the last trigger gives null, not a read beyond the array.
  EXPECT_EQ(t.GetTrigger(1), nullptr);
  // Written back, the same bytes.
  EXPECT_EQ(SaveBytes(t), kSmall);
}

TEST_F(ScriptFileTest, SavedScriptKeepsFlagsAndOrderButNotItsRunState) {
  KrtFile f;
  for (int i = 0; i < 3; ++i) {
    KrtTrigger t;
    t.active = i != 1;
    t.name = "trigger " + std::to_string(i);
    // The codes run from 10000 to 10002 and so avoid 10003, the battle start; that is why the
    // objective stays empty and m_bBattle stays 0 below.
    t.conditions.push_back({i % 2, 10000 + i, {}});
    // The empty third parameter has to keep its place, or "d" would not be found at index 3 after
    // the round trip.
    t.actions.push_back({1, 20002, {"\xA4\x40", "b", "", "d"}});  // Big5 first
    t.actions.push_back({0, 20020, {}});
    f.triggers.push_back(t);
  }
  f.mapFileName = "stage1.krm";
  const Bytes file = quel::tools::WriteStageScript(f);
  CTrigger t;
  ASSERT_TRUE(LoadBytes(t, file));
  EXPECT_EQ(t.m_szObjective, "");
  EXPECT_EQ(g_pGameWorld->m_bBattle, 0);
  // These two belong to the running script and are not saved. The pending flag changed next is
  // saved, so it is the only difference expected in the file, and a reload gives both back as 1.
  t.m_nEndingIndex = 3;
  t.m_bEnabled = 0;
  t.GetTrigger(2)->m_arActions[0].m_bPending = 0;  // done since
  const Bytes saved = SaveBytes(t);
  f.triggers[2].actions[0].pending = 0;
  EXPECT_EQ(saved, quel::tools::WriteStageScript(f));
  CTrigger again;
  ASSERT_TRUE(LoadBytes(again, saved));
  EXPECT_EQ(again.m_nEndingIndex, 1);
  EXPECT_EQ(again.m_bEnabled, 1);
  const CStringArray& p = again.GetTrigger(0)->m_arActions[0].m_arParams;
  ASSERT_EQ(p.GetSize(), 4);
  EXPECT_EQ(p[0], "\xA4\x40");
  EXPECT_EQ(p[3], "d");
}

TEST_F(ScriptFileTest, RefusedFilesLeaveTheScriptAsItWas) {
  CTrigger t;
  ASSERT_TRUE(LoadBytes(t, kSmall));
  struct Case {
    const char* what;
    Bytes bytes;
    const char* box;  // the message, or "" for a debug line only
  };
  std::vector<Case> cases;
  KrtFile f = SmallFile();
  // Differs from the right header only in the case of one letter, which is enough for a refusal.
  f.header = "Trigger Header";
  cases.push_back({"header case", quel::tools::WriteStageScript(f), "File head error!;"});
  f = SmallFile();
  f.version = 0x1001;
  cases.push_back({"version", quel::tools::WriteStageScript(f), "File version error;"});
  Bytes huge = kSmall;
  // Offset 19 is the trigger count: 15 bytes of header with its length byte, then 4 of version.
  quel::tools::PutLE32(huge, 19, 0x7FFFFFFF);
  cases.push_back({"huge trigger count", huge, ""});
  huge = kSmall;
  // Offset 43 is the parameter count of the first condition: 23 bytes up to the end of the trigger
  // count, 8 for the two flags, 4 for the condition count, then 4 each for pending flag and code.
  // The value reads as -1 in a signed 32-bit integer.
  quel::tools::PutLE32(huge, 43, 0xFFFFFFFF);
  cases.push_back({"negative parameter count", huge, ""});
  // Cuts the 75 bytes at every length from 0 to 74, so each field is once the one that ends too
  // early.
  for (size_t n = 0; n < kSmall.size(); ++n)
    cases.push_back({"truncated", Bytes(kSmall.begin(), kSmall.begin() + long(n)), ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.bytes.size()));
    plat::test::ClearRecorders();
    // Set before each load because a refused file must still clear it, unlike the script, which
    // keeps its old content. It ends at 0 even when the cut comes after the battle start
    // condition.
    g_pGameWorld->m_bBattle = 1;
    EXPECT_FALSE(LoadBytes(t, c.bytes));
    EXPECT_EQ(Boxes(), c.box);
    EXPECT_EQ(g_pGameWorld->m_bBattle, 0);
    ASSERT_EQ(t.GetTriggerCount(), 1);
    EXPECT_EQ(t.m_szObjective, "Win");
    EXPECT_EQ(t.m_szMapFileName, "m.krm");
  }
}

TEST_F(ScriptFileTest, LastBattleStartAndMusicWinWhateverTheirFlags) {
  ASSERT_TRUE(quel::tools::WriteToneWav(prog.path() + "/sound/a.wav", 440, 100));
  ASSERT_TRUE(quel::tools::WriteToneWav(prog.path() + "/sound/b.wav", 660, 100));
  KrtFile f;
  KrtTrigger off;
  // The trigger is inactive and its records are already done, yet its music is loaded all the
  // same: these load effects do not look at the flags.
  off.active = 0;
  off.conditions.push_back({0, 10003, {"first"}});
  off.actions.push_back({0, 20030, {"a.wav"}});
  KrtTrigger on;
  on.conditions.push_back({1, 10003, {"second"}});
  // Only the first parameter names the music.
  on.actions.push_back({0, 20030, {"b.wav", "ignored"}});
  // Refused or missing names change nothing.
  on.actions.push_back({1, 20030, {}});
  on.actions.push_back({1, 20030, {"..\\data\\t.krt"}});
  on.actions.push_back({1, 20030, {"\\sound\\a.wav"}});
  on.actions.push_back({1, 20030, {"C:\\a.wav"}});
  f.triggers = {off, on};
  CTrigger t;
  ASSERT_TRUE(LoadBytes(t, quel::tools::WriteStageScript(f)));
  EXPECT_EQ(t.m_szObjective, "second");
  EXPECT_EQ(g_pGameWorld->m_bBattle, 1);
  const auto loads = MusicLoads();
  // Both tones are loaded, in file order, so the later one is what remains playing. The four
  // records after them add no load.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[0].find("sound\\a.wav"), std::string::npos) << loads[0];
  EXPECT_NE(loads[1].find("sound\\b.wav"), std::string::npos) << loads[1];
  const auto plays = MusicEvents(SoundEvent::Play);
  ASSERT_FALSE(plays.empty());
  EXPECT_TRUE(plays.back().loop);

  // A battle start without its text empties the objective.
  plat::test::ClearSoundEvents();
  KrtFile bare;
  bare.triggers.push_back({});
  bare.triggers[0].conditions.push_back({1, 10003, {}});
  ASSERT_TRUE(LoadBytes(t, quel::tools::WriteStageScript(bare)));
  // The objective was "second" until here, so a battle start without parameters overwrites it and
  // still marks a battle.
  EXPECT_EQ(t.m_szObjective, "");
  EXPECT_EQ(g_pGameWorld->m_bBattle, 1);
  EXPECT_TRUE(MusicLoads().empty());
}

// CTrigger::Load keeps the old script when it refuses a file. LoadFile instead starts from a new
// one, so after a failure nothing of the stage before is left.
TEST_F(ScriptFileTest, ExecutorAlwaysHoldsAScriptAfterLoadFile) {
  CTriggleExecutor ex;
  ex.LoadFile("data\\missing.krt");
  ASSERT_NE(ex.m_pTrigger, nullptr);
  EXPECT_EQ(ex.m_pTrigger->GetTriggerCount(), 0);
  EXPECT_TRUE(DebugLogged("missing.krt"));

  Put("data/ts001_01.krt", kSmall);
  ex.LoadFile("data\\ts001_01.krt");
  EXPECT_EQ(ex.m_pTrigger->GetTriggerCount(), 1);
  EXPECT_EQ(ex.m_pTrigger->m_szObjective, "Win");

  // A refused file: the new, empty script.
  Put("data/ts001_02.krt", Bytes(kSmall.begin(), kSmall.begin() + 30));
  ex.LoadFile("data\\ts001_02.krt");
  ASSERT_NE(ex.m_pTrigger, nullptr);
  EXPECT_EQ(ex.m_pTrigger->GetTriggerCount(), 0);
  EXPECT_EQ(ex.m_pTrigger->m_szMapFileName, "");
}

TEST_F(ScriptFileTest, SaveStateAndLoadState) {
  CTriggleExecutor none;
  {
    // The block closes the file before the same name is opened for reading below.
    CFile f;
    ASSERT_TRUE(f.Open("data\\state", CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    EXPECT_TRUE(none.SaveState(ar));  // no script held: an empty one
    // A marker directly behind the script; it reads back correctly only if loading consumes
    // exactly the bytes that saving wrote.
    ar << int32_t(0x55);
  }
  CTriggleExecutor ex;
  CFile f;
  ASSERT_TRUE(f.Open("data\\state", CFile::modeRead));
  CArchive ar(&f, CArchive::load);
  ASSERT_TRUE(ex.LoadState(ar));
  ASSERT_NE(ex.m_pTrigger, nullptr);
  EXPECT_EQ(ex.m_pTrigger->GetTriggerCount(), 0);
  int32_t after = 0;
  ar >> after;  // what follows the script still lines up
  EXPECT_EQ(after, 0x55);

  CTriggleExecutor bad;
  // Forty bytes end inside the code of the first condition, which starts at offset 39.
  Put("data/bad", Bytes(kSmall.begin(), kSmall.begin() + 40));
  CFile g;
  ASSERT_TRUE(g.Open("data\\bad", CFile::modeRead));
  CArchive br(&g, CArchive::load);
  EXPECT_FALSE(bad.LoadState(br));
}

TEST_F(ScriptFileTest, SampleFirstStageScriptLoads) {
  KrtFile f;
  // The same f is filled again and again, so each call has to replace its content; the count of 5
  // below would not hold if triggers piled up.
  for (const auto& [stage, step] : sample::SampleStageSteps()) EXPECT_TRUE(sample::SampleStageScript(stage, step, f));
  EXPECT_FALSE(sample::SampleStageScript(1, 3, f));
  ASSERT_TRUE(sample::SampleStageScript(1, 1, f));
  Put(quel::tools::StageScriptName(1, 1), quel::tools::WriteStageScript(f));
  CTriggleExecutor ex;
  ex.LoadFile("data\\TS001_01.krt");
  ASSERT_NE(ex.m_pTrigger, nullptr);
  EXPECT_EQ(ex.m_pTrigger->GetTriggerCount(), 5);
  EXPECT_EQ(ex.m_pTrigger->m_szMapFileName, sample::kSampleStageMap);
  // The objective is held in Big5 as read from the file, so it is converted before the comparison
  // with the UTF-8 literal.
  EXPECT_EQ(plat::Big5ToUtf8(ex.m_pTrigger->m_szObjective.GetString()), "擊敗所有敵人");
  EXPECT_EQ(g_pGameWorld->m_bBattle, 1);
}

TEST_F(ScriptFileTest, EditingInterface) {
  CTrigger t;
  EXPECT_EQ(t.AddTrigger(nullptr), -1);
  for (int i = 0; i < 3; ++i) {
    // Handed over to t, which is why nothing here deletes it.
    auto* d = new CTriggerData;
    d->m_szName.Format("%d", i);
    EXPECT_EQ(t.AddTrigger(d), i);
  }
  // Returns the number of triggers left, and the same number when the index is out of range and
  // nothing is removed. The rest close up, so the trigger named "2" moves to index 1.
  EXPECT_EQ(t.RemoveTrigger(1), 2);
  EXPECT_EQ(t.RemoveTrigger(5), 2);
  EXPECT_EQ(t.RemoveTrigger(-1), 2);
  EXPECT_EQ(t.GetTrigger(1)->m_szName, "2");
  t.RemoveAllTriggers();
  EXPECT_EQ(t.GetTriggerCount(), 0);
}

}  // namespace
