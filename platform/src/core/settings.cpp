/*
 * Keeps program settings in an ini-style text file. Nothing is cached: a read or write parses the
 * file afresh through Load, and a write edits one entry in the parsed list and hands the whole
 * list to Save, which replaces the file by rename. Lines that are not edited go back with their
 * text as read, so comments and layout survive. Values carry their type as a prefix, "dword:" or
 * "sz:", and a read that expects the other type answers WrongType. One line that cannot be parsed
 * makes the whole file count as damaged and empty.
 */
#include "plat/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "plat/diag.h"
#include "plat/paths.h"

namespace plat {

namespace {

constexpr size_t kMaxFile = 1 << 20;
// Save looks at this on each write. False skips the fsync, which is quicker but can lose a fresh
// write in a power cut.
bool g_syncWrites = true;

// Save writes text alone; the other fields serve the lookups. Code that changes a value must
// rebuild text too, as Write does.
struct Line {
  enum Kind { Other, Header, Value } kind = Other;
  std::string text;     // the line as read (without its line end)
  std::string section;  // Header
  std::string name;     // Value
  std::string value;    // Value
};

struct File {
  std::vector<Line> lines;
  bool exists = false;
  // When set, lines is empty, and the next Save moves the old file to ".bad" before the new one
  // takes its place.
  bool damaged = false;
};

// Strips spaces and tabs only; a string of nothing else gives an empty one.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool ParseLine(const std::string& raw, Line* out) {
  out->text = raw;
  std::string t = Trim(raw);
  if (t.empty() || t[0] == ';' || t[0] == '#') {
    out->kind = Line::Other;
    return true;
  }
  if (t[0] == '[') {
    // A lone "[" fails here as well, so the substr below has both brackets to cut off: "[]" gives
    // the empty section name.
    if (t.back() != ']') return false;
    out->kind = Line::Header;
    out->section = Trim(t.substr(1, t.size() - 2));
    return true;
  }
  // Only the first '=' splits, so "a = b=c" gives the name "a" and the value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out->kind = Line::Value;
  out->name = Trim(t.substr(0, eq));
  out->value = Trim(t.substr(eq + 1));
  return !out->name.empty();
}

File Load() {
  File f;
  std::string path = Settings::Path();
  std::ifstream in(path, std::ios::binary);
  if (!in) return f;
  f.exists = true;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (bytes.size() > kMaxFile) why = "larger than 1 MiB";
  if (why.empty() && bytes.find('\0') != std::string::npos) why = "holds a NUL byte";
  size_t start = 0;
  int number = 0;
  while (why.empty() && start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    std::string raw = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // A last line without a newline still counts, and a newline at the very end does not start an
    // extra empty line.
    start = nl == std::string::npos ? bytes.size() : nl + 1;
    ++number;
    // Lets files with Windows line ends parse. Save ends lines with "\n" alone, so the first write
    // converts them.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line;
    if (!ParseLine(raw, &line)) {
      why = "line " + std::to_string(number) + " is not [section], name = value or a comment";
      break;
    }
    f.lines.push_back(std::move(line));
  }
  if (!why.empty()) {
    DebugOut(("settings: " + path + " is damaged (" + why + "); its settings read as empty\n").c_str());
    // The lines before the bad one go too, so a reader never works with half a file.
    f.lines.clear();
    f.damaged = true;
  }
  return f;
}

bool SameName(const std::string& a, const std::string& b) { return NameEqualNoCase(a, b); }

// The section's line range [first, end): first is the line after its header
// (0 for the lines before any header); several blocks may share a name.
struct Block {
  size_t first, end;
  bool implicit;
};

// With the lines "x=1", "[A]", "y=2", "[B]", section "A" gives {2, 3} and the empty section gives
// {0, 1}. A "[]" header also belongs to the empty section and comes after the implicit block.
std::vector<Block> Blocks(const File& f, const std::string& section) {
  std::vector<Block> out;
  size_t i = 0;
  size_t n = f.lines.size();
  // Lines before the first header belong to the product key.
  while (i < n && f.lines[i].kind != Line::Header) ++i;
  if (section.empty()) out.push_back({0, i, true});
  while (i < n) {
    size_t h = i++;
    while (i < n && f.lines[i].kind != Line::Header) ++i;
    if (SameName(f.lines[h].section, section)) out.push_back({h + 1, i, false});
  }
  return out;
}

// The first match in file order wins, so later duplicates are shadowed, and Write changes the very
// line that reads use. The index holds only until lines are inserted.
std::optional<size_t> FindValue(const File& f, const std::string& section, const std::string& name) {
  for (const Block& b : Blocks(f, section))
    for (size_t i = b.first; i < b.end; ++i)
      if (f.lines[i].kind == Line::Value && SameName(f.lines[i].name, name)) return i;
  return std::nullopt;
}

bool HasPrefix(const std::string& v, const char* prefix, std::string* rest) {
  size_t n = std::char_traits<char>::length(prefix);
  if (v.size() < n || !SameName(v.substr(0, n), prefix)) return false;
  *rest = v.substr(n);
  return true;
}

std::optional<DWORD> ParseDword(const std::string& s) {
  if (s.empty()) return std::nullopt;
  int base = 10;
  size_t i = 0;
  // A bare "0x" is too short for this test, so it is taken as decimal and fails at the 'x'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    i = 2;
  }
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : 99;
    // The 99 is above both bases, so this one test refuses foreign characters as well as hex
    // letters in a decimal number.
    if (d >= base) return std::nullopt;
    v = v * uint64_t(base) + uint64_t(d);
    // Checked after each digit, so v cannot wrap its 64 bits: 4294967295 passes and 4294967296 is
    // refused.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return DWORD(v);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Anything but a complete \xHH stays as typed, so a hand-written "C:\dir" reads as it stands.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 && HexDigit(s[i + 3]) >= 0) {
      out += char(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The result is printable ASCII without line breaks, so it survives ParseLine. The backslash is
// escaped too; otherwise a text holding the four characters \x41 would read back as "A".
std::string Escape(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    // Spaces at either end would be trimmed away when read back.
    bool edgeSpace = c == ' ' && (i == 0 || i + 1 == s.size());
    if (c < 0x20 || c >= 0x7F || c == '\\' || edgeSpace) {
      out += "\\x";
      out += d[c >> 4];
      out += d[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

bool Save(const File& f) {
  std::string path = Settings::Path();
  // Kept beside the target, because rename works only within one file system.
  std::string tmp = path + ".tmp";
  std::string bytes;
  for (const Line& l : f.lines) bytes += l.text + "\n";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    size_t done = 0;
    while (ok && done < bytes.size()) {
      ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0)
        ok = false;
      else
        done += size_t(n);
    }
    // fsync and close stand first in their conditions so that they run even after a failed write.
    // The data must be on disk before the rename makes it the settings file.
    if (g_syncWrites) ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
  }
  if (ok && f.damaged) std::rename(path.c_str(), (path + ".bad").c_str());
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tmp.c_str());
    DebugOut(("settings: cannot write " + path + "\n").c_str());
  }
  return ok;
}

// Names that the file form cannot hold.
bool Writable(const std::string& section, const std::string& name) {
  // Refuses what ParseLine would read back differently: the name "a=b" would return as "a", and
  // one starting with ';' as a comment.
  auto bad = [](const std::string& s, bool isName) {
    if (s.find_first_of("\r\n]") != std::string::npos || Trim(s) != s) return true;
    // An empty section name is fine; it stands for the lines before the first header.
    if (!isName) return false;
    return s.empty() || s.find('=') != std::string::npos || s[0] == ';' || s[0] == '#' || s[0] == '[';
  };
  return !bad(section, false) && !bad(name, true);
}

bool Write(const std::string& section, const std::string& name, const std::string& typed) {
  if (!Writable(section, name)) {
    DebugOut(("settings: cannot store the name \"" + name + "\" in section \"" + section + "\"\n").c_str());
    return false;
  }
  File f = Load();
  if (auto at = FindValue(f, section, name)) {
    Line& l = f.lines[*at];
    l.value = typed;
    // Keeps the file's spelling of the name, not the caller's.
    l.text = l.name + " = " + typed;
    return Save(f);
  }
  Line l;
  l.kind = Line::Value;
  l.name = name;
  l.value = typed;
  l.text = name + " = " + typed;
  auto blocks = Blocks(f, section);
  // Into the first block with values, after its last value; else the first
  // header of the section; else a new section.
  for (const Block& b : blocks) {
    // i is one past the value found, so the new line lands right below it, above any blank lines
    // or comments that end the block.
    for (size_t i = b.end; i > b.first; --i) {
      if (f.lines[i - 1].kind == Line::Value) {
        f.lines.insert(f.lines.begin() + long(i), l);
        return Save(f);
      }
    }
  }
  for (const Block& b : blocks) {
    if (!b.implicit) {
      f.lines.insert(f.lines.begin() + long(b.first), l);
      return Save(f);
    }
  }
  Line h;
  h.kind = Line::Header;
  h.section = section;
  h.text = "[" + section + "]";
  // The lines already at the top fall under the new "[]" header. That changes no lookup, since the
  // loops above found no values among them.
  if (section.empty()) {
    f.lines.insert(f.lines.begin(), {h, l});
  } else {
    if (!f.lines.empty() && !Trim(f.lines.back().text).empty()) f.lines.push_back(Line{});
    f.lines.push_back(h);
    f.lines.push_back(l);
  }
  return Save(f);
}

}  // namespace

