// Objects that a call on the stack may still be running in (a screen that
// pops itself, the map under it, a script or game state replaced from its
// own poll) are retired here: the caller undoes their effect on the game at
// once and hands the memory over, and the frame frees it after it was shown.
#pragma once

#include <cstddef>

using DeferredDeleter = void (*)(void*);

// Keeps p until the next FreeDeferred; null is ignored.
void DeferDeleteRaw(void* p, DeferredDeleter del);

template <class T>
void DeferDelete(T* p) {
  if (p) DeferDeleteRaw(p, [](void* q) { delete static_cast<T*>(q); });
}

// Delete-and-null with the memory deferred: the pointer is null at once.
template <class T>
void DeferSafeDelete(T*& p) {
  DeferDelete(p);
  p = nullptr;
}

// Frees everything retired so far, oldest first, and whatever those
// destructors retire in turn.
void FreeDeferred();
// Objects waiting to be freed.
size_t DeferredCount();
