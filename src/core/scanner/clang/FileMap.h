#pragma once
// The files a parse reads besides its headers: the prelude of export macros and the overlay
// that maps an include folder's copies of project headers onto the project's own.
#include <optional>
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

// Reads a header: a regular file only (a FIFO would block the scan); nothing otherwise.
std::optional<std::string> ReadRegularFileBytes(const std::string& path);

// A header whose path cannot stand between the quotes of an #include line (a '"', a line
// break) is included by a name of its own, which the overlay maps to the header.
struct CMappedHeader {
    std::string path; // absolute
    size_t number = 0;
};
std::string MappedName(const std::string& path, size_t number);

// A project keeps copies of a library's headers, and the headers include each other through
// the library's folders (<QtCore/qchar.h>). Reading the original there would hide the copy
// behind its include guard, and its classes with it: every header of an include folder whose
// name is that of a project header is read from the project's copy instead. Returns the
// overlay file written for clang, or "" when no header needs it. The walk of the include
// folders stays inside each of them and stops at a bound, with a line in `notes`.
//
// Includes of project headers by folders the project does not keep (<QtCore/qglobal.h>,
// "../wx/button.h", `includes` of the headers' texts) are mapped below kProjectIncludes to
// the project header whose path ends the most like them. The parse searches that folder, and
// the headers' own, after the system's: a project header named like a system header
// (string.h) never stands in for the system's.
std::string WriteOverlay(const std::vector<std::string>& files,
                         const std::vector<std::string>& includeFolders,
                         const std::vector<CMappedHeader>& mapped,
                         const std::set<std::string>& includes, std::vector<std::string>& notes);

// The folder of the overlay the parse searches for the mapped includes: deep enough for
// includes that climb up to kIncludeClimb folders ("../../x.h" climbs two).
constexpr size_t kIncludeClimb = 8;
extern const char* const kProjectIncludes;

// The names the text's #include lines give between their quotes or angle brackets.
void IncludeSpellings(const std::string& text, std::set<std::string>& out);

} // namespace tolvane::clangscan
