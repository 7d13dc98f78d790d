// The framework's collections the game uses: CArray, CStringArray, the
// pointer lists with POSITION, and CMapWordToOb.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "mfc/mfc_object.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"

// An opaque place in a list or map; NULL means "none".
struct __POSITION {};
using POSITION = __POSITION*;

namespace plat {
// Out-of-range element access is a porting fault: say where and stop.
[[noreturn]] inline void CollectionRangeFault(const char* what, long long i, long long n) {
  // The range printed is the valid one, so index 5 in a collection of 5 reads "index 5 outside
  // 0..4", and an empty collection shows "0..-1".
  std::fprintf(stderr, "%s: index %lld outside 0..%lld\n", what, i, n - 1);
  std::abort();
}
}  // namespace plat

// A vector behind the framework's interface. Calls that lengthen the array may move its storage,
// so references and GetData pointers taken earlier must not be used after them.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray& o) : CObject(), m_v(o.m_v) {}
  CArray& operator=(const CArray& o) {
    m_v = o.m_v;
    return *this;
  }

  int GetSize() const { return int(m_v.size()); }
  int GetCount() const { return int(m_v.size()); }
  // Gives -1 for an empty array, so a loop running while i <= GetUpperBound() does no passes.
  int GetUpperBound() const { return int(m_v.size()) - 1; }
  BOOL IsEmpty() const { return m_v.empty(); }
  // New elements are value-initialised (zero for plain data); grow is
  // accepted and ignored.
  void SetSize(int n, int /*grow*/ = -1) { m_v.resize(n > 0 ? size_t(n) : 0); }

  int Add(ARG_TYPE e) {
    // TYPE(e) makes the copy before the vector grows, so e may refer to an element of this same
    // array.
    m_v.push_back(TYPE(e));
    return int(m_v.size()) - 1;
  }
  // Returns the index where the first appended element lands: appending 2 elements to an array of
  // 3 returns 3.
  int Append(const CArray& o) {
    int at = GetSize();
    m_v.insert(m_v.end(), o.m_v.begin(), o.m_v.end());
    return at;
  }
  void Copy(const CArray& o) {
    if (&o != this) m_v = o.m_v;
  }
  // An index past the end first pads the gap with value-initialised elements: with 2 elements,
  // InsertAt(5, e) fills 2 to 4 and ends with a size of 6. A count of zero or less inserts
  // nothing, though the padding still happens.
  void InsertAt(int i, ARG_TYPE e, int count = 1) {
    if (i < 0) Fault(i);
    if (size_t(i) > m_v.size()) m_v.resize(size_t(i));
    m_v.insert(m_v.begin() + i, size_t(count > 0 ? count : 0), TYPE(e));
  }
  void RemoveAt(int i, int count = 1) {
    // This comes before the range test, so removing nothing is accepted at whatever index is
    // given.
    if (count <= 0) return;
    // The whole range must lie inside the array: with 4 elements, RemoveAt(3, 2) faults because 3
    // + 2 exceeds 4, and nothing is erased.
    if (i < 0 || i + count > GetSize()) Fault(i);
    m_v.erase(m_v.begin() + i, m_v.begin() + i + count);
  }
  // Clearing keeps the vector's capacity for refilling; FreeExtra is the request to give it back.
  void RemoveAll() { m_v.clear(); }
  void FreeExtra() { m_v.shrink_to_fit(); }

  const TYPE& GetAt(int i) const { return m_v[Check(i)]; }
  TYPE& GetAt(int i) { return m_v[Check(i)]; }
  void SetAt(int i, ARG_TYPE e) { m_v[Check(i)] = e; }
  TYPE& ElementAt(int i) { return m_v[Check(i)]; }
  const TYPE& ElementAt(int i) const { return m_v[Check(i)]; }
  // Unlike SetAt, this accepts an index past the end: with 3 elements, index 5 grows the array to
  // 6 and leaves 3 and 4 value-initialised.
  void SetAtGrow(int i, ARG_TYPE e) {
    if (i < 0) Fault(i);
    if (size_t(i) >= m_v.size()) m_v.resize(size_t(i) + 1);
    m_v[size_t(i)] = e;
  }
  TYPE& operator[](int i) { return m_v[Check(i)]; }
  const TYPE& operator[](int i) const { return m_v[Check(i)]; }
  TYPE* GetData() { return m_v.data(); }
  const TYPE* GetData() const { return m_v.data(); }

 private:
  // The bounds test behind GetAt, SetAt, ElementAt and operator[]. It runs in every build, and an
  // index equal to the size faults too.
  size_t Check(int i) const {
    if (i < 0 || size_t(i) >= m_v.size()) Fault(i);
    return size_t(i);
  }
  [[noreturn]] void Fault(int i) const { plat::CollectionRangeFault("CArray", i, GetSize()); }

  std::vector<TYPE> m_v;
};

class CStringArray : public CArray<CString, const CString&> {};

// A doubly linked list of void*. A POSITION is a node; it stays valid until
// that node is removed.
class CPtrList : public CObject {
 public:
  explicit CPtrList(int /*blockSize*/ = 10) {}
  // A memberwise copy would share the nodes, and both destructors would then run RemoveAll on
  // them.
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;
  ~CPtrList() override { RemoveAll(); }

  int GetCount() const { return m_count; }
  int GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  // The reference is to the node's own slot, so assigning to GetHead() replaces the stored pointer
  // in place. An empty list faults.
  void*& GetHead() { return Need(m_head)->data; }
  void* GetHead() const { return Need(m_head)->data; }
  void*& GetTail() { return Need(m_tail)->data; }
  void* GetTail() const { return Need(m_tail)->data; }

