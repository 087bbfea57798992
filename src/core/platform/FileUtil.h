#pragma once
// Small file helpers shared by the core. Paths are byte strings with "/" separators.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes the whole file through a temporary file in the same folder and renames it over
// the target, so a failed write leaves any previous file untouched. `durable` also flushes
// the data to the disk before the rename (the user's own files: project file, settings);
// generated files that are written by the thousand skip that wait.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool durable = true);

// A file written piece by piece (large images) into a temporary file beside `path`, and
// put in place by Commit with a rename, as WriteFileAtomic does for a whole text. Dropped
// without a successful Commit, the temporary file is removed and any old file stays.
class CFileReplacement {
public:
    explicit CFileReplacement(const std::string& path);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;
    // False once any write failed (or the temporary file could not be made).
    bool Write(std::string_view bytes);
    bool Commit();

private:
    std::string m_strPath;
    std::string m_strTemp;
    int m_fd = -1;
    bool m_bOk = true;
};

// Writes the file in one call (not atomic); false when it cannot be created or written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);   // a regular file (or a link to one)
bool FolderExists(const std::string& path); // a directory
bool PathExists(const std::string& path);
bool IsSameFile(const std::string& a, const std::string& b); // same device and inode
bool CreateFolder(const std::string& path); // true when it exists afterwards
bool CreateFolders(const std::string& path); // with all missing parents
bool CopyFileBytes(const std::string& from, const std::string& to, size_t bufferSize = 10240);

// The entries of a folder in the order the file system enumerates them, without "." and "..".
struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
std::vector<FolderEntry> ListFolder(const std::string& folder);

// "dir/" + name with exactly one separator between.
std::string JoinPath(const std::string& folder, const std::string& name);
std::string EnsureTrailingSlash(const std::string& folder);
std::string FileNameOf(const std::string& path); // text after the last "/" or "\"
std::string FolderOf(const std::string& path);   // up to and including the last "/" or "\"
std::string CurrentDirectory();
std::string AbsolutePath(const std::string& path);

} // namespace tolvane
