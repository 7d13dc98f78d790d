// The snake: the chain's rules on boards built here, and the screen run
// through the frame loop with its high-score file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PlayWnd.h"
#include "mfc/mfc_app.h"
#include "plat/clock.h"
#include "plat/crt.h"
#include "plat/fault.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_bonus.h"
#include "tools/lib/wav_writer.h"
#include "town/TestMipProc.h"
#include "world/helpers/game_world_fixture.h"

namespace {

using plat::InputKind;

// A chain built by hand and an empty board, so a rule can be checked by calling Step with no
// screen or clock. Directions are 0 up, 1 right, 2 down and 3 left; -1 stands for no key yet.
struct Chain {
  CSnakeChain c;
  // Cells run row by row, 16 to a row: {column, row} is at row * 16 + column, so (6, 5) is index
  // 86. A nonzero cell holds a bean.
  CSnakeChain::Board board = {};
  // A chain with its head first, each cell {column, row}.
  explicit Chain(std::vector<std::pair<int, int>> cells, int applied = -1) {
    SnakeSegment* prev = nullptr;
    for (auto [col, row] : cells) {
      auto* s = new SnakeSegment;
      s->nColumn = col;
      s->nRow = row;
      s->pPrev = prev;
      if (prev)
        prev->pNext = s;
      else
        c.m_pHead = s;
      prev = s;
    }
    c.m_pHead->nLook = applied < 0 ? 0 : applied;
    c.m_nLength = int(cells.size());
    c.m_nApplied = c.m_nWanted = applied;
  }
  ~Chain() { c.Release(); }
  std::pair<int, int> Head() const { return {c.m_pHead->nColumn, c.m_pHead->nRow}; }
};

// Each wish gets one step, and once a direction is applied the head moves even if the wish is
// refused. Last case, going up from (5, 5): down is ignored, so (5, 4); left gives (4, 4); right
// is now the reverse and is ignored, so (3, 4).
TEST(SnakeChain, DirectionRule) {
  struct Case {
    int applied;
    std::vector<int> wanted;  // one step each
    std::pair<int, int> head;
    int appliedAfter;
  } const cases[] = {
      {-1, {-1}, {5, 5}, -1},     // no key: no move
      {-1, {3}, {4, 5}, 3},       // the first key moves at once
      {1, {3}, {6, 5}, 1},        // a reverse is ignored
      {1, {1, 0}, {6, 4}, 0},     // the same direction, then a turn
      {0, {2, 3, 1}, {3, 4}, 3},  // down ignored going up; left; right ignored
  };
  for (const Case& k : cases) {
    Chain ch({{5, 5}}, k.applied);
    for (int w : k.wanted) {
      ch.c.m_nWanted = w;
      ch.c.Step(ch.board);
    }
    EXPECT_EQ(ch.Head(), k.head) << k.applied;
    EXPECT_EQ(ch.c.m_nApplied, k.appliedAfter) << k.applied;
    EXPECT_FALSE(ch.c.m_bDead);
  }
}

// The last two cases differ by one segment. In both the head goes from (4, 4) down to (4, 5). With
// four segments the tail leaves that cell on the same step; with five the tail moves from (3, 5)
// into it, and the snake dies.
TEST(SnakeChain, HitsByEdgeAndByLength) {
  struct Case {
    std::vector<std::pair<int, int>> cells;
    int applied, wanted;
    bool dead;
  } const cases[] = {
      {{{0, 3}}, 0, 3, true},                                  // left edge
      {{{15, 3}}, 0, 1, true},                                 // right edge
      {{{4, 11}}, 1, 2, true},                                 // bottom edge
      {{{4, 0}}, 1, 0, true},                                  // top edge
      {{{4, 4}, {4, 5}}, 0, 0, false},                         // two never hit themselves
      {{{4, 4}, {5, 4}, {5, 5}, {4, 5}}, 0, 2, false},         // down is a reverse of up: ignored
      {{{4, 4}, {5, 4}, {5, 5}, {4, 5}, {3, 5}}, 3, 2, true},  // into the body
      {{{4, 4}, {5, 4}, {5, 5}, {4, 5}}, 3, 2, false},         // into the tail's cell
  };
  for (const Case& k : cases) {
    Chain ch(k.cells, k.applied);
    ch.c.m_nWanted = k.wanted;
    ch.c.Step(ch.board);
    EXPECT_EQ(ch.c.m_bDead, k.dead) << k.cells.size() << "/" << k.wanted;
  }
}

TEST(SnakeChain, BeansGrowEveryOtherAndSpeedUp) {
  Chain ch({{5, 5}}, 1);
  plat::test::QueueRand({0, 0, 1, 0, 2, 0, 3, 0});  // re-placed beans at (0..3, 0)
  ch.board[5 * 16 + 6] = 1;
  ch.c.Step(ch.board);  // eats at (6, 5)
  EXPECT_EQ(ch.c.m_nBeans, 1);
  EXPECT_EQ(ch.c.m_nLength, 1);
  EXPECT_EQ(ch.board[5 * 16 + 6], 0);
  EXPECT_EQ(ch.board[0], 1);
  ch.board[5 * 16 + 7] = 1;
  ch.c.Step(ch.board);  // the second: a segment behind the head
  EXPECT_EQ(ch.c.m_nLength, 2);
  ASSERT_NE(ch.c.m_pHead->pNext, nullptr);
  EXPECT_EQ(ch.c.m_pHead->pNext->nColumn, 6);
  EXPECT_EQ(ch.c.m_pHead->pNext->nRow, 5);
  EXPECT_FLOAT_EQ(ch.c.m_fInterval, 270.0f);
  // The third bean adds nothing: head (8, 5), tail (7, 5). On the fourth step these two move to
  // (9, 5) and (8, 5), and the new segment takes (7, 5), which the old tail has just left. The
  // interval shrinks by a tenth with this growth: 270 * 0.9 = 243.
  ch.board[5 * 16 + 8] = 1;
  ch.c.Step(ch.board);
  ch.board[5 * 16 + 9] = 1;
  ch.c.Step(ch.board);  // the fourth: a segment where the tail stood
  EXPECT_EQ(ch.c.m_nLength, 3);
  const SnakeSegment* tail = ch.c.m_pHead->pNext->pNext;
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->nColumn, 7);
  EXPECT_EQ(tail->nLook, 8);
  EXPECT_NEAR(ch.c.m_fInterval, 243.0f, 0.01f);
}

