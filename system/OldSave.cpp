/*
 * Writes and reads the older save format: a title, a place, a field-mode flag, then the game state
 * with its script. Reading has two steps, so that a bad file cannot harm the running game:
 * ReadOldSaveAside builds a complete separate game, and PutOldSaveInPlace then swaps it in. The
 * flag decides both the map class made while reading and the screen opened afterwards.
 */
#include "system/OldSave.h"

#include <cstring>
#include <utility>

#include "battle/MissionProc.h"
#include "battle/WalkProc.h"
#include "frame/BasicApp.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/FieldMap.h"
#include "world/ArchiveCount.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/SaveBodies.h"

namespace {

// A live save is known by one of these tags standing where this format keeps its title.
bool IsLiveTag(const CString& s) { return s == kSaveTagStage || s == kSaveTagWorldMap; }

// The head from the archive's position; the archive throws when cut short.
OldSaveHeadStatus ReadHead(CArchive& ar, OldSaveHead* out) {
  // Filled locally and copied out only on success, so the caller's head is unchanged for any other
  // status.
  OldSaveHead h;
  ar >> h.title;
  if (IsLiveTag(h.title)) return OldSaveHeadStatus::LiveSave;
  ar >> h.place >> h.fieldMode;
  if (h.fieldMode != 0 && h.fieldMode != 1) return OldSaveHeadStatus::Damaged;
  *out = h;
  return OldSaveHeadStatus::Ok;
}

void WriteFields(CArchive& ar, const void* context) {
  // The cast must name the same pair type that WriteOldSave builds, since the compiler cannot
  // check it through the void pointer. The fields must keep the order ReadHead expects.
  const auto& [head, world] = *static_cast<const std::pair<const OldSaveHead*, const CGameWorld*>*>(context);
  ar << head->title << head->place << head->fieldMode;
  world->SaveWithScript(ar);
}

}  // namespace

std::string OldSaveSlotPath(int number) { return SaveFolderSlotPath("old0%d.krx", number); }

OldSaveHeadStatus ReadOldSaveHead(const char* path, OldSaveHead* out) {
  CFile f;
  if (!f.Open(path, CFile::modeRead)) return OldSaveHeadStatus::Damaged;
  try {
    CArchive ar(&f, CArchive::load, 4096);
    return ReadHead(ar, out);
  } catch (const CException&) {
    return OldSaveHeadStatus::Damaged;
  }
}

CString OldSaveTitle(const CGameWorld& world, const SYSTEMTIME& now) {
  CString name, career;
  // An empty party or an index outside the unit list leaves the name and career blank, and the
  // title still carries the time.
  const int lead = world.m_arPlayerIdx.IsEmpty() ? -1 : world.m_arPlayerIdx[0];
  if (lead >= 0 && lead < world.m_arUnits.GetSize()) {
    const CBattleUnit* u = world.m_arUnits[lead];
    name = u->m_strName;
    // The length is capped at the array's size, so a career name that fills it without a closing
    // zero is not read past its end.
    career = CString(std::string_view(u->m_szCareerName, strnlen(u->m_szCareerName, sizeof u->m_szCareerName)));
  }
  CString stamp;
  // Numbers are not padded, so seven minutes past two in the afternoon reads "14 : 7".
  stamp.Format(" %d%s%d%s %d : %d", int(now.wMonth), g_strMonth.GetString(), int(now.wDay), g_strDayOfMonth.GetString(),
               int(now.wHour), int(now.wMinute));
  return name + "  " + career + "  " + stamp;
}

BOOL WriteOldSave(const std::string& path, const OldSaveHead& head, const CGameWorld& world, CString* why) {
  const std::pair<const OldSaveHead*, const CGameWorld*> context{&head, &world};
  return WriteFileReplacing(path, WriteFields, &context, why);
}

BOOL ReadOldSaveAside(const char* path, LoadedOldSave* out, CString* why) {
  CFile f;
  if (!f.Open(path, CFile::modeRead)) {
    *why = "it cannot be opened";
    return FALSE;
  }
  LoadedOldSave save;
  LoadedSave& game = save.game;
  // The layout the writer gives the unit records; the tag of the last live
  // load is put back afterwards.
  const CString tag = kSaveTagStage;
  auto read = [&](CString* reason) -> BOOL {
    CArchive ar(&f, CArchive::load, 4096);
    ArchiveLengthScope scope(ar);
    // The head is checked before the world or map is touched, so a file of the wrong kind is
    // refused early with its own reason.
    switch (ReadHead(ar, &save.head)) {
      case OldSaveHeadStatus::Ok: break;
      case OldSaveHeadStatus::LiveSave: *reason = "it is a save of the save screen, not of this bar"; return FALSE;
      case OldSaveHeadStatus::Damaged: *reason = "its field-mode flag is damaged"; return FALSE;
    }
    game.world->NewGame();
    // The map object must exist and be current before the state is read and the stage map loaded;
    // its class follows the flag just read.
    if (save.head.fieldMode)
      game.map = std::make_unique<CFieldMap>();
    else
      game.map = std::make_unique<CBattleMap>();
    g_pCurMap = game.map.get();
    if (!game.world->LoadWithScriptHeld(ar)) {
      *reason = "its game state is damaged";
      return FALSE;
    }
    if (!game.world->LoadStageMap()) {
      *reason = "its stage map is missing or lies outside the stage folder";
      return FALSE;
    }
    return TRUE;
  };
  if (!ReadIntoFreshGame(&game, &tag, read, why)) return FALSE;
  *out = std::move(save);
  return TRUE;
}

void PutOldSaveInPlace(LoadedOldSave save) {
  CPlayWnd* wnd = AppPlayWnd();
  // Without a play window the running game is not ended and the save passed in is dropped.
  if (!wnd) return;
  const bool field = save.head.fieldMode != 0;
  if (field) g_nUnitRecordSpare = 0;
  // The old game ends before the new one is installed, and the script effects run only then, on
  // the world now current.
  EndRunningGame(wnd);
  InstallLoadedSave(save.game);
  g_pGameWorld->ApplyScriptLoadEffects();
  // The screen matches the map made while reading: flag 1 gave a CFieldMap and opens CWalkProc,
  // flag 0 gave a CBattleMap and opens CMissionProc.
  if (field)
    wnd->PushProc(new CWalkProc);
  else
    wnd->PushProc(new CMissionProc);
}
