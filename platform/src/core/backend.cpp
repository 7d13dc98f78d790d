/*
 * Owns the one active backend and forwards calls to it, answering Cancel or an empty text when
 * none is set.
 */
#include "plat/backend.h"

#include <cstring>

#include "plat/big5.h"

namespace plat {

namespace {
std::unique_ptr<Backend> g_backend;
}

Backend* GetBackend() { return g_backend.get(); }
void SetBackend(std::unique_ptr<Backend> backend) { g_backend = std::move(backend); }

int RunNameDialog(NameDialogRequest req, char* buf, int maxBytes) {
  if (!g_backend || !buf || maxBytes < 0) return kNameDialogCancel;
  req.maxBytes = maxBytes;
  // The buffer needs maxBytes + 1 bytes, the last for the terminator written below.
  req.text.assign(buf, strnlen(buf, size_t(maxBytes)));
  std::string text;
  int r = g_backend->RunNameDialog(req, &text);
  if (r != kNameDialogOk) return kNameDialogCancel;
  // The backends keep to the limit; cut again (between characters) so a
  // buffer can never overflow.
  size_t keep = 0;
  // With a limit of 5, three two-byte characters end at 2, 4 and 6, so keep stops at 4.
  for (size_t next; keep < text.size() && (next = Big5NextIndex(text, keep)) <= size_t(maxBytes);) keep = next;
  text.resize(keep);
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  return kNameDialogOk;
}

std::string ImeDescription() { return g_backend ? g_backend->ImeDescription() : std::string(); }

}  // namespace plat