TEST(SnakeChain, BeansStayInTheirBoundsAndAFullBoardGetsNone) {
  Chain ch({{15, 11}});
  for (int seed = 0; seed < 50; ++seed) {
    plat::srand(unsigned(seed));
    CSnakeChain::Board board = {};
    ASSERT_TRUE(ch.c.PlaceBean(board));
    // Index i is column i % 16 and row i / 16. Beans keep to columns 0 to 14 and rows 0 to 10, so
    // the last column and row stay empty.
    for (int i = 0; i < 192; ++i) EXPECT_TRUE(!board[i] || (i % 16 < 15 && i / 16 < 11)) << i;
  }
  CSnakeChain::Board full;
  for (int& v : full) v = 1;
  // The one cell without a bean is (3, 0), and the head of the next chain stands on it, so the
  // snake has to count as an obstacle too. A search that redraws until it finds a free cell would
  // never end here.
  full[3] = 0;
  Chain onIt({{3, 0}});
  EXPECT_FALSE(onIt.c.PlaceBean(full));  // no free cell: returns at once
  EXPECT_EQ(full[3], 0);
}

class SnakeApp : public CWinApp {};

class SnakeTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    g_pGameWorld = new CGameWorld;
    app.m_pMainWnd = &wnd;
    const quel::tools::WavFormat fmt;
    Put("bonus/eatit.wav", quel::tools::WavBytes(fmt, quel::tools::ToneSamples(500, 60, fmt.rate, fmt.channels)));
  }
  void TearDown() override {
    wnd.DestroyAllProcs();
    app.m_pMainWnd = nullptr;
    GameWorldTest::TearDown();
  }
  // Events passed together all wait for the same frame; a press and a release that must fall on
  // different frames need two calls.
  void Frame(std::vector<plat::InputEvent> events = {}) {
    for (const auto& e : events) plat::PushInput(e);
    wnd.UpdateFrame();
  }
  // Frames until the screen is gone, at most n.
  int RunToEnd(const CGameProc* s, int n) {
    // A result of n means the screen never left, which is why callers test for less than n. s is
    // compared as an address and not read, since the object may be gone by then.
    int i = 0;
    while (wnd.m_pCurProc == s && i < n) {
      Frame();
      ++i;
    }
    return i;
  }
  // The file's form of a score: four bytes, the lowest first, so 1000 is E8 03 00 00. The list
  // constructor keeps the zero bytes, at which a C string would end.
  static std::string Score(int v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
  }

  SnakeApp app;
  CPlayWnd wnd;
};
GAME_WORLD_LAYOUTS_ONE(SnakeTest);

