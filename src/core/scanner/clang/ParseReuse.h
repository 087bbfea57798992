#pragma once
// A scan that takes the records of some headers from an earlier scan rather than from a
// parse: which headers a scan parses, and what it keeps of those it parsed.
#include <string>
#include <vector>

#include "scanner/ClangScanner.h"
#include "scanner/clang/WorkerProtocol.h"

namespace tolvane::clangscan {

class CParseReuse {
public:
    virtual ~CParseReuse() = default;
    // Once the headers are read: clears `parse[i]` for each job whose records and findings
    // it has filled in itself. `base` is what every parse of this scan starts from.
    virtual void Choose(const CParseRequest& base, std::vector<CHeaderJob>& jobs,
                        std::vector<bool>& parse) = 0;
    // Once the parses have ended (not when cancelled), before the records are joined. `notes`
    // are the scan's own (files refused, include folders cut short); a reused header's may be
    // added.
    virtual void Keep(const std::vector<CHeaderJob>& jobs, const std::vector<bool>& parse,
                      std::vector<std::string>& notes) = 0;
};

// ClangScanHeaderFiles, asking `reuse` (when given) which headers need a parse.
void ClangScanReusing(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                      const CClangScanOptions& options, Progress& progress,
                      const CancelToken* cancel, std::vector<std::string>* problems,
                      CParseReuse* reuse);

} // namespace tolvane::clangscan
