// Placeholder application object until the game's own start-up lands: it
// opens the game's window, makes the primary surfaces and shows a black
// frame on every idle call until the window is closed.
#include "mfc/mfc_app.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"

namespace {

class CPlaceholderApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    m_pWnd = new CWnd;
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(m_hInstance, MAKEINTRESOURCE(128)));
    if (!m_pWnd->CreateEx(0, cls, "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr)) return FALSE;
    m_pWnd->ShowWindow(SW_SHOWNORMAL);
    m_pWnd->UpdateWindow();
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(m_pWnd->GetSafeHwnd(), 640, 480, 16, 1, 0);
    m_pMainWnd = m_pWnd;
    return TRUE;
  }

  BOOL OnIdle(LONG) override {
    g_lpDD->FillBackBuf(nullptr, 0);
    g_pInput->Update();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    return TRUE;
  }

  int ExitInstance() override {
    delete m_pWnd;
    m_pWnd = nullptr;
    delete g_lpDD;
    g_lpDD = nullptr;
    return CWinApp::ExitInstance();
  }

 private:
  CWnd* m_pWnd = nullptr;
};

CPlaceholderApp theApp;

}  // namespace
