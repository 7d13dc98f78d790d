// Hooks that tests use to drive the clock and read the recorders. Linked only
// into test programs (library platform_testhooks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "plat/diag.h"

namespace plat::test {

// Clock
void SetTick(uint32_t ms);
void Advance(uint32_t ms);
void SetWallTime(int year, int month, int day, int hour, int minute);

// Frames: fn runs after every present with the present number. Returns an id
// for RemovePresentHook; InitCore and ShutdownCore drop all hooks.
int OnPresent(std::function<void(uint64_t)> fn);
void RemovePresentHook(int id);
uint64_t PresentCount();

// Randomness: results plat::rand gives next, in order, before its generator
// goes on; srand leaves them queued. QueuedRand: how many are still waiting.
void QueueRand(std::initializer_list<int> values);
size_t QueuedRand();
void ClearRand();

// Recorders
const Recorder<MessageBoxRecord>& MessageBoxes();
const Recorder<DebugLine>& DebugLines();
// IDOK or IDCANCEL for the next message box shown without a backend.
void QueueMessageBoxAnswer(int answer);
// Empties the debug and message-box recorders and the scripted answers.
void ClearRecorders();
// Switches every recorder on or off; Init and InitCore set them from their
// configuration (Config::recorders).
void SetRecorders(bool on);

// Faults and counters
// Copies of the program that "run already" for the in-process instance count.
void SetOtherInstances(int n);
int LiveGlobals();

}  // namespace plat::test
