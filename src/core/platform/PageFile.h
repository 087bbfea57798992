#pragma once
// Writing generated files (pages, chart images) into the documentation tree. A file on disk
// is always either its old complete content or the new one: a changed file is written beside
// itself and renamed over the old one, a new file is written in place (it has no old content
// to protect; one left cut by a killed build differs from the new bytes and is rewritten by
// the next build). A file whose bytes are already the new ones is left alone, so its time
// stamp tells when its content last changed. Links are never followed: a link where a file
// or folder belongs is replaced, its target left as it is.
#include <cstdint>
#include <string>
#include <string_view>

struct stat;

namespace tolvane {

enum class PageWrite { Written, Unchanged, Failed };

// What tells a file from another version of itself without reading it: any write, rename,
// truncation or change of times by hand changes the change time (ctime) at least.
struct FileStamp {
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t mtimeNs = 0;
    int64_t ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp held by a stat result.
FileStamp StampFromStat(const struct stat& st);

// The stamp of a regular file, never through a link; false when there is none.
bool StampOf(const std::string& path, FileStamp& stamp);

// Stamps of files in one folder at a time, looked up from the folder instead of from the
// root for each file. For one class's files, after its folders are made: a folder replaced
// while it is open would be looked into as it was.
class CFolderStamps {
public:
    CFolderStamps() = default;
    ~CFolderStamps();
    CFolderStamps(const CFolderStamps&) = delete;
    CFolderStamps& operator=(const CFolderStamps&) = delete;
    bool StampOf(const std::string& path, FileStamp& stamp);

private:
    std::string m_strFolder;
    int m_fd = -1;
};

// `error` gets a line naming the file and what went wrong when the result is Failed. A
// read-only file whose bytes would change is refused and left as it is.
// `likelyNew` (the folder was made by this build) tries creating the file first, which costs
// a first build nothing over a plain write; the result is the same either way. `stamp`, when
// given, gets the stamp of the file as this call left it (taken from the open file, so a
// change made after it shows).
PageWrite WritePageFile(const std::string& path, std::string_view bytes, std::string* error,
                        bool likelyNew = false, FileStamp* stamp = nullptr);

// WritePageFile for a file produced piece by piece (large chart images), so it never has to
// be held whole: while the pieces equal the file on disk nothing is written; from the first
// difference on, a temporary file beside it takes the equal part and the rest, and Finish
// renames it over the old file. Dropped without Finish, nothing changes on disk.
class CPageFileStream {
public:
    explicit CPageFileStream(std::string path);
    ~CPageFileStream();
    CPageFileStream(const CPageFileStream&) = delete;
    CPageFileStream& operator=(const CPageFileStream&) = delete;
    // False once anything failed; Finish then says what.
    bool Write(std::string_view bytes);
    bool Failed() const { return m_bFailed; }
    PageWrite Finish(std::string* error);

private:
    bool StartTemp();
    bool Fail(const std::string& why);

    std::string m_strPath;
    std::string m_strTemp;
    std::string m_strError;
    int m_oldFd = -1; // the regular file on disk, while it is being compared
    unsigned long long m_nOldSize = 0;
    unsigned m_nOldMode = 0; // its permissions; 0 when there is no regular file
    int m_fd = -1;           // the temporary file, once the bytes differ
    unsigned long long m_nWritten = 0;
    bool m_bComparing = false;
    bool m_bFailed = false;
};

// Makes `path` a real folder: an existing folder is kept, a missing one made (also when
// another thread makes it at the same moment), a link in its place removed first. False
// with a message when something else is in the way or the folder cannot be made.
bool MakeRealFolder(const std::string& path, std::string* error);

} // namespace tolvane
