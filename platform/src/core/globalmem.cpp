/*
 * Implements the Win32 global memory calls on the C heap. Each handle is a small header whose
 * address stays fixed while its bytes may be reallocated, and a mutex-guarded set of live handles
 * lets a call check a handle before it reads it. Most misuse is reported as a debug line and a
 * failure result.
 */
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "plat/diag.h"
#include "win32/win_api.h"

// An HGLOBAL points at one of these; the handle never changes, the bytes may
// move on a resize.
struct HGLOBAL__ {
  unsigned char* bytes;
  SIZE_T size;
  int locks;
  UINT flags;
};

namespace {

std::mutex g_mu;
std::unordered_set<HGLOBAL> g_live;

// The caller must hold g_mu.
bool Live(HGLOBAL h) { return h && g_live.count(h) != 0; }

// Runs with g_mu held, so nothing DebugOut reaches may call back into these functions: the mutex
// is not recursive.
void Bad(const char* call) {
  std::string msg = std::string(call) + ": not a live global memory handle\n";
  plat::DebugOut(msg.c_str());
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // Zero-filled whatever the flags say. A request for 0 bytes gets 1, so null means failure alone.
  auto* mem = static_cast<unsigned char*>(std::calloc(bytes ? bytes : 1, 1));
  if (!mem) return nullptr;
  auto* h = new (std::nothrow) HGLOBAL__{mem, bytes, 0, flags};
  if (!h) {
    std::free(mem);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_mu);
  g_live.insert(h);
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT /*flags*/) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!Live(h)) {
    Bad("GlobalReAlloc");
    return nullptr;
  }
  auto* mem = static_cast<unsigned char*>(std::realloc(h->bytes, bytes ? bytes : 1));
  // After a failed realloc the old bytes, size and handle are still valid.
  if (!mem) return nullptr;
  // Only growth needs clearing: from 10 to 16 bytes, the last 6 are zeroed.
  if (bytes > h->size) std::memset(mem + h->size, 0, bytes - h->size);
  h->bytes = mem;
  h->size = bytes;
  return h;
}

LPVOID GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!Live(h)) {
    Bad("GlobalLock");
    return nullptr;
  }
  ++h->locks;
  return h->bytes;
}

BOOL GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!Live(h)) return FALSE;
  if (h->locks > 0) --h->locks;
  // TRUE means locks remain; the call that drops the last one returns FALSE.
  return h->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mu);
  return Live(h) ? h->size : 0;
}

// The lock count is not consulted, so pointers from GlobalLock die here. Null means success, and a
// bad handle comes back unchanged.
HGLOBAL GlobalFree(HGLOBAL h) {
  if (!h) return nullptr;
  std::lock_guard<std::mutex> lock(g_mu);
  if (!Live(h)) {
    Bad("GlobalFree");
    return h;
  }
  g_live.erase(h);
  std::free(h->bytes);
  delete h;
  return nullptr;
}

namespace plat {
int LiveGlobalBlocks() {
  std::lock_guard<std::mutex> lock(g_mu);
  return int(g_live.size());
}
}  // namespace plat