std::string Settings::Path() { return WritableDir() + "/settings.ini"; }
void Settings::SetSyncWrites(bool sync) { g_syncWrites = sync; }

// A run that ended between creating the temporary file and renaming it leaves that file behind.
void Settings::RemoveLeftover() {
  const std::string tmp = Path() + ".tmp";
  if (unlink(tmp.c_str()) == 0) NotePathChanged(tmp);
}

// On Missing or WrongType *value keeps its old content. A null value only asks whether a valid
// number is there.
SettingStatus Settings::ReadDword(const std::string& section, const std::string& name, DWORD* value) {
  File f = Load();
  auto at = FindValue(f, section, name);
  if (!at) return SettingStatus::Missing;
  std::string rest;
  if (!HasPrefix(f.lines[*at].value, "dword:", &rest)) return SettingStatus::WrongType;
  auto v = ParseDword(Trim(rest));
  if (!v) return SettingStatus::WrongType;
  if (value) *value = *v;
  return SettingStatus::Ok;
}

SettingStatus Settings::ReadString(const std::string& section, const std::string& name, std::string* value) {
  File f = Load();
  auto at = FindValue(f, section, name);
  if (!at) return SettingStatus::Missing;
  std::string rest;
  if (!HasPrefix(f.lines[*at].value, "sz:", &rest)) return SettingStatus::WrongType;
  // Unlike the number above, the rest is not trimmed: "sz: a" gives a string that starts with a
  // space.
  if (value) *value = Unescape(rest);
  return SettingStatus::Ok;
}

bool Settings::WriteDword(const std::string& section, const std::string& name, DWORD value) {
  return Write(section, name, "dword:" + std::to_string(value));
}

bool Settings::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  return Write(section, name, "sz:" + Escape(value));
}

}  // namespace plat
