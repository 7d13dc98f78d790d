// The quiz: the question split, the loader over files from the writer, and
// whole runs through the frame loop over the tavern with scripted draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plat/big5.h"
#include "plat/crt.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_gfx.h"
#include "plat/test_hooks_media.h"
#include "support/screen_compare.h"
#include "tools/lib/exam_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/sample_bonus.h"
#include "town/Inn.h"
#include "town/TestRulProc.h"
#include "town/helpers/town_fixture.h"
#include "world/Options.h"

namespace {

using quel::tools::ExamRecord;

// The source literals are UTF-8 while the quiz works on Big5, where each of these Chinese
// characters takes two bytes; the byte counts in the tests depend on that.
std::string B5(const char* utf8) { return plat::Utf8ToBig5(utf8); }

TEST(QuizQuestion, CutNeverSplitsACharacter) {
  // Lengths count the leading "Q:". In the second case 2 + 19 = 21 bytes come before a two-byte
  // character, so cutting at 22 would halve it and the cut moves back to 21. In the fifth, 5 bytes
  // and eight characters also end at 21. A text shorter than a line is cut at its own length.
  struct Case {
    std::string text;
    size_t cut;
  } const cases[] = {
      {"Q:" + std::string(30, 'a'), 22},               // ASCII: at 22
      {"Q:" + std::string(19, 'a') + B5("蘋果"), 21},  // a character over bytes 21..22
      {"Q:" + B5("一二三四五六七八九十"), 22},         // exactly 22: the second line is empty
      {"Q:" + B5("一二三四五六七八九十") + "x", 22},   // a character ends at 22
      {"Q:" + std::string(3, 'a') + B5("一二三四五六七八九十"), 21},
      {"Q:" + B5("短的問題"), 10},  // short: one line
      {"Q:", 2},
  };
  for (const Case& k : cases) EXPECT_EQ(QuizQuestionCut(k.text.data(), k.text.size()), k.cut) << k.text.size();
}

TEST(QuizQuestion, TiersAndRewards) {
  // The rows sit on both ends of each tier, so a limit that is off by one fails: 3 right pays
  // nothing, 4 pays 100, 7 pays 500, and the full 1500 takes all ten.
  struct Case {
    int right, tier, gold;
  } const cases[] = {{0, 4, 0}, {3, 4, 0}, {4, 3, 100}, {6, 3, 100}, {7, 2, 500}, {9, 2, 500}, {10, 1, 1500}};
  for (const Case& k : cases) {
    EXPECT_EQ(QuizTier(k.right), k.tier) << k.right;
    EXPECT_EQ(QuizReward(k.right), k.gold) << k.right;
  }
}

TEST(QuizQuestion, SampleFileHasMoreRecordsAndCutQuestions) {
  const auto records = quel::tools::SampleExamRecords();
  EXPECT_GT(records.size(), size_t(kQuizRecords));
  int moved = 0;
  for (const ExamRecord& r : records) {
    const std::string q = "Q:" + r.question;
    const size_t cut = QuizQuestionCut(q.data(), q.size());
    // Counts questions long enough for a second line whose cut was pulled back by a character
    // lying across the limit. Short ones are left out, because their cut is below the limit merely
    // for being their length.
    moved += q.size() >= kQuizLineBytes && cut < kQuizLineBytes;
  }
  EXPECT_GT(moved, 0);
}

// Record r's texts name it: "q<r>", "right<r>", "w<r>a" .. "w<r>c".
std::vector<ExamRecord> Named(int n) {
  std::vector<ExamRecord> out;
  for (int r = 1; r <= n; ++r) {
    const std::string id = std::to_string(r);
    out.push_back({"q" + id, "right" + id, {"w" + id + "a", "w" + id + "b", "w" + id + "c"}, "note" + id});
  }
  return out;
}

// Draws for LoadQuestions: the record numbers (1..52) as drawn, then one
// answer order (slots 0..3 of the file answers) per record.
void QueueDraws(const std::vector<int>& records, const std::vector<std::vector<int>>& orders) {
  std::vector<int> v;
  // Records are numbered from 1 but drawn from 0, so record 30 is queued as 29.
  for (int r : records) v.push_back(r - 1);
  for (const auto& o : orders)
    for (int s : o) v.push_back(s);
  // The loader has to take its random numbers in this same sequence, all records before the answer
  // orders. A record drawn twice therefore needs one extra entry in the first part, or the orders
  // would be shifted.
  plat::QueueRandResults(v.data(), v.size());
}

class QuizTest : public TownHubTest {
 protected:
  void SetUp() override {
    TownHubTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so this one has to check
    // before it uses what the base was to prepare.
    if (HasFatalFailure()) return;
    // The question file is left out on purpose: each test writes its own, and one that writes none
    // gets the missing-file case.
    for (const auto& [name, bytes] : quel::tools::QuizFiles())
      if (name != "bonus/exam.txt") Put(name, bytes);
  }
  // A quiz pushed over a tavern, with the ten records and orders drawn.
  CTestRulProc* Start(const std::vector<int>& records = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    inn = Push<CInn>();
    std::vector<std::vector<int>> orders;
    // Each record's order is turned by one place: the first gets 0, 1, 2, 3 and the second 1, 2,
    // 3, 0. The right answer thus changes its slot from question to question.
    for (size_t i = 0; i < records.size(); ++i)
      orders.push_back({int(i % 4), int(i + 1) % 4, int(i + 2) % 4, int(i + 3) % 4});
    // The draws are queued before the push, because the questions are loaded during it.
    QueueDraws(records, orders);
    // Without a question file the quiz has already been popped when this returns, so the caller
    // may then compare the pointer but not use it.
    return Push<CTestRulProc>();
  }
  static POINT SlotCentre(const CTestRulProc* s, int slot) {
    const RECT& r = s->m_rcAnswers[slot];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // One frame for the question to come up, then a click on its right or a wrong answer.
  void Answer(CTestRulProc* s, bool right) {
    Frame();
    // nSlots maps an answer's place in the file to its slot on screen. Place 0 is the right answer
    // and place 2 one of the three wrong ones.
    const POINT p = SlotCentre(s, s->m_pCurrent->nSlots[right ? 0 : 2]);
    Click(p.x, p.y);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static bool Played(const char* name) {
    for (const auto& e : plat::test::SoundEvents())
      if (e.kind == plat::test::SoundEvent::Play && e.path.find(name) != std::string::npos) return true;
    return false;
  }
  static bool Drawn(const std::string& text, COLORREF colour) {
    // The text must match byte for byte in Big5, leading spaces included.
    for (const auto& d : plat::test::TextDraws())
      if (d.big5 == text && d.color == colour) return true;
    return false;
  }

  CInn* inn = nullptr;
};
GAME_WORLD_LAYOUTS_ONE(QuizTest);

TEST_P(QuizTest, LoaderTakesDistinctRecordsInOrderWithAnyLineEnd) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    Put("bonus/exam.txt", quel::tools::WriteExamFile(Named(52), end));
    CTestRulProc s;
    // 30 is drawn twice: the second draw is dropped and the next one taken.
    QueueDraws({30, 52, 1, 30, 7, 12, 45, 3, 29, 31, 8}, {{2, 0, 3, 1},
                                                          {0, 1, 2, 3},
                                                          {3, 2, 1, 0},
                                                          {1, 3, 0, 2},
                                                          {0, 1, 2, 3},
                                                          {0, 1, 2, 3},
                                                          {0, 1, 2, 3},
                                                          {0, 1, 2, 3},
                                                          {0, 1, 2, 3},
                                                          {0, 1, 2, 3}});
    ASSERT_TRUE(s.LoadQuestions());
    ASSERT_EQ(s.m_arRecords.GetSize(), kQuizQuestions);
    // The questions come out in file order, whatever the order of the draws.
    const int want[kQuizQuestions] = {1, 3, 7, 8, 12, 29, 30, 31, 45, 52};
    for (int i = 0; i < kQuizQuestions; ++i)
      EXPECT_EQ(std::string(s.m_arRecords[i]->strQuestion.GetString()), "Q:q" + std::to_string(want[i])) << end;
    const FileStruct& first = *s.m_arRecords[0];  // order {2, 0, 3, 1}
    // The order 2, 0, 3, 1 puts the right answer in slot 2, and the wrong ones in slots 0, 3 and
    // 1. The printed number is the slot plus one, hence "3. right1".
    EXPECT_EQ(std::string(first.strAnswers[2].GetString()), "3. right1");
    EXPECT_EQ(std::string(first.strAnswers[0].GetString()), "1. w1a");
    EXPECT_EQ(std::string(first.strAnswers[3].GetString()), "4. w1b");
    EXPECT_EQ(std::string(first.strAnswers[1].GetString()), "2. w1c");
    EXPECT_EQ(first.nSlots[0], 2);
    EXPECT_EQ(first.nSlots[3], 1);
    EXPECT_EQ(std::string(s.m_arRecords[9]->strAnswers[0].GetString()), "1. right52");
    // The question number counts from 1, while the records are indexed from 0.
    EXPECT_EQ(s.m_nQuestion, 1);
  }
}

TEST_P(QuizTest, LongQuestionsReadWholeWhereverTheirLineEndsFall) {
  // Questions of some 1.5 KiB each: the first ten records fill 15 KiB, so
  // the reads' boundaries fall inside them and on their line ends.
  std::vector<ExamRecord> records = Named(52);
  // The lengths run from 1300 to at most 1600 and differ from record to record (1300, 1337, 1374
  // and so on), so the line ends do not fall at regular distances. A letter for each record shows
  // text that ran over from a neighbour.
  for (size_t r = 0; r < records.size(); ++r)
    records[r].question += std::string(1300 + r * 37 % 301, char('a' + r % 26));
  const std::vector<int> picked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    Put("bonus/exam.txt", quel::tools::WriteExamFile(records, end));
    CTestRulProc s;
    // The plain order keeps the right answer in slot 0 and the last wrong one in slot 3, which the
    // checks below rely on.
    QueueDraws(picked, std::vector<std::vector<int>>(10, {0, 1, 2, 3}));
    ASSERT_TRUE(s.LoadQuestions());
    for (int i = 0; i < kQuizQuestions; ++i) {
      const ExamRecord& r = records[size_t(i)];
      EXPECT_EQ(std::string(s.m_arRecords[i]->strQuestion.GetString()), "Q:" + r.question) << end << i;
      EXPECT_EQ(std::string(s.m_arRecords[i]->strAnswers[0].GetString()), "1. " + r.right) << end << i;
      EXPECT_EQ(std::string(s.m_arRecords[i]->strAnswers[3].GetString()), "4. " + r.wrong[2]) << end << i;
    }
  }
}

