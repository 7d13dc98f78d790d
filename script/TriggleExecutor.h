// The stage script's executor: owns the loaded script, reads it from its file
// or from a save game and writes it into a save game.
#pragma once

#include "mfc/mfc_file.h"
#include "win32/win_types.h"

class CTrigger;

class CTriggleExecutor {
 public:
  CTriggleExecutor() = default;
  virtual ~CTriggleExecutor();
  CTriggleExecutor(const CTriggleExecutor&) = delete;
  CTriggleExecutor& operator=(const CTriggleExecutor&) = delete;

  // Replaces the script with the file's. Afterwards a script is always held:
  // an empty one (which never fires) when the file is missing or refused.
  void LoadFile(const char* path);
  // The script part of an in-stage save game; FALSE when it is refused, so
  // the save reader stops before the rest of the save misaligns.
  BOOL LoadState(CArchive& ar);
  // Writes the script held, or an empty script when none is held, so the
  // save stays readable.
  BOOL SaveState(CArchive& ar);

  CTrigger* m_pTrigger = nullptr;  // the loaded stage script; null when none
};
