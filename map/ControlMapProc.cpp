/*
 * Runs the world map from loading to leaving. OnBeginProc loads the pictures, then PlayEntryMovies
 * picks the scroll position and gate states and plays the reveal; after that OnUpdate draws the
 * frames and OnLButtonUp turns clicks into an open panel or a stage. Gate rectangles stay in world
 * coordinates, so a change of scroll must be followed by PlaceGates before the buttons are drawn
 * or hit. Opening a panel first copies the screen and sets the draw mode, and OnUpdate then paints
 * that copy underneath. EnterStage works on global state alone, as it can outlive the screen that
 * called it.
 */
#include "map/ControlMapProc.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "frame/Btn3State.h"
#include "frame/DeferDelete.h"
#include "frame/FadeLoops.h"
#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "frame/SystemSurface.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "graphics/MmxBlender.h"
#include "map/FieldMap.h"
#include "map/MessagePopup.h"
#include "map/MissionTexts.h"
#include "map/StoryMovie.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RecruitPool.h"

const RECT kGateRects[kStageCount] = {
    {156, 0, 276, 104},     {208, 112, 348, 216},   {100, 128, 204, 232},  {148, 240, 284, 336},
    {320, 272, 412, 376},   {404, 256, 524, 348},   {620, 168, 716, 272},  {660, 0, 752, 100},
    {632, 324, 728, 408},   {804, 0, 884, 112},     {756, 132, 872, 212},  {816, 232, 896, 320},
    {900, 284, 1008, 416},  {1036, 200, 1196, 356}, {944, 172, 1024, 256}, {1100, 124, 1212, 232},
    {1068, 104, 1144, 156}, {972, 4, 1104, 128},
};

const RECT kToolRects[4] = {{18, 448, 46, 471}, {49, 448, 77, 471}, {80, 448, 108, 471}, {111, 448, 139, 471}};

GateBlink g_GateBlink;
IDirectDrawSurface7* g_pWorldMapThumb = nullptr;

namespace {

constexpr int kWorldTop = 30;  // the world picture starts below the top bar
constexpr int kBottomBarTop = 443;
constexpr RECT kMissionIcon{2, 406, 32, 436};
RECT ScreenClip() { return RECT{0, 0, 640, 480}; }

// Stages count from 1 and the gate arrays from 0, so a stage must pass this test before it is used
// as index stage - 1.
bool StageInRange(int stage) { return stage >= 1 && stage <= kStageCount; }

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

// A package picture; an empty one (no surface) when the entry is missing.
CDibBmp* LoadPicture(const char* name) {
  auto* bmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(bmp, name, 1);
  return bmp;
}

bool Loaded(const CDibBmp* bmp) { return bmp && bmp->m_lpDDS; }

void DeletePicture(CDibBmp*& bmp) {
  delete bmp;
  bmp = nullptr;
}

// Candidates the tavern offered; they are not units of the game.
void EmptyRecruitPool() {
  for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
  // The deleted pointers must leave the shared pool at once, or the next emptying would delete
  // them again.
  g_RecruitPool.RemoveAll();
}

// The whole back surface scaled into the thumbnail.
void RefreshThumb() {
  if (g_pWorldMapThumb && Back()) g_pWorldMapThumb->Blt(nullptr, Back(), nullptr, DDBLT_WAIT, nullptr);
}

void CreateThumb() {
  if (!g_lpDD || !g_lpDD->m_lpDD) return;
  g_pWorldMapThumb = CreateSystemSurface(160, 120);
  RefreshThumb();
}

}  // namespace

// The first call only starts the timer. With a flip at tick 1000, tick 1300 changes nothing and
// 1301 flips; a longer gap still gives a single flip. The unsigned subtraction stays right when
// the tick count wraps to 0.
BOOL GateBlink::Update(DWORD now) {
  if (!started) {
    started = true;
    lastFlip = now;
  } else if (now - lastFlip > 300) {
    on = !on;
    lastFlip = now;
  }
  return on;
}

CControlMapProc::CControlMapProc() {
  std::copy(std::begin(kGateRects), std::end(kGateRects), m_rcGates);
  std::copy(std::begin(kToolRects), std::end(kToolRects), m_rcTools);
  g_pWorldMapThumb = nullptr;
  if (g_RecruitPool.GetSize() > 6) EmptyRecruitPool();
}

