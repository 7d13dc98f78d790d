/*
 * Turns the paths the program uses into real file names under the program, media and user folders.
 * A path is first located under one of these roots and then walked component by component,
 * matching names without ASCII case through cached folder listings. Paths in the program folder
 * may be overlaid by the user folder: reads prefer the user's copy and writes go there. One
 * recursive mutex guards the cache, and code that changes the disk must call NotePathChanged.
 */
#include "plat/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>

#include "plat/big5.h"
#include "plat/config.h"
#include "plat/diag.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// On reaching this many folders the whole cache is dropped, not just the oldest entry.
constexpr size_t kCacheDirs = 4096;

// Recursive because ResolveUnder calls NotePathChanged while the lock is already held.
std::recursive_mutex g_mu;
std::unordered_map<std::string, std::vector<std::string>> g_listings;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Normalise(const std::string& dir) {
  // Empty means "not set" and must stay so; fs::absolute could turn it into a real folder.
  if (dir.empty()) return {};
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(dir), ec);
  if (ec) p = fs::path(dir);
  // Works on the text alone and follows no links. Trailing slashes go, but "/" itself stays.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string ExeDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Normalise(".");
  return Normalise(exe.parent_path().string());
}

// Empty parts vanish: "/a//b/" gives "a" and "b".
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == '/') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != '/') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string Join(const std::string& base, const std::string& name) {
  return base == "/" ? "/" + name : base + "/" + name;
}

// lstat sees the entry itself, so a dangling link exists here, while IsDir follows the link.
bool Exists(const std::string& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0;
}

bool IsDir(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result points into the cache. Use it before the next call that may refresh, erase or clear a
// listing.
const std::vector<std::string>* Listing(const std::string& dir, bool refresh) {
  auto it = g_listings.find(dir);
  if (it != g_listings.end() && !refresh) return &it->second;
  DIR* d = opendir(dir.c_str());
  if (!d) {
    // The folder can no longer be read, so its old listing must not answer later lookups.
    if (it != g_listings.end()) g_listings.erase(it);
    return nullptr;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(std::move(n));
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  if (g_listings.size() >= kCacheDirs) g_listings.clear();
  auto& slot = g_listings[dir];
  slot = std::move(names);
  return &slot;
}

// The spelling of name inside dir: exact, else the case-insensitive match.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
  // An exact spelling needs no listing and wins over names that differ only in case.
  if (Exists(Join(dir, name))) return name;
  // The second round reads the folder again, in case the cached listing misses a file made since
  // or names one that has gone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool cached = g_listings.count(dir) != 0;
    const auto* names = Listing(dir, attempt == 1);
    if (!names) return std::nullopt;
    std::vector<const std::string*> hits;
    for (const auto& n : *names)
      if (NameEqualNoCase(n, name)) hits.push_back(&n);
    if (!hits.empty()) {
      // The listing is sorted by byte, so the choice is stable: asked for "Save.dat", with
      // "SAVE.DAT" and "save.dat" present, it takes "SAVE.DAT".
      if (hits.size() > 1) {
        std::string msg =
            "path: several names match \"" + name + "\" in " + dir + "; using \"" + *hits.front() + "\"\n";
        DebugOut(msg.c_str());
      }
      if (Exists(Join(dir, *hits.front()))) return *hits.front();
    }
    if (!cached) break;  // the listing was fresh already
  }
  return std::nullopt;
}

enum class Mode { Read, Write };

