// The stage script's executor: holds the loaded script, if any. The script
// records, the reader and the interpreter join this class with the stage
// script itself.
#pragma once

class CTrigger;

class CTriggleExecutor {
 public:
  CTriggleExecutor() = default;
  virtual ~CTriggleExecutor() = default;
  CTriggleExecutor(const CTriggleExecutor&) = delete;
  CTriggleExecutor& operator=(const CTriggleExecutor&) = delete;

  CTrigger* m_pTrigger = nullptr;  // the loaded stage script; null when none
};
