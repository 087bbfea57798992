#pragma once
// The parse worker as the program runs it: a process of its own (tolvane-clang-worker), under
// limits of address space and CPU time, watched for an answer, ended at once when the scan is
// cancelled. Whatever a header does to clang, the program learns it as an outcome.
#include <functional>
#include <string>
#include <vector>

#include "platform/Progress.h"
#include "scanner/clang/WorkerProtocol.h"

namespace tolvane::clangscan {

struct CParseOutcome {
    enum Kind { kDone, kStopped, kCancelled, kUnavailable };
    enum Limit { kNoLimit, kCpuLimit, kMemoryLimit };
    Kind kind = kDone;
    std::string cause;          // kStopped: "more than 2 GB of memory", ...; kUnavailable: why
    Limit limit = kNoLimit;     // kStopped: the limit the worker reached, if one did
    int64_t openBrace = -1;     // kDone: the header that leaves a brace open
    std::vector<size_t> opened; // the headers the parse opened, in the order it did
    std::vector<std::pair<int64_t, std::string>> refused; // the header opened last, the note
    // What the worker had used when it opened the last of `opened` (-1: not known), and in
    // all: they tell whether that header took the larger part of what the parse used.
    double cpuAtLastOpen = -1;
    int64_t memoryMBAtLastOpen = -1;
    double cpuUsed = 0;
};

// Whether a parse stopped by a limit spent the larger part of that limit after it opened its
// last header: that header is then the one to blame, without a parse of it alone to prove it
// (which would take as long again).
bool MostlySpentOnLastOpened(const CParseOutcome& outcome, const CClangScanOptions& options);

// Runs one parse of `request` in a worker process; `opened(n)` is called on this thread as
// the parse opens header n of the request for the first time.
CParseOutcome RunWorkerParse(const CParseRequest& request, const CancelToken* cancel,
                             const std::function<void(size_t)>& opened);

// The worker's exit status when it cannot load libclang (what is missing on its standard
// error).
constexpr int kWorkerWithoutLibclang = 3;

// Whether a worker's memory is bounded by its address space. Not in a build with
// AddressSanitizer: its worker reserves terabytes of address space for the sanitizer's shadow
// memory as it starts, so such a limit would stop it before it parses anything.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kWorkerMemoryLimited = false;
#else
constexpr bool kWorkerMemoryLimited = true;
#endif

// Whether the worker runs and can load libclang here; `why` says what is missing.
bool WorkerAvailable(std::string* why);

} // namespace tolvane::clangscan
