#pragma once
// The notes a clang scan leaves: one line per header that clang could not read whole.
#include <optional>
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

// A line ProblemNote made, read back; nullopt for any other line.
struct CProblemNoteParts {
    std::string path;
    size_t errors = 0;
    std::string errorsShown; // "FIRST; SECOND; THIRD; ..."
    std::string first;       // the first of them
};
std::optional<CProblemNoteParts> ReadProblemNote(const std::string& line);

// The notes as a terminal shows them: each header's line with its first error only, then,
// when there was one, a total ("clang could not read 3 headers whole (7 errors)"). Other
// lines stay as they are, in their order.
std::vector<std::string> ShortNotes(const std::vector<std::string>& notes);

} // namespace tolvane::clangscan
