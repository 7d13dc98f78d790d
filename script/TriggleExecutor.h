// The stage script's executor: holds the loaded script, if any. The script
// records, the reader and the interpreter join this class with the stage
// script itself.
#pragma once

class CTrigger;

class CTriggleExecutor {
 public:
  CTriggleExecutor() = default;
  virtual ~CTriggleExecutor();
  CTriggleExecutor(const CTriggleExecutor&) = delete;
  CTriggleExecutor& operator=(const CTriggleExecutor&) = delete;

  // Replaces the script with the file's. PROVISIONAL until the script reader
  // lands: the new script stays empty.
  void LoadFile(const char* path);

  CTrigger* m_pTrigger = nullptr;  // the loaded stage script; null when none
};
