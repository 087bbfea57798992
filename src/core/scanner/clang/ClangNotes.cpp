#include "scanner/clang/ClangNotes.h"

#include <algorithm>

namespace tolvane::clangscan {

std::string ProblemNote(const std::string& path, const std::vector<std::string>& problems,
                        std::set<std::string>& named) {
    std::vector<std::string> own;
    for (const auto& p : problems) {
        bool elsewhere = !p.empty() && !(p[0] >= '0' && p[0] <= '9');
        if (elsewhere && !named.insert(p).second)
            continue;
        own.push_back(p);
    }
    if (own.empty())
        return std::string();
    std::string line = path + ": clang could not read all of it (" + std::to_string(own.size()) +
                       (own.size() == 1 ? " error" : " errors") + "): ";
    const size_t shown = std::min<size_t>(own.size(), 3);
    for (size_t k = 0; k < shown; ++k)
        line += (k ? "; " : "") + own[k];
    if (own.size() > shown)
        line += "; ...";
    return line;
}

} // namespace tolvane::clangscan
