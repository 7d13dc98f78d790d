// The settings helpers over the settings file, and the name dialog run
// through the headless backend's scripted answers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frame/FrameTexts.h"
#include "frame/NameInput.h"
#include "frame/Registry.h"
#include "frame/RegistryString.h"
#include "plat/backend.h"
#include "plat/big5.h"
#include "plat/settings.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "platform/app_fixture.h"
#include "vantrel/directdraw.h"

namespace {

class SettingsDialogTest : public AppTest {
 protected:
  void TearDown() override {
    // Only the name dialog test creates this object. Deleting null does nothing, so the other
    // tests can share this teardown.
    delete g_lpDD;
    g_lpDD = nullptr;
    AppTest::TearDown();
  }
  // Compares whole lines, so the expected text must include the final newline.
  static bool Logged(const std::string& line) {
    for (const auto& d : plat::test::DebugLines())
      if (d.bytes == line) return true;
    return false;
  }
};

TEST_F(SettingsDialogTest, DwordsRoundTripAndOtherTypesReadAsMissing) {
  const char* names[] = {"UnitSize", "MoveSpeed", "ShowDlgSpeed", "SoundVolumn", "MusicVolumn", "CGPlay"};
  // Nothing is stored yet, so each name must give back the default passed in.
  for (const char* n : names) EXPECT_EQ(ReadRegDword("", n, DWORD(-1)), DWORD(-1)) << n;
  DWORD v = 80;
  // Stores 80 to 85 in the order of the names. The rewrite below then changes only the second,
  // from 81 to 7.
  for (const char* n : names) EXPECT_TRUE(WriteRegDword("", n, v++)) << n;
  EXPECT_TRUE(WriteRegDword("", "MoveSpeed", 7));  // a rewrite keeps every other value
  const DWORD want[] = {80, 7, 82, 83, 84, 85};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadRegDword("", names[i], 0), want[i]) << names[i];
  EXPECT_EQ(ReadRegDword("Other", "UnitSize", 5), 5u);  // sections are apart

  ASSERT_TRUE(plat::Settings::WriteString("", "UnitSize", "96"));
  // The stored text "96" is not converted: a value of another type gives the default and a log
  // line.
  EXPECT_EQ(ReadRegDword("", "UnitSize", 80), 80u);
  EXPECT_TRUE(Logged("Entry Key Value isn't a type of DWORD\n"));
}

TEST_F(SettingsDialogTest, StringsAreReadIntoABoundedBuffer) {
  // The stored name is 6 bytes, "ab" and two double-byte characters, and needs 7 with its
  // terminator. Room for 5 bytes would split the last pair, so reading stops after 4.
  char buf[6];
  EXPECT_STREQ(ReadRegString("", "Name", buf, sizeof buf, "none"), "none");
  EXPECT_TRUE(WriteRegString("", "Name", "ab\xA5\x5C\xB3\x5C"));
  // A successful read returns the caller's own buffer, so no default is needed here.
  EXPECT_EQ(ReadRegString("", "Name", buf, sizeof buf, nullptr), buf);
  EXPECT_STREQ(buf, "ab\xA5\x5C");  // cut before the pair that does not fit
  char big[16];
  EXPECT_STREQ(ReadRegString("", "Name", big, sizeof big, nullptr), "ab\xA5\x5C\xB3\x5C");
  WriteRegDword("", "Name", 3);
  // Unlike the DWORD reader, a value of the wrong type gives null here and not the default. Only a
  // missing value gives "none".
  EXPECT_EQ(ReadRegString("", "Name", big, sizeof big, "none"), nullptr);
  EXPECT_TRUE(Logged("Entry Key Value isn't a type of String\n"));
}

