#pragma once
// The notes a clang scan leaves: one line per header that clang could not read whole.
#include <set>
#include <string>
#include <vector>

namespace tolvane::clangscan {

// "PATH: clang could not read all of it (N errors): FIRST; SECOND; THIRD; ..." from the
// header's problems ("LINE:COL: message", or "FILE:LINE:COL: message" for a file outside
// the project); "" when none is left. A problem of a file outside the project is named once
// in a scan: `named` holds those already named.
std::string ProblemNote(const std::string& path, const std::vector<std::string>& problems,
                        std::set<std::string>& named);

} // namespace tolvane::clangscan
