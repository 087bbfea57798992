#include "platform/PageFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileUtil.h"

namespace tolvane {

FileStamp StampFromStat(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
            st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1000000000ll + st.st_ctim.tv_nsec};
}

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

void SetError(std::string* error, const std::string& path, const std::string& why) {
    if (error)
        *error = "cannot write " + path + ": " + why;
}

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now and says whether the close succeeded (it may report a failed write).
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// True when the open file holds exactly `bytes`; its size is known to match already.
bool SameBytes(int fd, std::string_view bytes) {
    thread_local std::string buffer;
    buffer.resize(std::min<size_t>(bytes.size(), 1 << 20));
    size_t done = 0;
    while (done < bytes.size()) {
        size_t want = std::min(buffer.size(), bytes.size() - done);
        ssize_t n = ::read(fd, buffer.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (std::memcmp(buffer.data(), bytes.data() + done, static_cast<size_t>(n)) != 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SetStamp(FileStamp* stamp, const struct stat& st) {
    if (stamp)
        *stamp = StampFromStat(st);
}

// The stamp of an open file, once its bytes are final.
void StampOpenFile(FileStamp* stamp, int fd) {
    struct stat st {};
    if (stamp && ::fstat(fd, &st) == 0)
        SetStamp(stamp, st);
}

int CreateExclusive(const std::string& path) {
    // O_EXCL also refuses a link in the file's place, dangling or not.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// A file that does not exist yet: written where it belongs. A failed write removes what was
// begun, so no cut file stays behind from a failure the build survives. `raw` is the new
// file, or -1 with errno saying why it could not be made.
PageWrite WriteNew(const std::string& path, std::string_view bytes, int raw, std::string* error,
                   FileStamp* stamp) {
    FileDescriptor fd(raw);
    if (fd.Get() < 0) {
        SetError(error, path, Reason(errno));
        return PageWrite::Failed;
    }
    bool ok = WriteAll(fd.Get(), bytes);
    int err = errno;
    if (ok)
        StampOpenFile(stamp, fd.Get());
    if (!fd.Close() && ok) {
        ok = false;
        err = errno;
    }
    if (ok)
        return PageWrite::Written;
    ::unlink(path.c_str());
    SetError(error, path, Reason(err));
    return PageWrite::Failed;
}

// A new temporary file beside `path`, or -1 with errno saying why. The name is short whatever
// the page is called, and never one that is taken.
int CreateTemp(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = folder + ".tolvane-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1)) + ".tmp";
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            break;
    }
    return raw;
}

// An existing file (or link, or other entry) is replaced by renaming a complete new file
// over it. `mode` is the permission the new file gets; 0 keeps what the creation gave it.
PageWrite Replace(const std::string& path, std::string_view bytes, mode_t mode, std::string* error,
                  FileStamp* stamp) {
    std::string temp;
    int raw = CreateTemp(path, temp);
    if (raw < 0) {
        SetError(error, path, Reason(errno));
        return PageWrite::Failed;
    }
    FileDescriptor fd(raw);
    bool ok = WriteAll(fd.Get(), bytes);
    int err = errno;
    if (ok && mode != 0)
        ::fchmod(fd.Get(), mode);
    // Kept open over the rename, which changes the file's ctime: the stamp is the final one.
    const int keep = ok ? ::dup(fd.Get()) : -1;
    FileDescriptor renamed(keep);
    if (!fd.Close() && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (ok) {
        if (renamed.Get() >= 0)
            StampOpenFile(stamp, renamed.Get());
        return PageWrite::Written;
    }
    ::unlink(temp.c_str());
    SetError(error, path, Reason(err));
    return PageWrite::Failed;
}

} // namespace

bool StampOf(const std::string& path, FileStamp& stamp) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    SetStamp(&stamp, st);
    return true;
}

CFolderStamps::~CFolderStamps() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFolderStamps::StampOf(const std::string& path, FileStamp& stamp) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return tolvane::StampOf(path, stamp);
    const std::string_view folder(path.data(), slash + 1);
    if (folder != m_strFolder) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_strFolder = folder;
        // A link in the folder's place is not looked through (a trailing "/" would be).
        const std::string name(folder.substr(0, folder.size() > 1 ? folder.size() - 1 : 1));
        m_fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    struct stat st {};
    if (m_fd < 0 || ::fstatat(m_fd, path.c_str() + slash + 1, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    SetStamp(&stamp, st);
    return true;
}

PageWrite WritePageFile(const std::string& path, std::string_view bytes, std::string* error,
                        bool likelyNew, FileStamp* stamp) {
    if (likelyNew) {
        int fd = CreateExclusive(path);
        if (fd >= 0 || errno != EEXIST)
            return WriteNew(path, bytes, fd, error, stamp);
    }
    // O_NONBLOCK: a FIFO in the tree must not stop the build; it is replaced like a link.
    int raw = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) {
        if (errno == ENOENT)
            return WriteNew(path, bytes, CreateExclusive(path), error, stamp);
        if (errno == ELOOP) // a link: replaced, never written through
            return Replace(path, bytes, 0, error, stamp);
        SetError(error, path, Reason(errno));
        return PageWrite::Failed;
    }
    FileDescriptor fd(raw);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        SetError(error, path, Reason(errno));
        return PageWrite::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        SetError(error, path, "a folder of that name is in the way");
        return PageWrite::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return Replace(path, bytes, 0, error, stamp);
    if (static_cast<size_t>(st.st_size) == bytes.size() && SameBytes(fd.Get(), bytes)) {
        SetStamp(stamp, st);
        return PageWrite::Unchanged;
    }
    // A rename would replace a read-only file as easily as any other: the mode is honoured.
    if ((st.st_mode & S_IWUSR) == 0) {
        SetError(error, path, "the file is read-only; it was left as it is");
        return PageWrite::Failed;
    }
    return Replace(path, bytes, st.st_mode & 07777, error, stamp);
}

CPageFileStream::CPageFileStream(std::string path) : m_strPath(std::move(path)) {
    int raw = ::open(m_strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) {
        // Missing: a new file. A link (ELOOP) is replaced, never written through.
        if (errno != ENOENT && errno != ELOOP)
            Fail(Reason(errno));
        return;
    }
    struct stat st {};
    if (::fstat(raw, &st) != 0) {
        Fail(Reason(errno));
        ::close(raw);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        Fail("a folder of that name is in the way");
        ::close(raw);
        return;
    }
    if (!S_ISREG(st.st_mode)) { // a FIFO or the like: replaced
        ::close(raw);
        return;
    }
    m_oldFd = raw;
    m_nOldSize = static_cast<unsigned long long>(st.st_size);
    m_nOldMode = st.st_mode & 07777;
    m_bComparing = true;
}

CPageFileStream::~CPageFileStream() {
    if (m_oldFd >= 0)
        ::close(m_oldFd);
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_strTemp.empty())
        ::unlink(m_strTemp.c_str());
}

bool CPageFileStream::Fail(const std::string& why) {
    if (!m_bFailed)
        m_strError = why;
    m_bFailed = true;
    return false;
}

// The bytes differ from the old file from here on: the temporary file gets the part that was
// equal, read back from the old file.
bool CPageFileStream::StartTemp() {
    m_bComparing = false;
    m_fd = CreateTemp(m_strPath, m_strTemp);
    if (m_fd < 0) {
        m_strTemp.clear();
        return Fail(Reason(errno));
    }
    std::string buffer(std::min<unsigned long long>(m_nWritten, 1 << 20), '\0');
    unsigned long long done = 0;
    while (done < m_nWritten) {
        size_t want =
            static_cast<size_t>(std::min<unsigned long long>(buffer.size(), m_nWritten - done));
        ssize_t n = ::pread(m_oldFd, buffer.data(), want, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? Reason(errno) : "the old file changed while it was replaced");
        if (!WriteAll(m_fd, std::string_view(buffer.data(), static_cast<size_t>(n))))
            return Fail(Reason(errno));
        done += static_cast<unsigned long long>(n);
    }
    return true;
}

bool CPageFileStream::Write(std::string_view bytes) {
    if (m_bFailed)
        return false;
    if (m_bComparing && m_nWritten + bytes.size() <= m_nOldSize) {
        thread_local std::string buffer;
        buffer.resize(std::min<size_t>(bytes.size(), 1 << 20));
        size_t done = 0;
        bool same = true;
        while (same && done < bytes.size()) {
            size_t want = std::min(buffer.size(), bytes.size() - done);
            ssize_t n =
                ::pread(m_oldFd, buffer.data(), want, static_cast<off_t>(m_nWritten + done));
            if (n < 0 && errno == EINTR)
                continue;
            same = n > 0 &&
                   std::memcmp(buffer.data(), bytes.data() + done, static_cast<size_t>(n)) == 0;
            if (same)
                done += static_cast<size_t>(n);
        }
        if (same) {
            m_nWritten += bytes.size();
            return true;
        }
    }
    if (m_fd < 0 && !StartTemp())
        return false;
    if (!WriteAll(m_fd, bytes))
        return Fail(Reason(errno));
    m_nWritten += bytes.size();
    return true;
}

PageWrite CPageFileStream::Finish(std::string* error) {
    auto failed = [&] {
        SetError(error, m_strPath, m_strError);
        return PageWrite::Failed;
    };
    if (m_bFailed)
        return failed();
    if (m_bComparing && m_nWritten == m_nOldSize)
        return PageWrite::Unchanged;
    // A rename would replace a read-only file as easily as any other: the mode is honoured.
    if (m_nOldMode != 0 && (m_nOldMode & S_IWUSR) == 0) {
        Fail("the file is read-only; it was left as it is");
        return failed();
    }
    if (m_fd < 0 && !StartTemp()) // the old file was longer, or there was none
        return failed();
    if (m_nOldMode != 0) {
        ::fchmod(m_fd, m_nOldMode);
    }
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        Fail(Reason(errno));
    else if (::rename(m_strTemp.c_str(), m_strPath.c_str()) != 0)
        Fail(Reason(errno));
    else
        m_strTemp.clear();
    return m_bFailed ? failed() : PageWrite::Written;
}

bool MakeRealFolder(const std::string& pathIn, std::string* error) {
    std::string path = pathIn;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "cannot create the folder " + path + ": " + why;
        return false;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return true;
            if (!S_ISLNK(st.st_mode))
                return fail("a file of that name is in the way");
            // The link goes; what it points to is not touched.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT)
                return fail(Reason(errno));
        } else if (errno != ENOENT) {
            return fail(Reason(errno));
        }
        if (::mkdir(path.c_str(), 0777) == 0)
            return true;
        if (errno != EEXIST) // EEXIST: made meanwhile; look again
            return fail(Reason(errno));
    }
    return fail("it keeps being replaced");
}

} // namespace tolvane