TEST_F(SettingsDialogTest, NameDialogEditsInPlaceWithinTheByteLimit) {
  g_lpDD = new CDirectDraw;
  ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  struct Row {
    const char* what;
    const char* answer;  // UTF-8; nullptr = Cancel
    // The limit counts Big5 bytes, not characters. Three Chinese characters take 6 bytes, so a
    // limit of 5 keeps two of them, which is 4 bytes.
    int max;
    const char* want;  // UTF-8
  } const rows[] = {
      {"confirmed", "王小明", 6, "王小明"},
      {"cancel keeps the name", nullptr, 6, "李四"},
      {"an empty name is taken", "", 6, ""},
      {"longer than the limit: cut between characters", "王小明", 5, "王小"},
      {"ASCII counts one byte", "Ab王", 4, "Ab王"},
      {"characters outside the code page are left out", "王\xF0\x9F\x98\x80明", 6, "王明"},
  };
  int runs = 0;
  for (const Row& r : rows) {
    char buf[16] = {};
    // Each row starts from the same old name, which shows whether the dialog replaced it or left
    // it alone.
    std::strcpy(buf, plat::Utf8ToBig5("李四").c_str());
    if (r.answer)
      plat::test::QueueNameDialog(r.answer);
    else
      plat::test::QueueNameDialogCancel();
    // The call returns true after a cancel as well, so only the buffer tells the two outcomes
    // apart.
    EXPECT_TRUE(N1ChineseInput(buf, r.max)) << r.what;
    EXPECT_EQ(std::string(buf), plat::Utf8ToBig5(r.want)) << r.what;
    ++runs;
  }
  const auto dialogs = plat::test::NameDialogs();
  ASSERT_EQ(int(dialogs.size()), runs);
  EXPECT_EQ(dialogs[0].title, g_szNameDlgTitle);
  EXPECT_EQ(dialogs[0].label, g_szNameDlgLabel);
  // The fourth row has the limit 5, which must reach the dialog request unchanged.
  EXPECT_EQ(dialogs[3].maxBytes, 5);
  EXPECT_EQ(g_lpDD->m_lpDD->FlipToGDICount(), runs);  // the dialog is shown over the game each time
}

// A backend whose dialog only reports the label its timer would show.
class TimerBackend : public plat::Backend {
 public:
  explicit TimerBackend(std::string ime) : ime_(std::move(ime)) {}
  bool CreateMainWindow(const std::string&, int, int, int, int, int) override { return true; }
  void DestroyMainWindow() override {}
  void Present(const plat::Surface16View&) override {}
  void PumpEvents() override {}
  void ShowSystemCursor(bool) override {}
  plat::MsgBoxAnswer MessageBox(const std::string&, const std::string&, plat::MsgBoxType) override {
    return plat::MsgBoxAnswer::Ok;
  }
  int RunNameDialog(const plat::NameDialogRequest& req, std::string*) override {
    // Calls the timer callback once, directly, so the test needs no real timer. The cancel that
    // follows must leave the edited name as it was.
    label = req.onTimer ? req.onTimer() : "";
    return plat::kNameDialogCancel;
  }
  std::string ImeDescription() override { return ime_; }
  std::string label;

 private:
  std::string ime_;
};

TEST_F(SettingsDialogTest, TheTimerNamesTheInputMethodOrHowToSwitchIt) {
  const struct {
    std::string ime, label;
  } rows[] = {
      {"", plat::Utf8ToBig5("(按Ctrl+Shift切換輸入法)")},
      {plat::Utf8ToBig5("注音"), "(" + plat::Utf8ToBig5("注音") + ")"},
  };
  for (const auto& r : rows) {
    auto backend = std::make_unique<TimerBackend>(r.ime);
    // Ownership moves to the platform layer on the next line, so a plain pointer is kept to read
    // the label afterwards.
    TimerBackend* b = backend.get();
    plat::SetBackend(std::move(backend));
    char buf[8] = "abc";
    EXPECT_TRUE(N1ChineseInput(buf, 6));
    EXPECT_EQ(b->label, r.label);
    EXPECT_STREQ(buf, "abc");
  }
}

}  // namespace