TEST_P(QuizTest, ShortFileReadsEmptyLinesAndAMissingOneShowsTheBox) {
  Put("bonus/exam.txt", quel::tools::WriteExamFile(Named(2)));
  CTestRulProc s;
  // Record 2 is the last in the file, so the other nine lie past its end. Orders are queued for
  // the first two questions alone; the checks do not depend on the rest.
  QueueDraws({2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {{0, 1, 2, 3}, {1, 0, 2, 3}});
  ASSERT_TRUE(s.LoadQuestions());
  EXPECT_EQ(std::string(s.m_arRecords[0]->strQuestion.GetString()), "Q:q2");
  const FileStruct& past = *s.m_arRecords[1];
  // Past the end of the file the lines read as empty, and just the prefixes the loader adds are
  // left.
  EXPECT_EQ(std::string(past.strQuestion.GetString()), "Q:");
  EXPECT_EQ(std::string(past.strAnswers[0].GetString()), "1. ");
  EXPECT_EQ(std::string(past.strAnswers[1].GetString()), "2. ");
  // A file that is too short is no error to the loader; the box is for a file that cannot be
  // opened.
  EXPECT_TRUE(plat::test::MessageBoxes().empty());

  std::remove((prog.path() + "/bonus/exam.txt").c_str());
  // A fresh object, so that its empty record list can only come from the failed load.
  CTestRulProc none;
  EXPECT_FALSE(none.LoadQuestions());
  EXPECT_EQ(none.m_arRecords.GetSize(), 0);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Cannot open the file!!");
}

TEST_P(QuizTest, MissingFileReturnsToTheTavernPayingNothing) {
  const quel::tools::WavFormat fmt;
  // Gives the town a music track to play, so that there is something for the quiz to pause.
  Put("sound/slg002.mp3", quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 500, fmt.rate, 1), fmt.rate, 1));
  W().m_nGold = 40;
  CTestRulProc* s = Start();
  EXPECT_NE(wnd.m_pCurProc, s);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  // A few more frames show that nothing is paid or popped late.
  Frames(3);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  EXPECT_EQ(W().m_nGold, 40);
  // The town music was paused for it and resumed at its pop.
  std::vector<plat::test::SoundEvent::Kind> music;
  for (const auto& e : plat::test::SoundEvents())
    if (e.source == plat::test::SoundEvent::Music && e.kind != plat::test::SoundEvent::Volume) music.push_back(e.kind);
  const auto pause = std::find(music.begin(), music.end(), plat::test::SoundEvent::Pause);
  ASSERT_NE(pause, music.end());
  // The search starts at the pause, so a resume from before it would not count.
  EXPECT_NE(std::find(pause, music.end(), plat::test::SoundEvent::Resume), music.end());
  g_MusicPlayer.Stop();
}

