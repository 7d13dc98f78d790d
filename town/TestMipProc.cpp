/*
 * Runs a snake game as a three-state screen: a title, the timed game and a result page that pays
 * out gold. Key presses only leave a wanted direction in the chain; the play frame collects
 * elapsed time until a step is due, and that step may end the game or eat a bean. Beans eaten
 * drive the score, the prize and the speed. A new game must place the head before the beans, since
 * beans look for cells the chain does not cover. The result page counts the prize up digit by
 * digit before it is credited.
 */
#include "town/TestMipProc.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "mfc/mfc_file.h"
#include "plat/crt.h"
#include "system/SaveFile.h"
#include "town/Inn.h"
#include "town/TownScreen.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

constexpr int kKeyEscape = 1, kKeyEnter = 28, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;
constexpr DWORD kGameMs = 60000;
constexpr int kBeanColumns = 15;  // beans never go to the last column or row
constexpr int kBeanRows = 11;
constexpr int kDigitW = 9, kDigitH = 15;
const char kHighScoreFile[] = "bonus\\dz.log";

// The step clock, program-wide and kept from game to game. Kept in whole
// ticks and a double accumulator: float milliseconds of uptime lose steps.
DWORD g_dwStepLastFrame = 0;
bool g_bStepClockSet = false;
double g_dStepAccum = 0;

int& Cell(CSnakeChain::Board& b, int column, int row) { return b[row * kSnakeColumns + column]; }

void Play(CDS_Buffer* s) {
  if (s) s->Play(0);
}

void WriteScore(CArchive& ar, const void* context) { ar << int32_t(*static_cast<const int*>(context)); }

}  // namespace

DWORD CFirstTick::Get() {
  if (m_bFirst) {
    m_dwTick = timeGetTime();
    m_bFirst = false;
  }
  return m_dwTick;
}

// ---- the chain --------------------------------------------------------------------

bool CSnakeChain::IsFree(int column, int row) const {
  for (const SnakeSegment* s = m_pHead; s; s = s->pNext)
    if (s->nColumn == column && s->nRow == row) return false;
  return true;
}

// Counting the free cells first makes sure the random search below can end; with none left it
// would loop for ever.
bool CSnakeChain::PlaceBean(Board& board) const {
  int free = 0;
  for (int r = 0; r < kBeanRows; ++r)
    for (int c = 0; c < kBeanColumns; ++c) free += IsFree(c, r) && Cell(board, c, r) == 0;
  if (free == 0) return false;
  for (;;) {
    const int c = RandomBetween(0, kBeanColumns), r = RandomBetween(0, kBeanRows);
    if (IsFree(c, r) && Cell(board, c, r) == 0) {
      Cell(board, c, r) = 1;
      return true;
    }
  }
}

