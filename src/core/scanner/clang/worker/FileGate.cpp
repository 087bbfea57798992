/*
 * Gates the read-only opens the program makes, libclang's included, by defining the C library's
 * open and open64 and sending both to GatedOpen. ShutFileGate fills the shared CGate with the
 * allowed roots, the headers keyed by device and inode, and the report callbacks, then sets the
 * shut flag; OpenFileGate clears it. While shut, Refusal checks the file's kind, filesystem and
 * real path. The file is then opened without blocking, and fstat confirms it is still the same
 * regular file. A refused open is reported and fails with EACCES.
 */
#include "scanner/clang/worker/FileGate.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tolvane::clangscan {

namespace {

// shut is read without the lock on every open, so nothing locks while the gate is open; roots,
// headers and report are read and written under lock.
struct CGate {
    std::atomic<bool> shut{false};
    std::mutex lock;
    std::vector<std::string> roots;
    // A header's index in ShutFileGate's list, keyed by device and inode so a header opened
    // through any path or link is found.
    std::map<std::pair<dev_t, ino_t>, size_t> headers;
    CGateReport report;
};

// A function-local static is built on its first call, so an open that comes before any other use
// still finds the gate.
CGate& Gate() {
    static CGate* gate = new CGate; // never destroyed: open() may be called at exit
    return *gate;
}

// Goes straight to the kernel's openat, because open is this file's own and calling it here would
// come back into GatedOpen.
int RealOpen(int dir, const char* path, int flags, mode_t mode) {
    return static_cast<int>(::syscall(SYS_openat, dir, path, flags, mode));
}

// Files clang's driver reads to know the system it runs on, before any header: public, and
// never a declaration's text.
bool DriverFile(const std::string& path) {
    for (const char* name : {"/etc/os-release", "/usr/lib/os-release", "/etc/debian_version",
                             "/etc/lsb-release", "/etc/redhat-release", "/etc/system-release"})
        if (path == name)
            return true;
    return false;
}

// A plain prefix test on the real path: with a root "/usr/include/", "/usr/include/stdio.h" passes
// and "/usr/include2/a.h" does not, which holds because roots end in "/".
bool Below(const std::string& path, const std::vector<std::string>& roots) {
    for (const auto& root : roots)
        if (path.compare(0, root.size(), root) == 0)
            return true;
    return false;
}

const char* KindOf(mode_t mode) {
    return S_ISFIFO(mode)   ? "a FIFO"
           : S_ISCHR(mode)  ? "a character device"
           : S_ISBLK(mode)  ? "a block device"
           : S_ISSOCK(mode) ? "a socket"
                            : "not a regular file";
}

// Why `path` may not be opened for reading; "" when it may.
std::string Refusal(int dir, const char* path, struct stat& st) {
    if (::fstatat(dir, path, &st, 0) != 0)
        return std::string(); // the open fails by itself
    if (S_ISDIR(st.st_mode))
        return std::string();
    if (!S_ISREG(st.st_mode))
        return KindOf(st.st_mode);
    struct statfs fs;
    // The filesystem type is tested, so a file of /proc or /sys is refused under whatever path
    // reaches it, even one below a root.
    if (::statfs(path, &fs) == 0 && (fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC))
        return "a file of the kernel's /proc or /sys";
    char real[PATH_MAX];
    if (dir != AT_FDCWD && path[0] != '/')
        return std::string(); // clang names its files by whole paths; this is not one of them
    // realpath resolves links and "..", so a link below a root is judged by where it points; when
    // realpath fails, nothing is refused.
    if (!::realpath(path, real))
        return std::string();
    CGate& gate = Gate();
    if (!Below(real, gate.roots) && !DriverFile(real))
        return "outside the project's headers and the include folders";
    return std::string();
}

int GatedOpen(int dir, const char* path, int flags, mode_t mode) {
    CGate& gate = Gate();
    // Only read-only opens are gated, and only while shut; writes and O_RDWR pass straight
    // through.
    if (!gate.shut.load() || (flags & O_ACCMODE) != O_RDONLY)
        return RealOpen(dir, path, flags, mode);
    std::lock_guard<std::mutex> hold(gate.lock);
    struct stat st;
    std::string why = Refusal(dir, path, st);
    int fd = -1;
    if (why.empty()) {
        // Opened without blocking, and checked again: the file may have changed meanwhile.
        fd = RealOpen(dir, path, flags | O_NONBLOCK, mode);
        // Catches a path swapped between fstatat and the open, such as a file replaced by a FIFO:
        // a non-regular file or a different device or inode closes the descriptor and refuses it,
        // while directories still pass.
        struct stat now;
        if (fd >= 0 && ::fstat(fd, &now) == 0 && !S_ISDIR(now.st_mode) &&
            (!S_ISREG(now.st_mode) || now.st_ino != st.st_ino || now.st_dev != st.st_dev)) {
            ::close(fd);
            fd = -1;
            why = KindOf(now.st_mode);
        } else if (fd >= 0 && !(flags & O_NONBLOCK)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
    }
    if (!why.empty()) {
        if (gate.report.refused)
            gate.report.refused("did not open " + std::string(path) + ": " + why);
        errno = EACCES;
        return -1;
    }
    // Only headers of ShutFileGate's list are reported, found by the device and inode that Refusal
    // read.
    if (fd >= 0 && gate.report.opened)
        if (auto it = gate.headers.find({st.st_dev, st.st_ino}); it != gate.headers.end())
            gate.report.opened(it->second);
    return fd;
}

// The mode argument exists only with O_CREAT or O_TMPFILE; O_TMPFILE is tested whole because its
// value includes O_DIRECTORY's bits.
mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
               ? static_cast<mode_t>(va_arg(args, int))
               : 0;
}

} // namespace

// A header whose stat fails is never reported, and when two names give one file, emplace keeps the
// first index; shut is set last, once the rest is in place.
void ShutFileGate(const std::vector<std::string>& roots, const std::vector<std::string>& headers,
                  CGateReport report) {
    CGate& gate = Gate();
    std::lock_guard<std::mutex> hold(gate.lock);
    gate.roots = roots;
    gate.headers.clear();
    for (size_t i = 0; i < headers.size(); ++i) {
        struct stat st;
        if (::stat(headers[i].c_str(), &st) == 0)
            gate.headers.emplace(std::make_pair(st.st_dev, st.st_ino), i);
    }
    gate.report = report;
    gate.shut = true;
}

void OpenFileGate() {
    Gate().shut = false;
}

} // namespace tolvane::clangscan

// The C library's own: libclang's file reads come through here.
extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = tolvane::clangscan::ModeOf(flags, args);
    va_end(args);
    return tolvane::clangscan::GatedOpen(AT_FDCWD, path, flags, mode);
}

extern "C" __attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = tolvane::clangscan::ModeOf(flags, args);
    va_end(args);
    return tolvane::clangscan::GatedOpen(AT_FDCWD, path, flags, mode);
}
