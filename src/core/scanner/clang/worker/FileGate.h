#pragma once
// Which files the parse may open. libclang opens every file it reads with open(2), which this
// program defines itself: while the gate is shut, a file that is not a regular file (a FIFO
// would block the parse for ever, /dev/zero would fill the memory), a file of /proc or /sys,
// or a file outside the allowed folders is refused before it is opened, and reported.
#include <string>
#include <vector>

namespace tolvane::clangscan {

struct CGateReport {
    // Called on the parse's thread: a header of `headers` was opened (its number), or a file
    // was refused (the reason).
    void (*opened)(size_t header) = nullptr;
    void (*refused)(const std::string& note) = nullptr;
};

// Lets through only regular files below `roots` (real paths, ending in "/") from now on.
// `headers` are the real paths of the parse's headers, reported when opened.
void ShutFileGate(const std::vector<std::string>& roots, const std::vector<std::string>& headers,
                  CGateReport report);
void OpenFileGate();

} // namespace tolvane::clangscan
