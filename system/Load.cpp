/*
 * Turns a release on the load screen into a cancel, a slot choice or a load, using the slot screen
 * code it inherits.
 */
#include "system/Load.h"

#include <cstdio>
#include <utility>

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "vantrel/input.h"
#include "win32/win_api.h"

void CLoad::OnBeginProc() {
  m_nMode = 0;
  BuildScreen();
}

BOOL CLoad::OnUpdate() {
  DrawScreen(m_nSelected >= 0 ? m_pPictures[m_nSelected] : nullptr);
  return TRUE;
}

void CLoad::OnLButtonUp() {
  POINT pt;
  CCtrl* hit = ControlAtMouse(&pt);
  if (hit == m_pCancel) {
    GoBack();
    return;
  }
  if (hit == m_pOk) {
    // The range test must come first, as m_nSelected indexes the list.
    if (m_nSelected >= 0 && m_strListed[m_nSelected] != g_strUnusedSlot) ReadSaveFile();
    return;  // this screen may be gone
  }
  const int slot = SlotAt(pt);
  if (slot >= 0) Select(slot);
}

BOOL CLoad::ReadSaveFile() {
  const int number = m_nSelected + 1;
  const std::string path = SaveSlotPath(number);
  LoadedSave save;
  CString why;
  // Nothing of the running game is replaced until the whole file has been read without error.
  if (path.empty() || !ReadSaveAside(path.c_str(), &save, &why)) {
    ShowLoadRefusal(number, why);
    return FALSE;
  }
  PutLoadedSaveInPlace(std::move(save));
  return TRUE;
}
