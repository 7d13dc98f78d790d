// The unit database: the careers of "data\unit.gox" with their names, the
// animation cells of their role graphics and their stat values. Every user
// builds its own copy, loads it, asks and lets it go.
#pragma once

#include "mfc/mfc_coll.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_object.h"
#include "mfc/mfc_string.h"

// One stat entry of a career; only b is used.
struct ParaValue {
  int a = 0;
  int b = 0;
  CString c;
  int d = 1;
};

// One animation cell of a career's role graphics.
class CField : public CObject {
 public:
  void Serialize(CArchive& ar) override;

  CString m_strAnimation;  // FLC name without extension, in the Role folder
  int m_nAlternate = 0;    // non-zero: the alternate animation is loaded too
  CString m_strAltAnimation;
  int m_nAnchorX = -10;  // hotspot at the full size of 192
  int m_nAnchorY = -10;
  int m_nExtra1 = -10;
  int m_nExtra2 = 0;
  RECT m_rcBody = {0, 0, 0, 0};  // body rectangle at the full size of 192
};

// One career.
class CData : public CObject {
 public:
  CData();
  CData(const CData&) = delete;
  ~CData() override;
  // Copies the texts and the stats, and the cells into cells of its own.
  CData& operator=(const CData& other);

  void Serialize(CArchive& ar) override;

  int m_nId = 0;
  CString m_strName;
  CString m_strText2;
  CString m_strText3;
  CMapWordToOb m_mapFields;  // key (row + 1) | (column << 8) -> CField
  CTypedPtrList<CPtrList, ParaValue*> m_lstParaValues;

 private:
  void DeleteFields();
  void DeleteParaValues();
};

class CPerson : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  CString m_strName;
  int m_nValue = 32767;
};

class CGoxUnitEditorHeader : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  CString m_strTexts[5];
};

struct GoxIdEntry {
  int nId = 0;
  CString strName;
};

struct GoxSecondEntry {
  CString strFirst;
  int nValue = 0;
  CString strSecond;
};

// The stat slots every unit takes from its career, in this order.
constexpr int kGoxStatCount = 10;

class CGoxUnit {
 public:
  CGoxUnit() = default;
  CGoxUnit(const CGoxUnit&) = delete;
  CGoxUnit& operator=(const CGoxUnit&) = delete;
  ~CGoxUnit();

  // 1 when the file was read whole; 0 when it cannot be opened or is
  // damaged, and the database is then empty.
  int Load(const CString& path);

  // The career's name; "The ID dont exists!!! " past the records, "Error!"
  // for an id with no name.
  CString GetName(int id) const;
  void GetName(CString& out, int id) const { out = GetName(id); }
  CData* FindDataByName(const CString& name) const;
  CData* FindDataById(int id) const;
  // Fresh copies of the career's stats, valid until the next call; null for
  // an unknown name.
  CTypedPtrList<CPtrList, ParaValue*>* GetParaValues(const CString& name);
  POSITION GetParaHeadPosition(const CString& name);
  ParaValue* GetNextParaValue(POSITION& pos);
  CField* GetField(const CString& name, int row, int column) const;

  // The first ten stat values of a career (by id) into stats, the missing
  // ones 0; returns how many the career has, at most ten.
  int GetCareerStats(int careerId, int (&stats)[kGoxStatCount]);

  CGoxUnitEditorHeader m_header;
  CArray<GoxIdEntry> m_arIds;
  CArray<GoxSecondEntry> m_arSecond;
  CStringArray m_arColumnNames;
  int m_nColumnCount = 0;
  WORD m_wDataCount = 0;
  CTypedPtrList<CPtrList, CData*> m_lstData;
  CTypedPtrList<CPtrList, CPerson*> m_lstPersons;

 private:
  void Clear();
  void ClearScratch();

  CTypedPtrList<CPtrList, ParaValue*> m_lstScratch;
};
