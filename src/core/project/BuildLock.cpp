/*
 * Keeps one build at a time per output tree with an flock on a file beside the root, and clears
 * temporary page files left by killed builds. The constructor takes the lock, polling while
 * another build holds it, and writes a marker into the file; the destructor empties the file and
 * closes it. An empty lock file therefore means the last build ended.
 */
#include "project/BuildLock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/FileUtil.h"
#include "project/OutputRecord.h"

namespace tolvane {

namespace {

constexpr char kRunning[] = "a build is writing this tree\n";

// EINTR means a signal interrupted the call, not that the lock is held, so it is retried; any
// other failure leaves errno for the caller to tell a held lock from an error.
bool TryLock(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

CBuildLock::CBuildLock(const std::string& root, const std::function<void()>& waiting,
                       const CancelToken& cancel) {
    const std::string path = RecordPathBeside(root, ".build-lock");
    const std::string folder = FolderOf(path);
    if (!folder.empty() && !FolderExists(folder))
        CreateFolders(folder.substr(0, folder.size() - 1));
    // No folder for the lock is no folder for the pages either: the build says that itself
    // and writes nothing.
    if (!folder.empty() && !FolderExists(folder))
        return;
    // Anything but a plain file in the lock's place would let two builds run at once: the
    // build stops and says what is there instead.
    struct stat st {};
    // lstat, not stat, so a link in the lock's place is seen as a link rather than as its target.
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
        m_strError = "cannot lock the output folder: " + path + " is " +
                     (S_ISDIR(st.st_mode)   ? "a folder"
                      : S_ISLNK(st.st_mode) ? "a link"
                                            : "not a plain file") +
                     "; remove it and build again";
        return;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // The type is checked again on the open descriptor, since the path can change between the
    // lstat and the open; O_NOFOLLOW already makes the open fail on a link.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_strError = "cannot lock the output folder with " + path + ": " +
                     ErrorText(fd < 0 ? errno : EINVAL);
        if (fd >= 0)
            ::close(fd);
        return;
    }
    if (!TryLock(fd)) {
        if (errno != EWOULDBLOCK) {
            m_strError = "cannot lock the output folder with " + path + ": " + ErrorText(errno);
            ::close(fd);
            return;
        }
        if (waiting)
            waiting();
        // Polled rather than blocking, so a cancel is heard while waiting.
        while (!TryLock(fd)) {
            // A cancel ends the wait with no error text, so Error() stays empty and the caller can
            // tell a cancel from a failure.
            if (errno != EWOULDBLOCK || cancel.IsCancelled()) {
                if (!cancel.IsCancelled())
                    m_strError =
                        "cannot lock the output folder with " + path + ": " + ErrorText(errno);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    m_fd = fd;
    // A lock file that was missing, or still holds the marker, means the previous build never
    // reached the destructor; an empty one gives false.
    m_bUnfinished = !existed || (::fstat(fd, &st) == 0 && st.st_size != 0);
    // The marker is written only after truncating, so the file holds exactly it while this build
    // runs.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, kRunning, sizeof kRunning - 1, 0);
}

CBuildLock::~CBuildLock() {
    if (m_fd < 0)
        return;
    (void)!::ftruncate(m_fd, 0);
    ::close(m_fd); // closing releases the lock
}

long BuildTemporaryPid(const std::string& name) {
    // ".tolvane-" digits "-" digits ".tmp"
    constexpr std::string_view kHead = ".tolvane-", kTail = ".tmp";
    if (name.size() <= kHead.size() + kTail.size() || name.compare(0, kHead.size(), kHead) != 0 ||
        name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0)
        return 0;
    const std::string_view middle =
        std::string_view(name).substr(kHead.size(), name.size() - kHead.size() - kTail.size());
    const size_t dash = middle.find('-');
    // The PID must be one to nine digits, so it fits in a long, and the part after the dash must
    // not be empty. Example: ".tolvane-1234-7.tmp" gives 1234, ".tolvane-1234-.tmp" gives 0.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == middle.size())
        return 0;
    long pid = 0;
    for (size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i == dash)
            continue;
        if (c < '0' || c > '9')
            return 0;
        if (i < dash)
            pid = pid * 10 + (c - '0');
    }
    return pid;
}

int RemoveStaleTemporaries(const std::string& root) {
    int removed = 0;
    // The lambda takes itself as a parameter because a generic lambda cannot call itself by name.
    auto walk = [&](auto& self, const std::string& folder) -> void {
        for (const FolderEntry& e : ListFolder(folder)) {
            const std::string path = folder + e.name;
            if (e.isLink)
                continue;
            if (e.isFolder) {
                self(self, path + "/");
                continue;
            }
            const long pid = BuildTemporaryPid(e.name);
            // Names that are not temporaries give 0, and this process's own temporaries may still
            // be in use.
            if (pid <= 0 || pid == ::getpid())
                continue;
            // Signal 0 only asks whether the process exists; only ESRCH says it is gone.
            if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
                continue; // its process still runs (or is not ours to ask about)
            if (::unlink(path.c_str()) == 0)
                ++removed;
        }
    };
    walk(walk, EnsureTrailingSlash(root));
    return removed;
}

} // namespace tolvane
