// Path routines of the package (either separator splits path elements) and
// the message box helper of the archive reader and the package tree.
#pragma once

#include <cstdarg>
#include <string>

#include "win32/win_types.h"

// One leading separator is skipped; the text before the next separator, or
// NULL when none follows. The result stays valid until the next call on the
// same thread (an owned buffer, any length).
const char* GetFirstPathElement(const char* path);
// The text after the first separator of either kind; NULL when there is none.
const char* SkipFirstPathElement(const char* path);
// The text after the last '/', or when there is none after the last '\',
// or the whole path.
const char* GetFileNameFromPath(const char* path);
// GetFileNameFromPath cut at its first '.' (owned buffer as above).
const char* GetFileTitleFromPath(const char* path);
// The text after the last '.', unless a '\' (or, when there is none, a '/')
// follows that dot; NULL when there is no extension.
const char* GetFileExt(const char* path);

// Formats printf-style (any length) and shows a plain OK box over owner.
void ZipMessageBox(HWND owner, const char* title, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The printf-style formatting of ZipMessageBox, without a size limit.
std::string FormatZipMessage(const char* format, va_list ap);
