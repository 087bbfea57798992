#pragma once
// Folder-tree toolbox used by the documentation build and the folder copy: list, create,
// copy and delete, reporting each file or folder it touches through a status sink.
// Paths use "/"; a pattern is a folder followed by a mask with "*" and "?" ("*.*" matches
// every name, with or without a dot).
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace tolvane {

// Entry attributes, numbered as the listing filters expect them.
enum : int {
    FS_ATTR_READONLY = 0x01,
    FS_ATTR_HIDDEN = 0x02, // name starting with "."
    FS_ATTR_SYSTEM = 0x04,
    FS_ATTR_VOLUME = 0x08,
    FS_ATTR_FOLDER = 0x10,  // a real folder; a link to a folder never counts as one
    FS_ATTR_ARCHIVE = 0x20, // a regular file, or a link to one
    FS_ATTR_DEVICE = 0x40,  // anything else: devices, pipes, sockets, other links
    FS_ATTR_NORMAL = 0x80,
    FS_FILTER_ALL = -1,
};

// True when `name` matches `mask` ("*" any run, "?" one byte; "*.*" and "*" match all).
bool MatchesMask(const std::string& name, const std::string& mask);

// One object per operation or per thread; it keeps the search in progress.
class GWExtFileSystem {
public:
    GWExtFileSystem() = default;
    ~GWExtFileSystem();
    GWExtFileSystem(const GWExtFileSystem&) = delete;
    GWExtFileSystem& operator=(const GWExtFileSystem&) = delete;

    // The text after the last "/" (the whole path when there is none).
    static std::string FileNameOf(const std::string& path);
    // The text up to and including the last "/"; without keepDrive, the part up to and
    // including the first ":" of it is dropped.
    static std::string FolderOf(const std::string& path, bool bKeepDrive);
    // folder, a "/" unless folder is empty or already ends with one, then name.
    static std::string JoinPath(const std::string& folder, const std::string& name);

    // The next name the pattern matches that passes the filter (-1 all; 0 or 128 plain
    // entries: none of hidden, system, volume, folder, device; any other value: entries
    // with at least one of its bits). The first call opens the search, later calls with the
    // same pattern continue it; false when the listing is over (the search is closed).
    // Entries come in name order (see FolderListing.h).
    bool ListEntries(const std::string& pattern, int filter, std::string& name);
    int LastAttributes() const { return m_nLastAttributes; }
    // The errno of the last search that could not list its folder; 0 when it could.
    int LastListError() const { return m_nLastListError; }

    // The real folders directly in folder ("." and ".." excluded).
    std::vector<std::string> GetSubfolders(const std::string& folder, bool bFullPaths);
    // Appends folder-of-pattern + name for every match, then (recursive) the matches of the
    // same mask in every subfolder, depth first.
    void GetFileList(const std::string& pattern, int filter, bool bRecursive,
                     std::vector<std::string>& list);
    std::vector<std::string> GetFileList(const std::string& pattern, int filter, bool bRecursive);

    bool MakePath(const std::string& path);
    bool MakeFolderChain(const std::string& path);
    bool DeleteFiles(const std::string& pattern);
    // True when the folder itself was removed. Links inside the tree are removed, never
    // followed; a folder given as a link is left alone.
    bool DeleteFolderTree(const std::string& folder, StatusSink& status, bool bRecursive);
    // Never overwrites: false when the target exists.
    bool CopyFileShowingName(StatusSink& status, const std::string& source,
                             const std::string& target, size_t nChunkSize);
    // Stops (false) at the first failed copy unless bContinue; a cancel stops it between files.
    bool CopyFiles(StatusSink& status, const std::string& pattern, const std::string& target,
                   bool bContinue, int filter, const CancelToken* cancel = nullptr);
    // Recreates every folder of the source tree that holds an entry and copies the plain
    // files into it; stops within a folder at the first file that cannot be copied.
    bool CopyFolderTree(StatusSink& status, const std::string& source, const std::string& target,
                        const CancelToken* cancel = nullptr);

private:
    void CloseSearch();

    bool m_bSearchOpen = false;
    std::vector<std::string> m_lstSearchNames;
    size_t m_nSearchNext = 0;
    int m_nLastListError = 0;
    std::string m_strSearchPattern;
    std::string m_strSearchFolder;
    std::string m_strSearchMask;
    std::string m_strLastName;
    int m_nLastAttributes = 0;
};

} // namespace tolvane
