/*
 * Wraps the platform's settings store for string values, copying what it reads into the caller's
 * buffer.
 */
#include "frame/RegistryString.h"

#include <string>

#include "frame/TextCopy.h"
#include "plat/settings.h"
#include "win32/win_api.h"

namespace {
// Building a std::string from a null pointer is undefined, so null becomes empty text here.
std::string Str(const char* s) { return s ? s : ""; }
}  // namespace

const char* ReadRegString(const char* section, const char* name, char* buffer, size_t size, const char* def) {
  std::string value;
  switch (plat::Settings::ReadString(Str(section), Str(name), &value)) {
    case plat::SettingStatus::Ok:
      if (!buffer || size == 0) return nullptr;
      // The copy takes an int size; without the cap a huge size_t could turn negative.
      CopyBig5Bounded(buffer, size > 0x7FFFFFFF ? 0x7FFFFFFF : int(size), value.c_str());
      return buffer;
    case plat::SettingStatus::WrongType: OutputDebugStringA("Entry Key Value isn't a type of String\n"); return nullptr;
    case plat::SettingStatus::Missing: break;
  }
  return def;
}

BOOL WriteRegString(const char* section, const char* name, const char* text) {
  return plat::Settings::WriteString(Str(section), Str(name), Str(text)) ? TRUE : FALSE;
}
