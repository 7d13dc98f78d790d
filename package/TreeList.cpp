/*
 * Keeps a package's folders and files as a tree of nodes, with a hash index from parent, kind and
 * folded name to the child. Paths are resolved one element at a time through the index, and the
 * make modes create what is absent. Link, Unlink and Reindex keep the sibling lists and the index
 * in step, so changes to either should go through them. Removing, renaming and moving also note
 * their effect per file index in two tables, which Reserve must size first and which outlive the
 * nodes.
 */
#include "package/TreeList.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "package/PackagePath.h"

namespace {

// The position is part of the result: a type is the place in this table plus one, so "idx" is 1,
// "bmp" 8 and "mp3" 16, and 0 means no known extension. New entries belong at the end, or the
// existing numbers shift.
const char* const kTypeTable[] = {"idx", "txt", "doc", "rtf", "exe", "com", "bat", "bmp",
                                  "flc", "gmp", "tga", "jpg", "gif", "tif", "wav", "mp3"};

bool SameIgnoringAsciiCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
    // Both characters are equal here, so a null means that both strings ended together.
    if (!x) return true;
  }
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = FormatZipMessage(format, ap);
  va_end(ap);
  return s;
}

}  // namespace

int GetPackageFileType(const char* name) {
  const char* ext = GetFileExt(name);
  if (!ext) return 0;
  for (int i = 0; i < int(std::size(kTypeTable)); ++i)
    if (SameIgnoringAsciiCase(ext, kTypeTable[i])) return i + 1;
  return 0;
}

CTreeList::CTreeList(int recordKind) : m_nRecordKind(recordKind) {}

CTreeList::~CTreeList() {
  // RemoveAll frees the nodes only; the recorded paths outlive the tree and are freed here.
  RemoveAll();
  for (std::string* s : m_arRenamed) delete s;
}

