// The application and window classes of the MFC subset: one application
// object, an idle-driven loop, and a window that the backend shows.
#pragma once

#include <string>

#include "win32/win_types.h"
#include "win32/win_window.h"

class CWnd;

class CWinApp {
 public:
  // The constructed object becomes the one AfxGetApp() returns.
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  // Returns the program's exit code: the code of the posted quit.
  virtual int ExitInstance();
  // One piece of idle work; TRUE asks for more idle time at once.
  virtual BOOL OnIdle(LONG lCount);
  // Pumps window events and calls OnIdle until a quit is posted, then
  // returns ExitInstance().
  virtual int Run();

  HINSTANCE m_hInstance = nullptr;
  LPCSTR m_lpCmdLine = "";  // the command line after the program name
  CWnd* m_pMainWnd = nullptr;

  // Sets m_lpCmdLine (the app keeps the bytes).
  void SetCommandLine(std::string cmdLine);

 private:
  std::string m_strCmdLine;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();

// A window class name carrying the class's icon; the backend gives the
// window that icon.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Asks the backend for the window (title in CP950); runs OnCreate.
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu, LPVOID param = nullptr);
  BOOL ShowWindow(int cmdShow);
  void UpdateWindow() {}
  // Runs OnDestroy and closes the window; the main window's default
  // OnDestroy posts quit(0).
  BOOL DestroyWindow();
  HWND GetSafeHwnd() const { return m_hWnd; }

  HWND m_hWnd = nullptr;

 protected:
  // 0 to go on, -1 to fail the creation.
  virtual int OnCreate(LPVOID createParam);
  virtual void OnDestroy();
};
