/*
 * Reads the unit database into memory and answers lookups by name, id and table cell. Load clears
 * the object, then reads the sections in file order, with each CData record reading its own cells
 * and stat values. The lookups walk the lists from the head, so the first match wins. Stat values
 * are handed out through m_lstScratch, one copy shared by all callers, so a new GetParaValues call
 * that finds its record ends any walk still under way.
 */
#include "world/GoxUnit.h"

#include <memory>

#include "win32/win_api.h"
#include "world/ArchiveCount.h"

void CField::Serialize(CArchive& ar) {
  // The order of these pointers is the order of the numbers in the archive, so it must not change.
  int32_t* ints[] = {&m_nAnchorX,    &m_nAnchorY,   &m_nExtra1,      &m_nExtra2,
                     &m_rcBody.left, &m_rcBody.top, &m_rcBody.right, &m_rcBody.bottom};
  if (ar.IsLoading()) {
    CString discarded;
    ar >> m_strAnimation >> discarded >> m_nAlternate >> m_strAltAnimation;
    for (int32_t* v : ints) ar >> *v;
  } else {
    // The storing side never wrote the discarded text; nothing stores a
    // database, so the two directions are left as they are.
    ar << m_strAnimation << m_nAlternate << m_strAltAnimation;
    for (int32_t* v : ints) ar << *v;
  }
}

CData::CData() {
  // A new record starts with six stat entries; Serialize and operator= delete them before adding
  // their own.
  for (int i = 0; i < 6; ++i) m_lstParaValues.AddTail(new ParaValue);
}

CData::~CData() {
  DeleteFields();
  DeleteParaValues();
}

void CData::DeleteFields() {
  POSITION pos = m_mapFields.GetStartPosition();
  while (pos) {
    WORD key;
    CObject* field;
    m_mapFields.GetNextAssoc(pos, key, field);
    delete field;
  }
  m_mapFields.RemoveAll();
}

void CData::DeleteParaValues() {
  while (!m_lstParaValues.IsEmpty()) delete m_lstParaValues.RemoveHead();
}

CData& CData::operator=(const CData& other) {
  // Needed because DeleteFields below would otherwise free the very cells about to be copied.
  if (&other == this) return *this;
  m_nId = other.m_nId;
  m_strName = other.m_strName;
  m_strText2 = other.m_strText2;
  m_strText3 = other.m_strText3;
  // Each record frees its own cells, so the copy gets cells of its own.
  DeleteFields();
  POSITION pos = other.m_mapFields.GetStartPosition();
  while (pos) {
    WORD key;
    CObject* field;
    other.m_mapFields.GetNextAssoc(pos, key, field);
    m_mapFields.SetAt(key, new CField(*static_cast<CField*>(field)));
  }
  DeleteParaValues();
  for (pos = other.m_lstParaValues.GetHeadPosition(); pos;)
    m_lstParaValues.AddTail(new ParaValue(*other.m_lstParaValues.GetNext(pos)));
  return *this;
}

void CData::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    ar >> m_nId >> m_strName;
    const int32_t cells = ReadArchiveCount(ar);
    for (int32_t i = 0; i < cells; ++i) {
      WORD key;
      ar >> key;
      // Held by a unique_ptr until it is in the map, so a read that throws part way does not leak
      // the cell.
      auto field = std::make_unique<CField>();
      field->Serialize(ar);
      CObject* old = nullptr;
      if (m_mapFields.Lookup(key, old)) delete old;  // a repeated key keeps the last cell
      m_mapFields.SetAt(key, field.release());
    }
    const int32_t stats = ReadArchiveCount(ar);
    // Removes the six entries the constructor made; otherwise the loaded values would follow them
    // and every stat would be read from the wrong place.
    DeleteParaValues();
    for (int32_t i = 0; i < stats; ++i) {
      auto v = std::make_unique<ParaValue>();
      ar >> v->a >> v->b >> v->c >> v->d;
      m_lstParaValues.AddTail(v.release());
    }
  } else {
    ar << m_nId << m_strName << int32_t(m_mapFields.GetCount());
    POSITION pos = m_mapFields.GetStartPosition();
    while (pos) {
      WORD key;
      CObject* field;
      m_mapFields.GetNextAssoc(pos, key, field);
      ar << key;
      field->Serialize(ar);
    }
    ar << int32_t(m_lstParaValues.GetCount());
    for (pos = m_lstParaValues.GetHeadPosition(); pos;) {
      const ParaValue* v = m_lstParaValues.GetNext(pos);
      ar << v->a << v->b << v->c << v->d;
    }
  }
}

void CPerson::Serialize(CArchive& ar) {
  if (ar.IsLoading())
    ar >> m_strName >> m_nValue;
  else
    ar << m_strName << m_nValue;
}

void CGoxUnitEditorHeader::Serialize(CArchive& ar) {
  for (CString& s : m_strTexts) {
    if (ar.IsLoading())
      ar >> s;
    else
      ar << s;
  }
}

CGoxUnit::~CGoxUnit() { Clear(); }

void CGoxUnit::ClearScratch() {
  while (!m_lstScratch.IsEmpty()) delete m_lstScratch.RemoveHead();
}

void CGoxUnit::Clear() {
  for (CString& s : m_header.m_strTexts) s.Empty();
  m_arIds.RemoveAll();
  m_arSecond.RemoveAll();
  m_arColumnNames.RemoveAll();
  m_nColumnCount = 0;
  m_wDataCount = 0;
  while (!m_lstData.IsEmpty()) delete m_lstData.RemoveHead();
  while (!m_lstPersons.IsEmpty()) delete m_lstPersons.RemoveHead();
  ClearScratch();
}