// Names are folded when stored and again when looked up, so a plain comparison ignores case under
// rules 1 (lower) and 2 (upper). With other rules names stay case-sensitive. Changing the rule
// while nodes exist would leave their names folded the old way.
std::string CTreeList::Fold(const char* name) const {
  // ASCII letters only, as the C library's case mapping does; other bytes
  // (Big5 lead and trail bytes included) stay as they are.
  std::string s = name;
  for (char& c : s) {
    if (m_nCaseRule == 1 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (m_nCaseRule == 2 && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return s;
}

TREE_NODE* CTreeList::NewNode(int kind, const std::string& name) {
  TREE_NODE* n = new TREE_NODE;
  n->kind = kind;
  n->name = name;
  n->nameLength = int(name.size());
  // A file gets one record, full or brief; a folder gets neither, so the field setters below do
  // nothing to a folder.
  if (kind == 0) {
    if (m_nRecordKind == 0)
      n->full = new TREE_FULL_RECORD;
    else
      n->brief = new TREE_SHORT_RECORD;
  }
  return n;
}

void CTreeList::FreeNode(TREE_NODE* node) {
  // Without recursion: a damaged name can nest folders tens of thousands deep.
  std::vector<TREE_NODE*> todo;
  if (node) todo.push_back(node);
  while (!todo.empty()) {
    TREE_NODE* n = todo.back();
    todo.pop_back();
    // The children are queued while the node still exists, since its list can't be read after the
    // delete.
    for (TREE_NODE* c = n->firstChild; c; c = c->next) todo.push_back(c);
    // Needs the node's name and parent, so it comes before the delete.
    Forget(n);
    delete n->full;
    delete n->brief;
    delete n;
  }
}

void CTreeList::SetRoot(const char* name) {
  RemoveAll();
  m_pRoot = NewNode(1, name ? Fold(name) : std::string());
}

void CTreeList::RemoveAll() {
  // Emptied first, so that Forget returns at once for every node freed below.
  m_mapChildren.clear();
  FreeNode(m_pRoot);
  m_pRoot = nullptr;
}

size_t CTreeList::ChildKeyHash::operator()(const ChildKey& k) const {
  const size_t h = std::hash<std::string>()(k.name);
  // The kind takes part because a folder and a file of the same name may share a parent.
  return h ^ (std::hash<const void*>()(k.parent) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)) ^ size_t(k.kind);
}

// Finds the newest child of that kind and name by walking inwards from the kind's own end of the
// list and stopping at the first node of the other kind.
TREE_NODE* CTreeList::ScanChildren(const TREE_NODE* parent, int kind, const std::string& name) const {
  // Folders sit at the front and files at the back, each newest first.
  if (kind == 0) {
    for (TREE_NODE* c = parent->lastChild; c && c->kind == 0; c = c->prev)
      if (c->name == name) return c;
  } else {
    for (TREE_NODE* c = parent->firstChild; c && c->kind == 1; c = c->next)
      if (c->name == name) return c;
  }
  return nullptr;
}

// Brings one index entry in line with the sibling list after a child has left or changed its name.
// If another child has the same kind and name, the entry passes to it; otherwise the entry goes.
void CTreeList::Reindex(const TREE_NODE* parent, int kind, const std::string& name) {
  if (!parent) return;
  ChildKey key{parent, kind, name};
  if (TREE_NODE* first = ScanChildren(parent, kind, name))
    m_mapChildren[std::move(key)] = first;
  else
    m_mapChildren.erase(key);
}

void CTreeList::Forget(const TREE_NODE* node) {
  if (m_mapChildren.empty() || !node->parent) return;
  auto it = m_mapChildren.find(ChildKey{node->parent, node->kind, node->name});
  // With equal names the entry may belong to a sibling, which must keep it.
  if (it != m_mapChildren.end() && it->second == node) m_mapChildren.erase(it);
}

// Starts both tables afresh for file indexes 0 to count - 1, dropping earlier flags and paths. A
// count of zero or less leaves them empty, and then removals and renames are not recorded.
void CTreeList::Reserve(int count) {
  m_mapChildren.reserve(size_t(count > 0 ? count : 0));
  for (std::string* s : m_arRenamed) delete s;
  m_arRemoved.assign(size_t(count > 0 ? count : 0), 0);
  m_arRenamed.assign(size_t(count > 0 ? count : 0), nullptr);
}

BOOL CTreeList::IsFolder(const TREE_NODE* node) {
  if (!node) return FALSE;
  // A file node whose full record has the folder attribute also counts as a folder here, though
  // FindChild finds and makes children only under kind 1.
  return node->kind == 1 || (node->full && node->full->folder);
}

// Expects a node that is in no list, as its old links are overwritten. The new node becomes the
// outermost of its kind and takes over the index entry, which agrees with the order ScanChildren
// searches in.
void CTreeList::Link(TREE_NODE* parent, TREE_NODE* node) {
  node->parent = parent;
  node->next = node->prev = nullptr;
  if (node->kind == 1) {  // folders at the front
    node->next = parent->firstChild;
    if (parent->firstChild) parent->firstChild->prev = node;
    parent->firstChild = node;
    // The first child of a folder is both ends of the list.
    if (!parent->lastChild) parent->lastChild = node;
  } else {  // files at the back
    node->prev = parent->lastChild;
    if (parent->lastChild) parent->lastChild->next = node;
    parent->lastChild = node;
    if (!parent->firstChild) parent->firstChild = node;
  }
  ++parent->childCount;
  m_mapChildren[ChildKey{parent, node->kind, node->name}] = node;
}

void CTreeList::Unlink(TREE_NODE* node) {
  TREE_NODE* p = node->parent;
  if (!p) return;
  if (node->prev)
    node->prev->next = node->next;
  else
    p->firstChild = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    p->lastChild = node->prev;
  node->next = node->prev = nullptr;
  node->parent = nullptr;
  --p->childCount;
  // Comes after the links are changed, or the scan would find the leaving node again.
  Reindex(p, node->kind, node->name);
}

TREE_NODE* CTreeList::FindChild(TREE_NODE* parent, const char* name, int mode) {
  if (!parent || parent->kind != 1 || !name || !*name) return nullptr;
  const bool wantFile = mode == TREE_MAKE_FILE || mode == TREE_FIND_FILE;
  // Folders and files have separate keys, so a search for a file never returns a folder of that
  // name.
  ChildKey key{parent, wantFile ? 0 : 1, Fold(name)};
  auto it = m_mapChildren.find(key);
  if (it != m_mapChildren.end()) return it->second;
  const std::string& folded = key.name;
  if (mode == TREE_FIND_FOLDER || mode == TREE_FIND_FILE) return nullptr;
  if (mode != TREE_MAKE_FOLDER && mode != TREE_MAKE_FILE) return nullptr;
  TREE_NODE* n = NewNode(wantFile ? 0 : 1, folded);
  if (wantFile) SetType(n, GetPackageFileType(folded.c_str()));
  Link(parent, n);
  return n;
}

TREE_NODE* CTreeList::FindPath(const char* path, int mode) {
  if (!m_pRoot || !path || !*path) return nullptr;
  // Every element before the last is a folder. It is only looked up in the find modes but created
  // in the make modes, and folders made on the way stay even if the last step gives null.
  const int folderMode = (mode == TREE_FIND_FOLDER || mode == TREE_FIND_FILE) ? TREE_FIND_FOLDER : TREE_MAKE_FOLDER;
  TREE_NODE* cur = m_pRoot;
  const char* rest = path;
  while (cur) {
    // The element lives in a buffer that the next call overwrites, so it is used up before the
    // loop goes round. For "data/map/a.bmp" the loop enters "data" and "map", then gets null for
    // "a.bmp", which is handled with the caller's own mode.
    const char* elem = rest ? GetFirstPathElement(rest) : nullptr;
    if (!elem) return FindChild(cur, GetFileNameFromPath(path), mode);
    cur = FindChild(cur, elem, folderMode);
    // As the element routine skips a leading separator but this one does
    // not, a path with a leading separator looks for its first folder twice
    // and so finds nothing: package paths have none.
    rest = SkipFirstPathElement(rest);
  }
  return nullptr;
}

// ---- record fields ----

void CTreeList::SetIndex(TREE_NODE* n, int index) {
  // At most one of the two records exists, so testing both serves either record kind and does
  // nothing for a folder or null.
  if (n && n->full) n->full->index = index;
  if (n && n->brief) n->brief->index = index;
}
int CTreeList::GetIndex(const TREE_NODE* n) const {
  // Without a record the result is 0, which is also a valid index, so callers that use it must
  // check the kind first.
  return n && n->full ? n->full->index : n && n->brief ? n->brief->index : 0;
}
void CTreeList::SetType(TREE_NODE* n, int type) {
  if (n && n->full) n->full->type = type;
  if (n && n->brief) n->brief->type = type;
}
int CTreeList::GetType(const TREE_NODE* n) const {
  return n && n->full ? n->full->type : n && n->brief ? n->brief->type : 0;
}
void CTreeList::SetDateTime(TREE_NODE* n, int year, int month, int day, int hour, int minute, int second) {
  if (!n || !n->full) return;
  TREE_FULL_RECORD& r = *n->full;
  r.year = year;
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.second = second;
  // "YYYY-MM-DD hh:mm:ss", built by hand: one per entry at start-up.
  char text[32];
  char* p = text;
  auto put = [&p](int v, int digits) {
    // A value that doesn't fit its digits is shown as zeros, while the numeric field above keeps
    // it unchanged.
    if (v < 0 || v >= (digits == 4 ? 10000 : 100)) v = 0;
    // Digits are filled from the right: 7 in two digits writes '7', then '0', giving "07".
    for (int d = digits - 1; d >= 0; --d, v /= 10) p[d] = char('0' + v % 10);
    p += digits;
  };
  put(year, 4);
  *p++ = '-';
  put(month, 2);
  *p++ = '-';
  put(day, 2);
  *p++ = ' ';
  put(hour, 2);
  *p++ = ':';
  put(minute, 2);
  *p++ = ':';
  put(second, 2);
  r.dateText.assign(text, p);
}
BOOL CTreeList::GetDateTime(const TREE_NODE* n, int* year, int* month, int* day, int* hour, int* minute,
                            int* second) const {
  // On failure the outputs are left untouched; on success null outputs are skipped.
  if (!n || !n->full) return FALSE;
  const TREE_FULL_RECORD& r = *n->full;
  for (auto [out, v] : {std::pair{year, r.year},
                        {month, r.month},
                        {day, r.day},
                        {hour, r.hour},
                        {minute, r.minute},
                        {second, r.second}})
    if (out) *out = v;
  return TRUE;
}
const char* CTreeList::GetDateText(const TREE_NODE* n) const {
  return n && n->full ? n->full->dateText.c_str() : nullptr;
}
void CTreeList::SetAttributes(TREE_NODE* n, BOOL folder, BOOL system, BOOL readOnly, BOOL hidden, BOOL archive) {
  if (!n || !n->full) return;
  TREE_FULL_RECORD& r = *n->full;
  r.folder = folder ? 1 : 0;
  r.system = system ? 1 : 0;
  r.readOnly = readOnly ? 1 : 0;
  r.hidden = hidden ? 1 : 0;
  r.archive = archive ? 1 : 0;
  // The letters follow a fixed order, so read-only with archive gives "RA". The folder attribute
  // has no letter.
  r.attrText.clear();
  if (system) r.attrText += 'S';
  if (readOnly) r.attrText += 'R';
  if (hidden) r.attrText += 'H';
  if (archive) r.attrText += 'A';
}
BOOL CTreeList::GetAttributes(const TREE_NODE* n, BOOL* folder, BOOL* system, BOOL* readOnly, BOOL* hidden,
                              BOOL* archive) const {
  if (!n || !n->full) return FALSE;
  const TREE_FULL_RECORD& r = *n->full;
  for (auto [out, v] : {std::pair{folder, r.folder},
                        {system, r.system},
                        {readOnly, r.readOnly},
                        {hidden, r.hidden},
                        {archive, r.archive}})
    if (out) *out = v;
  return TRUE;
}
const char* CTreeList::GetAttrText(const TREE_NODE* n) const {
  return n && n->full ? n->full->attrText.c_str() : nullptr;
}
void CTreeList::SetSizes(TREE_NODE* n, DWORD uncompressed, DWORD stored) {
  if (n && n->full) {
    n->full->uncompressedSize = uncompressed;
    n->full->storedSize = stored;
    // The text shows the unpacked size, such as "1024B".
    n->full->sizeText = std::to_string(uncompressed) + "B";
  }
  if (n && n->brief) {
    n->brief->uncompressedSize = uncompressed;
    n->brief->storedSize = stored;
  }
}
DWORD CTreeList::GetStoredSize(const TREE_NODE* n) const {
  return n && n->full ? n->full->storedSize : n && n->brief ? n->brief->storedSize : 0;
}
DWORD CTreeList::GetUncompressedSize(const TREE_NODE* n) const {
  return n && n->full ? n->full->uncompressedSize : n && n->brief ? n->brief->uncompressedSize : 0;
}
const char* CTreeList::GetSizeText(const TREE_NODE* n) const {
  return n && n->full ? n->full->sizeText.c_str() : nullptr;
}
void CTreeList::SetDataPosition(TREE_NODE* n, DWORD position) {
  if (n && n->full) n->full->dataPosition = position;
  if (n && n->brief) n->brief->dataPosition = position;
}
DWORD CTreeList::GetDataPosition(const TREE_NODE* n) const {
  return n && n->full ? n->full->dataPosition : n && n->brief ? n->brief->dataPosition : 0;
}
void CTreeList::SetComment(TREE_NODE* n, const char* comment) {
  // A std::string can't be assigned from a null pointer, so null becomes an empty comment.
  if (n && n->full) n->full->comment = comment ? comment : "";
}
const char* CTreeList::GetComment(const TREE_NODE* n) const {
  return n && n->full ? n->full->comment.c_str() : nullptr;
}
void CTreeList::SetPicDesc(TREE_NODE* n, int width, int height, int bits) {
  if (n && n->full) n->full->picText = Printf("%dx%dx%db bmp", width, height, bits);
}
const char* CTreeList::GetPicDesc(const TREE_NODE* n) const {
  return n && n->full ? n->full->picText.c_str() : nullptr;
}

// ---- editing operations ----

int CTreeList::GetRemovedFlag(int index) const {
  return index >= 0 && size_t(index) < m_arRemoved.size() ? m_arRemoved[size_t(index)] : 0;
}

const char* CTreeList::GetRenamedPath(int index) const {
  // Null means either an index outside the table or a file whose path was never recorded. A
  // returned pointer lasts until that path is recorded again, Reserve is called or the list is
  // destroyed.
  if (index < 0 || size_t(index) >= m_arRenamed.size() || !m_arRenamed[size_t(index)]) return nullptr;
  return m_arRenamed[size_t(index)]->c_str();
}

template <class F>
static void ForEachBelow(TREE_NODE* node, F f) {
  // Visits the node itself and everything under it, with its own stack instead of recursion so
  // that deep nesting can't exhaust the call stack.
  std::vector<TREE_NODE*> todo{node};
  while (!todo.empty()) {
    TREE_NODE* n = todo.back();
    todo.pop_back();
    // The children are read after this call, so f must not free the node.
    f(n);
    for (TREE_NODE* c = n->firstChild; c; c = c->next) todo.push_back(c);
  }
}

void CTreeList::MarkRemoved(TREE_NODE* node) {
  ForEachBelow(node, [this](TREE_NODE* n) {
    // Folders have no index; GetIndex would return 0 for them and flag the file at entry 0.
    if (n->kind != 0) return;
    int i = GetIndex(n);
    if (i >= 0 && size_t(i) < m_arRemoved.size()) m_arRemoved[size_t(i)] = 1;
  });
}

void CTreeList::RemoveNode(TREE_NODE* node) {
  if (!node) return;
  // The file indexes are stored in the records, so they are read before anything is freed.
  MarkRemoved(node);
  if (node == m_pRoot) {
    RemoveAll();
    return;
  }
  // Takes the node out of its parent's list and the index first; FreeNode doesn't repair the
  // sibling links.
  Unlink(node);
  FreeNode(node);
}

std::string CTreeList::GetFullPath(const TREE_NODE* node) const {
  std::vector<const std::string*> parts;
  // Collects names from the node upwards and leaves out the root's, so the result is relative to
  // the root, and the root itself gives an empty string.
  for (const TREE_NODE* n = node; n && n != m_pRoot; n = n->parent) parts.push_back(&n->name);
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += **it;
  }
  return out;
}

// Renaming or moving a folder changes the path of every file below it, so each one is recorded.
// Only the latest path is kept per file.
void CTreeList::RecordPaths(TREE_NODE* node) {
  ForEachBelow(node, [this](TREE_NODE* n) {
    if (n->kind != 0) return;
    int i = GetIndex(n);
    if (i >= 0 && size_t(i) < m_arRenamed.size()) {
      delete m_arRenamed[size_t(i)];
      m_arRenamed[size_t(i)] = new std::string(GetFullPath(n));
    }
  });
}

BOOL CTreeList::IsBelow(const TREE_NODE* node, const TREE_NODE* ancestor) {
  // The walk starts at the node itself, so a folder counts as below itself and MoveNode refuses to
  // put it there.
  for (const TREE_NODE* n = node; n; n = n->parent)
    if (n == ancestor) return TRUE;
  return FALSE;
}

// Trims the caller's string in place before testing it: "  a.txt. " becomes "a.txt". A name of
// only dots and spaces ends up empty and is refused, as is one that starts with a dot.
BOOL CTreeList::CheckName(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  size_t lead = name.find_first_not_of(' ');
  name.erase(0, lead == std::string::npos ? name.size() : lead);
  if (name.empty() || name[0] == '.') {
    ZipMessageBox(m_hOwner, "Error", "You must input name.");
    return FALSE;
  }
  if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
    ZipMessageBox(m_hOwner, "Error", "The name can't include below characters:\n\\ / : * ? \" < > |");
    return FALSE;
  }
  return TRUE;
}