TEST_P(QuizTest, AnswersHitOnlyStrictlyInsideAndWhileEnabled) {
  Put("bonus/exam.txt", quel::tools::WriteExamFile(Named(52)));
  CTestRulProc* s = Start();
  // The first click leaves the opening page and brings up the questions.
  Click(320, 240);
  ASSERT_EQ(s->m_nState, CTestRulProc::kQuestions);
  // Without an answer the question stays, past many ticks.
  Frames(800);
  EXPECT_EQ(s->m_nQuestion, 1);
  EXPECT_EQ(s->m_pCurrent, s->m_arRecords[0]);
  // The border between slots 1 and 2, a left edge, the question: nothing.
  // (The hover is drawn from the mouse of the frame before.)
  for (POINT p : {POINT{300, 257}, POINT{258, 200}, POINT{300, 150}, POINT{450, 300}}) {
    Frame({{InputKind::Move, p.x, p.y}});
    // The mouse was moved a frame earlier, so the texts collected from here on already reflect the
    // new position, and a yellow one would mean a hover.
    plat::test::ClearTextDraws();
    Frame({{InputKind::LDown, p.x, p.y}});
    Frame({{InputKind::LUp, p.x, p.y}});
    EXPECT_EQ(s->m_nQuestion, 1) << p.x << "," << p.y;
    for (const auto& d : plat::test::TextDraws()) EXPECT_NE(d.color, RGB(255, 255, 0)) << p.x << "," << p.y;
  }
  // Hovered strictly inside slot 2: its text yellow, the others white.
  Frame({{InputKind::Move, 300, 258}});
  plat::test::ClearTextDraws();
  Frame();
  EXPECT_TRUE(Drawn(s->m_pCurrent->strAnswers[2].GetString(), RGB(255, 255, 0)));
  EXPECT_TRUE(Drawn(s->m_pCurrent->strAnswers[1].GetString(), RGB(255, 255, 255)));
  Answer(s, true);
  EXPECT_EQ(s->m_nQuestion, 2);
  EXPECT_FALSE(s->m_bAnswers);
  // The mouse is still over the answer just clicked. A second release before the next tick must
  // not answer question 2 as well.
  s->OnLButtonUp();  // still disabled until the next tick
  EXPECT_EQ(s->m_nQuestion, 2);
  // A result of 0 means not answered yet; 1 stands for right and 2 for wrong.
  EXPECT_EQ(s->m_nResults[1], 0);
}