CControlMapProc::~CControlMapProc() {
  DeletePicture(m_pWorld);
  DeletePicture(m_pTopBar);
  DeletePicture(m_pBottomBar);
  DeletePicture(m_pSavedScreen);
  for (auto*& p : m_pGateTitles) DeletePicture(p);
  for (auto*& p : m_pTips) DeletePicture(p);
  for (auto*& b : m_pTools) delete std::exchange(b, nullptr);
  for (auto*& b : m_pGates) delete std::exchange(b, nullptr);
  delete std::exchange(m_pFuncButton, nullptr);
  delete std::exchange(m_pMissionIcon, nullptr);
  if (g_pWorldMapThumb) g_pWorldMapThumb->Release();
  g_pWorldMapThumb = nullptr;
  EmptyRecruitPool();
  g_bRecruitPoolExhausted = FALSE;
}

int CControlMapProc::MaxScroll() const {
  // A world narrower than the screen (or none) does not scroll.
  return Loaded(m_pWorld) ? std::max(0, int(m_pWorld->m_nWidth) - 640) : 0;
}

void CControlMapProc::OnBeginProc() {
  m_pWorld = LoadPicture("data\\gate\\map.bmp");
  m_pTopBar = LoadPicture("data\\gate\\xv07.bmp");
  m_pBottomBar = LoadPicture("data\\gate\\xv01.bmp");
  char name[64];
  for (int g = 0; g < kStageCount; ++g) {
    // File numbers start at 01 while g starts at 0: gate 0 loads 01.bmp and t01.bmp. The tips
    // further down run from tip06 to tip09.
    std::snprintf(name, sizeof name, "data\\gate\\%02d.bmp", g + 1);
    CreatePackageButton(&m_pGates[g], name, m_rcGates[g].left, m_rcGates[g].top + kWorldTop);
    std::snprintf(name, sizeof name, "data\\gate\\t%02d.bmp", g + 1);
    m_pGateTitles[g] = LoadPicture(name);
  }
  for (int t = 0; t < 4; ++t) {
    std::snprintf(name, sizeof name, "data\\gate\\xtg_%d.bmp", t + 1);
    CreatePackageButton(&m_pTools[t], name, m_rcTools[t].left, m_rcTools[t].top);
    std::snprintf(name, sizeof name, "tip\\tip%02d.bmp", t + 6);
    m_pTips[t] = LoadPicture(name);
  }
  CreatePackageButton(&m_pFuncButton, "data\\gate\\xv11.bmp", m_rcFuncButton.left, m_rcFuncButton.top);

  m_pMissionIcon = new CGoxBmp;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", "data\\gate\\a.flc")) m_pMissionIcon->LoadFlc(path, g_b565, nullptr);
  m_pMissionIcon->m_nDelay = 500;

  // Needs the buttons and pictures loaded above: it sets the gate and tool flags, reads the
  // world's width and draws the whole screen during the reveal.
  PlayEntryMovies();

  g_pInput->Update();
  if (g_pGameWorld) g_pGameWorld->m_bOnWorldMap = 1;
  CreateThumb();
  OnUpdate();
  // Created last because the OnUpdate above runs in draw mode 0, which does not touch it. It gets
  // its picture from SaveScreen.
  m_pSavedScreen = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  m_pSavedScreen->Create(SIZE{640, 480});
}

void CControlMapProc::PlayEntryMovies() {
  if (m_bFirstEntry) PlayStoryMovie(MovieOccasion::WorldMapEntry);
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  // The story stage comes from saves and scripts: out of range, nothing is
  // centred, revealed or flashed.
  const int story = w->m_nStoryStage;
  if (StageInRange(story)) {
    const RECT& r = m_rcGates[story - 1];
    // Puts the middle of the gate at screen column 320 where the picture allows. Gate 7 spans 620
    // to 716, so its middle is 668 and the scroll 348; gate 1 would give -104 and is held at 0.
    m_nScrollX = std::clamp(int(r.left + (r.right - r.left) / 2 - 320), 0, MaxScroll());
  }

  for (int g = 0; g < kStageCount; ++g)
    if (m_pGates[g]) m_pGates[g]->m_bVisible = w->m_nStageStep[g] != 0;
  for (CBtn3State* tool : m_pTools)
    if (tool) tool->m_bEnabled = TRUE;
  // Tools 1 and 2 open the roster and the inventory, which are switched off here while there is
  // nothing to list.
  if (m_pTools[1] && w->m_arUnits.GetSize() == 0) m_pTools[1]->m_bEnabled = FALSE;
  if (m_pTools[2] && w->m_arItems.GetSize() == 0) m_pTools[2]->m_bEnabled = FALSE;
  if (m_pFuncButton) {
    const bool open = w->m_nStageStep[0] >= 1;
    m_pFuncButton->m_bVisible = open;
    m_pFuncButton->m_bEnabled = open;
  }

  // Must follow the visibility loop: the newest gate may still have step 0, and that loop would
  // hide it again after the reveal had shown it.
  if (StageInRange(story)) RevealGate(story);
}

