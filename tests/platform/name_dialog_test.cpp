// The name dialog headless: scripted answers fitted to the byte limit.
#include <gtest/gtest.h>

#include <cstring>

#include "app_fixture.h"
#include "plat/backend.h"

namespace {

// Gives each test a zeroed buffer. The limit passed to RunNameDialog counts bytes without the
// terminator, so the buffer needs room for one byte more.
class NameDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::memset(buf, 0, sizeof buf);
  }
  std::string Text() const { return std::string(buf); }
  char buf[32];
};

TEST_F(NameDialogTest, AnswersAreFittedToTheLimitInCp950) {
  struct Case {
    const char* utf8;
    int limit;
    const char* cp950;
  };
  // Both Chinese characters take two bytes in CP950, so a limit of 3 has room for one and a limit
  // of 1 for none. The literal with the emoji is split because a following b would be read as part
  // of the hex escape.
  const Case cases[] = {
      {"阿明", 4, "\xAA\xFC\xA9\xFA"},
      {"阿明", 3, "\xAA\xFC"},  // a character that would pass the limit is refused
      {"阿明", 1, ""},
      {"ab阿", 3, "ab"},
      {"a\xF0\x9F\x98\x80"
       "b",
       8, "ab"},    // no CP950 code: skipped
      {"", 8, ""},  // an empty name is a name
  };
  for (const Case& c : cases) {
    // Old text in the buffer shows that an empty answer really replaces it.
    std::strcpy(buf, "old");
    plat::test::QueueNameDialog(c.utf8);
    EXPECT_EQ(plat::RunNameDialog({}, buf, c.limit), plat::kNameDialogOk) << c.utf8;
    EXPECT_EQ(Text(), c.cp950) << c.utf8 << " limit " << c.limit;
  }
}

TEST_F(NameDialogTest, CancelOrNoAnswerLeavesTheBuffer) {
  std::strcpy(buf, "\xAA\xFC");
  plat::test::QueueNameDialogCancel();
  EXPECT_EQ(plat::RunNameDialog({}, buf, 2), plat::kNameDialogCancel);
  EXPECT_EQ(Text(), "\xAA\xFC");
  // Nothing is queued any more, so this run covers the missing answer; it counts as a cancel
  // instead of waiting for input.
  EXPECT_EQ(plat::RunNameDialog({}, buf, 2), plat::kNameDialogCancel);
  EXPECT_EQ(Text(), "\xAA\xFC");
}

TEST_F(NameDialogTest, EachRunIsRecordedWithWhatItWasAsked) {
  std::strcpy(buf, "ab");
  plat::NameDialogRequest req;
  req.title = "T";
  req.label = "L";
  plat::test::SetImeDescription("fcitx");
  // The headless run calls the timer function too and records what it returns as timerLabel.
  req.onTimer = [] { return "(" + plat::ImeDescription() + ")"; };
  plat::test::QueueNameDialog("xyz");
  plat::RunNameDialog(req, buf, 2);
  std::vector<plat::test::NameDialogRecord> runs = plat::test::NameDialogs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "T");
  EXPECT_EQ(runs[0].label, "L");
  EXPECT_EQ(runs[0].maxBytes, 2);
  EXPECT_EQ(runs[0].result, plat::kNameDialogOk);
  // The record holds the text after fitting: "xyz" is cut to two bytes.
  EXPECT_EQ(runs[0].text, "xy");
  EXPECT_EQ(runs[0].timerLabel, "(fcitx)");
  EXPECT_EQ(Text(), "xy");
}

// A backend that answers more than it was allowed to.
struct GreedyBackend : plat::Backend {
  bool CreateMainWindow(const std::string&, int, int, int, int, int) override { return true; }
  void DestroyMainWindow() override {}
  void Present(const plat::Surface16View&) override {}
  void PumpEvents() override {}
  void ShowSystemCursor(bool) override {}
  plat::MsgBoxAnswer MessageBox(const std::string&, const std::string&, plat::MsgBoxType) override {
    return plat::MsgBoxAnswer::Ok;
  }
  // Ignores the request and hands back three characters, six bytes, so the cut has to come from
  // plat::RunNameDialog itself.
  int RunNameDialog(const plat::NameDialogRequest&, std::string* text) override {
    *text = "\xAA\xFC\xA9\xFA\xAA\xFC";
    return plat::kNameDialogOk;
  }
};

TEST_F(NameDialogTest, TheBufferNeverTakesMoreThanTheLimit) {
  plat::SetBackend(std::make_unique<GreedyBackend>());
  for (int limit : {0, 1, 2, 3, 5}) {
    // The filler makes a stray write visible, while the zero in front makes the starting text
    // empty.
    std::memset(buf, 'z', sizeof buf);
    buf[0] = 0;
    EXPECT_EQ(plat::RunNameDialog({}, buf, limit), plat::kNameDialogOk);
    // Dividing by 2 and multiplying again rounds down to whole characters: a limit of 5 keeps 4
    // bytes, a limit of 1 keeps none.
    EXPECT_EQ(Text(), std::string("\xAA\xFC\xA9\xFA").substr(0, size_t(limit / 2 * 2))) << limit;
    EXPECT_EQ(buf[limit + 1], 'z') << limit;  // nothing written past the terminator's place
  }
}

TEST_F(NameDialogTest, NoBackendMeansCancel) {
  // Takes the platform down first, so the calls below must cope without a backend and leave the
  // buffer alone.
  plat::test::Shutdown();
  std::strcpy(buf, "keep");
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogCancel);
  EXPECT_EQ(Text(), "keep");
  EXPECT_EQ(plat::ImeDescription(), "");
}

}  // namespace