TEST_P(QuizTest, RunsPayByTier) {
  Put("bonus/exam.txt", quel::tools::WriteExamFile(Named(52)));
  struct Case {
    int right, gold;
    const char* sound;
    const char* percent;
  } const cases[] = {{10, 1500, "Victory", "  100%"},
                     {7, 500, "Victory", "  70%"},
                     {6, 100, "Fail", "  60%"},
                     {3, 0, "Fail", "  30%"}};
  for (const Case& k : cases) {
    W().m_nGold = 5;
    // Every run shares one list of sounds, so without this a Victory from an earlier case would
    // satisfy the check in a later one.
    plat::test::ClearSoundEvents();
    CTestRulProc* s = Start();
    Click(320, 240);
    // The first k.right questions are answered correctly and the rest wrongly.
    for (int q = 0; q < kQuizQuestions; ++q) Answer(s, q < k.right);
    EXPECT_EQ(s->m_nQuestion, kQuizQuestions + 1);
    for (int q = 0; q < kQuizQuestions; ++q) EXPECT_EQ(s->m_nResults[q], q < k.right ? 1 : 2);
    // The marks, painted into the questions picture.
    Frame();
    ASSERT_EQ(s->m_nState, CTestRulProc::kVerdict) << k.right;
    EXPECT_TRUE(Played(k.sound)) << k.right;
    EXPECT_EQ(s->m_nTier, QuizTier(k.right));
    // On the verdict page m_nQuestion no longer counts questions but holds the gold won, so its
    // meaning depends on m_nState.
    EXPECT_EQ(s->m_nQuestion, k.gold);
    // Clicks within the verdict's first second are ignored.
    Click(320, 240);
    EXPECT_EQ(s->m_nState, CTestRulProc::kVerdict);
    // Enough frames to pass the page's first second, after which a click counts.
    Frames(70);
    Click(320, 240);
    ASSERT_EQ(s->m_nState, CTestRulProc::kReward);
    EXPECT_TRUE(Played("joie"));
    plat::test::ClearTextDraws();
    // Too early to close the page, but its frame draws the percentage and the sum that are checked
    // below.
    Click(320, 240);
    EXPECT_EQ(wnd.m_pCurProc, s);  // the reward page's first second
    EXPECT_TRUE(Drawn(k.percent, RGB(255, 255, 255))) << k.right;
    EXPECT_TRUE(Drawn("  " + std::to_string(k.gold), RGB(255, 255, 255))) << k.right;
    // The reward is shown but not yet paid; the gold arrives when the page is left.
    EXPECT_EQ(W().m_nGold, 5);
    Frames(70);
    Click(320, 240);
    EXPECT_EQ(wnd.m_pCurProc, inn);
    EXPECT_EQ(W().m_nGold, 5 + k.gold);
    // The tavern's top bar has to show the new sum as well, not the one from before the quiz.
    EXPECT_EQ(Text(inn->m_pTopBar[2]), std::to_string(5 + k.gold));
    // Start pushes a new tavern for each case, so the old one is removed first.
    wnd.PopProc();
  }
}

