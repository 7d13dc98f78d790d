/*
 * Holds one heap-allocated script per executor and passes stage files and save games through it,
 * while CTrigger does the reading and writing. Loading a file puts a new script in place before
 * the file is opened, whereas loading a save reuses the script already held.
 */
#include "script/TriggleExecutor.h"

#include "script/Trigger.h"
#include "win32/win_api.h"

CTriggleExecutor::~CTriggleExecutor() { delete m_pTrigger; }

void CTriggleExecutor::LoadFile(const char* path) {
  delete m_pTrigger;
  m_pTrigger = new CTrigger;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    OutputDebugStringA(CString("CTriggleExecutor::LoadFile: cannot open ") + path + "\n");
    return;
  }
  try {
    CArchive ar(&file, CArchive::load, 4096);
    m_pTrigger->Load(ar);  // a refused file leaves the empty script
    ar.Close();
  } catch (const CException& e) {
    OutputDebugStringA(CString("CTriggleExecutor::LoadFile: ") + path + ": " + e.Describe() + "\n");
  }
  file.Close();
}

BOOL CTriggleExecutor::LoadState(CArchive& ar) {
  if (!m_pTrigger) m_pTrigger = new CTrigger;
  return m_pTrigger->Load(ar);
}

BOOL CTriggleExecutor::SaveState(CArchive& ar) {
  if (m_pTrigger) return m_pTrigger->Save(ar);
  const CTrigger empty;
  return empty.Save(ar);
}
