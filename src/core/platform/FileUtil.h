#pragma once
// Small file helpers shared by the core. Paths are byte strings with "/" separators.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderListing.h"

namespace tolvane {

// The whole content of a regular file (or of a link to one). Anything else fails at once
// with errno EINVAL, without opening it for long: a FIFO or a device would block or never
// end. A file larger than `maxBytes` fails with errno EFBIG before any of it is read.
std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes = SIZE_MAX);

// What to do when the target of WriteFileAtomic is a symbolic link.
enum class LinkAtTarget {
    Replace,     // the link itself is replaced by the new file; what it points to is untouched
    WriteTarget, // the file the link points to is replaced (in its own folder)
};

// Writes the whole file through a temporary file in the same folder and renames it over
// the target, so a failed write leaves any previous file untouched. `durable` also flushes
// the data to the disk before the rename and the folder after it, so a power cut leaves
// the old file or the new one (the user's own files: project file, settings);
// generated files that are written by the thousand skip that wait. A target without write
// permission (for this user, or marked read-only for everyone) is left alone: the call fails
// with errno EACCES. On any failure errno tells why.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool durable = true,
                     LinkAtTarget links = LinkAtTarget::Replace);

// Flushes a folder's entries (a rename or a new file in it) to the disk; "" is the current
// folder. Errors are ignored: some file systems cannot sync a folder.
void SyncFolder(const std::string& folder);

// True when the file exists and may not be written: no write permission for this user, or
// no write bit at all (a file the user marked read-only, even for root).
bool IsReadOnlyFile(const std::string& path);

// A short text for an errno value as the user should read it ("permission denied").
std::string ErrorText(int error);

// Writes the whole buffer to the open descriptor, however many calls that takes.
bool WriteAll(int fd, std::string_view bytes);

// Writes the file in one call (not atomic); false when it cannot be created or written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);   // a regular file (or a link to one)
bool FolderExists(const std::string& path); // a directory
bool PathExists(const std::string& path);
bool EntryExists(const std::string& path); // anything at the path, a dangling link included
bool IsSameFile(const std::string& a, const std::string& b); // same device and inode
bool CreateFolder(const std::string& path); // true when it exists afterwards
bool CreateFolders(const std::string& path); // with all missing parents
// Copies a regular file's bytes (anything else fails at once); a symbolic link at `to` is
// never followed (the copy fails).
bool CopyFileBytes(const std::string& from, const std::string& to, size_t bufferSize = 10240);

// An exclusive advisory lock (flock) on an existing file, held until the object goes. It
// waits for other holders. A file replaced by rename while this waited is locked anew, so
// the lock is always on the file now at the path. When the file cannot be opened, nothing
// is locked (Locked() is false) and the caller goes on unprotected: there is nothing to
// re-read.
class CFileLock {
public:
    explicit CFileLock(const std::string& path);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    bool Locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// "dir/" + name with exactly one separator between.
std::string JoinPath(const std::string& folder, const std::string& name);
std::string EnsureTrailingSlash(const std::string& folder);
std::string FileNameOf(const std::string& path); // text after the last "/" or "\"
std::string FolderOf(const std::string& path);   // up to and including the last "/" or "\"
std::string CurrentDirectory();
std::string AbsolutePath(const std::string& path);

} // namespace tolvane
