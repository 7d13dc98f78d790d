/*
 * Takes the program's debug lines and message boxes and passes them on to recorders, a rotating
 * log file, stderr and the backend. A debug line is recorded as its raw bytes first and then
 * rewritten into a readable form for the log and the echo. A message box is answered by the
 * backend if there is one, otherwise from queued answers and then a default. All of this shares
 * one state object with one recursive mutex.
 */
#include "plat/diag.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "plat/big5.h"
#include "plat/clock.h"
#include "plat/paths.h"
#include "win32/win_api.h"

namespace plat {

namespace {

constexpr long kLogLimit = 1 << 20;  // bytes before the log rotates

struct DiagState {
  std::recursive_mutex mu;  // a decoder or audio thread may write a debug line
  Recorder<DebugLine> lines;
  Recorder<MessageBoxRecord> boxes;
  std::deque<int> answers;
  int okCancelDefault = IDOK;
  std::string logDir;
  FILE* log = nullptr;
  int echo = -1;  // -1: PLAT_DEBUG not read yet
  bool quiet = false;
};

DiagState& S() {
  static DiagState s;
  return s;
}

bool EchoOn() {
  auto& s = S();
  if (s.echo < 0) {
    const char* e = std::getenv("PLAT_DEBUG");
    // Only the exact value "1" turns the echo on. The result is kept until RefreshDebugEcho sets
    // it back to -1.
    s.echo = e && std::strcmp(e, "1") == 0 ? 1 : 0;
  }
  return s.echo == 1;
}

void WriteLog(const std::string& bytes) {
  auto& s = S();
  if (s.logDir.empty()) return;
  std::string path = s.logDir + "/debug.log";
  if (!s.log) {
    // Opened on the first line written. After a failure log stays null, so the next line tries
    // again.
    s.log = std::fopen(path.c_str(), "ab");
    if (!s.log) return;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), s.log);
  if (bytes.empty() || bytes.back() != '\n') std::fputc('\n', s.log);
  std::fflush(s.log);
  // Checked after the write, so the file can pass the limit by one entry. The rename replaces an
  // earlier ".1", and the next line starts a new file.
  if (std::ftell(s.log) > kLogLimit) {
    std::fclose(s.log);
    s.log = nullptr;
    std::string old = path + ".1";
    std::rename(path.c_str(), old.c_str());
  }
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string DebugLogForm(const std::string& bytes) {
  // The game's paths use '\\', and some of its lines glue a path to the word
  // before it ("Cannot find the file/..."); the log reads better without both.
  std::string out;
  out.reserve(bytes.size() + 2);
  for (size_t i = 0; i < bytes.size();) {
    // Stepping by character matters because the second byte of a Big5 pair can be 0x5C, the code
    // of '\\'. Only a backslash that stands alone is turned.
    size_t next = Big5NextIndex(bytes, i);
    if (next == i + 1 && bytes[i] == '\\')
      out += '/';
    else
      out.append(bytes, i, next - i);
    i = next;
  }
  for (const std::string& root : {ProgramDir(), MediaRoot(), UserDir()}) {
    // An empty root or a bare "/" would match all over the text.
    if (root.size() < 2) continue;
    // With root "/opt/game", "file/opt/game/x" matches at 4 after an 'e', and becomes "file
    // /opt/game/x". The insert moves at along with the root, so the search goes on behind it. A
    // second root with the same text finds the space and adds nothing.
    for (size_t at = out.find(root); at != std::string::npos; at = out.find(root, at + root.size()))
      if (at > 0 && IsAsciiAlnum(out[at - 1])) out.insert(at++, 1, ' ');
  }
  return out;
}

namespace {

std::string ChompNewline(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The low four bits choose the buttons; each choice other than OK/Cancel is treated as a plain OK
// box.
MsgBoxType BoxKind(uint32_t type) { return (type & 0x0F) == MB_OKCANCEL ? MsgBoxType::OkCancel : MsgBoxType::Ok; }

}  // namespace

void DebugOut(const char* text) {
  std::string bytes = text ? text : "";
  std::lock_guard<std::recursive_mutex> lock(S().mu);
  // Recording comes before the quiet check, so quiet silences the log and the echo but not the
  // recorder. TickPeek leaves the count of clock reads alone.
  if (RecordersOn()) S().lines.push_back(DebugLine{TickPeek(), PresentCount(), bytes});
  if (S().quiet || (S().logDir.empty() && !EchoOn())) return;
  const std::string readable = DebugLogForm(bytes);
  WriteLog(readable);
  if (EchoOn()) std::fprintf(stderr, "[debug] %s\n", ChompNewline(Big5ToUtf8(readable)).c_str());
}

MsgBoxAnswer NextScriptedAnswer(MsgBoxType type) {
  auto& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!s.answers.empty()) {
    int a = s.answers.front();
    s.answers.pop_front();
    // A queued IDCANCEL is used up even by an OK box, which still answers Ok.
    if (type == MsgBoxType::OkCancel && a == IDCANCEL) return MsgBoxAnswer::Cancel;
    return MsgBoxAnswer::Ok;
  }
  if (type == MsgBoxType::OkCancel && s.okCancelDefault == IDCANCEL) return MsgBoxAnswer::Cancel;
  return MsgBoxAnswer::Ok;
}

int ShowMessageBox(const char* text, const char* caption, uint32_t type) {
  MessageBoxRecord r;
  r.text = text ? text : "";
  r.caption = caption ? caption : "Error";
  r.textUtf8 = Big5ToUtf8(r.text);
  r.captionUtf8 = Big5ToUtf8(r.caption);
  r.type = type;
  if (!S().quiet) std::fprintf(stderr, "[message box] %s: %s\n", r.captionUtf8.c_str(), r.textUtf8.c_str());
  MsgBoxType kind = BoxKind(type);
  MsgBoxAnswer a;
  if (Backend* b = GetBackend()) {
    StopSignalsEndProgram endOnStop;
    a = b->MessageBox(r.textUtf8, r.captionUtf8, kind);
  } else {
    a = NextScriptedAnswer(kind);
  }
  r.answer = a == MsgBoxAnswer::Cancel ? IDCANCEL : IDOK;
  int answer = r.answer;
  // Locked only once the box is answered, so other threads can write debug lines while it is open.
  std::lock_guard<std::recursive_mutex> lock(S().mu);
  if (RecordersOn()) S().boxes.push_back(std::move(r));
  return answer;
}

const Recorder<DebugLine>& RecordedDebugLines() { return S().lines; }
const Recorder<MessageBoxRecord>& RecordedMessageBoxes() { return S().boxes; }

// Also drops queued answers and restores the OK default; the log folder and the quiet flag stay.
void ClearDiagRecorders() {
  auto& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  s.lines.clear();
  s.boxes.clear();
  s.answers.clear();
  s.okCancelDefault = IDOK;
}

void QueueMessageBoxAnswer(int answer) {
  std::lock_guard<std::recursive_mutex> lock(S().mu);
  S().answers.push_back(answer);
}
void SetOkCancelDefault(int answer) {
  std::lock_guard<std::recursive_mutex> lock(S().mu);
  S().okCancelDefault = answer;
}

void SetDebugLogDir(const std::string& dir) {
  auto& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // The open file belongs to the old folder. The next line opens one in the new folder, and an
  // empty dir turns file logging off.
  if (s.log) {
    std::fclose(s.log);
    s.log = nullptr;
  }
  s.logDir = dir;
}

void RefreshDebugEcho() { S().echo = -1; }

void SetDiagQuiet(bool quiet) {
  std::lock_guard<std::recursive_mutex> lock(S().mu);
  S().quiet = quiet;
}

}  // namespace plat
