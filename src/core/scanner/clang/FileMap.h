#pragma once
// The files a parse reads besides its headers: the prelude of export macros and the overlay
// that maps an include folder's copies of project headers onto the project's own.
#include <set>
#include <string>
#include <vector>

namespace tolvane::clangscan {

// What every parse shares: an empty definition of the export macros of all the headers, the
// overlay that makes an include of a header's original (through an include folder) read the
// project's copy, and the headers' real paths.
struct CSharedInput {
    std::string prelude;
    std::string overlayFile; // empty when no include reaches a header of the project
    std::set<std::string> realPaths;
};

// The path with links resolved; the path itself when it cannot be.
std::string RealPath(const std::string& path);

// A project keeps copies of a library's headers, and the headers include each other through
// the library's folders (<QtCore/qchar.h>). Reading the original there would hide the copy
// behind its include guard, and its classes with it: every header of an include folder whose
// name is that of a project header is read from the project's copy instead. Returns the
// overlay file written for clang, or "" when no header needs it.
std::string WriteOverlay(const std::vector<std::string>& files,
                         const std::vector<std::string>& includeFolders);

} // namespace tolvane::clangscan
