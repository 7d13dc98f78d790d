/*
 * Checks a Win32-style API layer through what a caller sees: return values, the bytes left in
 * buffers, and the records kept behind the calls. Most tests make a call, then read the plat::test
 * hooks to learn what was counted or recorded. Message boxes and debug lines go to in-memory
 * records, and debug lines also reach debug.log in the user directory. Some settings, such as the
 * backend, the quiet flag and the OK/Cancel default, outlive a single call, so their order within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plat/backend.h"
#include "plat/clock.h"
#include "plat/diag.h"
#include "platform_fixture.h"
#include "win32/win_api.h"

using WinApiTest = PlatformTest;

TEST_F(WinApiTest, GlobalBlocksKeepContentsAndAreCounted) {
  int before = plat::test::LiveGlobals();
  HGLOBAL h = GlobalAlloc(GHND, 40);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(plat::test::LiveGlobals(), before + 1);
  EXPECT_EQ(GlobalSize(h), 40u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(p[i], 0) << "not zero-filled at " << i;
  std::memset(p, 0xAB, 40);
  // FALSE is the good result here: GlobalUnlock returns zero once the lock count has dropped to
  // zero.
  EXPECT_FALSE(GlobalUnlock(h));
  // The block may move when it grows, so p is stale after this call and is fetched again with a
  // new lock; the handle itself must stay the same.
  ASSERT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE), h);
  p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(p[39], 0xAB);
  EXPECT_EQ(p[40], 0);  // the grown tail is zero
  EXPECT_EQ(GlobalSize(h), 100u);
  GlobalUnlock(h);
  // GlobalFree returns null on success and the handle itself on failure, which is how the second
  // free below shows its refusal.
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(plat::test::LiveGlobals(), before);
  // A stale handle is refused, not touched.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
}

TEST_F(WinApiTest, StringResourceAndSmallCalls) {
  char buf[64];
  EXPECT_EQ(LoadStringA(nullptr, 102, buf, sizeof buf), 14);
  EXPECT_STREQ(buf, "Trigger header");
  // A size of 8 leaves room for 7 characters and the terminator, so the result is cut to "Trigger"
  // and the count excludes the terminator.
  EXPECT_EQ(LoadStringA(nullptr, 102, buf, 8), 7);
  EXPECT_STREQ(buf, "Trigger");
  EXPECT_EQ(LoadStringA(nullptr, 9999, buf, sizeof buf), 0);

  // The length is in bytes: a two-byte character plus "ab" gives 4. The literal is split because a
  // hex escape would otherwise take in the "a" and "b" as further digits.
  EXPECT_EQ(lstrlenA("\xA5\x5C"
                     "ab"),
            4);
  EXPECT_EQ(lstrlenA(nullptr), 0);

  // The counter records calls to CoInitialize, so the matching CoUninitialize does not bring it
  // back down.
  int n = plat::CoInitializeCount();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
  EXPECT_EQ(plat::CoInitializeCount(), n + 1);

  char module[MAX_PATH];
  DWORD len = GetModuleFileNameA(nullptr, module, MAX_PATH);
  EXPECT_EQ(std::string(module, len), prog.path() + "/quelmara");
  EXPECT_EQ(GetModuleFileNameA(nullptr, module, 4), 4u);  // truncated
  EXPECT_STREQ(module, prog.path().substr(0, 3).c_str());
}

TEST_F(WinApiTest, MessageBoxesAreRecordedAndScripted) {
  EXPECT_EQ(MessageBoxA(nullptr, "File head error!", "CZipFile Error", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Quit?", "ERROR", MB_OKCANCEL), IDOK);  // the default
  // The queued answer overrides the default, which is still OK at this point.
  plat::test::QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "Again?", "ERROR", MB_OKCANCEL), IDCANCEL);
  plat::SetOkCancelDefault(IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "Once more?", nullptr, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(AfxMessageBox("\xA6\xB9"), IDOK);  // an OK box answers OK whatever the default

  const auto& boxes = plat::test::MessageBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].caption, "CZipFile Error");
  EXPECT_EQ(boxes[0].text, "File head error!");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes[3].caption, "Error");
  EXPECT_EQ(boxes[4].caption, "Quelmara SLG");
  EXPECT_EQ(boxes[4].textUtf8, "\xE6\xAD\xA4");  // 此
}

namespace {
struct AnsweringBackend : plat::Backend {
  std::string lastText;
  bool CreateMainWindow(const std::string&, int, int, int, int, int) override { return true; }
  void DestroyMainWindow() override {}
  void Present(const plat::Surface16View&) override {}
  void PumpEvents() override {}
  void ShowSystemCursor(bool) override {}
  plat::MsgBoxAnswer MessageBox(const std::string& text, const std::string&, plat::MsgBoxType) override {
    lastText = text;
    return plat::MsgBoxAnswer::Cancel;
  }
};
}  // namespace

TEST_F(WinApiTest, AnInstalledBackendAnswersMessageBoxes) {
  auto b = std::make_unique<AnsweringBackend>();
  auto* raw = b.get();
  // Ownership moves to the platform here, so raw is taken beforehand and read only while the
  // backend is still installed.
  plat::SetBackend(std::move(b));
  EXPECT_EQ(MessageBoxA(nullptr, "\xB4\xFA", "t", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(raw->lastText, "\xE6\xB8\xAC");  // the backend gets UTF-8
  plat::SetBackend(nullptr);
  // The box is recorded even though a backend answered it.
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
}

TEST_F(WinApiTest, DebugLinesCarryTickAndPresent) {
  plat::test::SetTick(5000);
  plat::NotePresent();
  OutputDebugStringA("CDib::LoadBmp failed\n");
  const auto& lines = plat::test::DebugLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bytes, "CDib::LoadBmp failed\n");
  EXPECT_EQ(lines[0].tick, 5000u);
  EXPECT_EQ(lines[0].present, 1u);
  EXPECT_NE(user.Read("debug.log").find("CDib::LoadBmp failed"), std::string::npos);
}

TEST_F(WinApiTest, QuietDiagnosticsOnlyRecord) {
  plat::SetDiagQuiet(true);
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "damaged", "Error", MB_OK);
  OutputDebugStringA("a quiet line\n");
  const std::string err = testing::internal::GetCapturedStderr();
  // Quiet mode is switched off before the checks, so a failed one leaves it off for later tests.
  plat::SetDiagQuiet(false);
  EXPECT_EQ(err, "");
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::DebugLines().size(), 1u);
  EXPECT_EQ(user.Read("debug.log").find("a quiet line"), std::string::npos);
}

// The log shows paths with '/' and a path glued to a word apart from it; the
// recorder keeps the game's bytes.
TEST_F(WinApiTest, TheDebugLogShowsPathsReadably) {
  const std::string dir = prog.path();
  const struct {
    std::string given, logged;
  } rows[] = {
      {"Cannot find the file" + dir + "/Mapsection\\Hong.flc", "Cannot find the file " + dir + "/Mapsection/Hong.flc"},
      {"open: " + dir + "/sound\\a.mp3", "open: " + dir + "/sound/a.mp3"},
      {"name \xA4\x5C ok\\x", "name \xA4\x5C ok/x"},  // a Big5 trail byte 0x5C stays
      {"no path here", "no path here"},
  };
  // Records pile up over the rows, so back() picks the newest. The given text has no newline, yet
  // the log search expects one after it.
  for (const auto& r : rows) {
    OutputDebugStringA(r.given.c_str());
    EXPECT_EQ(plat::test::DebugLines().back().bytes, r.given);
    EXPECT_NE(user.Read("debug.log").find(r.logged + "\n"), std::string::npos) << r.logged;
  }
}
