// The settings file that stands for the registry: <writable folder>/settings.ini.
//
//   [Section]                 a subkey; "[]" (or the lines before any header)
//   UnitSize = dword:80       is the product key itself
//   CGPlay = dword:0x3F
//   Name = sz:\xA5\x5Cabc     Big5 bytes; '\\', controls and bytes >= 0x7F
//                             as \xNN
//
// Sections and names match without ASCII case, as registry names do. Every
// write rewrites the file atomically (temporary file, then rename) and keeps
// every line it does not change. A damaged file (a NUL byte, a line that is
// none of blank, ';'/'#' comment, [section] or name = value, more than 1 MiB)
// writes a debug line and reads as empty; the next write moves it aside to
// settings.ini.bad and starts a fresh file.
#pragma once

#include <string>

#include "win32/win_types.h"

namespace plat {

enum class SettingStatus { Ok, Missing, WrongType };

struct Settings {
  // value is left alone unless the status is Ok.
  static SettingStatus ReadDword(const std::string& section, const std::string& name, DWORD* value);
  static SettingStatus ReadString(const std::string& section, const std::string& name, std::string* value);
  // False (with a debug line) when the file cannot be written.
  static bool WriteDword(const std::string& section, const std::string& name, DWORD value);
  static bool WriteString(const std::string& section, const std::string& name, const std::string& value);

  static std::string Path();
  // Removes the temporary file a write killed part-way left beside the file.
  static void RemoveLeftover();
  // Every write reaches the disk before it replaces the file; fuzzing, which
  // writes the file thousands of times a second, turns that off.
  static void SetSyncWrites(bool sync);
};

}  // namespace plat