  void* RemoveHead();
  void* RemoveTail();
  // On an empty list m_head is NULL, so this relies on InsertBefore taking NULL as the head;
  // AddTail relies on InsertAfter in the same way.
  POSITION AddHead(void* p) { return InsertBefore(Pos(m_head), p); }
  POSITION AddTail(void* p) { return InsertAfter(Pos(m_tail), p); }
  void RemoveAll();

  POSITION GetHeadPosition() const { return Pos(m_head); }
  POSITION GetTailPosition() const { return Pos(m_tail); }
  // Returns the element at pos and moves pos to the next (or previous) one.
  void*& GetNext(POSITION& pos) {
    Node* n = Need(Nd(pos));
    // pos moves on before the caller sees the element, so the caller may remove the returned node
    // and keep iterating. After the last node pos is NULL, which ends the loop.
    pos = Pos(n->next);
    return n->data;
  }
  void* GetNext(POSITION& pos) const {
    Node* n = Need(Nd(pos));
    pos = Pos(n->next);
    return n->data;
  }
  void*& GetPrev(POSITION& pos) {
    Node* n = Need(Nd(pos));
    pos = Pos(n->prev);
    return n->data;
  }
  void* GetPrev(POSITION& pos) const {
    Node* n = Need(Nd(pos));
    pos = Pos(n->prev);
    return n->data;
  }
  void*& GetAt(POSITION pos) { return Need(Nd(pos))->data; }
  void* GetAt(POSITION pos) const { return Need(Nd(pos))->data; }
  void SetAt(POSITION pos, void* p) { Need(Nd(pos))->data = p; }
  void RemoveAt(POSITION pos);
  // A NULL pos inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION pos, void* p);
  POSITION InsertAfter(POSITION pos, void* p);
  POSITION Find(void* p, POSITION startAfter = nullptr) const;
  POSITION FindIndex(int index) const;

 private:
  struct Node {
    Node* next;
    Node* prev;
    void* data;
  };
  // A POSITION is just the node's address under another type; Nd turns it back.
  static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* Nd(POSITION p) { return reinterpret_cast<Node*>(p); }
  // Only NULL is caught here. The caller must pass a position whose node is still in this list.
  static Node* Need(Node* n) {
    if (!n) plat::CollectionRangeFault("CPtrList (empty list or NULL POSITION)", 0, 0);
    return n;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int m_count = 0;
};

// The typed face of a pointer list.
template <class BASE, class TYPE>
class CTypedPtrList : public BASE {
 public:
  explicit CTypedPtrList(int blockSize = 10) : BASE(blockSize) {}

  // Views the node's void* slot as a TYPE, so writes through the reference reach the list. TYPE
  // must therefore be an object pointer type. The const overloads return a converted copy instead.
  TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE::GetHead()); }
  TYPE GetHead() const { return static_cast<TYPE>(BASE::GetHead()); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE::GetTail()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE::GetTail()); }
  TYPE RemoveHead() { return static_cast<TYPE>(BASE::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE::RemoveTail()); }
  // Elements pass through void*, which drops any base-class adjustment, so they must be read back
  // as the same TYPE they were stored as.
  POSITION AddHead(TYPE p) { return BASE::AddHead(p); }
  POSITION AddTail(TYPE p) { return BASE::AddTail(p); }
  TYPE& GetNext(POSITION& pos) { return reinterpret_cast<TYPE&>(BASE::GetNext(pos)); }
  TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(BASE::GetNext(pos)); }
  TYPE& GetPrev(POSITION& pos) { return reinterpret_cast<TYPE&>(BASE::GetPrev(pos)); }
  TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(BASE::GetPrev(pos)); }
  TYPE& GetAt(POSITION pos) { return reinterpret_cast<TYPE&>(BASE::GetAt(pos)); }
  TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(BASE::GetAt(pos)); }
  void SetAt(POSITION pos, TYPE p) { BASE::SetAt(pos, p); }
  POSITION InsertBefore(POSITION pos, TYPE p) { return BASE::InsertBefore(pos, p); }
  POSITION InsertAfter(POSITION pos, TYPE p) { return BASE::InsertAfter(pos, p); }
  POSITION Find(TYPE p, POSITION startAfter = nullptr) const { return BASE::Find(p, startAfter); }
};

// 16-bit key to CObject*. The map owns nothing; iteration runs in key order.
class CMapWordToOb : public CObject {
 public:
  explicit CMapWordToOb(int /*blockSize*/ = 10) {}

  int GetCount() const { return int(m_map.size()); }
  int GetSize() const { return int(m_map.size()); }
  BOOL IsEmpty() const { return m_map.empty(); }
  // On a miss value is left as it was, so callers must test the result or set value beforehand.
  BOOL Lookup(WORD key, CObject*& value) const {
    auto it = m_map.find(key);
    if (it == m_map.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  // A missing key is inserted with a null pointer, so even a read can raise GetCount; Lookup tests
  // for a key without adding it.
  CObject*& operator[](WORD key) { return m_map[key]; }
  void SetAt(WORD key, CObject* value) { m_map[key] = value; }
  BOOL RemoveKey(WORD key) { return m_map.erase(key) ? TRUE : FALSE; }
  void RemoveAll() { m_map.clear(); }

  // Starts at the smallest key, or NULL for an empty map. The key is widened before one is added,
  // so key 0 gives 1 and key 65535 gives 65536 without wrapping to NULL.
  POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Pos(m_map.begin()->first); }
  void GetNextAssoc(POSITION& pos, WORD& key, CObject*& value) const;

 private:
  // A position carries the key plus one, so key 0 is not NULL.
  static POSITION Pos(WORD key) { return reinterpret_cast<POSITION>(uintptr_t(key) + 1); }
  // The ordered map is what makes iteration follow key order; a hashed container would lose that.
  std::map<WORD, CObject*> m_map;
};
