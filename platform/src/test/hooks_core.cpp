/*
 * Forwards the tests' calls to the platform's clock, present hooks, random queue, diagnostics and
 * instance settings, and keeps no state of its own.
 */
#include "plat/clock.h"
#include "plat/crt.h"
#include "plat/instance.h"
#include "plat/test_hooks.h"
#include "win32/win_api.h"

namespace plat::test {

void SetTick(uint32_t ms) { ClockSetTick(ms); }
void Advance(uint32_t ms) { ClockAdvance(ms); }
void SetWallTime(int year, int month, int day, int hour, int minute) {
  SetFixedWallTime(year, month, day, hour, minute);
}

// The returned id is what RemovePresentHook takes.
int OnPresent(std::function<void(uint64_t)> fn) { return AddPresentHook(std::move(fn)); }
// The plat:: prefix is needed: without it the name would find this very function and recurse
// without end. PresentCount and QueueMessageBoxAnswer need it for the same reason.
void RemovePresentHook(int id) { plat::RemovePresentHook(id); }
uint64_t PresentCount() { return plat::PresentCount(); }

void QueueRand(std::initializer_list<int> values) { QueueRandResults(values.begin(), values.size()); }
size_t QueuedRand() { return RandQueueLength(); }
void ClearRand() { ClearRandQueue(); }

const Recorder<MessageBoxRecord>& MessageBoxes() { return RecordedMessageBoxes(); }
const Recorder<DebugLine>& DebugLines() { return RecordedDebugLines(); }
void QueueMessageBoxAnswer(int answer) { plat::QueueMessageBoxAnswer(answer); }
void ClearRecorders() { ClearDiagRecorders(); }
void SetRecorders(bool on) { SetRecordersOn(on); }

void SetOtherInstances(int n) { SetPresetOtherInstances(n); }
int LiveGlobals() { return LiveGlobalBlocks(); }

}  // namespace plat::test