BOOL CTreeList::RenameNode(TREE_NODE* node, const char* newName) {
  if (!node || node == m_pRoot || !newName) return FALSE;
  std::string name = newName;
  if (!CheckName(name)) return FALSE;
  // Copied before the change, because the index entry under the old name has to be found again.
  const std::string old = node->name;
  node->name = Fold(name.c_str());
  node->nameLength = int(node->name.size());
  // The old name's entry passes to a namesake or goes, then the new name gets its own. Entries of
  // the node's children hold its address, not its name, so they stay valid.
  Reindex(node->parent, node->kind, old);
  Reindex(node->parent, node->kind, node->name);
  // The new name may have another extension.
  if (node->kind == 0) SetType(node, GetPackageFileType(node->name.c_str()));
  RecordPaths(node);
  return TRUE;
}

BOOL CTreeList::MoveNode(TREE_NODE* node, TREE_NODE* folder) {
  if (!node || !folder || node == m_pRoot || folder->kind != 1) return FALSE;
  if (IsBelow(folder, node)) {
    ZipMessageBox(m_hOwner, "Error",
                  "Can't remove selected item.\nThe destination folder is the sub-folder\nof the "
                  "selected item.");
    return FALSE;
  }
  for (TREE_NODE* c = folder->firstChild; c; c = c->next) {
    // Only a node of the same kind blocks the move. Skipping the node itself lets a move within
    // its present folder succeed.
    if (c != node && c->kind == node->kind && c->name == node->name) {
      std::string target = GetFullPath(folder);
      ZipMessageBox(m_hOwner, "Error", "\nCan't move %s to %s, \nin %s was has a same name %s.", node->name.c_str(),
                    target.c_str(), target.c_str(), node->kind == 1 ? "dir" : "file");
      return FALSE;
    }
  }
  // Unlink needs the old parent and neighbours, which Link overwrites, so the order matters. The
  // paths are recorded last, when the parent chain leads through the new folder.
  Unlink(node);
  Link(folder, node);
  RecordPaths(node);
  return TRUE;
}
