/*
 * Writes the running game into a chosen slot and shows beforehand the stamp, place and picture it
 * would store. OnBeginProc builds the shared list and puts a stamp on slot 0; OnLButtonUp moves
 * that stamp or starts WriteSaveFile, which gathers a SaveContents and hands it to
 * WriteFileReplacing, where WriteContents runs as the callback. The stamp written is the one made
 * when the slot was chosen, not the time of OK.
 */
#include "system/Save.h"

#include <cstdio>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "frame/SystemSurface.h"
#include "graphics/UnitSize.h"
#include "map/ControlMapProc.h"
#include "map/FieldMap.h"
#include "map/Map.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"
#include "world/SaveBodies.h"

namespace {

struct SaveContents {
  const CString* stamp;
  CString place;
  bool worldMap;
  WORD kind;
  IDirectDrawSurface7* picture;  // null: a black one
};

// The picture a save now would store.
IDirectDrawSurface7* CurrentPicture(bool worldMap) {
  if (worldMap) return g_pWorldMapThumb;
  return g_pCurMap ? g_pCurMap->m_pMinimap : nullptr;
}

void WriteContents(CArchive& ar, const void* context) {
  const auto& c = *static_cast<const SaveContents*>(context);
  // This order is the file format: ParseSaveHead reads these four fields back and ReadParts the
  // rest, so a change here needs the same change there.
  ar << CString(c.worldMap ? kSaveTagWorldMap : kSaveTagStage) << *c.stamp << c.place << uint16_t(c.kind);
  IDirectDrawSurface7* picture = c.picture;
  IDirectDrawSurface7* black = picture ? nullptr : CreateSystemSurface(160, 120);
  if (!picture) picture = black;
  SerializeSurfaceAsBmp(ar, &picture);
  if (black) black->Release();
  if (c.worldMap)
    g_pGameWorld->Save(ar);
  else
    g_pGameWorld->SaveWithScript(ar);
  WriteRecruitPool(ar);
  ar << int32_t(g_nUnitSize);
}

// The place text of the current stage; empty for a stage that has none.
CString CurrentPlaceText() { return PlaceDescriptionAt(g_pGameWorld ? g_pGameWorld->m_nStage : 0); }

}  // namespace

void CSave::OnBeginProc() {
  BuildScreen();
  // Overrides the choice FillSlots made, which is the first slot holding a file.
  Select(0);
  MakeStamp(0);
}

BOOL CSave::OnUpdate() {
  DrawScreen(CurrentPicture(g_pGameWorld && g_pGameWorld->m_bOnWorldMap));
  return TRUE;
}

void CSave::MakeStamp(int i) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  m_strStamp.Format(" %d%s%d%s %d : %02d", int(t.wMonth), g_strMonth.GetString(), int(t.wDay),
                    g_strDayOfMonth.GetString(), int(t.wHour), int(t.wMinute));
  m_pLines[i]->AddString(m_strStamp.GetString());
  m_pDescriptions[i]->Clear();
  m_pDescriptions[i]->AddString(CurrentPlaceText().GetString());
}

BOOL CSave::WriteSaveFile() {
  char text[256];
  if (!g_pGameWorld || m_nSelected < 0) {
    std::snprintf(text, sizeof text, "There is no game to save.");
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  SaveContents c{&m_strStamp, CurrentPlaceText(), g_pGameWorld->m_bOnWorldMap != 0, kSaveKindWorldMap, nullptr};
  // A walked field map gets the world map kind but the stage tag, the pair ReadSaveAside refuses
  // to load.
  if (!c.worldMap) c.kind = IsKindOf<CFieldMap>(g_pCurMap) ? kSaveKindWorldMap : kSaveKindBattle;
  c.picture = CurrentPicture(c.worldMap);
  CString why;
  if (WriteFileReplacing(SaveSlotPath(m_nSelected + 1), WriteContents, &c, &why)) return TRUE;
  ShowSaveFailure(m_nSelected + 1, why);
  return FALSE;
}

void CSave::OnLButtonUp() {
  POINT pt;
  CCtrl* hit = ControlAtMouse(&pt);
  if (hit == m_pCancel) {
    GoBack();
    return;
  }
  if (hit == m_pOk) {
    if (!m_strStamp.IsEmpty() && WriteSaveFile()) GoBack();  // a failed save keeps the screen up
    return;
  }
  const int slot = SlotAt(pt);
  if (slot < 0) return;
  if (m_nSelected >= 0) {
    // MakeStamp leaves m_strListed alone, so the old slot gets its listed text back; its place box
    // can stay empty because only the selected slot's box is drawn.
    m_pLines[m_nSelected]->AddString(m_strListed[m_nSelected].GetString());
    m_pDescriptions[m_nSelected]->Clear();
  }
  Select(slot);
  MakeStamp(slot);
}
