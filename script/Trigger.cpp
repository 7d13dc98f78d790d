/*
 * Moves a stage script between its archive form and the list of triggers it owns, and applies the
 * effects that come with loading. Load runs ReadScript, which builds the triggers aside and keeps
 * them only once the whole stream has been read, then ApplyLoadEffects, which scans the kept
 * records for battle starts and music. Save writes the fields in the order ReadScript takes them,
 * so a change to one needs the same change in the other.
 */
#include "script/Trigger.h"

#include <memory>
#include <utility>

#include "frame/PathHelpers.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"
#include "world/ArchiveCount.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

constexpr UINT kHeaderStringId = 102;

// Save writes this resource text and ReadScript compares against it, so a changed string 102 makes
// scripts saved earlier fail the header test.
CString HeaderText() {
  char buf[64] = {};
  LoadStringA(g_hGlobalInstance, kHeaderStringId, buf, sizeof buf);
  return buf;
}

void ReadRecords(CArchive& ar, CConditionActionArray& out) {
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    CConditionActionData rec;
    ar >> rec.m_bPending >> rec.m_nType;
    for (int32_t p = 0, np = ReadArchiveCount(ar); p < np; ++p) rec.m_arParams.Add(ar.ReadString());
    out.Add(rec);
  }
}

void WriteRecords(CArchive& ar, const CConditionActionArray& recs) {
  ar << int32_t(recs.GetSize());
  for (int i = 0; i < recs.GetSize(); ++i) {
    const CConditionActionData& rec = recs[i];
    // The casts fix each field at four bytes, the layout ReadRecords relies on.
    ar << int32_t(rec.m_bPending) << int32_t(rec.m_nType) << int32_t(rec.m_arParams.GetSize());
    for (int p = 0; p < rec.m_arParams.GetSize(); ++p) ar << rec.m_arParams[p];
  }
}

// The stage music names a file of the "sound\" folder and nothing else.
void StartScriptMusic(const CString& name) {
  const char* s = name.GetString();
  char path[kPathBufferSize];
  // The empty test comes first, so s[1] is at worst the terminator; a colon there means a drive
  // prefix such as C:.
  if (!*s || *s == '\\' || *s == '/' || (s[1] == ':') || !MakeFullPath(path, "sound\\%s", s)) {
    OutputDebugStringA("CTrigger::Load: music name refused\n");
    return;
  }
  // A refused name has returned by now, so music already playing goes on.
  g_MusicPlayer.Stop();
  g_MusicPlayer.Initialize(path);
  g_MusicPlayer.Play(TRUE);
}

}  // namespace

int CTrigger::AddTrigger(CTriggerData* trigger) { return trigger ? m_arTriggers.Add(trigger) : -1; }

void CTrigger::RemoveAllTriggers() {
  for (int i = 0; i < m_arTriggers.GetSize(); ++i) {
    m_arTriggers[i]->m_arConditions.RemoveAll();
    m_arTriggers[i]->m_arActions.RemoveAll();
    delete m_arTriggers[i];
  }
  m_arTriggers.RemoveAll();
}

// Later triggers move down: of 0, 1 and 2, removing 1 returns 2 and the old 2 answers to index 1.
// Release actions name triggers by index, so their targets shift too.
int CTrigger::RemoveTrigger(int index) {
  if (index >= 0 && index < m_arTriggers.GetSize()) {
    delete m_arTriggers[index];
    m_arTriggers.RemoveAt(index);
  }
  return m_arTriggers.GetSize();
}

CTriggerData* CTrigger::GetTrigger(int index) const {
  return index >= 0 && index < m_arTriggers.GetSize() ? m_arTriggers[index] : nullptr;
}

BOOL CTrigger::Load(CArchive& ar) {
  m_bEnabled = 1;
  // Cleared before reading, so the flag is 0 after a refused script as well.
  if (g_pGameWorld) g_pGameWorld->m_bBattle = 0;
  if (!ReadScript(ar)) return FALSE;
  const int battle = ApplyLoadEffects();
  if (g_pGameWorld) g_pGameWorld->m_bBattle = battle;
  return TRUE;
}

BOOL CTrigger::ReadScript(CArchive& ar) {
  // The whole file is read before anything is kept, so a short or damaged
  // one leaves the script as it was.
  std::vector<std::unique_ptr<CTriggerData>> triggers;
  CString mapName;
  try {
    CString header;
    ar >> header;
    if (header != HeaderText()) {
      AfxMessageBox("File head error!", MB_OK);
      return FALSE;
    }
    uint32_t version = 0;
    ar >> version;
    if (version != kScriptVersion) {
      AfxMessageBox("File version error", MB_OK);
      return FALSE;
    }
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      auto t = std::make_unique<CTriggerData>();
      ar >> t->m_bActive >> t->m_nSecondFlag;
      ReadRecords(ar, t->m_arConditions);
      ReadRecords(ar, t->m_arActions);
      ar >> t->m_szName;
      triggers.push_back(std::move(t));
    }
    ar >> mapName;
  } catch (const CException& e) {
    OutputDebugStringA(CString("CTrigger::Load: damaged script: ") + e.Describe() + "\n");
    return FALSE;
  }
  RemoveAllTriggers();
  // release() hands each trigger to the list, which deletes it later; until here the unique_ptrs
  // free them on a failed read.
  for (auto& t : triggers) AddTrigger(t.release());
  m_szMapFileName = mapName;
  return TRUE;
}

int CTrigger::ApplyLoadEffects() {
  m_bEnabled = 1;
  int battle = 0;
  // In reading order, whatever the flags; the last battle start and the
  // last music win.
  for (int i = 0; i < m_arTriggers.GetSize(); ++i) {
    const CTriggerData* t = m_arTriggers[i];
    for (int c = 0; c < t->m_arConditions.GetSize(); ++c) {
      const CConditionActionData& rec = t->m_arConditions[c];
      if (rec.m_nType != kConditionBattleStart) continue;
      // Emptied first, so a later battle start without parameters leaves no text from an earlier
      // one.
      m_szObjective.Empty();
      if (rec.m_arParams.GetSize() > 0) m_szObjective = rec.m_arParams[0];
      battle = 1;
    }
    for (int a = 0; a < t->m_arActions.GetSize(); ++a) {
      const CConditionActionData& rec = t->m_arActions[a];
      if (rec.m_nType == kActionMusic && rec.m_arParams.GetSize() > 0) StartScriptMusic(rec.m_arParams[0]);
    }
  }
  m_nEndingIndex = 1;
  return battle;
}

BOOL CTrigger::Save(CArchive& ar) const {
  // The objective is not written, because ApplyLoadEffects takes it again from the battle-start
  // record.
  ar << HeaderText() << kScriptVersion << int32_t(m_arTriggers.GetSize());
  for (int i = 0; i < m_arTriggers.GetSize(); ++i) {
    const CTriggerData* t = m_arTriggers[i];
    ar << int32_t(t->m_bActive) << int32_t(t->m_nSecondFlag);
    WriteRecords(ar, t->m_arConditions);
    WriteRecords(ar, t->m_arActions);
    ar << t->m_szName;
  }
  ar << m_szMapFileName;
  return TRUE;
}