// Blocks until the gate has faded in, drawing and presenting its own frames. The blend level rises
// by 2 once more than 50 ms have passed, from 0 to 30, so the sixteen steps take at least about
// 0.8 seconds.
void CControlMapProc::RevealGate(int stage) {
  CGoxAlpha reveal;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", "data\\gate\\tx.flc")) reveal.LoadFlc(path, g_b565, nullptr);
  if (reveal.m_pGox) reveal.m_pGox->m_bLoop = FALSE;
  CDS_Buffer* sound = MakeFullPath(path, "%s", "sound\\p54.wav") ? PlaySoundFx(path, FALSE) : nullptr;

  CBtn3State* gate = m_pGates[stage - 1];
  const POINT target{m_rcGates[stage - 1].left - m_nScrollX, m_rcGates[stage - 1].top + kWorldTop};
  RECT screen = ScreenClip();
  RECT animSrc{0, 0, 0, 0};
  POINT animAt = target;
  bool animShown = false;
  if (reveal.m_pGox && reveal.m_pGox->GetFrameCount() > 0) {
    animSrc = RECT{0, 0, reveal.m_pGox->m_Header.maxX + 1, reveal.m_pGox->m_Header.maxY + 1};
    // Clipped once for the whole loop, which holds because the scroll does not change while the
    // gate is revealed.
    animShown = Clip(&animAt, &animSrc, &screen);
  }
  // The button picture stacks its states vertically, so one state is the height divided by their
  // number. The rectangle stays empty unless the gate and its surface exist, and the blend below
  // relies on that before it dereferences gate.
  RECT normal{0, 0, 0, 0};
  if (gate && gate->m_pBmp && gate->m_pBmp->m_lpDDS)
    normal = RECT{0, 0, gate->m_pBmp->m_nWidth, gate->m_pBmp->m_nHeight / std::max(1, gate->m_nStates)};

  int level = 0;
  DWORD tick = GetTickCount();
  while (level < 32) {
    DrawWorld();
    PlaceGates();
    for (CBtn3State* b : m_pGates)
      if (b) b->DrawClip(&screen);
    if (normal.right > 0 && normal.bottom > 0)
      BlendSurfaceKeyed(Back(), target.x, target.y, gate->m_pBmp->m_lpDDS, &normal, level);
    DDSURFACEDESC2 sd;
    // The surface is locked just for this draw, since DirectDraw cannot blit to a surface while it
    // is locked.
    if (animShown && LockBackSurface(&sd)) {
      reveal.DrawClipPt(&sd, &animSrc, &animAt);
      UnlockBackSurface();
    }
    DrawChrome();
    if (g_lpDD) g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    if (GetTickCount() - tick > 50) {
      level += 2;
      tick = GetTickCount();
    }
  }
  ReleaseSoundFx(&sound);
  if (gate) {
    // From here the gate counts as open on screen, and OnUpdate takes over its highlight for the
    // flashing.
    gate->m_bVisible = TRUE;
    gate->m_bHighlight = TRUE;
  }
}

void CControlMapProc::PlaceGates() {
  for (int g = 0; g < kStageCount; ++g) {
    if (!m_pGates[g]) continue;
    const RECT& r = m_rcGates[g];
    // Buttons are drawn and hit in screen coordinates. At scroll 348, gate 7 with its corner at
    // (620, 168) goes to (272, 198).
    m_pGates[g]->SetRect(r.left - m_nScrollX, r.top + kWorldTop, r.right - m_nScrollX, r.bottom + kWorldTop);
  }
}