// Resolves comps below base. For writes the last component may be new; with
// a mirror (the program folder behind the user folder) a missing directory
// that exists in the mirror is made, spelt as there.
std::optional<std::string> ResolveUnder(const std::string& base, const std::vector<std::string>& comps, Mode mode,
                                        const std::string* mirror) {
  std::string cur = base;
  // Follows the same components through the mirror, and becomes empty at the first one the mirror
  // lacks.
  std::optional<std::string> mcur;
  if (mirror) mcur = *mirror;
  for (size_t i = 0; i < comps.size(); ++i) {
    bool last = i + 1 == comps.size();
    std::optional<std::string> mname;
    if (mcur) {
      mname = FindEntry(*mcur, comps[i]);
      if (mname)
        mcur = Join(*mcur, *mname);
      else
        mcur.reset();
    }
    if (auto hit = FindEntry(cur, comps[i])) {
      cur = Join(cur, *hit);
      continue;
    }
    // A new last component keeps the caller's spelling. The file itself is not created here.
    if (mode == Mode::Write && last) return Join(cur, comps[i]);
    // For "SAVE/slot1.dat", with "save" in the mirror but not below base, base/save is made and
    // the walk goes on inside it. A folder the mirror lacks too ends in failure.
    if (mode == Mode::Write && mname && mcur && IsDir(*mcur)) {
      std::string made = Join(cur, *mname);
      // A failed mkdir is fine if the folder is there by now, for instance made by another
      // process.
      if (mkdir(made.c_str(), 0755) != 0 && !IsDir(made)) return std::nullopt;
      NotePathChanged(made);
      cur = made;
      continue;
    }
    return std::nullopt;
  }
  return cur;
}

struct Split3 {
  std::string root;  // the real root folder
  // Set when root is the program folder, the one root the user folder can overlay.
  bool programRoot = false;
  std::vector<std::string> comps;
};

std::optional<Split3> Locate(const char* path) {
  if (!path || !*path) return std::nullopt;
  std::string p = path;
  // Tested before backslashes are turned, so "\data\x" stays relative to the program folder and
  // only a real leading '/' is absolute.
  bool absolute = p[0] == '/';
  std::replace(p.begin(), p.end(), '\\', '/');
  std::vector<std::string> comps = Split(p);

  std::string prog = ProgramDir();
  Split3 out;
  if (!absolute) {
    out.root = prog;
    out.programRoot = true;
  } else {
    // The longest root that prefixes the path, component by component.
    size_t best = 0;
    bool found = false;
    std::string roots[3] = {prog, MediaRoot(), UserDir()};
    for (int r = 0; r < 3; ++r) {
      if (roots[r].empty()) continue;
      auto rc = Split(roots[r]);
      // A tie keeps the earlier root. With roots "/g" and "/g/user", the path "/g/user/a" belongs
      // to the second and leaves just "a".
      if (rc.size() > comps.size() || (found && rc.size() <= best)) continue;
      // Roots are compared exactly, with case; only the components below them are matched loosely.
      if (!std::equal(rc.begin(), rc.end(), comps.begin())) continue;
      found = true;
      best = rc.size();
      out.root = roots[r];
      out.programRoot = r == 0 || roots[r] == prog;
    }
    if (!found) {
      DebugOut(("path: outside the game folders, refused: " + std::string(path) + "\n").c_str());
      return std::nullopt;
    }
    comps.erase(comps.begin(), comps.begin() + long(best));
  }
  for (const auto& c : comps) {
    if (c == ".") continue;
    if (c == "..") {
      // ".." may cancel components below the root but not climb above it: "data/../x" becomes "x",
      // while "../x" is refused.
      if (out.comps.empty()) {
        DebugOut(("path: climbs out of the game folders, refused: " + std::string(path) + "\n").c_str());
        return std::nullopt;
      }
      out.comps.pop_back();
      continue;
    }
    out.comps.push_back(c);
  }
  return out;
}

bool Overlaid(const Split3& s, std::string* user) {
  if (!s.programRoot) return false;
  *user = UserDir();
  // With no user folder, or one equal to the program folder, there is a single tree and nothing to
  // overlay.
  return !user->empty() && *user != s.root;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  return bool(out);
}

}  // namespace

bool NameEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  while (i < a.size()) {
    size_t next = Big5NextIndex(a, i);
    if (next - i == 2) {
      // Both bytes of a pair must match exactly: the second can have the value of an ASCII letter,
      // and folding it would confuse two different characters.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
    i = next;
  }
  return true;
}