// The head moves first, then come the collision tests and only then the body, so a fatal move
// leaves the body where it stood.
void CSnakeChain::Step(Board& board) {
  SnakeSegment* head = m_pHead;
  if (!head) return;
  const int oldColumn = head->nColumn, oldRow = head->nRow;
  // -1 is an axis of its own: -1 & 1 would read as odd.
  const bool sameAxis =
      (m_nWanted == -1 || m_nApplied == -1) ? m_nWanted == m_nApplied : (m_nWanted % 2) == (m_nApplied % 2);
  // Directions run 0 up, 1 right, 2 down, 3 left, so equal parity means the same axis. A reversal
  // is dropped: moving right (1) with left (3) wanted, 3 % 2 equals 1 % 2 and the wish goes back
  // to 1. From rest, an arrow differs from -1 and is taken.
  if (sameAxis)
    m_nWanted = m_nApplied;
  else
    m_nApplied = m_nWanted;
  const int dir = m_nApplied;
  if (dir == -1) return;
  static const int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
  head->nColumn += kDx[dir];
  head->nRow += kDy[dir];
  // The head is left outside the board here, so its position must not index a cell afterwards;
  // DrawBoard draws nothing once m_bDead is set.
  if (head->nColumn < 0 || head->nColumn >= kSnakeColumns || head->nRow < 0 || head->nRow >= kSnakeRows) {
    m_bDead = true;
    return;
  }
  if (m_nLength > 1) {
    // The walk starts at the head, which matches itself, so the second match is the real hit. It
    // stops short of the tail, whose cell is vacated by this same move and may be entered.
    int matches = 0;
    for (const SnakeSegment* s = head; s && s->pNext; s = s->pNext)
      if (s->nColumn == head->nColumn && s->nRow == head->nRow && ++matches == 2) {
        m_bDead = true;
        return;
      }
  }
  head->nLook = dir;
  if (m_nLength > 1) {
    SnakeSegment* tail = head;
    while (tail->pNext) tail = tail->pNext;
    // Saved before the body shifts: if this move makes the chain grow, Grow puts the new segment
    // on the cell the tail has just left.
    m_tail = *tail;
    // Working from the tail forwards, a segment copies its predecessor's cell before that one is
    // overwritten. The segment behind the head needs the saved position because the head has
    // already moved.
    for (SnakeSegment* s = tail; s != head; s = s->pPrev) {
      if (s->pPrev == head) {
        s->nColumn = oldColumn;
        s->nRow = oldRow;
      } else {
        s->nColumn = s->pPrev->nColumn;
        s->nRow = s->pPrev->nRow;
      }
    }
  }
  if (Cell(board, head->nColumn, head->nRow) == 1) {
    Play(m_pEatSound);
    EatBean(board);
  }
}

void CSnakeChain::EatBean(Board& board) {
  ++m_nBeans;
  Cell(board, m_pHead->nColumn, m_pHead->nRow) = 0;
  PlaceBean(board);  // a full board simply gets no new bean
  // Every second bean adds a segment and shortens the step interval by a tenth: 300 ms, then 270
  // after two beans and 243 after four.
  if (m_nBeans % 2 == 0) {
    Grow();
    m_fInterval *= 0.9f;
  }
}

void CSnakeChain::Grow() {
  if (!m_pHead) return;
  auto* seg = new SnakeSegment;
  seg->nLook = 8;
  if (m_nLength == 1) {
    // Step saves a tail only for longer chains, so a lone head grows backwards from its facing:
    // looking right (1), the segment lands one column to the left, where the head just came from.
    static const int kBackX[4] = {0, -1, 0, 1}, kBackY[4] = {1, 0, -1, 0};
    const int look = m_pHead->nLook >= 0 && m_pHead->nLook < 4 ? m_pHead->nLook : 0;
    seg->nColumn = m_pHead->nColumn + kBackX[look];
    seg->nRow = m_pHead->nRow + kBackY[look];
    seg->pPrev = m_pHead;
    m_pHead->pNext = seg;
  } else {
    SnakeSegment* tail = m_pHead;
    while (tail->pNext) tail = tail->pNext;
    seg->nColumn = m_tail.nColumn;
    seg->nRow = m_tail.nRow;
    seg->pPrev = tail;
    tail->pNext = seg;
  }
  ++m_nLength;
}

void CSnakeChain::Release() {
  for (SnakeSegment* s = m_pHead; s;) {
    SnakeSegment* next = s->pNext;
    delete s;
    s = next;
  }
  m_pHead = nullptr;
  m_nLength = 0;
  delete m_pEatSound;
  m_pEatSound = nullptr;
}

// ---- the screen -------------------------------------------------------------------

CTestMipProc::CTestMipProc() = default;

CTestMipProc::~CTestMipProc() {
  for (CDibBmp* b : {m_pStart, m_pPlay, m_pEnd, m_pDigits, m_pScoreLabel, m_pMoneyLabel, m_pMoney}) delete b;
  for (CGoxBmp* g : m_pAnims) delete g;
  delete m_pDeathSound;
  delete m_pEndSound;
  delete m_pMusic;
  delete m_pFirstTick;
  // On the title screen no best score has been read and both scores are still 0, so the equality
  // below would hold and overwrite the stored best with 0.
  if (m_nState != kTitle) {
    m_chain.Release();
    // PlayFrame raises m_nHighScore along with m_nScore, so equality means the best was matched or
    // beaten.
    if (m_nScore == m_nHighScore) WriteHighScore();
    if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
  }
}

