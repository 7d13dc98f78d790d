// The tavern's snake game: a minute on a board of 16 x 12 cells, 10 points
// and 55 gold a bean, the best score kept in "\bonus\dz.log".
#pragma once

#include "dx/dd7.h"
#include "frame/GameProc.h"
#include "win32/win_types.h"

class CDibBmp;
class CGoxBmp;
class CDS_Buffer;
class CMP3Player;

constexpr int kSnakeColumns = 16;
constexpr int kSnakeRows = 12;

struct SnakeSegment {
  SnakeSegment* pPrev = nullptr;  // towards the head
  int nColumn = 0;
  int nRow = 0;
  int nLook = 8;                  // the head's facing 0..3, 8 for the body
  SnakeSegment* pNext = nullptr;  // towards the tail
};

class CSnakeChain {
 public:
  using Board = int[kSnakeRows * kSnakeColumns];

  void Step(Board& board);
  void EatBean(Board& board);
  void Grow();
  bool IsFree(int column, int row) const;
  void Release();
  // A bean on a free cell in columns 0..14 and rows 0..10; false (none put)
  // when no such cell is left.
  bool PlaceBean(Board& board) const;

  SnakeSegment* m_pHead = nullptr;
  int m_nLength = 0;
  float m_fInterval = 300.0f;
  bool m_bDead = false;
  int m_nBeans = 0;
  int m_nWanted = -1;   // written by the keys
  int m_nApplied = -1;  // of the last move
  SnakeSegment m_tail;  // the tail as it stood before the last move
  CDS_Buffer* m_pEatSound = nullptr;
};

// The stamp of its first query.
class CFirstTick {
 public:
  DWORD Get();

 private:
  DWORD m_dwTick = 0;
  bool m_bFirst = true;
};

class CTestMipProc : public CGameProc {
 public:
  enum State { kTitle, kPlaying, kResult };

  CTestMipProc();
  ~CTestMipProc() override;
  CTestMipProc(const CTestMipProc&) = delete;
  CTestMipProc& operator=(const CTestMipProc&) = delete;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override {}
  void OnKeyDown() override;

  void StartGame();
  void DrawBoard();
  // The value clamped to 0..9999, digits from the strip, no leading zeros.
  void DrawNumber(int value, int x, int y, IDirectDrawSurface7* surface);
  void DrawCountUp(int x, int y, int mode, int top);
  void ReadHighScore();
  void WriteHighScore() const;

  int m_board[kSnakeRows * kSnakeColumns] = {};
  CSnakeChain m_chain;
  int m_nScore = 0;
  int m_nHighScore = 0;
  float m_fTimeLeft = 60000.0f;
  int m_nState = kTitle;
  DWORD m_dwStart = 0;
  bool m_bEscaped = false;
  CDibBmp* m_pStart = nullptr;
  CDibBmp* m_pPlay = nullptr;
  CDibBmp* m_pEnd = nullptr;
  CDibBmp* m_pDigits = nullptr;
  CDibBmp* m_pScoreLabel = nullptr;
  CDibBmp* m_pMoneyLabel = nullptr;
  CDibBmp* m_pMoney = nullptr;
  enum Look { kHeadUp, kHeadRight, kHeadDown, kHeadLeft, kBody, kBean, kMan, kLooks };
  CGoxBmp* m_pAnims[kLooks] = {};
  int m_nMoney = 0;
  int m_nCountValue = 0;
  int m_nCountPos = 0;
  int m_nCountTop = 0;
  bool m_bCountPending = true;
  bool m_bCountFinished = false;
  CDS_Buffer* m_pDeathSound = nullptr;
  CDS_Buffer* m_pEndSound = nullptr;
  bool m_bEndSoundPending = true;
  DWORD m_dwResultTick = 0;
  CFirstTick* m_pFirstTick = nullptr;
  CMP3Player* m_pMusic = nullptr;
  // The count-up's digit counter and ticks.
  int m_nCountDigit = 0;
  DWORD m_dwCountLast = 0;
  bool m_bCountDone = false;
  DWORD m_dwCountNow = 0;

 private:
  void PlayFrame();
  void ResultFrame();
};