TEST_P(QuizTest, MarksAndVerdictLines) {
  Put("bonus/exam.txt", quel::tools::WriteExamFile(Named(52)));
  CTestRulProc* s = Start();
  Click(320, 240);
  // Questions 1, 3, 5, 7 and 9 are answered right, the others wrong. It stops at nine, because the
  // frame after the tenth answer already goes on to the verdict.
  for (int q = 0; q < 9; ++q) Answer(s, q % 2 == 0);
  Frame();
  for (int n = 1; n <= 9; ++n) {
    const quel::tools::Rgb c = n % 2 ? quel::tools::Rgb{40, 170, 60} : quel::tools::Rgb{190, 50, 40};
    // Marks stand 55 pixels apart, and the sample is taken 6 pixels inside each one: mark 1 is
    // read at (54, 423). Green is expected for odd numbers and red for even ones.
    EXPECT_EQ(Back(55 * n - 7 + 6, 417 + 6), Px(c)) << n;
  }
  Answer(s, true);  // 6 right: tier 3
  plat::test::ClearTextDraws();
  Frame();
  ASSERT_EQ(s->m_nState, CTestRulProc::kVerdict);
  struct Line {
    const char* text;
    int x, y;
  } const lines[] = {
      {"呵呵，", 258, 188}, {"無能之輩，浪費本統領時間。", 258, 228}, {"回家再讀十年書再來吧。", 258, 271}};
  for (const Line& l : lines) {
    bool found = false;
    for (const auto& d : plat::test::TextDraws())
      found |= d.big5 == B5(l.text) && d.area.left == l.x && d.area.top == l.y;
    EXPECT_TRUE(found) << l.y;
  }
}

class QuizScreensTest : public QuizTest {
 protected:
  void Expect(const char* what) {
    EXPECT_SCREEN_MATCHES("town", std::string(what) + (Is565() ? "_L565.png" : "_L555.png"),
                          BackAreaPng(RECT{0, 0, 640, 480}));
  }
};
GAME_WORLD_LAYOUTS(QuizScreensTest);

TEST_P(QuizScreensTest, TwoLineQuestionHoveredAndTheReward) {
  // The sample's first record: a character across byte 22.
  Put("bonus/exam.txt", quel::tools::WriteExamFile(quel::tools::SampleExamRecords()));
  CTestRulProc* s = Start();
  Click(320, 240);
  Frame({{InputKind::Move, 300, 240}});
  Frame();
  EXPECT_EQ(QuizQuestionCut(s->m_pCurrent->strQuestion.GetString(), size_t(s->m_pCurrent->strQuestion.GetLength())),
            21u);
  Expect("quiz_question");
  // Eight right answers fall in the second tier, so the reward picture shows 500 gold.
  for (int q = 0; q < kQuizQuestions; ++q) Answer(s, q < 8);
  Frame();
  // Waits out the verdict's first second, or the click that follows would be ignored.
  Frames(70);
  Click(320, 240);
  ASSERT_EQ(s->m_nState, CTestRulProc::kReward);
  Frames(2);  // the verdict examiner is painted into the picture from the first
  Expect("quiz_reward");
}

}  // namespace
