/*
 * Reads, writes, copies and locks files, and splits and joins paths, with plain POSIX calls.
 * ReadFileBytes and CopyFileBytes open without blocking, check that the source is a regular file,
 * then clear O_NONBLOCK for the read. WriteFileAtomic writes to a mkstemp file beside the target
 * and renames it over, and WriteAll is the write loop each writer shares. CFileLock keeps the
 * descriptor it locked until it is destroyed. Most failures return false or nullopt with errno
 * left set for ErrorText.
 */
#include "platform/FileUtil.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes) {
    // Opened without waiting, so a FIFO without a writer cannot hold the caller.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = errno;
        ::close(fd);
        // A file that is not regular gets EINVAL, which ErrorText shows as "not a regular file".
        errno = S_ISREG(st.st_mode) ? error : EINVAL;
        return std::nullopt;
    }
    // The size is compared as unsigned long long, so the default bound of SIZE_MAX never trips.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        errno = EFBIG;
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    // A size of 0 reserves nothing, but the loop still reads until read returns 0.
    if (st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The file may grow while it is read; the bound holds all the same.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            errno = EFBIG;
            return std::nullopt;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked; done moves by what it took, so 100 bytes may go
        // as 60 and then 40.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // Either test counts: no write bit for anyone, which holds even where access would let root
    // write, or access refusing write to this user. A missing file returns false.
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string ErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the file system is read-only";
    case ENOENT:
        return "no such file or folder";
    case ENOSPC:
        return "no space left on the device";
    case EFBIG:
        return "the file is too large";
    case EINVAL:
        return "not a regular file";
    case EISDIR:
        return "it is a folder";
    case ELOOP:
        return "it is a symbolic link";
    default:
        // Any other code gets the C library's own text.
        return std::strerror(error);
    }
}

namespace {

// The file a chain of links ends at; the path itself when it is no link. Empty (errno set)
// when a link leads nowhere.
std::string ResolveLinks(const std::string& path) {
    struct stat st {};
    // Only a link is resolved; realpath then gives an absolute path with the links in every part
    // resolved.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::string();
    std::string out = real;
    std::free(real);
    return out;
}

} // namespace

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileAtomic(const std::string& pathIn, const std::string& bytes, bool durable,
                     LinkAtTarget links) {
    std::string path = pathIn;
    // Resolving first puts the temporary file in the target's own folder, so the rename replaces
    // the file and leaves the link as it is.
    if (links == LinkAtTarget::WriteTarget) {
        path = ResolveLinks(pathIn);
        if (path.empty())
            return false;
    }
    struct stat st {};
    bool exists = ::lstat(path.c_str(), &st) == 0;
    // Renaming over a file ignores its mode; a read-only file stays as it is.
    if (exists && !S_ISLNK(st.st_mode) && IsReadOnlyFile(path)) {
        errno = EACCES;
        return false;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // The temporary file sits in the same folder so that the rename stays on one file system;
    // mkstemp fills in the X's.
    std::string tmpl = FolderOf(path) + ".tolvane-XXXXXX";
    if (FolderOf(path).empty())
        tmpl = ".tolvane-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the new name never points at content that is not
    // yet on the disk.
    bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    // Keep the permissions of an existing target; new files get the usual 0644 less umask.
    mode_t mode = 0666;
    if (exists && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    else {
        // The umask can only be read by setting it, so it is set to 0 and put straight back; with
        // a umask of 022, 0666 becomes 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    // A failing close also counts, since some file systems report write errors only then.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(name.data(), path.c_str()) == 0) {
        // The rename itself lives in the folder: until the folder is on the disk, a power cut
        // may bring back the old name, or neither.
        if (durable)
            SyncFolder(FolderOf(path));
        return true;
    }
    // error keeps the first failure's errno across unlink, which may change errno.
    if (ok)
        error = errno;
    ::unlink(name.data());
    errno = error;
    return false;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    return errno == EEXIST && FolderExists(path);
}

bool CreateFolders(const std::string& path) {
    if (path.empty())
        return false;
    // Creates each prefix ending before a "/" and then the whole path: "a/b/c" gives "a", "a/b",
    // "a/b/c". Starting at 1 keeps a leading "/" from giving an empty prefix.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (!FolderExists(part) && !CreateFolder(part))
                return false;
        }
    }
    return true;
}

bool CopyFileBytes(const std::string& from, const std::string& to, size_t bufferSize) {
    // Only a regular file is copied; a FIFO or device could block or never end.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0)
        return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
    // O_NOFOLLOW makes the open fail when `to` is a symbolic link.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // A bufferSize of 0 falls back to 10240 bytes.
    std::string buf(bufferSize ? bufferSize : 10240, '\0');
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = (n == 0);
            break;
        }
        if (!WriteAll(out, std::string(buf.data(), static_cast<size_t>(n)))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return (::close(out) == 0) && ok;
}

CFileLock::CFileLock(const std::string& path) {
    // After 100 replaced files in a row it gives up, and m_fd stays -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            return;
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        struct stat held {};
        struct stat now {};
        // The locked descriptor must still be the file the path names now; a different device or
        // inode means a rename replaced it while flock waited.
        if (rc == 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
            m_fd = fd;
            return;
        }
        // Another program replaced the file while we waited: lock the new one.
        ::close(fd);
    }
}

CFileLock::~CFileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string EnsureTrailingSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + "/";
}

std::string FileNameOf(const std::string& path) {
    // Both "/" and "\" count as separators here and in FolderOf.
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string FolderOf(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string CurrentDirectory() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf))
        return buf;
    // On failure the relative "." is used.
    return ".";
}

std::string AbsolutePath(const std::string& path) {
    // A path is absolute only when it starts with "/"; nothing is normalized, so "a/../b" becomes
    // the current folder + "/a/../b".
    if (!path.empty() && path[0] == '/')
        return path;
    return JoinPath(CurrentDirectory(), path);
}

} // namespace tolvane
