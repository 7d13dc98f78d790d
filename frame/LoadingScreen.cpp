#include "frame/LoadingScreen.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/GameHooks.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "package/PackageBitmap.h"
#include "plat/big5.h"
#include "plat/config.h"
#include "plat/input_queue.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/video.h"
#include "win32/win_gdi.h"

CDibBmp* g_pLoadingPicture = nullptr;
int g_nLoadingBarRight = 72;
int g_bLoadingDone = 0;
char g_TutorialFlcPaths[4][MAX_PATH] = {"MainUI\\team.flc", "MainUI\\arm.flc", "MainUI\\career.flc",
                                        "MainUI\\battle.flc"};

namespace {

constexpr int kBarLeft = 72;
constexpr int kBarFull = 566;
constexpr COLORREF kBarColor = 0x12159D;

// The loading picture's name for the game state's stage: the world-map form
// for a replayed stage, else the story step's picture.
std::string LoadingPictureName() {
  char name[32] = "";
  StageProgress w;
  if (!g_GameHooks.getStageProgress || !g_GameHooks.getStageProgress(&w)) return name;
  if (w.nStage != w.nStoryStage) {
    std::snprintf(name, sizeof name, "ts%03d_mn.bmp", w.nStage);
  } else {
    // The stage comes from saves and scripts: outside the table, step 1.
    int step = w.pStageStep && w.nStage >= 1 && w.nStage <= w.nStageCount ? w.pStageStep[w.nStage - 1] : 1;
    if (step == 0) step = 1;
    std::snprintf(name, sizeof name, "ts%03d_%02d.bmp", w.nStage, step);
  }
  return name;
}

void ShowLoadingPass() {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack) return;
  IDirectDrawSurface7* picture = g_pLoadingPicture ? g_pLoadingPicture->m_lpDDS : nullptr;
  if (picture) {
    g_lpDD->m_lpDDSBack->Blt(nullptr, picture, nullptr, DDBLT_WAIT, nullptr);
    // The bar goes into the picture after the copy: a pass shows the bar as
    // the previous pass left it.
    HDC dc = nullptr;
    if (picture->GetDC(&dc) == DD_OK) {
      HBRUSH brush = CreateSolidBrush(kBarColor);
      HBRUSH old = SelectObject(dc, brush);
      RoundRect(dc, kBarLeft, 449, g_nLoadingBarRight, 467, 10, 10);
      SelectObject(dc, old);
      DeleteObject(brush);
      picture->ReleaseDC(dc);
    }
  } else {
    // No picture: a black screen, and the bar still counts its steps.
    g_lpDD->FillBackBuf(nullptr, 0);
  }
  g_lpDD->UpdateFrontBuf(nullptr, nullptr);
}

}  // namespace

void BeginLoadingScreen() {
  delete g_pLoadingPicture;
  g_pLoadingPicture = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  const std::string name = LoadingPictureName();
  if (!name.empty()) LoadPackageBitmap(g_pLoadingPicture, ("loading\\" + name).c_str(), 1);
}

BOOL AdvanceLoadingBar(int step, BOOL finish) {
  const long long right = (long long)g_nLoadingBarRight + step;
  g_nLoadingBarRight = right > INT_MAX ? INT_MAX : right < INT_MIN ? INT_MIN : int(right);
  if (finish || g_nLoadingBarRight >= kBarFull + 1) {
    g_nLoadingBarRight = kBarFull;
    for (int pass = 0; pass < 3; ++pass) ShowLoadingPass();
  } else {
    ShowLoadingPass();
  }
  if (!finish && g_nLoadingBarRight < kBarFull) return FALSE;
  g_nLoadingBarRight = kBarLeft;
  g_bLoadingDone = 1;
  return TRUE;
}

void EndLoadingScreen() {
  delete g_pLoadingPicture;
  g_pLoadingPicture = nullptr;
}

void PlayTutorialFlc(int x, int y, int index) {
  if (index < 0 || index >= 4 || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  CGoxBmp gox;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", g_TutorialFlcPaths[index])) gox.LoadFlc(path, g_b565, nullptr);
  // The animation repeats until the player ends it; a missing one would
  // leave a black screen that nothing explains.
  if (gox.GetFrameCount() == 0) return;
  for (;;) {
    g_lpDD->FillBackBuf(nullptr, 0);
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
      // The sprite's draw keeps every run inside the surface.
      gox.Draw(&sd, x, y);
      g_lpDD->m_lpDDSBack->Unlock();
    }
    g_pInput->ShowMouseShape();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    g_pInput->Update();
    if (gox.m_nState == 3 || g_pInput->MouseLBUp() || g_pInput->IsKeyPressed(1)) break;
    // A closed window ends the loop; the main loop still sees the close.
    if (plat::TakeCloseRequest()) {
      plat::RequestClose();
      break;
    }
  }
}

void MakeMoviePath(char* out, const char* name, size_t outSize) {
  if (!out || outSize == 0) return;
  const plat::Config& c = plat::GetConfig();
  std::string root = c.mediaRoot.empty() ? c.programDir : c.mediaRoot;
  if (!root.empty() && root.back() != '/' && root.back() != '\\') root += '\\';
  std::snprintf(out, outSize, "%sCGmovie\\%s", root.c_str(), name ? name : "");
}

void PlayMovieFullScreen(const char* name) {
  char path[MAX_PATH];
  MakeMoviePath(path, name);
  auto* video = new CAMVideo;
  video->Initialize(g_lpDD ? g_lpDD->m_lpDD : nullptr, g_lpDD ? g_lpDD->m_lpDDSFront : nullptr,
                    g_lpDD ? g_lpDD->m_lpDDSBack : nullptr);
  if (video->Open(path, 0, TRUE)) {
    for (;;) {
      video->UpdateToFront();
      if (g_pInput) g_pInput->Update();
      if (video->m_bEnded || !g_pInput || g_pInput->KeyDown() || g_pInput->MouseLBDown()) break;
    }
  }
  delete video;
}

int GetStageNumber() {
  const char* held = g_GameHooks.heldStageMapFileName ? g_GameHooks.heldStageMapFileName() : nullptr;
  if (!held) return 0;
  const std::string name = held;
  // Remove the markers at character boundaries only: a Big5 trail byte may
  // equal 'N' or '.'.
  std::string rest;
  for (size_t i = 0; i < name.size();) {
    bool removed = false;
    for (const char* mark : {"Nstage", ".krm"}) {
      const size_t n = std::strlen(mark);
      if (name.compare(i, n, mark) == 0) {
        i += n;
        removed = true;
        break;
      }
    }
    if (removed) continue;
    const size_t next = plat::Big5NextIndex(name, i);
    rest.append(name, i, next - i);
    i = next;
  }
  int n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') break;
    if (n > (INT_MAX - 9) / 10) break;  // a damaged name never overflows
    n = n * 10 + (c - '0');
  }
  return n;
}