void CControlMapProc::DrawWorld() {
  IDirectDrawSurface7* back = Back();
  if (!back || !Loaded(m_pWorld)) return;
  // Clipped to the screen, so a narrow or tall picture still draws.
  const LONG w = std::min<LONG>(640, m_pWorld->m_nWidth - m_nScrollX);
  const LONG h = std::min<LONG>(m_pWorld->m_nHeight, 480 - kWorldTop);
  if (w <= 0 || h <= 0) return;
  // Source and destination get the same size, so the picture is copied without scaling. The last
  // scroll position still fills 640 columns when the picture is wide enough.
  RECT src{m_nScrollX, 0, m_nScrollX + w, h};
  RECT dst{0, kWorldTop, w, kWorldTop + h};
  back->Blt(&dst, m_pWorld->m_lpDDS, &src, DDBLT_WAIT, nullptr);
}

// Drawn after the world and the gates because they can reach under the bars: gate 13 ends at row
// 416 + 30 = 446, while the bottom bar starts at 443.
void CControlMapProc::DrawChrome() {
  IDirectDrawSurface7* back = Back();
  if (!back) return;
  if (Loaded(m_pTopBar)) m_pTopBar->DrawTrans(0, 0, back);
  if (Loaded(m_pBottomBar)) m_pBottomBar->DrawTrans(0, kBottomBarTop, back);
  for (CBtn3State* tool : m_pTools)
    if (tool) tool->Draw();
  if (m_pFuncButton) m_pFuncButton->Draw();
}

// The first panel not marked closed wins, and null means that the map itself takes the frame and
// the click. OnUpdate and OnLButtonUp both ask here, so the panel drawn is also the one clicked.
CGameProc* CControlMapProc::OpenPanel() {
  if (!m_UnitView.m_bClosed) return &m_UnitView;
  if (!m_Help.m_bClosed) return &m_Help;
  if (!m_System.m_bClosed) return &m_System;
  if (!m_ItemView.m_bClosed) return &m_ItemView;
  if (!m_CallFuction.m_bClosed) return &m_CallFuction;
  if (!m_MissionDesc.m_bClosed) return &m_MissionDesc;
  return nullptr;
}

BOOL CControlMapProc::OnUpdate() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return TRUE;
  IDirectDrawSurface7* back = Back();
  if (m_nDrawMode == 0) {
    DrawWorld();
    RECT screen = ScreenClip();
    for (int g = 0; g < kStageCount; ++g) {
      if (!m_pGates[g]) continue;
      // Just the newest gate advances the shared blink timer; the others keep the highlight they
      // have.
      if (g + 1 == w->m_nStoryStage) m_pGates[g]->m_bHighlight = g_GateBlink.Update(GetTickCount());
      m_pGates[g]->DrawClip(&screen);
    }
    DrawChrome();
    DDSURFACEDESC2 sd;
    if (w->m_nMissionUnitId != -1 && w->m_pMission && m_pMissionIcon && LockBackSurface(&sd)) {
      m_pMissionIcon->Draw(&sd, kMissionIcon.left, kMissionIcon.top);
      UnlockBackSurface();
    }
  } else if (back && Loaded(m_pSavedScreen)) {
    back->BltFast(0, 0, m_pSavedScreen->m_lpDDS, nullptr, DDBLTFAST_WAIT);
  }

  // An open panel ends the frame here, so hovering, scrolling and the mission deadline wait until
  // it closes, and the draw mode stays 1 behind it.
  if (CGameProc* panel = OpenPanel()) {
    panel->OnUpdate();
    return TRUE;
  }

  // The newest stage's title is the default; a gate under the mouse replaces it, the lowest number
  // first.
  CDibBmp* title = StageInRange(w->m_nStoryStage) ? m_pGateTitles[w->m_nStoryStage - 1] : nullptr;
  for (int g = 0; g < kStageCount; ++g)
    if (m_pGates[g] && m_pGates[g]->m_bHovering) {
      title = m_pGateTitles[g];
      break;
    }
  if (back && Loaded(title)) title->DrawFast(226, 444, back);

  const POINT mouse = g_pInput->m_ptMouse;
  for (int t = 0; t < 4; ++t)
    if (PtInRect(&m_rcTools[t], mouse)) {
      // The tip sits above and to the left of its tool: the first tool at (18, 448) gets its tip
      // at (0, 418).
      if (back && Loaded(m_pTips[t])) m_pTips[t]->DrawTrans(m_rcTools[t].left - 18, m_rcTools[t].top - 30, back);
      break;
    }

  UpdateEdgeScroll();

  // The deadline day itself still counts as time left: a deadline of day 10 is resolved on day 11.
  if (w->m_nMissionUnitId != -1 && w->m_pMission && w->m_pMission->nDeadlineDay < w->m_nDay) ResolveMission();

  // Reached only with no panel open. The first frame after a panel closes thus still shows the
  // saved copy, and the next one draws the live map.
  m_nDrawMode = 0;
  return TRUE;
}