TEST_P(SnakeTest, IdleRunEndsAfterTheMinuteAndStoresTheFirstScore) {
  g_pGameWorld->m_nGold = 100;
  auto* s = new CTestMipProc;
  wnd.PushProc(s);
  Frame();
  EXPECT_EQ(s->m_nState, CTestMipProc::kTitle);
  // The head gets 2 added to each of its draws. No key follows, so the head stands still and only
  // the time can end the run.
  plat::test::QueueRand({0, 0, 0, 0, 1, 0});  // head (2, 2); beans (0, 0), (1, 0)
  Frame({{InputKind::LDown, 300, 300}});
  Frame({{InputKind::LUp, 300, 300}});
  ASSERT_EQ(s->m_nState, CTestMipProc::kPlaying);
  EXPECT_EQ(s->m_chain.m_pHead->nColumn, 2);
  EXPECT_EQ(s->m_chain.m_pHead->nRow, 2);
  EXPECT_EQ(s->m_board[0] + s->m_board[1], 2);
  EXPECT_TRUE(prog.Exists("bonus/dz.log"));  // created empty
  const int frames = RunToEnd(s, 20000);
  EXPECT_LT(frames, 20000);
  EXPECT_EQ(g_pGameWorld->m_nGold, 100);
  EXPECT_EQ(prog.Read("bonus/dz.log"), Score(0));
}

TEST_P(SnakeTest, HighScoreFileReadsAndWrites) {
  struct Case {
    std::string stored;
    int read;
  } const cases[] = {{"", 0}, {"\x07", 0}, {Score(120), 120}, {Score(123456), 123456}, {Score(-5), -5}};
  // Fewer than four bytes read as 0, and -5 comes back as a signed number rather than a huge
  // score.
  for (const Case& k : cases) {
    prog.Write("bonus/dz.log", k.stored);
    CTestMipProc s;
    s.ReadHighScore();
    EXPECT_EQ(s.m_nHighScore, k.read);
  }
  CTestMipProc s;
  s.m_nHighScore = 40;
  s.WriteHighScore();
  EXPECT_EQ(prog.Read("bonus/dz.log"), Score(40));
  s.m_nHighScore = 50;
  // The new score goes to a temporary file that is then moved over the old one. With the move made
  // to fail, 40 must survive and the temporary file must be gone.
  plat::ArmFault("MoveFileExA", plat::FaultMode::Error);
  s.WriteHighScore();
  EXPECT_EQ(prog.Read("bonus/dz.log"), Score(40));  // the old score whole
  EXPECT_FALSE(prog.Exists("bonus/dz.log.tmp"));
}

TEST_P(SnakeTest, EscapePaysNothingAndBeansPayByTheCountUp) {
  struct Case {
    bool escape;
    int beans, gold;
  } const cases[] = {{true, 4, 0}, {false, 10, 550}};
  for (const Case& k : cases) {
    g_pGameWorld->m_nGold = 0;
    auto* s = new CTestMipProc;
    wnd.PushProc(s);
    Frame();
    plat::test::QueueRand({0, 0, 0, 0, 1, 0});
    Frame({{InputKind::KeyDown, 0, 0, 28}, {InputKind::KeyUp, 0, 0, 28}});
    ASSERT_EQ(s->m_nState, CTestMipProc::kPlaying);
    s->m_chain.m_nBeans = k.beans;
    if (k.escape)
      Frame({{InputKind::KeyDown, 0, 0, 1}, {InputKind::KeyUp, 0, 0, 1}});
    else
      s->m_chain.m_bDead = true;
    Frame();
    EXPECT_EQ(s->m_nState, CTestMipProc::kResult);
    EXPECT_LT(RunToEnd(s, 5000), 5000);
    EXPECT_EQ(g_pGameWorld->m_nGold, k.gold) << k.escape;
  }
}

