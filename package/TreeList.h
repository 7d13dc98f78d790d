// The package's folder tree: one node per folder and file of the archive.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "package/PackagePlatform.h"

// Per-file record of mode 0.
struct TREE_FULL_RECORD {
  int index = 0;
  int type = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int folder = 0, system = 0, readOnly = 0, hidden = 0, archive = 0;
  DWORD uncompressedSize = 0;
  DWORD storedSize = 0;
  DWORD dataPosition = 0;
  std::string dateText;
  std::string sizeText;
  std::string attrText;
  std::string picText;
  std::string comment;
};

// Per-file record of the index mode.
struct TREE_SHORT_RECORD {
  int index = 0;
  DWORD dataPosition = 0;
  int type = 0;
  DWORD storedSize = 0;
  DWORD uncompressedSize = 0;
};

struct TREE_NODE {
  int kind = 0;  // 1 folder, 0 file
  std::string name;
  int nameLength = 0;
  int childCount = 0;
  TREE_NODE* parent = nullptr;
  TREE_NODE* firstChild = nullptr;
  TREE_NODE* lastChild = nullptr;
  TREE_NODE* next = nullptr;
  TREE_NODE* prev = nullptr;
  TREE_FULL_RECORD* full = nullptr;    // record kind 0
  TREE_SHORT_RECORD* brief = nullptr;  // other record kinds
};

enum TreeFindMode { TREE_MAKE_FOLDER = 0, TREE_MAKE_FILE = 1, TREE_FIND_FOLDER = 2, TREE_FIND_FILE = 3 };

// 1-based position of the extension in the package's type table; 0 if none.
int GetPackageFileType(const char* name);

class CTreeList {
 public:
  explicit CTreeList(int recordKind = 0);
  virtual ~CTreeList();
  CTreeList(const CTreeList&) = delete;
  CTreeList& operator=(const CTreeList&) = delete;

  TREE_NODE* FindPath(const char* path, int mode);
  TREE_NODE* FindChild(TREE_NODE* parent, const char* name, int mode);
  void SetRoot(const char* name);
  void RemoveAll();
  TREE_NODE* GetRoot() const { return m_pRoot; }
  void SetCaseRule(int rule) { m_nCaseRule = rule; }
  int GetCaseRule() const { return m_nCaseRule; }
  int GetRecordKind() const { return m_nRecordKind; }
  void Reserve(int count);
  // A file node, or a file node bearing the folder attribute.
  static BOOL IsFolder(const TREE_NODE* node);

  // Record fields; the full or the short record by the record kind.
  void SetIndex(TREE_NODE* node, int index);
  int GetIndex(const TREE_NODE* node) const;
  void SetType(TREE_NODE* node, int type);
  int GetType(const TREE_NODE* node) const;
  void SetDateTime(TREE_NODE* node, int year, int month, int day, int hour, int minute, int second);
  BOOL GetDateTime(const TREE_NODE* node, int* year, int* month, int* day, int* hour, int* minute, int* second) const;
  const char* GetDateText(const TREE_NODE* node) const;
  void SetAttributes(TREE_NODE* node, BOOL folder, BOOL system, BOOL readOnly, BOOL hidden, BOOL archive);
  BOOL GetAttributes(const TREE_NODE* node, BOOL* folder, BOOL* system, BOOL* readOnly, BOOL* hidden,
                     BOOL* archive) const;
  const char* GetAttrText(const TREE_NODE* node) const;
  void SetSizes(TREE_NODE* node, DWORD uncompressed, DWORD stored);
  DWORD GetStoredSize(const TREE_NODE* node) const;
  DWORD GetUncompressedSize(const TREE_NODE* node) const;
  const char* GetSizeText(const TREE_NODE* node) const;
  void SetDataPosition(TREE_NODE* node, DWORD position);
  DWORD GetDataPosition(const TREE_NODE* node) const;
  void SetComment(TREE_NODE* node, const char* comment);
  const char* GetComment(const TREE_NODE* node) const;
  void SetPicDesc(TREE_NODE* node, int width, int height, int bits);
  const char* GetPicDesc(const TREE_NODE* node) const;

  // ---- editing operations (no screen uses them) ----
  void RemoveNode(TREE_NODE* node);
  BOOL RenameNode(TREE_NODE* node, const char* newName);
  BOOL MoveNode(TREE_NODE* node, TREE_NODE* folder);
  // Names from the root down joined by '/'.
  std::string GetFullPath(const TREE_NODE* node) const;
  void SetOwner(HWND owner) { m_hOwner = owner; }
  // Whether node lies below (or is) ancestor.
  static BOOL IsBelow(const TREE_NODE* node, const TREE_NODE* ancestor);
  // Trims and checks a new name; FALSE with a message when it is refused.
  BOOL CheckName(std::string& name);
  int GetRemovedFlag(int index) const;
  const char* GetRenamedPath(int index) const;

 private:
  std::string Fold(const char* name) const;
  TREE_NODE* NewNode(int kind, const std::string& name);
  void FreeNode(TREE_NODE* node);
  void Unlink(TREE_NODE* node);
  void Link(TREE_NODE* parent, TREE_NODE* node);
  void MarkRemoved(TREE_NODE* node);
  void RecordPaths(TREE_NODE* node);

  // Each parent's children by kind and name, to the one the scan of
  // siblings would meet first; kept up to date by every link, unlink,
  // rename and free.
  struct ChildKey {
    const TREE_NODE* parent;
    int kind;
    std::string name;
    bool operator==(const ChildKey& o) const { return parent == o.parent && kind == o.kind && name == o.name; }
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& k) const;
  };
  TREE_NODE* ScanChildren(const TREE_NODE* parent, int kind, const std::string& name) const;
  void Reindex(const TREE_NODE* parent, int kind, const std::string& name);
  void Forget(const TREE_NODE* node);

  std::unordered_map<ChildKey, TREE_NODE*, ChildKeyHash> m_mapChildren;
  std::vector<int> m_arRemoved;
  std::vector<std::string*> m_arRenamed;
  HWND m_hOwner = nullptr;
  TREE_NODE* m_pRoot = nullptr;
  int m_nCaseRule = 1;
  int m_nRecordKind = 0;
};
