/*
 * Answers a handful of Win32 calls from the platform layer: debug text, message boxes, the
 * program's path, COM start-up and string resources. The COM calls only count, and the plat
 * functions hand those counts out. Both functions that fill a caller's buffer cut long text to fit
 * and end it with a NUL.
 */
#include <cstring>
#include <string>

#include "plat/diag.h"
#include "plat/paths.h"
#include "win32/win_api.h"

void OutputDebugStringA(LPCSTR text) { plat::DebugOut(text); }

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) { return plat::ShowMessageBox(text, caption, type); }

int AfxMessageBox(LPCSTR text, UINT type, UINT) { return plat::ShowMessageBox(text, kAppTitle, type); }

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string name = plat::ProgramDir();
  if (name.empty() || name.back() != '/') name += '/';
  name += kExecutableName;
  // The NUL needs a byte of its own: a 10-character name fits a size of 11, while a size of 10
  // gets nine characters.
  if (name.size() >= size) {
    // Truncated, as Windows does: size - 1 bytes and a NUL, result = size.
    std::memcpy(buffer, name.data(), size - 1);
    buffer[size - 1] = '\0';
    return size;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return DWORD(name.size());
}

namespace {
int g_coInit = 0;
int g_coUninit = 0;
}  // namespace

HRESULT CoInitialize(LPVOID) {
  ++g_coInit;
  return S_OK;
}
void CoUninitialize() { ++g_coUninit; }

int lstrlenA(LPCSTR s) { return s ? int(std::strlen(s)) : 0; }

namespace plat {

int CoInitializeCount() { return g_coInit; }
int CoUninitializeCount() { return g_coUninit; }

const char* StringResource(UINT id) {
  switch (id) {
    case 102: return "Trigger header";  // the stage-script file's header check
    default: return nullptr;
  }
}

}  // namespace plat

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
  const char* s = plat::StringResource(id);
  if (!buffer || size <= 0) return 0;
  if (!s) {
    buffer[0] = '\0';
    return 0;
  }
  size_t n = std::strlen(s);
  // With size 8, "Trigger header" is cut to "Trigger" and the result is 7.
  if (n > size_t(size - 1)) n = size_t(size - 1);
  std::memcpy(buffer, s, n);
  buffer[n] = '\0';
  return int(n);
}