void CTestMipProc::OnBeginProc() {
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
  m_pStart = LoadLooseBitmap("bonus\\start.bmp", false);
  m_pPlay = LoadLooseBitmap("bonus\\play.bmp", false);
  m_pEnd = LoadLooseBitmap("bonus\\end.bmp", false);
  m_pDigits = LoadLooseBitmap("bonus\\number.bmp", true);
  m_pMoney = LoadLooseBitmap("bonus\\qian.bmp", true);
  // The order must follow enum Look; its first four entries double as the direction numbers Step
  // stores in nLook.
  static const char* const kAnims[kLooks] = {
      "bonus\\forwordup.flc", "bonus\\forwordright.flc", "bonus\\forworddown.flc", "bonus\\forwordleft.flc",
      "bonus\\pack.flc",      "bonus\\douzi.flc",        "bonus\\man.flc"};
  for (int i = 0; i < kLooks; ++i) m_pAnims[i] = LoadLooseFlc(kAnims[i], 100);
  m_pMoneyLabel = LoadLooseBitmap("bonus\\textmoney.bmp", true);
  m_pScoreLabel = LoadLooseBitmap("bonus\\textscore.bmp", true);
  m_pDeathSound = LoadLooseWave("bonus\\eatwrong.wav");
  m_pEndSound = LoadLooseWave("bonus\\conclusion.wav");
  m_pMusic = new CMP3Player;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", "bonus\\back.mp3") && m_pMusic->Initialize(path)) m_pMusic->Play(TRUE);
  DrawCountUp(0, 0, 0, 0);
  m_pFirstTick = new CFirstTick;
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  m_nState = kTitle;
}

void CTestMipProc::StartGame() {
  ReadHighScore();
  plat::srand(GetTickCount());
  // Release also deletes the eating sound, so it has to run before the new one is loaded.
  m_chain.Release();
  m_chain.m_pEatSound = LoadLooseWave("bonus\\eatit.wav");
  m_chain.m_nLength = 1;
  m_chain.m_fInterval = 300.0f;
  m_chain.m_bDead = false;
  m_chain.m_nWanted = m_chain.m_nApplied = -1;
  m_chain.m_nBeans = 0;
  m_chain.m_pHead = new SnakeSegment;
  m_chain.m_pHead->nLook = 0;
  // The upper bounds are exclusive: the head starts in columns 2..13 and rows 2..9, at least two
  // cells from the edges.
  m_chain.m_pHead->nColumn = RandomBetween(2, 14);
  m_chain.m_pHead->nRow = RandomBetween(2, 10);
  std::fill(std::begin(m_board), std::end(m_board), 0);
  m_chain.PlaceBean(m_board);
  m_chain.PlaceBean(m_board);
  m_dwStart = timeGetTime();
  m_nState = kPlaying;
}

void CTestMipProc::OnLButtonUp() {
  if (m_nState == kTitle) StartGame();
}

void CTestMipProc::OnKeyDown() {
  if (!g_pInput) return;
  if (m_nState == kTitle && g_pInput->IsKeyDown(kKeyEnter)) StartGame();
  if (m_nState != kPlaying) return;
  if (g_pInput->IsKeyDown(kKeyEscape)) {
    m_bEscaped = true;
    m_bCountFinished = true;
  }
  // With several arrows down the last test wins, so down beats right, right beats up and up beats
  // left.
  if (g_pInput->IsKeyDown(kKeyLeft)) m_chain.m_nWanted = 3;
  if (g_pInput->IsKeyDown(kKeyUp)) m_chain.m_nWanted = 0;
  if (g_pInput->IsKeyDown(kKeyRight)) m_chain.m_nWanted = 1;
  if (g_pInput->IsKeyDown(kKeyDown)) m_chain.m_nWanted = 2;
}

