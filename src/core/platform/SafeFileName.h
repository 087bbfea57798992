#pragma once
// The one rule for turning a name from the headers into a file name: the characters a
// file name cannot hold (or that would make it a path) become blanks.
#include <string>
#include <string_view>

namespace tolvane {

// Every "::", ";", "|", "/" and NUL byte becomes one blank. Applied to names only, never to
// a folder that is already a path (the output root keeps its separators).
std::string SanitizeFileName(std::string_view name);

// True when SanitizeFileName would change the name.
bool NeedsSanitizing(std::string_view name);

} // namespace tolvane
