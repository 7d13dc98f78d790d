// The save-game file of the eight slots: the envelope around the game-state
// body (tag, stamp, place, kind, picture, then after the body the recruit
// pool and the unit size), its listing head, the writer that never leaves a
// half-written slot, and the reader that rebuilds a game off to the side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"

class C_Map;
class CBattleUnit;
class CGameWorld;
class CPlayWnd;

constexpr int kSaveSlotCount = 8;
// Save kinds: a battle map, and the world map (or, never written, a walked
// map under the stage tag).
constexpr WORD kSaveKindBattle = 0;
constexpr WORD kSaveKindWorldMap = 1;
// More candidates than any tavern offers: the count is damaged.
constexpr int32_t kMaxSavedRecruits = 64;
// Bytes the listing reads of a file: the head with its longest texts and the
// picture's headers fit.
constexpr size_t kSaveHeadBytes = 1024;

// The slot file "\save\save0N.krx" (N = 1..8) as a full path; empty
// outside 1..8.
std::string SaveSlotPath(int number);
// Removes what a killed slot or settings write can leave: the slots'
// "save0N.krx.tmp" and "settings.ini.tmp", nothing else.
void RemoveWriteLeftovers();
// The file named by nameFormat with the slot number in the save folder, as
// a full path; empty outside 1..8.
std::string SaveFolderSlotPath(const char* nameFormat, int number);
// A file lies at the path (as the slot listings look for one).
bool SaveFileExists(const std::string& path);

// The head of a save: the three texts, the kind, and where the picture
// starts. Read from the file's first bytes, checked as far as they go.
struct SaveHead {
  CString tag, stamp, place;
  WORD kind = 0;
  size_t pictureOffset = 0;
};
enum class SaveHeadStatus { Ok, Damaged };
// The head from the bytes: every text short, Big5 (no wide form), and the
// picture's headers those of a 16-bit picture of at
// most 640 x 480 whose sizes agree (0 x 0 stands for no picture).
SaveHeadStatus ParseSaveHead(const uint8_t* bytes, size_t size, SaveHead* out);
// The same from the file; Damaged when it cannot be read.
SaveHeadStatus ReadSaveHead(const char* path, SaveHead* out);
// The stored picture of a file whose head was read, as a new surface; null
// when it has none or it cannot be read.
IDirectDrawSurface7* ReadSavePicture(const char* path, const SaveHead& head);

// Writes the file through a temporary file beside it (its name and ".tmp"),
// synced to disk and renamed over it; the old file stays whole until then.
// On failure the temporary file is gone, *why says what failed, and FALSE.
using SaveWriter = void (*)(CArchive& ar, const void* context);
BOOL WriteFileReplacing(const std::string& path, SaveWriter write, const void* context, CString* why);

struct SurfaceRelease {
  void operator()(IDirectDrawSurface7* s) const { s->Release(); }
};
using SurfacePtr = std::unique_ptr<IDirectDrawSurface7, SurfaceRelease>;

// The pool's exhausted flag, the candidate count and their records.
void WriteRecruitPool(CArchive& ar);

// A reason as the middle of a message: without its closing full stop.
CString SentencePart(const CString& why);
// The message boxes of a slot that could not be saved or loaded, with why.
void ShowSaveFailure(int number, const CString& why);
void ShowLoadRefusal(int number, const CString& why);

// A whole save read into objects that nothing current points at.
struct LoadedSave {
  LoadedSave();
  ~LoadedSave();
  LoadedSave(LoadedSave&&) noexcept;
  LoadedSave& operator=(LoadedSave&&) noexcept;

  SaveHead head;
  std::unique_ptr<CGameWorld> world;
  std::unique_ptr<C_Map> map;  // a battle save's map, its stage map loaded
  std::vector<std::unique_ptr<CBattleUnit>> recruits;
  BOOL bPoolExhausted = FALSE;
  SurfacePtr picture;
  // What the read left in the globals the map sets; put in place with it.
  RECT rcMapView{0, 0, 0, 0};
  POSITION posTavernSlot = nullptr;
};
// Reads the whole file; the running game, its map, its pool and the
// globals the readers touch are as before whatever happens. FALSE with the
// reason when the file is refused.
BOOL ReadSaveAside(const char* path, LoadedSave* out, CString* why);
// Runs read with g_pGameWorld at a new save->world and g_pCurMap at
// save->map (none unless the caller made one), the unit records read under
// tag (null: the current one); every global the readers reach is put back
// after it, the view the map left kept in save. A thrown archive error is a
// refusal with its reason.
BOOL ReadIntoFreshGame(LoadedSave* save, const CString* tag, const std::function<BOOL(CString*)>& read, CString* why);
// Ends the running game from a screen's own handler: that screen (the
// current one) popped and, when a game screen lies under it rather than the
// title, that one too with the current map and the world-map snapshot.
void EndRunningGame(CPlayWnd* wnd);
// The loaded state, map and pool made current; the old state retired.
void InstallLoadedSave(LoadedSave& save);
// Ends the running game and puts the loaded one in its place: the load
// screen (current) and the game screen under it popped, the old state
// retired, the new state, map and pool made current, then the world map or
// the battle screen pushed. Touches no screen after the first pop.
void PutLoadedSaveInPlace(LoadedSave save);
// The bare form without the envelope (a stage body, then the pool), loaded
// aside the same way and, when it holds, put in place of the current state
// and map with a battle screen pushed over the current screen; nothing is
// popped and the save tag stays.
BOOL LoadStageBodyFile(const char* path, CString* why);