void CTestMipProc::DrawBoard() {
  if (m_chain.m_bDead) return;
  IDirectDrawSurface7* back = TownBack();
  // Cells are 25 pixels square: column 3 of row 2 is drawn at 100,168.
  auto at = [](int c, int r) { return POINT{25 * c + 25, 25 * r + 118}; };
  for (int r = 0; r < kSnakeRows; ++r)
    for (int c = 0; c < kSnakeColumns; ++c)
      if (m_board[r * kSnakeColumns + c] == 1) DrawGoxInto(m_pAnims[kBean], back, at(c, r).x, at(c, r).y);
  for (const SnakeSegment* s = m_chain.m_pHead; s; s = s->pNext) {
    const int look = s->nLook >= 0 && s->nLook < 4 ? s->nLook : kBody;
    DrawGoxInto(m_pAnims[look], back, at(s->nColumn, s->nRow).x, at(s->nColumn, s->nRow).y);
  }
}

void CTestMipProc::DrawNumber(int value, int x, int y, IDirectDrawSurface7* surface) {
  if (!HasPicture(m_pDigits) || !surface) return;
  value = std::clamp(value, 0, 9999);  // a stored score may be anything
  const int digits = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
  // p is the place value of the leading digit: for 305 it starts at 100 and yields 3, 0 and 5.
  // Zero still draws one digit.
  int p = 1;
  for (int i = 1; i < digits; ++i) p *= 10;
  for (; p > 0; p /= 10, x += kDigitW) {
    const int d = value / p % 10;
    RECT src{0, kDigitH * d, kDigitW, kDigitH * d + kDigitH};
    m_pDigits->SetSrc(&src);
    m_pDigits->DrawTrans(x, y, surface);
  }
}

// Mode 0 only resets. Otherwise each call advances one digit, counted up from 0, highest place
// first: 165 starts at position 2 with q 1, takes off 100, counts to 6 for the tens of the
// remaining 65, then to 5.
void CTestMipProc::DrawCountUp(int x, int y, int mode, int top) {
  if (mode == 0) {
    m_nCountDigit = 0;
    m_bCountDone = false;
    m_dwCountLast = m_dwCountNow = 0;
    return;
  }
  m_bCountPending = false;
  m_dwCountNow = timeGetTime();
  if (m_bCountDone) {
    m_bCountFinished = true;
    return;
  }
  const int at = x + kDigitW * (top - m_nCountPos);
  DrawNumber(m_nCountDigit, at, y, TownBack());
  int p = 1;
  for (int i = 0; i < m_nCountPos; ++i) p *= 10;
  const int q = m_nCountValue / p;
  if (m_nCountDigit < q) {
    if (m_dwCountNow - m_dwCountLast > 50) {
      ++m_nCountDigit;
      m_dwCountLast = m_dwCountNow;
    }
    return;
  }
  // A finished digit is drawn into the end picture itself, which ResultFrame copies to the back
  // surface each frame, so it stays visible while the next one counts.
  if (HasPicture(m_pEnd)) DrawNumber(m_nCountDigit, at, y, m_pEnd->m_lpDDS);
  m_nCountValue -= q * p;
  m_nCountDigit = 0;
  if (--m_nCountPos < 0) {
    m_nCountPos = 0;
    m_bCountDone = true;
  }
}

void CTestMipProc::ReadHighScore() {
  char path[kPathBufferSize];
  if (!MakeFullPath(path, "%s", kHighScoreFile)) return;
  CFile f;
  // A missing file is created and an existing one keeps its contents; a new or short file yields
  // fewer than four bytes and so a best of 0.
  if (!f.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyNone)) return;
  uint8_t b[4] = {};
  const UINT got = f.Read(b, 4);
  m_nHighScore = got < 4 ? 0 : int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  f.Close();
}

void CTestMipProc::WriteHighScore() const {
  char path[kPathBufferSize];
  if (!MakeFullPath(path, "%s", kHighScoreFile)) return;
  CString why;
  WriteFileReplacing(path, WriteScore, &m_nHighScore, &why);  // never half written
}

