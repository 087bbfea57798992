/*
 * Builds, parses back and shortens the one-line notes of a clang scan: ProblemNote writes a
 * header's line, ReadProblemNote recovers its path, error count and listed errors from the shared
 * marker text, and ShortNotes uses that to cut each line to its first error and add a total.
 */
#include "scanner/clang/ClangNotes.h"

#include <algorithm>

namespace tolvane::clangscan {

namespace {
const std::string kMarker = ": clang could not read all of it (";
}

std::string ProblemNote(const std::string& path, const std::vector<std::string>& problems,
                        std::set<std::string>& named) {
    std::vector<std::string> own;
    for (const auto& p : problems) {
        // A problem not starting with a digit names another file; it counts only the first time
        // any header of the scan reports it, while an empty problem counts as the header's own.
        bool elsewhere = !p.empty() && !(p[0] >= '0' && p[0] <= '9');
        if (elsewhere && !named.insert(p).second)
            continue;
        own.push_back(p);
    }
    if (own.empty())
        return std::string();
    std::string line = path + kMarker + std::to_string(own.size()) +
                       (own.size() == 1 ? " error" : " errors") + "): ";
    // At most three are listed: with five problems the line reads "(5 errors): a; b; c; ...".
    const size_t shown = std::min<size_t>(own.size(), 3);
    for (size_t k = 0; k < shown; ++k)
        line += (k ? "; " : "") + own[k];
    if (own.size() > shown)
        line += "; ...";
    return line;
}

std::optional<CProblemNoteParts> ReadProblemNote(const std::string& line) {
    const size_t at = line.find(kMarker);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t count = at + kMarker.size();
    const size_t close = line.find("): ", count);
    if (close == std::string::npos || close == count)
        return std::nullopt;
    CProblemNoteParts parts;
    for (size_t i = count; i < close && line[i] != ' '; ++i) {
        // The guard stops before the count could overflow; the count ends at the blank before
        // "errors".
        if (line[i] < '0' || line[i] > '9' || parts.errors > 1000000000)
            return std::nullopt;
        parts.errors = parts.errors * 10 + static_cast<size_t>(line[i] - '0');
    }
    parts.path = line.substr(0, at);
    parts.errorsShown = line.substr(close + 3);
    parts.first = parts.errorsShown.substr(0, parts.errorsShown.find("; "));
    return parts;
}

std::vector<std::string> ShortNotes(const std::vector<std::string>& notes) {
    std::vector<std::string> out;
    size_t headers = 0, errors = 0;
    for (const auto& note : notes) {
        auto parts = ReadProblemNote(note);
        if (!parts) {
            out.push_back(note);
            continue;
        }
        ++headers;
        errors += parts->errors;
        // Cuts off the listed errors and puts back only the first.
        out.push_back(note.substr(0, note.size() - parts->errorsShown.size()) + parts->first);
    }
    if (headers)
        out.push_back("clang could not read " + std::to_string(headers) +
                      (headers == 1 ? " header" : " headers") + " whole (" +
                      std::to_string(errors) + (errors == 1 ? " error)" : " errors)"));
    return out;
}

} // namespace tolvane::clangscan
