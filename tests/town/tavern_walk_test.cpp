// The tavern's card upgrade and bonus game through the whole program on the
// sample folder, from a written world-map save: load, the function menu, the
// tavern, upgrade a card, then the game the draw picks, played to its end by
// one input (a click in the quiz's first answer slot, clear of every tavern
// button, every few seconds for longer than the snake's minute). In process
// each game is forced through the rand seam; the real program then plays the
// same script headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "plat/clock.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/game_fixture.h"
#include "support/sample_folder.h"
#include "tools/lib/sample_town.h"
#include "town/Inn.h"
#include "town/TestMipProc.h"
#include "town/TestRulProc.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/SaveBodies.h"

namespace {

constexpr int kGold = 8000;
constexpr uint32_t kGameClick = 444;  // the mini-game button's release

std::string Click(int at, int x, int y) {
  std::ostringstream s;
  s << "@" << at << " move " << x << " " << y << "\n@" << at + 2 << " ldown\n@" << at + 4 << " lup\n";
  return s.str();
}

constexpr uint32_t kLeave = 4900;  // the tavern's close button

std::string TavernScript() {
  std::string s = Click(3, 0, 0) +                  // the intro ends
                  Click(80, 320, 204) +             // the title: load
                  Click(100, 465, 128) +            // slot 1
                  Click(110, 590, 422) +            // OK: the world map
                  Click(200, 515, 394) +            // the function menu
                  Click(215, 300, 268) +            // the tavern
                  Click(230, 415, 331) +            // card upgrade
                  Click(245, 75, 150) +             // the hero: his panel
                  Click(260, 339, 325) +            // upgrade, then the flash
                  Click(400, 400, 325) +            // close the panel
                  Click(415, 590, 436) +            // back to the tavern
                  Click(kGameClick - 4, 217, 421);  // the mini-game
  for (int at = 500; at < 4800; at += 200) s += Click(at, 350, 200);
  return s + Click(kLeave, 594, 437) +  // leave the tavern
         Click(4915, 300, 336) +        // close the function menu
         Click(4930, 125, 459) +        // the system menu
         Click(4945, 320, 214) +        // save
         Click(4960, 465, 160) +        // slot 2
         Click(4975, 590, 422) +        // OK
         "@5100 quit\n";
}

class TavernWalkTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
    g_szDirName[0] = '\0';  // start-up fills it
    const std::vector<uint8_t> save = quel::tools::SampleTavernSave(kGold);
    std::filesystem::create_directories(user.path() + "/save");
    user.Write("save/save01.krx", std::string(save.begin(), save.end()));
  }
  uint32_t Now() const { return uint32_t(plat::test::PresentCount()); }
  void RunTo(uint32_t present) {
    while (Now() < present && plat::test::RunFrames(app, 1) == 1) {
    }
  }
  CGameProc* Current() const { return app.m_pPlayWnd->m_pCurProc; }

  // Up to the game's pick with the draw forced, then on to the end: the
  // right answers of a quiz as they stood on its last frame.
  void PlayTo(int draw, int* quizRight, int* quizAnswered) {
    std::string error;
    ASSERT_TRUE(plat::test::LoadScript(TavernScript(), &error)) << error;
    ASSERT_TRUE(app.InitInstance());
    RunTo(190);
    const int day = g_pGameWorld->m_nDay;
    RunTo(226);
    ASSERT_NE(dynamic_cast<CInn*>(Current()), nullptr) << "the tavern";
    CBattleUnit* hero = GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[0]);
    ASSERT_EQ(hero->m_arMagic.GetSize(), 1);
    const CRealMagic* card = hero->m_arMagic[0];
    EXPECT_EQ(card->m_nLevel, 1);
    RunTo(430);
    EXPECT_EQ(card->m_nLevel, 2) << "upgraded";
    EXPECT_EQ(card->m_nUpgradePoints, 50);
    ASSERT_NE(dynamic_cast<CInn*>(Current()), nullptr) << "back in the tavern";
    EXPECT_EQ(g_pGameWorld->m_nGold, kGold);
    RunTo(kGameClick - 1);
    plat::test::QueueRand({draw});
    RunTo(kGameClick + 2);
    const uint32_t start = plat::TickPeek();
    if (draw % 2 == 1)
      ASSERT_NE(dynamic_cast<CTestMipProc*>(Current()), nullptr);
    else
      ASSERT_NE(dynamic_cast<CTestRulProc*>(Current()), nullptr);
    while (Now() < kLeave && !dynamic_cast<CInn*>(Current())) {
      if (auto* quiz = dynamic_cast<CTestRulProc*>(Current())) {
        const int* r = quiz->m_nResults;
        *quizRight = int(std::count(r, r + kQuizQuestions, 1));
        *quizAnswered = *quizRight + int(std::count(r, r + kQuizQuestions, 2));
      }
      if (plat::test::RunFrames(app, 1) != 1) break;
    }
    ASSERT_NE(dynamic_cast<CInn*>(Current()), nullptr) << "the game ended before the quit";
    played = plat::TickPeek() - start;
    RunTo(kLeave);
    EXPECT_NE(dynamic_cast<CInn*>(Current()), nullptr) << "later clicks pressed no tavern button";
    gold = g_pGameWorld->m_nGold;
    RunTo(5050);
    EXPECT_EQ(g_pGameWorld->m_nDay, day + 1) << "one tavern visit";
    saved = SavedGame(user.Read("save/save02.krx"));
    ASSERT_FALSE(saved.empty()) << "saved in slot 2";
    plat::test::RunFrames(app, 40);
    EXPECT_EQ(app.ExitInstance(), 0);
  }

  CBasicApp app;
  int gold = 0;         // after the game
  uint32_t played = 0;  // ms from the game's pick to the tavern again
  std::string saved;    // the game saved in slot 2 at the end
};

TEST_F(TavernWalkTest, UpgradeThenTheQuiz) {
  int right = -1, answered = 0;
  PlayTo(0, &right, &answered);
  EXPECT_EQ(answered, kQuizQuestions) << "one click a question";
  EXPECT_EQ(gold, kGold + QuizReward(right));
}

// Then the real program on the same script, whose own draw picks the snake:
// exit code 0, nothing on stderr, the high score in the user folder and the
// same game saved.
TEST_F(TavernWalkTest, UpgradeThenTheSnakeAndTheScriptHeadless) {
  int right = 0, answered = 0;
  PlayTo(1, &right, &answered);
  EXPECT_GT(played, 60000u) << "the whole minute";
  EXPECT_EQ(gold, kGold) << "a still chain eats nothing";
  EXPECT_EQ(user.Read("bonus/dz.log"), std::string(4, '\0'));

  quel::test::TempDir run;
  const std::string home = run.path() + "/user/Pallanter/Kyrelwar";
  std::filesystem::create_directories(home + "/save");
  std::filesystem::copy_file(user.path() + "/save/save01.krx", home + "/save/save01.krx");
  run.Write("tavern.txt", TavernScript());
  ASSERT_TRUE(PlayProgramHeadless(prog.path(), run, "tavern.txt"));
  EXPECT_EQ(run.Read("user/Pallanter/Kyrelwar/bonus/dz.log"), std::string(4, '\0'))
      << "the program's own draw (seeded from its stepping clock) picks the snake";
  EXPECT_EQ(SavedGame(run.Read("user/Pallanter/Kyrelwar/save/save02.krx")), saved)
      << "the real program played the same game";
}

}  // namespace
