#pragma once
// One build at a time per output tree. Two builds of one project writing the same pages at
// once would fail on each other's files; the second one waits for the first instead. The lock
// is a file beside the output root (".Htmls.build-lock"), held with flock for the whole build.
// While a build runs, the file says so; a build that finds it saying so, or finds no lock
// file at all, knows the last build was killed (or came from an older program) and may have
// left temporary files behind.
#include <functional>
#include <string>

#include "platform/Progress.h"

namespace tolvane {

class CBuildLock {
public:
    // Takes the lock of the output tree `root` (ending in "/"), making the folder that holds
    // the root when it is missing. When another build holds it, `waiting` is called once and
    // the lock is waited for, until it is free or `cancel` is set. When the lock cannot be
    // taken (a folder or a link in its place, a read-only folder), nothing is locked and
    // Error() says why: the build must not go on. When the folder that holds the lock cannot
    // be made, there is no error: the output folder cannot be made either.
    CBuildLock(const std::string& root, const std::function<void()>& waiting,
               const CancelToken& cancel);
    // Marks the tree as left by a build that ended, and releases the lock.
    ~CBuildLock();
    CBuildLock(const CBuildLock&) = delete;
    CBuildLock& operator=(const CBuildLock&) = delete;

    bool Locked() const { return m_fd >= 0; }
    // Why the lock could not be taken, naming the lock file; empty when it was taken or the
    // wait was cancelled.
    const std::string& Error() const { return m_strError; }
    // True when the last build of this tree did not end, or there was no lock file before.
    bool LastBuildUnfinished() const { return m_bUnfinished; }

private:
    int m_fd = -1;
    bool m_bUnfinished = false;
    std::string m_strError;
};

// The name of the temporary files a build writes pages through: ".tolvane-PID-N.tmp".
// Returns the PID, or 0 when `name` is not such a name.
long BuildTemporaryPid(const std::string& name);

// Removes, below `root` (real folders only, no link is followed), the build's temporary
// files whose process is gone. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& root);

} // namespace tolvane
