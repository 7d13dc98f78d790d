/*
 * Runs the program's main loop and its single window on top of plat::Backend. Run pumps events and
 * turns a close request into DestroyWindow, whose OnDestroy normally posts the quit that ends the
 * loop. g_app and g_window link the two classes, and CreateEx refuses a second window while
 * g_window is set.
 */
#include "mfc/mfc_app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "plat/backend.h"
#include "plat/big5.h"
#include "plat/input_queue.h"

namespace {
CWinApp* g_app = nullptr;
CWnd* g_window = nullptr;  // the backend shows one window at a time
constexpr const char kClassPrefix[] = "QuelWnd:";
std::string g_className;
}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  // A newer application object may have taken the place, and it must stay registered.
  if (g_app == this) g_app = nullptr;
}

int CWinApp::ExitInstance() { return plat::QuitCode(); }

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

int CWinApp::Run() {
  LONG idle = 0;
  for (;;) {
    plat::Backend* b = plat::GetBackend();
    if (b) b->PumpEvents();
    if (plat::TakeCloseRequest()) {
      // A closed window is destroyed; its destroy handling posts the quit.
      if (g_window)
        g_window->DestroyWindow();
      else
        PostQuitMessage(0);
    }
    if (plat::QuitPosted()) break;
    // While OnIdle returns TRUE it is called again with a rising count and no wait; FALSE resets
    // the count and lets the loop rest in WaitEvents.
    if (!OnIdle(idle++)) {
      idle = 0;
      if (b) b->WaitEvents(10);
    }
  }
  return ExitInstance();
}

void CWinApp::SetCommandLine(std::string cmdLine) {
  m_strCmdLine = std::move(cmdLine);
  // Points into m_strCmdLine, so it holds until that string changes.
  m_lpCmdLine = m_strCmdLine.c_str();
}

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }

LPCSTR AfxRegisterWndClass(UINT, HCURSOR, HBRUSH, HICON icon) {
  // The icon travels inside the class name: 101 gives "QuelWnd:101", which CreateEx parses back.
  // The returned pointer is good until the next call, which reuses the string.
  g_className = kClassPrefix + std::to_string(reinterpret_cast<uintptr_t>(icon));
  return g_className.c_str();
}

CWnd::~CWnd() {
  // Overrides of OnDestroy in a derived class are no longer reached from here.
  if (m_hWnd) DestroyWindow();
}

BOOL CWnd::CreateEx(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND,
                    HMENU, LPVOID param) {
  if (m_hWnd || g_window) return FALSE;
  int iconId = 0;
  std::string cls = className ? className : "";
  if (cls.rfind(kClassPrefix, 0) == 0) iconId = std::atoi(cls.c_str() + sizeof(kClassPrefix) - 1);
  std::string title;
  if (windowName) title = plat::Big5ToUtf8(windowName);
  plat::Backend* b = plat::GetBackend();
  if (!b || !b->CreateMainWindow(title, x, y, width, height, iconId)) return FALSE;
  // The object's own address serves as a non-null handle. It is set before OnCreate because
  // DestroyWindow does nothing without it.
  m_hWnd = reinterpret_cast<HWND>(this);
  g_window = this;
  if (OnCreate(param) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CWnd::ShowWindow(int cmdShow) {
  if (!m_hWnd) return FALSE;
  if (plat::Backend* b = plat::GetBackend()) b->ShowMainWindow(cmdShow != SW_HIDE);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Runs first, while m_hWnd and m_pMainWnd are still set for the handler to look at.
  OnDestroy();
  if (plat::Backend* b = plat::GetBackend()) b->DestroyMainWindow();
  m_hWnd = nullptr;
  if (g_window == this) g_window = nullptr;
  if (g_app && g_app->m_pMainWnd == this) g_app->m_pMainWnd = nullptr;
  return TRUE;
}

int CWnd::OnCreate(LPVOID) { return 0; }

void CWnd::OnDestroy() {
  // The framework's handling: closing the program's window ends the program.
  if (!g_app || !g_app->m_pMainWnd || g_app->m_pMainWnd == this) PostQuitMessage(0);
}
