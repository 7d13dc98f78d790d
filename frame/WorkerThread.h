// A worker thread around a user function. No code of the game starts one.
#pragma once

#include <memory>

#include "win32/win_types.h"

class CWorkerThread {
 public:
  using ThreadFn = unsigned (*)(void*);

  CWorkerThread() = default;
  ~CWorkerThread() { Close(); }
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // Starts fn(param) on a thread of its own at once. FALSE when a thread is
  // already held or none could be started.
  BOOL Create(ThreadFn fn, void* param);
  // TRUE once the function has returned, and without a thread.
  BOOL IsFinished() const;
  // Waits up to ms for the function to return; then lets the thread go and
  // gives TRUE (a new Create may follow). FALSE on a timeout, keeping the
  // thread.
  BOOL Wait(DWORD ms);
  // Lets a still-running thread go on unattended and forgets everything.
  void Close();

  ThreadFn m_pfnUser = nullptr;
  void* m_pParam = nullptr;

 private:
  struct State;
  std::shared_ptr<State> m_state;  // the "handle": shared with the thread
};
