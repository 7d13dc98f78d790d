// The save screen: the eight slots with slot 1 chosen and a fresh stamp in
// its line; a slot click moves the choice and the stamp, OK writes the
// chosen slot and goes back, cancel goes back without writing.
#pragma once

#include "frame/GameProc.h"
#include "system/PreSL.h"

class CSave : public CGameProc, public PreSL {
 public:
  CSave() = default;
  ~CSave() override = default;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // A stamp of the local time shown in slot i's line, with the place of the
  // current stage as its description.
  void MakeStamp(int i);
  // Writes the chosen slot; a failure is shown in a message box, and the
  // slot keeps what it held.
  BOOL WriteSaveFile();
};