void CControlMapProc::UpdateEdgeScroll() {
  const POINT mouse = g_pInput->m_ptMouse;
  // On the rows of the bars nothing changes, neither scroll, cursor nor thumbnail.
  if (mouse.y < 37 || mouse.y > 443) return;
  if (mouse.x <= 5) {
    m_nScrollX = std::clamp(m_nScrollX - 16, 0, MaxScroll());
    PlaceGates();
    // The cursor is changed only when its state differs, so that a mouse resting at the edge does
    // not set the shape again in each frame.
    if (m_nCursorState != 1) SetCursor(1);
  } else if (mouse.x >= 635) {
    m_nScrollX = std::clamp(m_nScrollX + 16, 0, MaxScroll());
    PlaceGates();
    if (m_nCursorState != 3) SetCursor(3);
  } else {
    RestoreCursor();
  }
  // OnUpdate gets here only without an open panel, which keeps the panels out of the save picture.
  RefreshThumb();
}

void CControlMapProc::SetCursor(int state) {
  // Recorded even if the path below cannot be built, so the callers do not try again in each
  // frame.
  m_nCursorState = state;
  const char* name = state == 1 ? "data\\gate\\s2-1.bmp" : state == 3 ? "data\\gate\\s2-3.bmp" : "cursor.bmp";
  // The hot spot is on the side the arrow points to, column 0 for the left arrow and 32 for the
  // right; other states get the normal cursor.
  POINT hot = state == 1 ? POINT{0, 16} : state == 3 ? POINT{32, 16} : POINT{1, 1};
  POINT key{0, 0};
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) g_pInput->SetMouseShape(path, &key, &hot);
}

void CControlMapProc::RestoreCursor() {
  if (m_nCursorState != 0) SetCursor(0);
}

// Call this before the panel begins and the draw mode becomes 1, because OnUpdate then shows this
// copy in place of the live map.
void CControlMapProc::SaveScreen() {
  if (Back() && Loaded(m_pSavedScreen)) m_pSavedScreen->m_lpDDS->Blt(nullptr, Back(), nullptr, DDBLT_WAIT, nullptr);
}

void CControlMapProc::OnLButtonUp() {
  if (CGameProc* panel = OpenPanel()) {
    m_nDrawMode = 1;
    panel->OnLButtonUp();
    return;
  }
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  const POINT mouse = g_pInput->m_ptMouse;
  // A damaged save can name a hero away without a mission record.
  if (PtInRect(&kMissionIcon, mouse) && w->m_nMissionUnitId != -1 && w->m_pMission) {
    SaveScreen();
    m_nDrawMode = 1;
    m_MissionDesc.OnBeginProc();
    RestoreCursor();
    return;
  }
  for (int g = 0; g < kStageCount; ++g) {
    if (!m_pGates[g] || !m_pGates[g]->IsClicked()) continue;
    // The newest gate can be entered while its step is still 0. A click on another gate with step
    // 0 ends here without effect.
    if (w->m_nStageStep[g] == 0 && g + 1 != w->m_nStoryStage) return;
    // EnterStage takes no argument and works from the world's state, so the stage is stored first.
    // The cursor is also restored beforehand, while this object surely exists.
    w->m_nStage = g + 1;
    RestoreCursor();
    EnterStage();  // this screen may be gone now
    return;
  }
  // In the order of the tool buttons, which differs from the order in which OpenPanel serves the
  // panels.
  CGameProc* const toolPanels[4] = {&m_Help, &m_UnitView, &m_ItemView, &m_System};
  for (int t = 0; t < 4; ++t) {
    if (!m_pTools[t] || !m_pTools[t]->IsClicked()) continue;
    SaveScreen();
    m_nDrawMode = 1;
    toolPanels[t]->OnBeginProc();
    RestoreCursor();
    return;
  }
  if (m_pFuncButton && m_pFuncButton->IsClicked()) {
    SaveScreen();
    m_nDrawMode = 1;
    RestoreCursor();
    m_CallFuction.OnBeginProc();
  }
}

