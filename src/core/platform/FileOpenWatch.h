#pragma once
// Which of some files have been opened (by this process or any other) since the watch began,
// reported as it happens. Long work done by a library that reports nothing (one parse by
// libclang) shows its progress by the files it has read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

class CFileOpenWatch {
public:
    // Calls `onCount(n)` on a thread of its own each time the number n of `files` opened at
    // least once grows. Without inotify (or past its limits) it reports nothing.
    CFileOpenWatch(const std::vector<std::string>& files, std::function<void(int)> onCount);
    // Reports the opens already made, then stops; no call of `onCount` follows.
    ~CFileOpenWatch();

    CFileOpenWatch(const CFileOpenWatch&) = delete;
    CFileOpenWatch& operator=(const CFileOpenWatch&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

} // namespace tolvane
