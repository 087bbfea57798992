/*
 * Looks at and removes files named by a relative path below a root folder without passing through
 * a symbolic link. IsPlainRelativePath rejects any path that could leave the root. OpenParentBelow
 * then walks the folders with one openat each, keeping only the current one open, and each public
 * call acts on the last part relative to that descriptor without following a link there either.
 */
#include "platform/FilesBelow.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

// The folder that holds the last part of `relative`, opened part by part without following a
// link; -1 when a part is missing or a link. `name` gets the last part.
int OpenParentBelow(const std::string& root, std::string_view relative, std::string& name) {
    if (!IsPlainRelativePath(relative))
        return -1;
    // The root itself is opened following links; an empty root means the current folder.
    int fd = ::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    for (size_t slash; fd >= 0 && (slash = relative.find('/', start)) != std::string_view::npos;
         start = slash + 1) {
        const std::string part(relative.substr(start, slash - start));
        // O_NOFOLLOW makes openat fail on a link and O_DIRECTORY on anything but a folder; for
        // "A/B/C.htm" it opens A, then B, and leaves "C.htm" as the name.
        const int next =
            ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        // The old folder is closed once the next has been tried; a failure leaves -1, which ends
        // the loop.
        fd = next;
    }
    name = std::string(relative.substr(start));
    return fd;
}

} // namespace

bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                               : slash - start);
        // "a//b", "./a", "a/.." and a trailing "/" each give an empty, "." or ".." part.
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

bool StampBelow(const std::string& root, std::string_view relative, FileStamp& stamp) {
    std::string name;
    const int fd = OpenParentBelow(root, relative, name);
    if (fd < 0)
        return false;
    struct stat st {};
    // With AT_SYMLINK_NOFOLLOW a link in the last place reads as a link, not a regular file, so it
    // fails.
    const bool ok = ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (ok)
        stamp = StampFromStat(st);
    return ok;
}

bool RemoveFileBelow(const std::string& root, std::string_view relative) {
    std::string name;
    const int fd = OpenParentBelow(root, relative, name);
    if (fd < 0)
        return false;
    struct stat st {};
    // The file is removed only after it has been checked as a regular file in the same folder
    // descriptor.
    const bool ok = ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(st.st_mode) && ::unlinkat(fd, name.c_str(), 0) == 0;
    ::close(fd);
    return ok;
}

bool RemoveEmptyFolderBelow(const std::string& root, std::string_view relative) {
    std::string name;
    const int fd = OpenParentBelow(root, relative, name);
    if (fd < 0)
        return false;
    // A link in the folder's place is refused by unlinkat: it is no directory.
    const bool ok = ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0;
    ::close(fd);
    return ok;
}

} // namespace tolvane
