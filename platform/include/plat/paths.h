// The path resolver every file entry point goes through.
//
// Game paths use backslashes, repeat separators and assume a case-insensitive
// file system. Resolution:
//  - '\\' becomes '/', repeated separators collapse, "." drops, ".." steps
//    back but never out of a root;
//  - a path beginning with '/' must lie below a root (program folder, media
//    root, user folder); anything else is taken relative to the program
//    folder, so "\\Mapsection\\Hong.flc" is a program file;
//  - each component matches exactly, else ASCII-case-insensitively from a
//    cached directory listing (Big5 characters compare exactly; with several
//    matches the first in sorted order wins and a debug line says so);
//  - overlay: with a user folder configured, reads of program files look in
//    the user folder first, and writes go there (directories that exist in
//    the program folder are made there on demand);
//  - a write keeps the spelling of a new last component; other missing
//    directories make the resolution fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The real path, or nothing when it does not resolve (a read of a missing
// file, a path outside the roots).
std::optional<std::string> Resolve(const char* path, bool forWrite);

enum class OpenIntent {
  Read,    // the file must exist
  Write,   // created or truncated in the writable place
  Update,  // read and written in place; a program-folder original is first
           // copied into the user folder
};
std::optional<std::string> ResolveForOpen(const char* path, OpenIntent intent);

// Every existing real directory a game directory path stands for, in overlay
// order (user folder first). Used to list a folder.
std::vector<std::string> ResolveDirectories(const char* path);

// Our own create, delete and rename call this with the real path so the
// listing cache sees the change.
void NotePathChanged(const std::string& realPath);
void ClearPathCache();

// ASCII-case-insensitive equality that never folds a Big5 character.
bool NameEqualNoCase(std::string_view a, std::string_view b);

// The configured roots, absolute, without a trailing separator. ProgramDir
// falls back to the folder of the executable; UserDir is empty when there is
// no overlay (writes then go to the program folder).
std::string ProgramDir();
std::string MediaRoot();
std::string UserDir();
// The folder the game may write: the user folder, else the program folder.
std::string WritableDir();

}  // namespace plat
