/*
 * Wraps the platform's settings store for DWORD values; a null section or name goes in as empty
 * text, and a read falls back to the caller's default unless the store reports Ok.
 */
#include "frame/Registry.h"

#include "plat/settings.h"
#include "win32/win_api.h"

DWORD ReadRegDword(const char* section, const char* name, DWORD def) {
  DWORD v = 0;
  switch (plat::Settings::ReadDword(section ? section : "", name ? name : "", &v)) {
    case plat::SettingStatus::Ok: return v;
    case plat::SettingStatus::WrongType: OutputDebugStringA("Entry Key Value isn't a type of DWORD\n"); return def;
    case plat::SettingStatus::Missing: break;
  }
  return def;
}

BOOL WriteRegDword(const char* section, const char* name, DWORD value) {
  return plat::Settings::WriteDword(section ? section : "", name ? name : "", value) ? TRUE : FALSE;
}
