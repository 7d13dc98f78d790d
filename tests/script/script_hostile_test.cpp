// Scripts are outside data: every action code without its parameters, and
// parameters at their extremes, run from a stage screen's poll in the frame
// loop without harm (run under the sanitizers in CI), and the files they
// name stay in the program folder.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "helpers/action_fixture.h"
#include "support/game_fixture.h"
#include "world/RealCards.h"

namespace {

using quel::tools::KrtRecord;

class HostileScriptTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    if (HasFatalFailure()) return;
    Fresh();
    // Result panels and dialogue boxes wait for a click: one comes each frame.
    hook_ = plat::test::OnPresent([](uint64_t) { plat::PushInput({plat::InputKind::LUp, 320, 240}); });
  }
  void TearDown() override {
    plat::test::RemovePresentHook(hook_);
    ActionTest::TearDown();
  }
  // An empty stack and a stage as the tests start it.
  void Fresh() {
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    NewWorld();
    leader_ = AddUnit(0, 1, {4, 6});
    AddUnit(101, 0, {9, 12});
    NewMap<C_Map>();
    OnMap(leader_);
  }
  int hook_ = -1;
};

TEST_P(HostileScriptTest, EveryCodeWithoutItsParameters) {
  for (int code = 19998; code <= 20041; ++code) {
    SCOPED_TRACE(code);
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(code)}));
    Frames(3);
    ASSERT_NE(Current(), nullptr);
    ASSERT_NE(g_pGameWorld, nullptr);
    Fresh();
  }
}

TEST_P(HostileScriptTest, ParametersAtTheirExtremes) {
  const char* const huge = "99999999999";
  const std::string hugeArea = "A,L:99999999999,T:99999999999,R:99999999999,B:99999999999";
  const auto units = [] { return g_pGameWorld->m_arUnits.GetSize(); };
  const struct {
    const char* what;
    std::vector<KrtRecord> actions;
    std::function<void()> check;
  } cases[] = {
      {"a huge spawn count",
       {Rec(20005, {"0", "A,L:5,T:5,R:5,B:5", "CA27", "ID50:x", "1", huge, "SD2", "SV1", "0"})},
       [&] { EXPECT_LE(units(), 2 + 64); }},
      {"the largest level",
       {Rec(20034, {"CA5", "ID50:x", "2147483647", "SD0", "XX0", "0"})},
       [&] {
         ASSERT_EQ(units(), 3);
         EXPECT_EQ(g_pGameWorld->m_arUnits[2]->m_nHP, INT_MAX);
       }},
      {"the smallest level",
       {Rec(20034, {"CA12", "ID50:x", "-2147483648", "SD0", "XX0", "0"})},
       [&] { EXPECT_EQ(g_pGameWorld->m_arUnits[2]->m_nMP, INT_MIN); }},
      {"a career no file knows",
       {Rec(20036, {"A,L:5,T:5,R:5,B:5", "CA99999", "ID50:x", "SV1"})},
       [&] { EXPECT_EQ(units(), 3); }},
      {"sides no script has",
       {Rec(20034, {"CA5", "ID50:x", "1", "SD99999999999", "XX0", "0"}), Rec(20037, {"ID0", "SD7"}),
        Rec(20005, {"0", "A,L:5,T:5,R:5,B:5", "CA27", "ID50:x", "1", "2", "SD3", "SV1", "0"})},
       [&] {
         EXPECT_EQ(units(), 2);
         EXPECT_EQ(g_pGameWorld->m_arUnits[0]->m_nSide, kSidePlayer);
       }},
      {"cells far off the map",
       {Rec(20031, {hugeArea.c_str()}), Rec(20035, {hugeArea.c_str()}), Rec(20008, {"ID0", hugeArea.c_str()}),
        Rec(20013, {"ID0", "", hugeArea.c_str()}), Rec(20036, {hugeArea.c_str(), "CA27", "ID51:y", "SV1"}),
        Rec(20027, {hugeArea.c_str(), "spin.flc"}), Rec(20028, {hugeArea.c_str(), "pic\\sign.bmp"})},
       [] {}},
      {"trigger indexes outside the script", {Rec(20026, {"-1"}), Rec(20026, {huge}), Rec(20026, {"1"})}, [] {}},
      {"a stage past the last",
       {Rec(20038, {"SG99999999999"}), Rec(20038, {"SG18"}), Rec(20020)},
       [] {
         EXPECT_EQ(g_pGameWorld->m_nStage, 1);
         EXPECT_EQ(g_pGameWorld->m_bScriptFlag, 1);
       }},
      {"item counts at the ends",
       {Rec(20007, {"IT0", "IN1", "2147483647"}), Rec(20014, {"IN1", "2147483647"}), Rec(20007, {"IT0", huge, "1"}),
        Rec(20006, {"ID0", huge, "0"})},
       [] {
         ASSERT_EQ(g_pGameWorld->m_arItems.GetSize(), 1);
         EXPECT_EQ(g_pGameWorld->m_arItems[0]->m_nCount, INT_MAX);
       }},
      {"file names that leave the folder or format",
       {Rec(20003, {"ID0", "..\\..\\..\\etc\\passwd"}), Rec(20003, {"ID0", "/etc/passwd"}),
        Rec(20027, {"A,L:1,T:1,R:1,B:1", "C:\\x.flc"}), Rec(20027, {"A,L:1,T:1,R:1,B:1", "%s%s%n%n%x"}),
        Rec(20028, {"A,L:1,T:1,R:1,B:1", "\\\\server\\share\\x.bmp"})},
       [] { EXPECT_TRUE(DebugLogged("a file name leaves the program folder")); }},
      {"units nobody has",
       {Rec(20001, {"ID12345", "?"}), Rec(20003, {"ID12345", "spin.flc"}), Rec(20006, {"ID12345", "GM31", "0"}),
        Rec(20008, {"ID12345", "A,L:1,T:1,R:1,B:1"}), Rec(20013, {"ID12345", "", "A,L:1,T:1,R:1,B:1"}),
        Rec(20016, {"ID12345", "7"}), Rec(20037, {"ID12345", "SD0"}), Rec(20039, {"ID12345"}), Rec(20001, {huge, "?"})},
       [&] { EXPECT_EQ(units(), 2); }},
  };
  PutAnimation("effectflic/spin.flc", 40, 30, 3, {230, 60, 200});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::test::ClearRecorders();
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, c.actions));
    Frames(3);
    c.check();
    Fresh();
  }
}

SCRIPT_LAYOUT_ONE(HostileScriptTest);

}  // namespace