BOOL CTestMipProc::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  switch (m_nState) {
    case kTitle:
      if (HasPicture(m_pStart) && back) m_pStart->DrawFast(0, 0, back);
      if (HasPicture(m_pStart)) DrawGoxInto(m_pAnims[kMan], m_pStart->m_lpDDS, 421, 147);
      break;
    case kPlaying: PlayFrame(); break;
    default: ResultFrame(); break;
  }
  return TRUE;
}

void CTestMipProc::PlayFrame() {
  const DWORD now = timeGetTime();
  if (!g_bStepClockSet) {
    g_dwStepLastFrame = now;
    g_bStepClockSet = true;
  }
  if (m_bEscaped) {
    m_chain.m_bDead = true;
    m_chain.m_nBeans = 0;
  }
  // The unsigned difference stays right when the tick count wraps. Time beyond the interval is
  // dropped below, so a slow frame makes one step, not several.
  g_dStepAccum += double(DWORD(now - g_dwStepLastFrame));
  if (g_dStepAccum >= double(m_chain.m_fInterval)) {
    g_dStepAccum = 0;
    m_chain.Step(m_board);
  }
  const DWORD played = now - m_dwStart;
  m_fTimeLeft = played >= kGameMs ? 0.0f : float(kGameMs - played);
  if (m_fTimeLeft <= 0) {
    m_chain.m_bDead = true;
    m_nState = kResult;
    return;
  }
  g_dwStepLastFrame = now;
  if (m_chain.m_bDead) {
    Play(m_pDeathSound);
    m_nState = kResult;
    return;
  }
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pPlay) && back) m_pPlay->DrawFast(0, 0, back);
  DrawBoard();
  m_nScore = m_chain.m_nBeans * 10;
  m_nHighScore = std::max(m_nHighScore, m_nScore);
  DrawNumber(int(m_fTimeLeft * 0.001f), 114, 83, back);
  DrawNumber(m_nHighScore, 235, 83, back);
  DrawNumber(m_nScore, 368, 83, back);
  if (HasPicture(m_pPlay)) DrawGoxInto(m_pAnims[kMan], m_pPlay->m_lpDDS, 499, 134);
}

void CTestMipProc::ResultFrame() {
  if (m_bEndSoundPending) {
    Play(m_pEndSound);
    m_bEndSoundPending = false;
  }
  if (m_bEscaped)
    m_nScore = 0;
  else
    m_nMoney = m_chain.m_nBeans * 55;
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pEnd) && back) m_pEnd->DrawFast(0, 0, back);
  if (HasPicture(m_pEnd)) DrawGoxInto(m_pAnims[kMan], m_pEnd->m_lpDDS, 421, 147);
  if (HasPicture(m_pScoreLabel) && back) m_pScoreLabel->DrawTrans(166, 186, back);
  DrawNumber(m_nScore, 235, 186, back);
  if (HasPicture(m_pMoneyLabel) && back) m_pMoneyLabel->DrawTrans(166, 232, back);
  if (HasPicture(m_pMoney) && back) m_pMoney->DrawTrans(235, 231, back);
  // DrawCountUp clears this flag on its first counting call; refilling the amount later would undo
  // the digits already taken off.
  if (m_bCountPending) {
    m_nCountValue = m_nMoney;
    // Position 0 is the ones place. Prizes are multiples of 55, so one that counts up has at least
    // two digits; 19 beans give 1045 and position 3.
    m_nCountTop = m_nMoney >= 1000 ? 3 : m_nMoney >= 100 ? 2 : 1;
    m_nCountPos = m_nCountTop;
  }
  if (m_nMoney == 0) {
    DrawNumber(0, 265, 231, back);
    m_bCountFinished = true;
  } else {
    DrawCountUp(265, 231, 1, m_nCountTop);
  }
  if (!m_bCountFinished || !m_pFirstTick) return;
  m_dwResultTick = timeGetTime();
  if (m_dwResultTick - m_pFirstTick->Get() > 2000) {
    if (g_pGameWorld) g_pGameWorld->m_nGold += m_nMoney;
    ReturnToTavern();  // gone at the end of the frame; nothing of it is touched
  }
}
