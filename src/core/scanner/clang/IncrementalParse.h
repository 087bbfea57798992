#pragma once
// The clang scan of a program that builds the same headers again and again (`build --watch`,
// the desktop program's background builds): each scan parses only the headers a change can
// reach and takes the others' records from the scan before, so a save costs the parse of
// the saved header and of those that include it, not of every header. The records are those
// a scan of all the headers gives: a header is parsed again when its bytes change, when a
// header it reaches through its #include lines changes, and every header is when the list
// of headers, the options or what every parse shares (the export macros) change.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scanner/ClangScanner.h"

namespace tolvane {

class CClangIncrementalScan {
public:
    CClangIncrementalScan();
    ~CClangIncrementalScan();
    CClangIncrementalScan(const CClangIncrementalScan&) = delete;
    CClangIncrementalScan& operator=(const CClangIncrementalScan&) = delete;

    // As ClangScanHeaderFiles. One scan at a time: a second caller waits.
    void Scan(CWorkSpaceObj& ws, const std::vector<std::string>& files,
              const CClangScanOptions& options, Progress& progress = NoProgress(),
              const CancelToken* cancel = nullptr, std::vector<std::string>* problems = nullptr);
    // The headers the last scan gave to clang, by path.
    std::vector<std::string> LastParsed() const;

private:
    class CKeep;
    std::unique_ptr<CKeep> m_pKeep;
    mutable std::mutex m_lock;
};

// ClangBuildScan whose builds share one incremental scan.
HeaderScanFunction ClangLiveBuildScan(const CScannerChoice& choice, const std::string& folder);

} // namespace tolvane
