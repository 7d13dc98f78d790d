// The text form of the input script and its builder twin.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "plat/input_queue.h"

namespace {

using plat::InputKind;
using plat::InputScript;
using plat::ScriptEvent;

// One line of script text and the single event it must give. A true byTick means that the time is
// a clock tick, otherwise it is a count of shown frames.
struct GoodLine {
  const char* text;
  bool byTick;
  uint32_t at;
  InputKind kind;
  int x, y, code;
  bool hasPos;
};

TEST(InputScript, ParsesEachEventForm) {
  // A button event may leave out its position; then hasPos is false and x and y stay 0. The parser
  // keeps coordinates as written, even -3 or 700, which lie off the screen.
  const GoodLine cases[] = {
      {"@12 move 320 240", false, 12, InputKind::Move, 320, 240, 0, true},
      {"@13 lup", false, 13, InputKind::LUp, 0, 0, 0, false},
      {"@0 ldown 5 6", false, 0, InputKind::LDown, 5, 6, 0, true},
      {"  @7   rdown  # trailing comment", false, 7, InputKind::RDown, 0, 0, 0, false},
      {"@8 rup", false, 8, InputKind::RUp, 0, 0, 0, false},
      {"@20 keydown 59", false, 20, InputKind::KeyDown, 0, 0, 59, false},
      {"@21 keyup 200", false, 21, InputKind::KeyUp, 0, 0, 200, false},
      {"@t1000160 move -3 700", true, 1000160, InputKind::Move, -3, 700, 0, true},
  };
  for (const GoodLine& c : cases) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse(c.text, &err)) << c.text << ": " << err;
    ASSERT_EQ(s.Events().size(), 1u) << c.text;
    const ScriptEvent& e = s.Events()[0];
    EXPECT_EQ(e.byTick, c.byTick) << c.text;
    EXPECT_EQ(e.at, c.at) << c.text;
    EXPECT_EQ(e.event.kind, c.kind) << c.text;
    EXPECT_EQ(e.event.x, c.x) << c.text;
    EXPECT_EQ(e.event.y, c.y) << c.text;
    EXPECT_EQ(e.event.code, c.code) << c.text;
    EXPECT_EQ(e.event.hasPos, c.hasPos) << c.text;
  }
}

TEST(InputScript, KeyIsDownThenUpAndQuitIsAClose) {
  InputScript s;
  ASSERT_TRUE(s.Parse("# a run\n\n@20 key 59\n@40 quit\n", nullptr));
  // The comment and the blank line give no events, while one key line gives two with the same
  // time, so three events come from two lines.
  ASSERT_EQ(s.Events().size(), 3u);
  EXPECT_EQ(s.Events()[0].event.kind, InputKind::KeyDown);
  EXPECT_EQ(s.Events()[1].event.kind, InputKind::KeyUp);
  EXPECT_EQ(s.Events()[1].at, 20u);
  EXPECT_TRUE(s.Events()[2].quit);
}

TEST(InputScript, RejectsBadLinesNamingTheLineAndKeepsWhatItHad) {
  const char* bad[] = {
      "move 1 2",          // no time
      "@ move 1 2",        // empty time
      "@x move 1 2",       // not a number
      "@-1 lup",           // negative
      "@99999999999 lup",  // past 32 bits
      "@1",                // no event
      "@1 jump",           // unknown
      "@1 move 3",         // too few
      "@1 lup 3",          // one coordinate
      "@1 key",            // no code
      "@1 key 0",          // code out of range
      "@1 key 256",
      "@1 quit now",
  };
  for (const char* line : bad) {
    InputScript s;
    ASSERT_TRUE(s.Parse("@1 lup", nullptr));
    std::string err;
    // The first line here is good and only the second is bad. A count still at 1 afterwards shows
    // that a failed parse adds nothing, not even the good lines before the error.
    EXPECT_FALSE(s.Parse(std::string("@2 ldown\n") + line, &err)) << line;
    EXPECT_NE(err.find("line 2"), std::string::npos) << line << " -> " << err;
    EXPECT_EQ(s.Events().size(), 1u) << line;
  }
}

TEST(InputScript, FeedsEventsInOrderWhenDue) {
  InputScript s;
  // Events leave strictly in the order written, whatever their times, and each waits on its own
  // measure: the frame count, or the tick after a t.
  ASSERT_TRUE(s.Parse("@2 move 1 1\n@t500 move 2 2\n@3 move 3 3\n", nullptr));
  plat::ClearInput();
  s.Feed(1, 1000);
  EXPECT_TRUE(plat::TakeInput().empty());
  s.Feed(2, 499);  // the second waits for its tick and holds back the third
  EXPECT_EQ(plat::TakeInput().size(), 1u);
  // Frame 5 is well past the third event's time, but the second still heads the queue and needs
  // tick 500.
  s.Feed(5, 499);
  EXPECT_TRUE(plat::TakeInput().empty());
  s.Feed(5, 500);
  EXPECT_EQ(plat::TakeInput().size(), 2u);
  EXPECT_TRUE(s.Done());
}

TEST(InputScript, TickTimesWrapLikeTheClock) {
  InputScript s;
  // The first time is 6 ticks before the 32-bit clock wraps and the second is 10 after it, so they
  // are 16 ticks apart although the second number is smaller.
  ASSERT_TRUE(s.Parse("@t4294967290 lup\n@t10 rup\n", nullptr));
  plat::ClearInput();
  s.Feed(0, 4294967280u);
  EXPECT_TRUE(plat::TakeInput().empty());
  // Tick 10 is still 11 ticks ahead at this point. A plain comparison would call it long past and
  // release both events at once.
  s.Feed(0, 4294967295u);
  EXPECT_EQ(plat::TakeInput().size(), 1u);
  s.Feed(0, 10);  // after the wrap
  EXPECT_EQ(plat::TakeInput().size(), 1u);
}

using InputScriptHooks = AppTest;

TEST_F(InputScriptHooks, BuilderMatchesTheTextForm) {
  // The builder keeps its current time until the next At or AtTick, so the press shares frame 12
  // with the move and the key shares frame 13 with the release.
  plat::test::In().At(12).Move(320, 240).LDown().At(13).LUp().Key(59).AtTick(1000500).Quit();
  // This has to be a copy, because the same global script is cleared and loaded again from text
  // just below.
  std::vector<ScriptEvent> built = plat::Script().Events();
  plat::Script().Clear();
  ASSERT_TRUE(plat::test::LoadScript("@12 move 320 240\n@12 ldown\n@13 lup\n@13 key 59\n@t1000500 quit\n"));
  const std::vector<ScriptEvent>& text = plat::Script().Events();
  // Both sides hold six events, as the key counts twice.
  ASSERT_EQ(built.size(), text.size());
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(built[i].at, text[i].at) << i;
    EXPECT_EQ(built[i].byTick, text[i].byTick) << i;
    EXPECT_EQ(built[i].quit, text[i].quit) << i;
    EXPECT_EQ(built[i].event.kind, text[i].event.kind) << i;
    EXPECT_EQ(built[i].event.x, text[i].event.x) << i;
    EXPECT_EQ(built[i].event.code, text[i].event.code) << i;
    EXPECT_EQ(built[i].event.hasPos, text[i].event.hasPos) << i;
  }
}

}  // namespace
