#include "frame/BasicApp.h"

#include <cstring>

#include "frame/GameHooks.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SafeDelete.h"
#include "graphics/GoxBmp.h"
#include "package/ZipPackage.h"
#include "plat/big5.h"
#include "plat/crt.h"
#include "plat/instance.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"

CGoxBmp* g_pMarkerGox = nullptr;

void CBasicApp::InitGlobals() {
  g_hGlobalInstance = m_hInstance;
  g_szDirName[0] = '\0';
  GetModuleFileNameA(nullptr, g_szDirName, MAX_PATH);
  g_szDirName[MAX_PATH - 1] = '\0';
  // Cut after the last separator, stepping whole characters.
  char* cut = g_szDirName;
  for (char* p = g_szDirName; *p; p = const_cast<char*>(plat::PathCharNext(p)))
    if (*p == '\\' || *p == '/') cut = p + 1;
  *cut = '\0';
  g_lpDD = new CDirectDraw;
}

namespace {

// No data comes with the program: a first run is told where the game looked
// and how to make a folder to play (stderr always; a box too in a window).
// False when it had to be told.
bool GameDataFoundOrTold() {
  char path[kPathBufferSize];
  WIN32_FIND_DATAA found;
  HANDLE h = MakeFullPath(path, "Data.slg") ? FindFirstFileA(path, &found) : INVALID_HANDLE_VALUE;
  if (h != INVALID_HANDLE_VALUE) {
    FindClose(h);
    return true;
  }
  std::string folder = g_szDirName;
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  // One line, short enough for a box on a small screen.
  const std::string text = "No game data (Data.slg) in " + folder +
                           ". Make a game folder with \"make-sample-game DIR\", then start with \"--data DIR\".";
  MessageBoxA(nullptr, text.c_str(), kAppTitle, MB_OK | MB_ICONWARNING);
  return false;
}

}  // namespace

BOOL CBasicApp::InitInstance() {
  if (plat::InstanceIncrement() != 0) {
    PostQuitMessage(0);  // another copy runs
    return FALSE;
  }
  g_nUnitSize = ParseUnitSize(m_lpCmdLine, g_nUnitSize);
  CoInitialize(nullptr);
  InitGlobals();
  if (g_GameHooks.clearPathNodePool) g_GameHooks.clearPathNodePool();
  if (g_GameHooks.removeWriteLeftovers) g_GameHooks.removeWriteLeftovers();

  char path[kPathBufferSize];
  // Without any data there is nothing to show: end rather than idle in a
  // black window.
  if (!GameDataFoundOrTold()) {
    PostQuitMessage(1);
    return FALSE;
  }
  g_pZipPackage = new CZipPackage(0);
  if (!MakeFullPath(path, "Data.slg") || !g_pZipPackage->Open(path))
    OutputDebugStringA("CBasicApp::InitInstance: Data.slg could not be opened; package pictures are unavailable\n");
  if (g_GameHooks.initCareerTrees) g_GameHooks.initCareerTrees();

  m_pPlayWnd = new CPlayWnd;
  LPCSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(m_hInstance, MAKEINTRESOURCE(128)));
  m_pPlayWnd->CreateEx(0, cls, "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr);
  ShowCursor(FALSE);
  m_pPlayWnd->ShowWindow(SW_SHOWNORMAL);
  m_pPlayWnd->UpdateWindow();

  // Every draw needs the display surfaces: without them the game cannot run.
  if (g_lpDD->CreatePrimary(m_pPlayWnd->GetSafeHwnd(), 640, 480, 16, 1, 0) != DD_OK) {
    MessageBoxA(nullptr, "The display surfaces could not be created.\nThe program will close.", kAppTitle,
                MB_OK | MB_ICONERROR);
    PostQuitMessage(1);
    return FALSE;
  }
  POINT key{0, 0}, hot{1, 1};
  MakeFullPath(path, "cursor.bmp");
  g_pInput->Create(path, &key, &hot);
  plat::srand(GetTickCount());

  if (g_GameHooks.newFirstScreen) m_pPlayWnd->PushProc(g_GameHooks.newFirstScreen());
  g_pInput->m_bEnable = 1;
  m_pMainWnd = m_pPlayWnd;

  g_pMarkerGox = new CGoxBmp;
  if (MakeFullPath(path, "\\Mapsection\\Hong.flc")) g_pMarkerGox->LoadFlc(path, g_b565, nullptr);
  g_pMarkerGox->m_nDelay *= 4;
  return TRUE;
}

BOOL CBasicApp::OnIdle(LONG) {
  if (m_pPlayWnd) m_pPlayWnd->UpdateFrame();
  return TRUE;
}

int CBasicApp::ExitInstance() {
  if (plat::InstanceDecrement() != -1) return CWinApp::ExitInstance();
  SafeDelete(m_pPlayWnd);
  // Everything holding surfaces goes before the display object.
  if (g_GameHooks.deleteGameWorld) g_GameHooks.deleteGameWorld();
  SafeDelete(g_pMarkerGox);
  if (g_GameHooks.deleteCurMap) g_GameHooks.deleteCurMap();
  SafeDelete(g_lpDD);
  if (g_pZipPackage) g_pZipPackage->Close();
  SafeDelete(g_pZipPackage);
  CoUninitialize();
  return CWinApp::ExitInstance();
}