// Under the manual clock: a bean eaten by the step of the frame on which the
// minute runs out still pays, and 550 counts up a digit at a time, the
// hundreds, then the tens, then the units, at most one step per 50 ms.
TEST_P(SnakeTest, LastFrameBeanPaysAndTheCountGoesDigitByDigit) {
  plat::ResetClock(plat::ClockMode::Manual);
  g_pGameWorld->m_nGold = 0;
  auto* s = new CTestMipProc;
  wnd.PushProc(s);
  Frame();
  plat::test::QueueRand({3, 3, 0, 0, 1, 0, 2, 0});  // head (5, 5); beans (0, 0), (1, 0); the re-placed (2, 0)
  Frame({{InputKind::KeyDown, 0, 0, 28}, {InputKind::KeyUp, 0, 0, 28}});
  ASSERT_EQ(s->m_nState, CTestMipProc::kPlaying);
  s->m_board[5 * 16 + 6] = 1;
  s->m_chain.m_nBeans = 9;
  Frame({{InputKind::KeyDown, 0, 0, 205}, {InputKind::KeyUp, 0, 0, 205}});  // right
  const std::pair<int, int> head{s->m_chain.m_pHead->nColumn, s->m_chain.m_pHead->nRow};
  ASSERT_EQ(head, (std::pair{5, 5})) << "no time passed: no step yet";
  // The whole minute passes between two frames, so one frame both owes a step and finds the time
  // over. Were the time checked first, the tenth bean would be lost.
  plat::ClockAdvance(60000);
  Frame();
  EXPECT_EQ(s->m_chain.m_nBeans, 10) << "the step ran before the time check";
  EXPECT_EQ(s->m_nState, CTestMipProc::kResult);

  // (digit position, counter) after each frame, 30 ms apart.
  std::vector<std::pair<int, int>> seen;
  // 30 ms is less than the 50 ms between steps, so a digit moves on with every second frame. The
  // limit of 24 frames is above the 22 expected, so a slow count shows as a mismatch and the loop
  // still ends.
  for (int i = 0; i < 24 && !s->m_bCountFinished; ++i) {
    plat::ClockAdvance(30);
    Frame();
    seen.emplace_back(s->m_nCountPos, s->m_nCountDigit);
  }
  const std::vector<std::pair<int, int>> counted = {
      {2, 1}, {2, 1}, {2, 2}, {2, 2}, {2, 3}, {2, 3}, {2, 4}, {2, 4}, {2, 5}, {1, 0},  // hundreds at 265
      {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 3}, {1, 4}, {1, 4}, {1, 5}, {0, 0},  // tens at 274
      {0, 0},                                                                          // units: 0 at once
      {0, 0}};                                                                         // finished
  EXPECT_EQ(seen, counted);
  EXPECT_TRUE(s->m_bCountFinished);
  // Exactly 2000 ms is still too early; the one millisecond added below makes it 2001.
  plat::ClockAdvance(2000);
  Frame();
  EXPECT_EQ(wnd.m_pCurProc, s) << "not before more than 2 s";
  plat::ClockAdvance(1);
  Frame();
  Frame();
  EXPECT_NE(wnd.m_pCurProc, s);
  EXPECT_EQ(g_pGameWorld->m_nGold, 550);
}

class SnakeScreensTest : public SnakeTest {
 protected:
  void Expect(CGameProc* s, const char* what) {
    s->OnUpdate();
    EXPECT_SCREEN_MATCHES("town", std::string(what) + (Is565() ? "_L565.png" : "_L555.png"),
                          BackAreaPng(RECT{0, 0, 640, 480}));
  }
};
GAME_WORLD_LAYOUTS(SnakeScreensTest);

TEST_P(SnakeScreensTest, InPlayAndMidCount) {
  for (const auto& [name, bytes] : quel::tools::SnakeFiles()) Put(name, bytes);
  Put("bonus/dz.log", {0xE8, 0x03, 0, 0});  // 1000
  auto* s = new CTestMipProc;
  wnd.PushProc(s);
  Frame();
  plat::test::QueueRand({3, 4, 0, 0, 1, 0});  // head (5, 6)
  Frame({{InputKind::KeyDown, 0, 0, 28}, {InputKind::KeyUp, 0, 0, 28}});
  s->m_chain.m_nBeans = 12;
  s->m_chain.Grow();
  // No Step runs between the two Grow calls, so m_tail is set by hand to the segment just added.
  s->m_chain.m_tail = *s->m_chain.m_pHead->pNext;
  s->m_chain.Grow();
  Frame();
  Expect(s, "snake_play");
  s->m_chain.m_bDead = true;
  // The dead snake first has to reach the result; the further frames set the count going before
  // the picture is compared.
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(s->m_nState, CTestMipProc::kResult);
  Expect(s, "snake_count");
}

}  // namespace