std::string ProgramDir() {
  const std::string& d = GetConfig().programDir;
  return d.empty() ? ExeDir() : Normalise(d);
}

std::string MediaRoot() {
  const std::string& d = GetConfig().mediaRoot;
  return d.empty() ? ProgramDir() : Normalise(d);
}

// Empty when no user folder is configured; WritableDir then falls back to the program folder.
std::string UserDir() { return Normalise(GetConfig().userDir); }

std::string WritableDir() {
  std::string u = UserDir();
  return u.empty() ? ProgramDir() : u;
}

std::optional<std::string> Resolve(const char* path, bool forWrite) {
  return ResolveForOpen(path, forWrite ? OpenIntent::Write : OpenIntent::Read);
}

std::optional<std::string> ResolveForOpen(const char* path, OpenIntent intent) {
  std::lock_guard<std::recursive_mutex> lock(g_mu);
  auto loc = Locate(path);
  if (!loc) return std::nullopt;
  std::string user;
  bool overlay = Overlaid(*loc, &user);
  if (!overlay) {
    if (intent == OpenIntent::Read) return ResolveUnder(loc->root, loc->comps, Mode::Read, nullptr);
    if (intent == OpenIntent::Write) return ResolveUnder(loc->root, loc->comps, Mode::Write, nullptr);
    // Without an overlay the file is updated in place, or gets a new name if it does not exist.
    if (auto hit = ResolveUnder(loc->root, loc->comps, Mode::Read, nullptr)) return hit;
    return ResolveUnder(loc->root, loc->comps, Mode::Write, nullptr);
  }
  switch (intent) {
    case OpenIntent::Read:
      // The user's copy hides the one in the program folder.
      if (auto hit = ResolveUnder(user, loc->comps, Mode::Read, nullptr)) return hit;
      return ResolveUnder(loc->root, loc->comps, Mode::Read, nullptr);
    // The program folder serves just as the mirror that shows which subfolders may be created.
    case OpenIntent::Write: return ResolveUnder(user, loc->comps, Mode::Write, &loc->root);
    case OpenIntent::Update: {
      if (auto hit = ResolveUnder(user, loc->comps, Mode::Read, nullptr)) return hit;
      auto target = ResolveUnder(user, loc->comps, Mode::Write, &loc->root);
      if (!target) return std::nullopt;
      // The first update of a file present only in the program folder copies it to the user
      // folder, so appending or editing starts from the existing content and the original stays as
      // it was. A failed copy fails the whole call.
      if (auto orig = ResolveUnder(loc->root, loc->comps, Mode::Read, nullptr)) {
        if (!IsDir(*orig) && !CopyFile(*orig, *target)) return std::nullopt;
        NotePathChanged(*target);
      }
      return target;
    }
  }
  return std::nullopt;
}

std::vector<std::string> ResolveDirectories(const char* path) {
  std::lock_guard<std::recursive_mutex> lock(g_mu);
  std::vector<std::string> out;
  auto loc = Locate(path);
  if (!loc) return out;
  std::string user;
  // The user folder goes in first; FindFirstFileA relies on this order to let its files hide those
  // of the program folder.
  if (Overlaid(*loc, &user)) {
    auto hit = ResolveUnder(user, loc->comps, Mode::Read, nullptr);
    if (hit && IsDir(*hit)) out.push_back(*hit);
  }
  auto hit = ResolveUnder(loc->root, loc->comps, Mode::Read, nullptr);
  if (hit && IsDir(*hit)) out.push_back(*hit);
  return out;
}

void NotePathChanged(const std::string& realPath) {
  std::lock_guard<std::recursive_mutex> lock(g_mu);
  fs::path p(realPath);
  // The parent's listing may have gained or lost this name, and if the path is a folder its own
  // listing is out of date as well.
  g_listings.erase(p.parent_path().string());
  g_listings.erase(realPath);
}

void ClearPathCache() {
  std::lock_guard<std::recursive_mutex> lock(g_mu);
  g_listings.clear();
}

}  // namespace plat
