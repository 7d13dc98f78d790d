/*
 * Provides a repeatable rand whose results can be queued ahead of time, and an fopen that sends
 * the path through the folder rules before it opens the real file.
 */
#include "plat/crt.h"

#include <cstring>
#include <deque>

#include "plat/paths.h"

namespace plat {

namespace {
uint32_t g_seed = 1;
std::deque<int> g_queued;
}  // namespace

int rand() {
  if (!g_queued.empty()) {
    // The mask keeps a queued value within 0 to kRandMax; the seed does not move while the queue
    // lasts.
    const int r = g_queued.front() & kRandMax;
    g_queued.pop_front();
    return r;
  }
  // With seed 1 this gives 2745024, whose upper half is 41, the first result.
  g_seed = g_seed * 214013u + 2531011u;
  return int((g_seed >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { g_seed = seed; }

void QueueRandResults(const int* values, size_t count) {
  for (size_t i = 0; i < count; ++i) g_queued.push_back(values[i]);
}
void ClearRandQueue() { g_queued.clear(); }
size_t RandQueueLength() { return g_queued.size(); }

}  // namespace plat

FILE* plat_fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  plat::OpenIntent intent = plat::OpenIntent::Read;
  // 'w' is tested first so that "w+" counts as a plain write: the old content is thrown away and
  // need not be carried over.
  if (std::strchr(mode, 'w'))
    intent = plat::OpenIntent::Write;
  else if (std::strchr(mode, 'a') || std::strchr(mode, '+'))
    intent = plat::OpenIntent::Update;
  auto real = plat::ResolveForOpen(path, intent);
  if (!real) return nullptr;
  FILE* f = std::fopen(real->c_str(), mode);
  // The open may have created the file, so cached folder listings must forget it was absent.
  if (f && intent != plat::OpenIntent::Read) plat::NotePathChanged(*real);
  return f;
}