// Returns 1 on success. On failure it returns 0 and leaves the object empty, so callers never see
// half a database.
int CGoxUnit::Load(const CString& path) {
  Clear();
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    OutputDebugStringA(CString("CGoxUnit::Load: cannot open ") + path + "\n");
    return 0;
  }
  try {
    CArchive ar(&file, CArchive::load);
    const ArchiveLengthScope length(ar);
    m_header.Serialize(ar);
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      GoxIdEntry e;
      ar >> e.nId >> e.strName;
      m_arIds.Add(e);
    }
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      GoxSecondEntry e;
      ar >> e.strFirst >> e.nValue >> e.strSecond;
      m_arSecond.Add(e);
    }
    m_nColumnCount = ReadArchiveCount(ar);
    for (int32_t i = 0; i < m_nColumnCount; ++i) {
      CString name;
      ar >> name;
      m_arColumnNames.Add(name);
    }
    ar >> m_wDataCount;
    // This count is read straight into the member and not through ReadArchiveCount, so it is
    // checked here before the loop relies on it.
    CheckArchiveCount(ar, m_wDataCount);
    for (int i = 0; i < m_wDataCount; ++i) {
      auto data = std::make_unique<CData>();
      data->Serialize(ar);
      m_lstData.AddTail(data.release());
    }
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      auto person = std::make_unique<CPerson>();
      person->Serialize(ar);
      m_lstPersons.AddTail(person.release());
    }
    ar.Close();
  } catch (const CException& e) {
    // Frees the records already added before the damage was met.
    Clear();
    OutputDebugStringA(CString("CGoxUnit::Load: ") + path + " is damaged: " + e.Describe() + "\n");
    return 0;
  }
  file.Close();
  return 1;
}

// Failure comes back as text, not as an empty string, so a caller cannot test for it with IsEmpty.
// The unsigned cast also rejects negative ids, since -1 becomes a very large number.
CString CGoxUnit::GetName(int id) const {
  if (unsigned(id) > unsigned(m_wDataCount)) return "The ID dont exists!!! ";
  for (int i = 0; i < m_arIds.GetSize(); ++i)
    if (m_arIds[i].nId == id) return m_arIds[i].strName;
  return "Error!";
}

CData* CGoxUnit::FindDataByName(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (POSITION pos = m_lstData.GetHeadPosition(); pos;) {
    CData* d = m_lstData.GetNext(pos);
    if (d->m_strName == name) return d;
  }
  return nullptr;
}

CData* CGoxUnit::FindDataById(int id) const {
  if (unsigned(id) > unsigned(m_wDataCount)) return nullptr;
  for (POSITION pos = m_lstData.GetHeadPosition(); pos;) {
    CData* d = m_lstData.GetNext(pos);
    if (d->m_nId == id) return d;
  }
  return nullptr;
}

// The list and its values belong to this object and callers must not delete them. They are copies,
// so changing them leaves the record as it was. An unknown name returns null and keeps the earlier
// copy.
CTypedPtrList<CPtrList, ParaValue*>* CGoxUnit::GetParaValues(const CString& name) {
  const CData* d = FindDataByName(name);
  if (!d) return nullptr;
  ClearScratch();
  for (POSITION pos = d->m_lstParaValues.GetHeadPosition(); pos;)
    m_lstScratch.AddTail(new ParaValue(*d->m_lstParaValues.GetNext(pos)));
  return &m_lstScratch;
}

POSITION CGoxUnit::GetParaHeadPosition(const CString& name) {
  auto* list = GetParaValues(name);
  return list ? list->GetHeadPosition() : nullptr;
}

// Walks m_lstScratch, so pos must come from the latest GetParaHeadPosition call; positions from an
// earlier one point into a list that has been freed.
ParaValue* CGoxUnit::GetNextParaValue(POSITION& pos) {
  if (!pos) return nullptr;
  return m_lstScratch.GetNext(pos);
}

CField* CGoxUnit::GetField(const CString& name, int row, int column) const {
  if (unsigned(column) > unsigned(m_nColumnCount)) return nullptr;
  const CData* d = FindDataByName(name);
  if (!d) return nullptr;
  CObject* field = nullptr;
  // The key holds the column in its high byte and row + 1 in its low byte: row 2, column 3 gives 3
  // | 0x300 = 0x303. Rows must stay within 0 to 254, or row + 1 runs into the column bits.
  if (!d->m_mapFields.Lookup(WORD((row + 1) | ((column & 0xFF) << 8)), field)) return nullptr;
  return static_cast<CField*>(field);
}

int CGoxUnit::GetCareerStats(int careerId, int (&stats)[kGoxStatCount]) {
  // Zeroed first, so a career with no record, or with fewer values than kGoxStatCount, leaves
  // zeros in the rest.
  for (int& s : stats) s = 0;
  int n = 0;
  POSITION pos = GetParaHeadPosition(GetName(careerId));
  while (pos) {
    const ParaValue* v = GetNextParaValue(pos);
    // Only the b value of each entry is taken. Entries beyond kGoxStatCount are walked but not
    // stored, so the result is the number of stats filled, 0 for an unknown career.
    if (n < kGoxStatCount) stats[n++] = v->b;
  }
  return n;
}
