#include "frame/DeferDelete.h"

#include <utility>
#include <vector>

namespace {

struct Retired {
  void* p;
  DeferredDeleter del;
};

// Never destroyed, so what waits at exit is still reachable, not leaked.
std::vector<Retired>& List() {
  static auto* list = new std::vector<Retired>;
  return *list;
}

}  // namespace

void DeferDeleteRaw(void* p, DeferredDeleter del) {
  if (p && del) List().push_back({p, del});
}

void FreeDeferred() {
  // A destructor may retire more; take the list each round so nothing it
  // adds is lost or freed twice.
  while (!List().empty()) {
    std::vector<Retired> batch;
    batch.swap(List());
    for (const Retired& r : batch) r.del(r.p);
  }
}

size_t DeferredCount() { return List().size(); }
