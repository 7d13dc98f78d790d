/*
 * Runs one user function on its own thread and lets the owner poll, wait for or abandon it. Create
 * starts the thread, which sets done under the mutex when the function returns or throws;
 * IsFinished and Wait read that flag. The wrapper can start another thread only after a successful
 * Wait or a Close has dropped the state.
 */
#include "frame/WorkerThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "win32/win_api.h"

struct CWorkerThread::State {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
};

namespace {

unsigned RunUser(CWorkerThread::ThreadFn fn, void* param) {
  OutputDebugStringA(
      "Enter static unsigned __stdcall InternalThreadFunc( /*INTERNAL_THREAD_STRUCTURE*/void *pParam ) function!\r\n");
  OutputDebugStringA("Enter User-Define thread function!\r\n");
  unsigned result = 0;
  try {
    result = fn(param);
    OutputDebugStringA("Exit User-Define thread function!\r\n");
  } catch (...) {
    // Reported and ended; the thread never takes the program down.
    OutputDebugStringA(
        "Exception occured in static unsigned __stdcall InternalThreadFunc( /*INTERNAL_THREAD_STRUCTURE*/void *pParam "
        ") function!\r\n");
    result = 0;
  }
  OutputDebugStringA(
      "Exit static unsigned __stdcall InternalThreadFunc( /*INTERNAL_THREAD_STRUCTURE*/void *pParam ) function!\r\n");
  return result;
}

}  // namespace

BOOL CWorkerThread::Create(ThreadFn fn, void* param) {
  if (m_state || !fn) return FALSE;
  m_pfnUser = fn;
  m_pParam = param;
  auto state = std::make_shared<State>();
  try {
    // The thread holds its own reference to the state, so the mutex and flag outlive the wrapper
    // if Close detaches it.
    state->thread = std::thread([state, fn, param] {
      RunUser(fn, param);
      std::lock_guard<std::mutex> lock(state->mutex);
      state->done = true;
      state->cv.notify_all();
    });
  } catch (const std::system_error&) {
    return FALSE;
  }
  m_state = std::move(state);
  return TRUE;
}

BOOL CWorkerThread::IsFinished() const {
  if (!m_state) return TRUE;
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->done ? TRUE : FALSE;
}

BOOL CWorkerThread::Wait(DWORD ms) {
  if (!m_state) return TRUE;
  {
    // The inner block releases the lock before m_state.reset(), which may destroy the mutex.
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (!m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_state->done; })) return FALSE;
  }
  if (m_state->thread.joinable()) m_state->thread.join();
  m_state.reset();  // the handle is closed: the wrapper may start another
  return TRUE;
}

void CWorkerThread::Close() {
  // Destroying a joinable std::thread ends the program, so it is joined or detached first. A
  // detached thread keeps running, and whatever param points to must last as long as it does.
  if (m_state && m_state->thread.joinable()) {
    if (IsFinished())
      m_state->thread.join();
    else
      m_state->thread.detach();
  }
  m_state.reset();
  m_pfnUser = nullptr;
  m_pParam = nullptr;
}
