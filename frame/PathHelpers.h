// Program-folder paths, the small random routines and the unit size taken
// from the command line.
#pragma once

#include <string>

// The caller's buffer for MakeFullPath and MakeDirPath: a path is at most
// MAX_PATH - 1 bytes long.
constexpr int kPathBufferSize = 260;

// Formats like printf, then puts g_szDirName before the text, dropping one
// leading '\'. Data names (map, movie, sound names) must go in through "%s",
// never as the format. Returns the length of the full path; 0 (with an empty
// buffer and a debug line) when it would not fit in kPathBufferSize or the
// name climbs out of the folder with a ".." component.
int MakeFullPath(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A file name from data (a script, a save) that stays below the folder it
// is put under: not empty, not absolute, no drive and no ".." component.
bool IsPlainDataName(const char* name);
// g_szDirName followed by the name as it stands; same limits as above.
int MakeDirPath(char* out, const char* name);
// g_szDirName followed by the name (empty for no name or a name with a ".."
// component).
std::string MakePath(const char* name);
std::string MakePathStr(const std::string& name);
// g_szDirName, the effect folder of the pixel layout, then the name.
std::string MakeEffectPath(const std::string& name);

// Random draws over plat::rand (0..32767).
float RandUnitSigned();
float RandFloat(float hi, float lo);
// lo..hi inclusive; lo when the range is empty.
int RandInt(int hi, int lo);
float RandFloatSigned(float hi, float lo);

// The unit display size from the command line: its leading decimal digits
// (none read as 0, a long run saturates), clamped to 52..192. An empty (or
// null) command line gives current back.
int ParseUnitSize(const char* cmdLine, int current);