void CControlMapProc::EnterStage() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  PlayStoryMovie(MovieOccasion::StageEntry);
  FadeBackSurfaceToBlack();
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  g_MusicPlayer.Pause(false);
  w->m_bOnWorldMap = 0;

  // The running screen (this world map, or the stage's screen whose script
  // called us) ends here and gives up its map; its memory goes at the end
  // of the frame.
  CPlayWnd* wnd = AppPlayWnd();
  if (wnd) wnd->PopProc();
  DeferSafeDelete(g_pCurMap);  // a map nobody gave up
  w->LoadStageScript();        // the old script is freed at the end of the frame
  BeginLoadingScreen();
  FadePictureFromBlack(g_pLoadingPicture);

  CGameProc* next = nullptr;
  // Read only after the stage script has been loaded, so a value set by that load counts.
  if (w->m_bBattle == 0) {
    // LoadStageMap is given no map, so the new one is put in the global pointer first; AddUnit
    // below needs it too.
    g_pCurMap = new CFieldMap;
    w->LoadStageMap();
    // The first n units stand for the party (n the player-side count).
    const int n = std::min(w->m_arPlayerIdx.GetSize(), w->m_arUnits.GetSize());
    for (int i = 0; i < n; ++i) {
      CBattleUnit* u = w->m_arUnits[i];
      if (u && u->m_bOnMap) g_pCurMap->AddUnit(u);
    }
    next = new CWalkProc;
  } else {
    g_pCurMap = new CBattleMap;
    w->LoadStageMap();
    next = new CMusterProc;
  }
  if (wnd)
    wnd->PushProc(next);
  else
    delete next;
}

// Runs in three parts: find the hero, draw and tell the outcome, then drop the mission. If no unit
// matches, there is no popup or reward, but the mission still ends.
void CControlMapProc::ResolveMission() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  CBattleUnit* hero = nullptr;
  for (int i = 0; i < w->m_arUnits.GetSize(); ++i)
    if (w->m_arUnits[i] && w->m_arUnits[i]->m_nCharId == w->m_nMissionUnitId) hero = w->m_arUnits[i];
  MissionRecord* m = w->m_pMission;
  if (hero && m) {
    plat::srand(GetTickCount());
    // A roll from 1 to 100: a success rate of 70 wins on 1 to 70, a rate of 0 never wins and a
    // rate of 100 always does.
    const int r = plat::rand() % 100 + 1;
    const bool done = r <= m->nSuccessRate;
    char path[kPathBufferSize];
    CDS_Buffer* sound =
        MakeFullPath(path, "%s", done ? "sound\\p46.wav" : "sound\\p45.wav") ? PlaySoundFx(path, FALSE) : nullptr;
    CDibBmp* first = LoadPicture(done ? "MainUI\\rws01-1.bmp" : "MainUI\\rws01-3.bmp");
    CDibBmp* second = LoadPicture(done ? "MainUI\\rws01.bmp" : "MainUI\\rws01-4.bmp");
    // The name is the player's own, from a save: the text is cut to fit.
    char text[256];
    const char* name = hero->m_strName.GetString();
    if (done)
      std::snprintf(text, sizeof text, g_szMissionDone, m->nRewardGold, name, m->nRewardExp);
    else
      std::snprintf(text, sizeof text, g_szMissionFailed, name);
    const RECT rect{125, 74, 255, 228};
    // The pictures are deleted right after this call, so the popup must be finished with them when
    // it returns.
    ShowMessagePopup(first, second, hero->m_pPhoto, text, &rect);
    DeletePicture(first);
    DeletePicture(second);
    if (done) {
      w->m_nGold += m->nRewardGold;
      hero->m_nExp += m->nRewardExp;
      w->m_nMissionsDone += 1;
    }
    ReleaseSoundFx(&sound);
  }
  // Runs on success and failure alike. Clearing both the record and the unit id stops OnUpdate
  // from resolving the same mission again in the next frame.
  delete w->m_pMission;
  w->m_pMission = nullptr;
  w->m_nMissionUnitId = -1;
}
