/*
 * Implements a doubly linked list of pointers and the stepping through a map keyed by WORD. A list
 * POSITION stands for a node and null means no node; the list frees its nodes but not what their
 * data points to.
 */
#include "mfc/mfc_coll.h"

void* CPtrList::RemoveHead() {
  Node* n = Need(m_head);
  // Taken out first, since RemoveAt deletes the node.
  void* p = n->data;
  RemoveAt(Pos(n));
  return p;
}

void* CPtrList::RemoveTail() {
  Node* n = Need(m_tail);
  void* p = n->data;
  RemoveAt(Pos(n));
  return p;
}

void CPtrList::RemoveAll() {
  for (Node* n = m_head; n;) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  m_head = m_tail = nullptr;
  m_count = 0;
}

// A missing neighbour means the node was at that end, so m_head or m_tail is changed in place of
// the neighbour's link.
void CPtrList::RemoveAt(POSITION pos) {
  Node* n = Need(Nd(pos));
  (n->prev ? n->prev->next : m_head) = n->next;
  (n->next ? n->next->prev : m_tail) = n->prev;
  delete n;
  --m_count;
}

// A null position means the head; in an empty list the new node becomes head and tail.
POSITION CPtrList::InsertBefore(POSITION pos, void* p) {
  Node* at = Nd(pos);
  if (!at) at = m_head;
  Node* n = new Node{at, at ? at->prev : nullptr, p};
  (n->prev ? n->prev->next : m_head) = n;
  (at ? at->prev : m_tail) = n;
  ++m_count;
  return Pos(n);
}

POSITION CPtrList::InsertAfter(POSITION pos, void* p) {
  Node* at = Nd(pos);
  if (!at) at = m_tail;
  Node* n = new Node{at ? at->next : nullptr, at, p};
  (n->next ? n->next->prev : m_tail) = n;
  (at ? at->next : m_head) = n;
  ++m_count;
  return Pos(n);
}

// The search starts behind startAfter, so passing the last result back finds the next duplicate.
POSITION CPtrList::Find(void* p, POSITION startAfter) const {
  Node* n = startAfter ? Nd(startAfter)->next : m_head;
  for (; n; n = n->next)
    if (n->data == p) return Pos(n);
  return nullptr;
}

POSITION CPtrList::FindIndex(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  Node* n = m_head;
  while (index-- > 0) n = n->next;
  return Pos(n);
}

void CMapWordToOb::GetNextAssoc(POSITION& pos, WORD& key, CObject*& value) const {
  // A position is the key plus one, so 1 looks up key 0 and null stays free to mean the end. If
  // the key is gone, the walk ends with key and value untouched.
  auto it = pos ? m_map.find(WORD(reinterpret_cast<uintptr_t>(pos) - 1)) : m_map.end();
  if (it == m_map.end()) {
    pos = nullptr;
    return;
  }
  key = it->first;
  value = it->second;
  ++it;
  pos = it == m_map.end() ? nullptr : Pos(it->first);
}
