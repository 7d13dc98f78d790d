// The Win32 calls the game makes that need no window or pixels: time, debug
// output, message boxes, the module name, global memory blocks, string
// resources, file search and deletion, COM start-up, lstrlenA.
#pragma once

#include "win32/win_types.h"

// ---- time
DWORD GetTickCount();
DWORD timeGetTime();

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* st);
// Waits in real time; in the stepped and manual clock modes it moves the
// clock instead.
void Sleep(DWORD ms);

// ---- diagnostics
void OutputDebugStringA(LPCSTR text);

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define IDOK 1
#define IDCANCEL 2

// Never blocks without a backend: returns a scripted answer or the default.
int MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type);
// The framework's box, captioned with the application title.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
inline constexpr const char* kAppTitle = "Quelmara SLG";

// ---- module
// The program folder joined with the executable's name.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
inline constexpr const char* kExecutableName = "quelmara";

// ---- global memory (packed DIBs travel as HGLOBAL)
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Blocks are always zero-filled; a resize keeps the contents and zeroes the
// new tail. A locked pointer stays valid until the next resize or free.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);  // TRUE while still locked
SIZE_T GlobalSize(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // NULL on success, the handle on failure

// ---- resources
// Copies string resource id (at most size - 1 bytes and a NUL); returns the
// bytes copied, 0 when there is no such string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// ---- files
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t(-1)))

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// The last component may hold '*' and '?'; names match case-insensitively;
// with the overlay, user-folder entries come first and hide program ones.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);
// Deletes only in the writable folder.
BOOL DeleteFileA(LPCSTR path);
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
// Renames within the writable folder in one step: the target is either the
// old file or the new one. Without MOVEFILE_REPLACE_EXISTING an existing
// target fails the call; MOVEFILE_WRITE_THROUGH syncs the folder after.
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

// ---- COM and strings
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
int lstrlenA(LPCSTR s);

namespace plat {
// Calls so far, for tests.
int CoInitializeCount();
int CoUninitializeCount();
// Global blocks alive now.
int LiveGlobalBlocks();
// The table behind LoadStringA; nullptr when there is no such string.
const char* StringResource(UINT id);
}  // namespace plat
