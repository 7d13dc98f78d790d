// The older system bar's save file: the slot title, the place, a 32-bit
// field-mode flag, then the stage script's state and the game-state body;
// nothing after them. Its files are "\save\old0N.krx", apart from the live
// slots, whose layout it does not share.
#pragma once

#include <cstdint>
#include <string>

#include "mfc/mfc_string.h"
#include "system/SaveFile.h"
#include "win32/win_api.h"

class CGameWorld;

// The older slot "\save\old0N.krx" (N = 1..8) as a full path; empty outside
// 1..8.
std::string OldSaveSlotPath(int number);

// The fields in front of the game state.
struct OldSaveHead {
  CString title, place;
  int32_t fieldMode = 0;  // 1: taken on a walked field map; 0: a battle map
};
enum class OldSaveHeadStatus { Ok, Damaged, LiveSave };
// The head of the file: Damaged when it cannot be read or its flag is
// neither 0 nor 1, LiveSave when its first text is a live save's tag.
OldSaveHeadStatus ReadOldSaveHead(const char* path, OldSaveHead* out);

// The slot title of a save made now: the leader's name, two spaces, the
// leader's career name, two spaces and the stamp " M 月 D 日 h : m" (the
// minute without a leading zero). The leader is the first of the party;
// without a party the name and career are empty.
CString OldSaveTitle(const CGameWorld& world, const SYSTEMTIME& now);

// Writes the file of the world through a temporary file and a rename; FALSE
// with the reason when it cannot.
BOOL WriteOldSave(const std::string& path, const OldSaveHead& head, const CGameWorld& world, CString* why);

// A whole older save read into a fresh state and the map its flag names,
// the stage map the saved script names opened into it.
struct LoadedOldSave {
  OldSaveHead head;
  LoadedSave game;
};
// Reads the file; the running game and the globals the readers touch stay as
// they were whatever happens. FALSE with the reason when the file is
// refused: cut short or damaged, a live save, or a stage map that is missing
// or outside the stage folder.
BOOL ReadOldSaveAside(const char* path, LoadedOldSave* out, CString* why);
// From the handler of the current screen: that screen popped (with a game
// screen under it, see EndRunningGame), the old state retired, the loaded
// state and map made current, and a walking screen (field map) or a battle
// screen pushed. The units are not put on the map, nor the view moved.
void PutOldSaveInPlace(LoadedOldSave save);
