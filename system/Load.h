// The load screen: the eight slots with their pictures, the first slot
// holding a file chosen. OK on a listed save rebuilds the game from it; a
// file that cannot be loaded is refused with a message and changes nothing.
#pragma once

#include "frame/GameProc.h"
#include "system/PreSL.h"

class CLoad : public CGameProc, public PreSL {
 public:
  CLoad() = default;
  ~CLoad() override = default;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // Reads the chosen slot whole and, when it holds, ends this screen and
  // the game under it for the loaded one; nothing of this screen is used
  // once it returns TRUE.
  BOOL ReadSaveFile();
};
