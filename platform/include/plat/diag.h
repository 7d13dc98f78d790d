// Diagnostic sinks: debugger output and message boxes. Both are recorded
// while a test has the recorders on; nothing here ever blocks a headless run.
//
// Debugger lines: recorded {tick, present number, bytes}, appended to a
// rotating log in the user folder (debug.log, then debug.log.1), and echoed
// to stderr when PLAT_DEBUG=1.
// Message boxes: recorded {caption, text (Big5 and UTF-8), type, answer} and
// always written to stderr. With a backend installed the backend shows the
// box; otherwise the next scripted answer, or the default, is returned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/backend.h"
#include "plat/recorder.h"

namespace plat {

struct DebugLine {
  uint32_t tick;
  uint64_t present;
  std::string bytes;  // as given (Big5)
};

struct MessageBoxRecord {
  std::string caption;  // Big5
  std::string text;     // Big5
  std::string captionUtf8;
  std::string textUtf8;
  uint32_t type;  // MB_* flags as given
  int answer;     // IDOK, IDCANCEL
};

void DebugOut(const char* text);
// A debugger line as the log and the echo show it: '\\' outside Big5
// characters becomes '/', and a path of a root glued to a word gets a space.
// The recorder keeps the bytes as given.
std::string DebugLogForm(const std::string& bytes);
// The MessageBoxA behind the Win32 name; type holds MB_* flags.
int ShowMessageBox(const char* text, const char* caption, uint32_t type);

// A box in a window holds up the frame loop that takes SIGINT and SIGTERM as
// a close. While one of these lives, either signal ends the program at once
// by its default action, and a process forked meanwhile (the box's own) dies
// with it. ShowMessageBox holds one around the backend's box.
class StopSignalsEndProgram {
 public:
  StopSignalsEndProgram();
  ~StopSignalsEndProgram();  // the handlers found are back
  StopSignalsEndProgram(const StopSignalsEndProgram&) = delete;
  StopSignalsEndProgram& operator=(const StopSignalsEndProgram&) = delete;
};

const Recorder<DebugLine>& RecordedDebugLines();
const Recorder<MessageBoxRecord>& RecordedMessageBoxes();
void ClearDiagRecorders();

// Scripted answers for boxes shown with no backend (IDOK / IDCANCEL).
void QueueMessageBoxAnswer(int answer);
// What a headless backend answers: the next scripted answer that fits the
// box, else OK (OK+Cancel boxes: the configurable default).
MsgBoxAnswer NextScriptedAnswer(MsgBoxType type);
void SetOkCancelDefault(int answer);

// Quiet: boxes and debugger lines are only recorded, never written to
// stderr or the log (fuzzing feeds damaged files by the thousand).
void SetDiagQuiet(bool quiet);

// Where the rotating log goes; empty turns it off. Set by InitCore.
void SetDebugLogDir(const std::string& dir);
// Re-reads PLAT_DEBUG.
void RefreshDebugEcho();

}  // namespace plat
