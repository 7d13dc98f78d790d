// What every unit has: career and side, stats, experience and level, its
// cards, portrait and role graphics, its place on the tile map and the state
// of its walks. Every unit is a CBattleUnit; this part is never made alone.
#pragma once

#include <vector>

#include "dx/dd7.h"
#include "map/MapUnit.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"
#include "world/CareerAni.h"

class CGoxBmp;
class CGoxAlpha;
class CDS_Buffer;
class CDibBmp;
class CRealMagic;
class CRealAst;
struct MapDrawEntry;

// 0 computer, 1 player, 2 third party.
enum UnitSide { kSideComputer = 0, kSidePlayer = 1, kSideThird = 2 };

constexpr int kCareerSlots = 64;      // learned-career flags
constexpr int kCareerNameBytes = 20;  // career name field, NUL included

class CUnitCharactor : public CObject, public C_MapUnit {
 public:
  CUnitCharactor();
  ~CUnitCharactor() override;  // frees the portrait, the walking sound and every card
  CUnitCharactor(const CUnitCharactor&) = delete;
  CUnitCharactor& operator=(const CUnitCharactor&) = delete;
  void Serialize(CArchive&) override {}  // the save record is written field by field

  // The overridable slots, in this order.
  virtual BOOL ClipEntry(MapDrawEntry* own, CObject* other, MapDrawEntry* copy);
  virtual BOOL IsBehind(MapDrawEntry* a, void* ignored, MapDrawEntry* b);
  virtual void UpdateWalk();
  virtual void Idle() {}
  virtual void OnArrive();
  virtual void FaceCell(int x, int y);
  virtual void Draw(DDSURFACEDESC2* sd, int x, int y);
  virtual void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos);

  // SetCareerAni, then Create; always true.
  bool Setup(int career, int index, int side);
  // The role graphics of (career, side) and the stand sprite and hot spot of
  // the facing. Also refreshes the sprite after a reload of role graphics.
  bool SetCareerAni(int career, int index, int side);
  // Stats, names, portrait and walking sound from the unit database.
  bool Create(int career, int index, int side);
  void SetWalkSound();
  // Ids outside 0..63 are ignored.
  void SetCareerLearned(int career);
  // Makes the sprite current; with a fixed frame, that frame becomes the
  // new sprite's last one.
  void SetSprite(CGoxBmp* sprite);
  // The stand sprite and hot spot of the role graphics for the facing.
  void TakeStandOfFacing();

  // What the map asks of a unit.
  const int* GetUnitIndexPtr() const override { return &m_nIndex; }
  POINT GetTile() const override { return m_ptTile; }
  void ReloadCareerAni() override { SetCareerAni(m_nCareer, m_nIndex, m_nSide); }
  void SetDrawEntry(MapDrawEntry* entry) override { m_pDrawEntry = entry; }
  BOOL UpdateDrawEntry(MapDrawEntry* entry) override;
  void FinishSprite() override;
  int GetSide() const override { return m_nSide; }
  int GetStatus() const override { return m_nStatus; }
  void UpdateAutoWalk() override;
  BOOL HitTest(POINT point) const override;

  // Placement. Both stop a path walk; PlaceAt also moves the draw entry.
  void SetTilePos(POINT cell);
  BOOL PlaceAt(POINT cell);
  void GetScreenPos(POINT* out) const;

  void FaceTile(const POINT* cell) { FaceCell(cell->x, cell->y); }
  // Set: the current sprite's last frame stays shown; clear: the stand
  // sprite of the facing plays.
  void ResetSprite(int keepLast);

  // The path walk: 0 when the cell is outside the marked range or has no
  // path, else the path's cells. The unit keeps its own copy.
  int FindPathTo(POINT cell);
  void StartPathWalk();
  // Back from the goal to the start (a move taken back).
  void StartPathWalkForward();

  // The computer's moves; each ends in the callback, walked or not.
  void MoveToward(POINT target, DWORD arg, void (*callback)(DWORD));
  void MoveNextTo(POINT target, DWORD arg, void (*callback)(DWORD));
  void MoveIntoRange(POINT target, int range, DWORD arg, void (*callback)(DWORD));
  void FindApproachCell(POINT* cell) const;

  // The stage script's walks: back and forth between here and b, or to a cell.
  void StartPatrol(POINT b);
  void StartGoTo(POINT target);
  void GoToBlocking(POINT target, void (*callback)(DWORD), DWORD arg);
  POINT NextStepToward(POINT target) const;
  // The next cell of the patrol or go-to walk; false when there is none.
  bool NextAutoStep(POINT* step);

  CGoxBmp* m_pCurSprite = nullptr;   // not owned: a sprite of the role graphics
  CGoxBmp* m_pKeptSprite = nullptr;  // the sprite current when a hurt motion began
  void* m_pUnused[3] = {};
  CGoxAlpha* m_pOverlay = nullptr;  // not owned
  int m_nCareer = 0;                // 0..53
  int m_nSide = 0;                  // UnitSide
  CCareerAniRef m_pCareerAni;       // not owned: the cache entry of (career, side)
  BYTE m_bLearned[kCareerSlots] = {};
  CDS_Buffer* m_pWalkSound = nullptr;  // owned
  CString m_strWalkSound;              // p09.wav or p10.wav
  CDibBmp* m_pPhoto = nullptr;         // owned
  CString m_strName;                   // personal name
  char m_szCareerName[kCareerNameBytes] = {};
  CArray<CRealMagic*, CRealMagic*> m_arMagic;       // owned magic cards
  CArray<CRealMagic*, CRealMagic*> m_arMagicInUse;  // three from the screens; scripts add past them
  CArray<CRealAst*, CRealAst*> m_arSkills;          // owned skill cards
  CRealAst* m_pSkillInUse = nullptr;
  CRealMagic* m_pJobCard = nullptr;
  int m_nSpawn = 0;
  int m_nExp = 0;
  int m_nIndex = 0;  // position in the game state's unit array
  int m_nHP = 0, m_nMaxHP = 1;
  int m_nMP = 0, m_nMaxMP = 0;
  int m_nBaseAttack = 0, m_nBaseDefence = 0, m_nBaseEvasion = 0, m_nBaseMove = 0;
  int m_nAttack = 0, m_nDefence = 0, m_nEvasion = 0, m_nMove = 0;  // in effect
  int m_nGoldValue = 0;
  int m_nExpValue = 0;
  int m_nDbValue7 = 0;  // overlay drawn while 0..5
  int m_nLevel = 0;
  int m_nHPGrowth = 0;
  int m_nStatus = 0;
  int m_nStatusTurns = 0;
  int16_t m_sFacing = 1;  // 1 front left, 3 front right, 7 back left, 9 back right
  int m_nReserved1 = 0;
  POINT m_ptTile{0, 0};
  POINT m_ptHotspot{0, 0};
  int m_bOnMap = 1;
  int m_nReserved2 = 0;
  int* m_pPath = nullptr;     // packed cells (x << 16) | y, goal first; into m_arPath
  std::vector<int> m_arPath;  // the unit's own copy of its path
  int m_nPathLength = 0;
  int m_nPathIndex = 0;
  int m_nStepsLeft = 0;
  int m_bWalking = 0;
  int m_bForward = 0;
  int m_nOffsetX = 0, m_nOffsetY = 0;
  int m_nFixedFrame = 0;
  int m_nPatrol = 0;  // 0 off, 1 heading for B, -1 heading for A
  POINT m_ptPatrolA{0, 0}, m_ptPatrolB{0, 0};
  int m_bGoTo = 0;
  POINT m_ptGoTo{0, 0};
  MapDrawEntry* m_pDrawEntry = nullptr;  // owned by the map
  int m_bArrived = 0;
  void (*m_pfnArrive)(DWORD) = nullptr;
  DWORD m_dwArriveArg = 0;
  BYTE m_bApproach = 0;
  int m_nApproachRange = 0;
  POINT m_ptApproach{0, 0};
  BYTE m_bOverlayShown = 0;

 protected:
  // The unit's path: at most keep cells nearest the start of the search's
  // result (goal first), all of them when keep is 0.
  void KeepPath(const int* cells, int length, int keep = 0);
  void MoveToCell(POINT target, DWORD arg, void (*callback)(DWORD), bool toward);
  void WalkTrimmed(DWORD arg, void (*callback)(DWORD));
  void StartWalkSound(BOOL loop);
  void EndPathWalk();
  // Inside the cell box: one pixel step by the facing, true; past it, false.
  bool StepInsideBox();
  // The role-graphics rectangle of the facing.
  RECT FacingRect() const;
};

// The health bar: three rows, white at half under the side's colour.
void DrawHealthBar(DDSURFACEDESC2* sd, int x, int y, int filled, int width, int side);
// The filled part of a bar of width for hp of maxHp; at least 1 while hp > 0.
int HealthBarFill(int hp, int maxHp, int width);
// Set by the battle screen while it is current: a walk taken back shows its
// command ring again. Null elsewhere.
extern void (*g_pfnShowCommandRing)();
