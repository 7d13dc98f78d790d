/*
 * Reads, checks and writes save files, and swaps a loaded game for the running one. Loading has
 * two stages: ReadSaveAside builds a complete LoadedSave while the running game stays in place,
 * then PutLoadedSaveInPlace ends that game and installs the new one. The readers work through
 * globals such as g_pGameWorld, so ReadIntoFreshGame points these at the new objects for the
 * length of the read and restores them afterwards. Writing goes through WriteFileReplacing, which
 * fills a temporary file and renames it over the slot.
 */
#include "system/SaveFile.h"

#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "map/Map.h"
#include "plat/settings.h"
#include "win32/win_api.h"
#include "world/ArchiveCount.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RecruitPool.h"
#include "world/SaveBodies.h"

namespace {

// Longest texts a save of ours holds, with room to spare.
constexpr uint32_t kMaxTagBytes = 32;
constexpr uint32_t kMaxStampBytes = 64;
constexpr uint32_t kMaxPlaceBytes = 256;
constexpr int32_t kMaxPictureWidth = 640;
constexpr int32_t kMaxPictureHeight = 480;

// Reads little-endian numbers and texts from a byte block without passing its end. Failure sticks:
// once a read comes up short, ok() stays false and Get returns 0, so a caller can read several
// fields and check once.
class Cursor {
 public:
  Cursor(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  size_t left() const { return n_ - at_; }
  uint32_t Get(int bytes) {
    if (!ok_ || left() < size_t(bytes)) {
      ok_ = false;
      return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(p_[at_ + size_t(i)]) << (8 * i);
    at_ += size_t(bytes);
    return v;
  }
  // One text in the archive's length-prefixed form; the wide form and any
  // length over the cap or past the bytes there fail.
  bool Text(uint32_t cap, CString* out) {
    // One byte holds lengths up to 254; FF announces two more bytes, and FF FF after it four more.
    // So FF 2C 01 means 300, which a cap of 256 refuses.
    uint32_t len = Get(1);
    if (len == 0xFF) {
      len = Get(2);
      if (len == 0xFFFE) return ok_ = false;
      if (len == 0xFFFF) len = Get(4);
    }
    if (!ok_ || len > cap || len > left()) return ok_ = false;
    *out = CString(std::string_view(reinterpret_cast<const char*>(p_ + at_), len));
    at_ += len;
    return true;
  }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The two headers of a 16-bit picture no larger than the screen, with the
// sizes and the pixel offset the writer gives them.
bool PictureHeadersSound(Cursor c) {
  // The cursor is a copy, so the caller's position stays at the start of the picture. 54 is the
  // 14-byte file header plus the 40-byte info header.
  if (c.left() < 54) return false;
  const uint32_t type = c.Get(2), fileSize = c.Get(4);
  c.Get(4);  // the two zero words
  const uint32_t offset = c.Get(4), infoSize = c.Get(4);
  const int32_t width = int32_t(c.Get(4)), height = int32_t(c.Get(4));
  const uint32_t planes = c.Get(2), bpp = c.Get(2), compression = c.Get(4);
  if (!c.ok() || type != 0x4D42 || offset != 54 || infoSize != 40 || planes != 1 || bpp != 16 || compression != 0)
    return false;
  if (width < 0 || height < 0 || width > kMaxPictureWidth || height > kMaxPictureHeight) return false;
  if ((width == 0) != (height == 0)) return false;
  // Rows are padded to four bytes: width 3 takes 6 bytes and fills 8. A 160 x 120 picture has 320
  // * 120 + 54 = 38454 bytes.
  const uint32_t stride = (uint32_t(width) * 2 + 3) & ~3u;
  return fileSize == 54 + stride * uint32_t(height);
}

void Release(IDirectDrawSurface7*& s) {
  if (s) s->Release();
  s = nullptr;
}

// The globals a read may reach, as they stood before it.
struct ReaderGlobals {
  // The initialisers take the snapshot, so the object has to be created before any of these
  // globals is redirected.
  CGameWorld* world = g_pGameWorld;
  C_Map* map = g_pCurMap;
  CString tag = g_strSaveTag;
  int spare = g_nUnitRecordSpare;
  RECT view = g_rcMapView;
  POSITION tavernSlot = g_posTavernSlot;

  void Restore() const {
    g_pGameWorld = world;
    g_pCurMap = map;
    g_strSaveTag = tag;
    g_nUnitRecordSpare = spare;
    g_rcMapView = view;
    g_posTavernSlot = tavernSlot;
  }
};

// Reads the file from its position into out, which the globals point at:
// with the envelope the picture, the body of the head's kind, the pool and
// the unit size; without it the stage body and the pool alone.
BOOL ReadParts(CFile& file, LoadedSave* out, bool envelope, CString* why) {
  CArchive ar(&file, CArchive::load, 4096);
  ArchiveLengthScope scope(ar);
  if (envelope) {
    IDirectDrawSurface7* picture = nullptr;
    const BOOL pictureRead = SerializeSurfaceAsBmp(ar, &picture);
    out->picture.reset(picture);
    if (!pictureRead) {
      *why = "its picture is damaged";
      return FALSE;
    }
  }
  const bool battle = out->head.kind == kSaveKindBattle;
  if (battle ? !out->world->LoadWithScriptHeld(ar) : !out->world->Load(ar)) {
    *why = "its game state is damaged";
    return FALSE;
  }
  int32_t exhausted = 0, count = 0, unitSize = 0;
  ar >> exhausted >> count;
  if (count < 0 || count > kMaxSavedRecruits) {
    *why = "its recruit count is damaged";
    return FALSE;
  }
  for (int32_t i = 0; i < count; ++i) {
    auto unit = std::make_unique<CBattleUnit>();
    if (!unit->Load(ar)) {
      *why = "a recruit's record is damaged";
      return FALSE;
    }
    out->recruits.push_back(std::move(unit));
  }
  if (envelope) ar >> unitSize;  // the settings keep theirs
  out->bPoolExhausted = exhausted != 0;
  if (battle) {
    if (!out->world->LoadStageMap()) {
      *why = "its stage map cannot be opened";
      return FALSE;
    }
    CGameWorld& w = *out->world;
    for (int i = 0; i < w.m_arUnits.GetSize(); ++i)
      if (w.m_arUnits[i]->m_bOnMap) out->map->AddUnit(w.m_arUnits[i]);
  }
  return TRUE;
}

void EmptyRecruitPool() {
  for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
  g_RecruitPool.RemoveAll();
}

}  // namespace

// The caller sets save->map beforehand, or leaves it null for a game without one; the world is
// made here. A CException thrown by the callback becomes a refusal with its description in why.
BOOL ReadIntoFreshGame(LoadedSave* save, const CString* tag, const std::function<BOOL(CString*)>& read, CString* why) {
  const ReaderGlobals before;
  BOOL ok = FALSE;
  save->world = std::make_unique<CGameWorld>();
  g_pGameWorld = save->world.get();  // the units take their role graphics from it
  g_pCurMap = save->map.get();
  if (tag) g_strSaveTag = *tag;  // the unit records' layout
  try {
    ok = read(why);
  } catch (const CException& e) {
    *why = "it is damaged: " + e.Describe();
    ok = FALSE;
  }
  // Copied before Restore puts the running game's values back; InstallLoadedSave applies them
  // later.
  save->rcMapView = g_rcMapView;
  save->posTavernSlot = g_posTavernSlot;
  before.Restore();
  return ok;
}

// Has to run before InstallLoadedSave, since it judges by g_pCurMap and the thumbnail whether a
// game is running, and that call replaces the map pointer with the loaded one.
void EndRunningGame(CPlayWnd* wnd) {
  wnd->PopProc();  // the screen asking; nothing of it is used from here on
  if (g_pCurMap || g_pWorldMapThumb) {
    // A game screen lies under it, not the title: its teardown frees the
    // map, the thumbnail and the pool of the game that ends.
    wnd->PopProc();
    DeferSafeDelete(g_pCurMap);
    Release(g_pWorldMapThumb);
  }
}

// Moves world, map and recruits out of save into the globals, which own them from then on. The old
// world and pool are disposed of here, but the old map pointer is simply overwritten, so the
// caller has to let go of that map first.
void InstallLoadedSave(LoadedSave& save) {
  RetireGameWorld();
  EmptyRecruitPool();
  g_pGameWorld = save.world.release();
  g_pCurMap = save.map.release();
  if (g_pCurMap) {
    g_rcMapView = save.rcMapView;
    g_posTavernSlot = save.posTavernSlot;
  }
  for (auto& r : save.recruits) g_RecruitPool.Add(r.release());
  save.recruits.clear();
  g_bRecruitPoolExhausted = save.bPoolExhausted;
}

namespace {

// ReadParts into fresh objects from the file's position.
BOOL ReadAside(CFile& file, LoadedSave* save, bool envelope, CString* why) {
  // The map has to exist before the read starts, because ReadIntoFreshGame puts it into g_pCurMap
  // and ReadParts adds units to it.
  if (save->head.kind == kSaveKindBattle) save->map = std::make_unique<CBattleMap>();
  return ReadIntoFreshGame(
      save, envelope ? &save->head.tag : nullptr,
      [&](CString* reason) {
        // Inside the callback because save->world does not exist until ReadIntoFreshGame has
        // created it.
        if (envelope) save->world->NewGame();
        return ReadParts(file, save, envelope, reason);
      },
      why);
}

// A loaded stage: its script's music and battle flag, then the battle
// screen over the current one, sliding to the leader.
void PushLoadedBattle(CPlayWnd* wnd) {
  g_pGameWorld->ApplyScriptLoadEffects();
  wnd->PushProc(new CMissionProc);
  const CGameWorld* w = g_pGameWorld;
  if (g_pCurMap && w && w->m_arUnits.GetSize() > 0) g_pCurMap->CenterOn(w->m_arUnits[0]->m_ptTile, 1);
}

}  // namespace

// Number 3 with "save0%d.krx" gives "\save\save03.krx" as a full path. An empty string is the sign
// for a bad number or a path that could not be made, and SaveFileExists and WriteFileReplacing
// both check for it.
std::string SaveFolderSlotPath(const char* nameFormat, int number) {
  if (number < 1 || number > kSaveSlotCount) return {};
  char name[32], path[kPathBufferSize];
  std::snprintf(name, sizeof name, nameFormat, number);
  return MakeFullPath(path, "\\save\\%s", name) ? std::string(path) : std::string();
}

bool SaveFileExists(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE h = path.empty() ? INVALID_HANDLE_VALUE : FindFirstFileA(path.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

std::string SaveSlotPath(int number) { return SaveFolderSlotPath("save0%d.krx", number); }

void RemoveWriteLeftovers() {
  for (int n = 1; n <= kSaveSlotCount; ++n)
    if (const std::string slot = SaveSlotPath(n); !slot.empty()) DeleteFileA((slot + ".tmp").c_str());
  plat::Settings::RemoveLeftover();
}

SaveHeadStatus ParseSaveHead(const uint8_t* bytes, size_t size, SaveHead* out) {
  Cursor c(bytes, size);
  SaveHead h;
  // Any tag: the unit records of another one are read in their own layout.
  if (!c.Text(kMaxTagBytes, &h.tag)) return SaveHeadStatus::Damaged;
  if (!c.Text(kMaxStampBytes, &h.stamp) || !c.Text(kMaxPlaceBytes, &h.place)) return SaveHeadStatus::Damaged;
  h.kind = WORD(c.Get(2));
  if (!c.ok()) return SaveHeadStatus::Damaged;
  h.pictureOffset = c.at();
  if (!PictureHeadersSound(c)) return SaveHeadStatus::Damaged;
  *out = h;
  return SaveHeadStatus::Ok;
}

SaveHeadStatus ReadSaveHead(const char* path, SaveHead* out) {
  CFile f;
  if (!f.Open(path, CFile::modeRead)) return SaveHeadStatus::Damaged;
  uint8_t head[kSaveHeadBytes];
  UINT n = 0;
  try {
    // A file shorter than the buffer is no error; the parser gets the n bytes read. With all three
    // texts at their caps a head takes 33 + 65 + 259 + 2 + 54 = 413 bytes, and kSaveHeadBytes must
    // not be below that.
    n = f.Read(head, sizeof head);
  } catch (const CException&) {
    return SaveHeadStatus::Damaged;
  }
  return ParseSaveHead(head, n, out);
}

// Returns a surface the caller has to release, or null; one left half read is released here. The
// offset in head has to come from a ReadSaveHead that gave Ok.
IDirectDrawSurface7* ReadSavePicture(const char* path, const SaveHead& head) {
  CFile f;
  if (!f.Open(path, CFile::modeRead)) return nullptr;
  IDirectDrawSurface7* s = nullptr;
  try {
    f.Seek(LONGLONG(head.pictureOffset), CFile::begin);
    CArchive ar(&f, CArchive::load, 4096);
    ArchiveLengthScope scope(ar);
    if (!SerializeSurfaceAsBmp(ar, &s)) Release(s);
  } catch (const CException&) {
    Release(s);
  }
  return s;
}

// The target is untouched until the new file is complete: a failed write deletes only the
// temporary file. The writer runs before this returns, so context may live on the caller's stack.
BOOL WriteFileReplacing(const std::string& path, SaveWriter write, const void* context, CString* why) {
  if (path.empty()) {
    *why = "there is no such file";
    return FALSE;
  }
  const std::string temp = path + ".tmp";
  CFile f;
  CFileException error;
  if (!f.Open(temp.c_str(), CFile::modeCreate | CFile::modeWrite, &error)) {
    *why = "the file cannot be created: " + error.Describe();
    return FALSE;
  }
  try {
    CArchive ar(&f, CArchive::store, 4096);
    write(ar, context);
    // Closing inside the try matters: the archive can still hold up to 4096 bytes, and an error
    // while they reach the disk has to surface before the rename.
    ar.Close();
    f.Flush();
    f.Close();
  } catch (const CException& e) {
    f.Abort();
    DeleteFileA(temp.c_str());
    *why = "the file cannot be written: " + e.Describe();
    return FALSE;
  }
  if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    *why = "the new file cannot replace the old one";
    return FALSE;
  }
  return TRUE;
}

void WriteRecruitPool(CArchive& ar) {
  ar << int32_t(g_bRecruitPoolExhausted) << int32_t(g_RecruitPool.GetSize());
  for (int i = 0; i < g_RecruitPool.GetSize(); ++i) g_RecruitPool[i]->Save(ar);
}

CString SentencePart(const CString& why) {
  CString s = why;
  while (!s.IsEmpty() && s[s.GetLength() - 1] == '.') s = s.Left(s.GetLength() - 1);
  return s;
}

void ShowSaveFailure(int number, const CString& why) {
  char text[256];
  std::snprintf(text, sizeof text, "Slot %d could not be saved: %s.\nThe slot keeps what it held.", number,
                SentencePart(why).GetString());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void ShowLoadRefusal(int number, const CString& why) {
  char text[256];
  std::snprintf(text, sizeof text, "Slot %d cannot be loaded: %s.\nThe game goes on as it was.", number,
                SentencePart(why).GetString());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

LoadedSave::LoadedSave() = default;
LoadedSave::LoadedSave(LoadedSave&&) noexcept = default;
LoadedSave& LoadedSave::operator=(LoadedSave&&) noexcept = default;
LoadedSave::~LoadedSave() {
  // The map lets go of the units standing on it before they go.
  recruits.clear();
  map.reset();
  world.reset();
}

BOOL ReadSaveAside(const char* path, LoadedSave* out, CString* why) {
  // Everything is read into a local, so out changes only on success and a refusal frees the
  // partial game.
  LoadedSave save;
  if (ReadSaveHead(path, &save.head) != SaveHeadStatus::Ok) {
    *why = "it is damaged or cut short";
    return FALSE;
  }
  if (save.head.kind != kSaveKindBattle && save.head.tag == kSaveTagStage) {
    *why = "it was taken on a walked map, which cannot be restored";
    return FALSE;
  }
  CFile f;
  if (!f.Open(path, CFile::modeRead)) {
    *why = "it cannot be opened";
    return FALSE;
  }

  try {
    f.Seek(LONGLONG(save.head.pictureOffset), CFile::begin);
  } catch (const CException& e) {
    *why = "it cannot be read: " + e.Describe();
    return FALSE;
  }
  if (!ReadAside(f, &save, true, why)) return FALSE;
  *out = std::move(save);
  return TRUE;
}

// Takes the save by value: without a play window it is dropped and the running game stays.
// ReadSaveAside has already refused a stage tag with a non-battle kind, so of its saves only
// battles reach the last call.
void PutLoadedSaveInPlace(LoadedSave save) {
  CPlayWnd* wnd = AppPlayWnd();
  if (!wnd) return;
  g_nMusterTutorial += 2;
  g_strSaveTag = save.head.tag;
  EndRunningGame(wnd);
  InstallLoadedSave(save);
  if (save.head.kind != kSaveKindBattle && save.head.tag != kSaveTagStage) {
    auto* worldMap = new CControlMapProc;
    worldMap->m_bFirstEntry = FALSE;
    wnd->PushProc(worldMap);
    return;
  }
  PushLoadedBattle(wnd);
}

BOOL LoadStageBodyFile(const char* path, CString* why) {
  CPlayWnd* wnd = AppPlayWnd();
  CFile f;
  if (!wnd || !f.Open(path, CFile::modeRead)) {
    *why = "it cannot be opened";
    return FALSE;
  }
  LoadedSave save;
  save.head.kind = kSaveKindBattle;
  if (!ReadAside(f, &save, false, why)) return FALSE;
  // The old map is given up only once the new state has been read, and before InstallLoadedSave
  // overwrites the pointer. No screen is popped here.
  DeferSafeDelete(g_pCurMap);
  InstallLoadedSave(save);
  PushLoadedBattle(wnd);
  return TRUE;
}
