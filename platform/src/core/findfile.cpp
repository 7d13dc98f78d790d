/*
 * Implements the Win32 calls for finding, deleting and moving files on top of POSIX. A search
 * collects its full result in FindFirstFileA, and FindNextFileA then hands out the stored entries
 * until FindClose frees them. Paths go through the plat resolver, so a search can merge several
 * real folders, while delete and move act only on files below the writable folder and report their
 * changes to the path cache.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "plat/big5.h"
#include "plat/fault.h"
#include "plat/paths.h"
#include "win32/win_api.h"

namespace {

// Matches are gathered up front, so files that come or go during the walk do not change it. next
// is the index of the entry to hand out next.
struct FindState {
  std::vector<WIN32_FIND_DATAA> hits;
  size_t next = 0;
};

std::mutex g_mu;
// Handles still open. A handle is looked up here before it is dereferenced, so a closed or foreign
// one just fails.
std::unordered_set<FindState*> g_finds;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// '*' and '?' over characters (a Big5 character is one), ASCII letters
// without case, everything else exact.
bool Glob(std::string_view pat, std::string_view name) {
  // starP is the pattern position after the latest '*', and starN the place in name up to which
  // that '*' reaches.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pat.size()) {
      size_t pn = plat::Big5NextIndex(pat, p);
      size_t nn = plat::Big5NextIndex(name, n);
      bool match;
      if (pat[p] == '?')
        match = true, pn = p + 1;
      else if (pn - p == 2 || nn - n == 2)
        match = pat.substr(p, pn - p) == name.substr(n, nn - n);
      else
        match = Lower(pat[p]) == Lower(name[n]);
      if (match) {
        p = pn;
        n = nn;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    // On a mismatch the latest '*' takes in one more character and matching restarts behind it.
    // For "*.sav" and "a.b.sav" the first '.' fits but 's' against 'b' fails; the star then grows
    // until it covers "a.b" and the rest matches.
    p = starP;
    starN = plat::Big5NextIndex(name, starN);
    n = starN;
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  // Only stars may be left over once the name is used up.
  return p == pat.size();
}

void FileTime(time_t t, FILETIME* ft) {
  // FILETIME counts 100-nanosecond steps from 1601; the constant is the number of seconds from
  // there to 1970. A time_t of 0 becomes 116444736000000000.
  uint64_t v = (uint64_t(t) + 11644473600ull) * 10000000ull;
  ft->dwLowDateTime = DWORD(v);
  ft->dwHighDateTime = DWORD(v >> 32);
}

bool Fill(const std::string& dir, const std::string& name, WIN32_FIND_DATAA* d) {
  struct stat st {};
  std::string full = dir + "/" + name;
  if (stat(full.c_str(), &st) != 0) return false;
  std::memset(d, 0, sizeof *d);
  d->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  if (access(full.c_str(), W_OK) != 0) d->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  FileTime(st.st_ctime, &d->ftCreationTime);
  FileTime(st.st_atime, &d->ftLastAccessTime);
  FileTime(st.st_mtime, &d->ftLastWriteTime);
  d->nFileSizeHigh = DWORD(uint64_t(st.st_size) >> 32);
  d->nFileSizeLow = DWORD(uint64_t(st.st_size));
  // A longer name is cut, and the zero left by the memset ends it.
  size_t n = std::min(name.size(), size_t(MAX_PATH - 1));
  std::memcpy(d->cFileName, name.data(), n);
  return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) return INVALID_HANDLE_VALUE;
  // The folder part keeps its backslashes: a leading one means the program
  // folder, a leading '/' an absolute path.
  std::string p = pattern;
  size_t slash = p.find_last_of("\\/");
  std::string dir = slash == std::string::npos ? "." : p.substr(0, slash + 1);
  std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
  if (last.empty()) return INVALID_HANDLE_VALUE;
  // Without a wildcard the last part must equal the whole name, ignoring ASCII case.
  bool wild = last.find_first_of("*?") != std::string::npos;

  auto* st = new FindState;
  std::vector<std::string> seen;
  // Folders come in order of precedence, so a name already taken from an earlier one hides its
  // namesakes in later ones.
  for (const std::string& real : plat::ResolveDirectories(dir.c_str())) {
    DIR* d = opendir(real.c_str());
    if (!d) continue;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      if (wild ? Glob(last, n) : plat::NameEqualNoCase(last, n)) names.push_back(std::move(n));
    }
    closedir(d);
    // readdir promises no order; sorting makes the result repeatable within each folder.
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
      bool hidden =
          std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return plat::NameEqualNoCase(s, n); });
      WIN32_FIND_DATAA fd;
      // An entry that cannot be read by stat, such as a dangling link, is not put in seen, so a
      // namesake in a later folder can still appear.
      if (hidden || !Fill(real, n, &fd)) continue;
      seen.push_back(n);
      st->hits.push_back(fd);
    }
  }
  if (st->hits.empty()) {
    delete st;
    return INVALID_HANDLE_VALUE;
  }
  *data = st->hits[0];
  st->next = 1;
  // The search itself needs no lock, because no one else knows st before it is inserted.
  std::lock_guard<std::mutex> lock(g_mu);
  g_finds.insert(st);
  return st;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  std::lock_guard<std::mutex> lock(g_mu);
  auto* st = static_cast<FindState*>(find);
  if (!data || !g_finds.count(st) || st->next >= st->hits.size()) return FALSE;
  *data = st->hits[st->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  std::lock_guard<std::mutex> lock(g_mu);
  auto* st = static_cast<FindState*>(find);
  // Erasing first makes a second close of the same handle return FALSE instead of freeing it
  // twice.
  if (!g_finds.erase(st)) return FALSE;
  delete st;
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  auto real = plat::Resolve(path, false);
  if (!real) return FALSE;
  // The added slash makes the prefix a whole folder name: "/u/game/" does not match "/u/game2/a".
  // A file found only in a separate program folder is refused here.
  std::string w = plat::WritableDir() + "/";
  if (real->compare(0, w.size(), w) != 0) return FALSE;
  if (unlink(real->c_str()) != 0) return FALSE;
  plat::NotePathChanged(*real);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  // Any mode other than None fails the call before either path is looked up.
  if (plat::TakeFault("MoveFileExA") != plat::FaultMode::None) return FALSE;
  auto src = plat::Resolve(from, false);
  auto dst = plat::Resolve(to, true);
  if (!src || !dst) return FALSE;
  const std::string w = plat::WritableDir() + "/";
  if (src->compare(0, w.size(), w) != 0 || dst->compare(0, w.size(), w) != 0) return FALSE;
  // rename replaces an existing target silently, so without the replace flag this has to be
  // checked first.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && access(dst->c_str(), F_OK) == 0) return FALSE;
  if (std::rename(src->c_str(), dst->c_str()) != 0) return FALSE;
  plat::NotePathChanged(*src);
  plat::NotePathChanged(*dst);
  // Syncing the folder pushes the new directory entry to disk. If the folder cannot be opened the
  // call still succeeds, since the move is already done.
  if (flags & MOVEFILE_WRITE_THROUGH) {
    const std::string folder = dst->substr(0, dst->find_last_of('/'));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}
