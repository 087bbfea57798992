/*
 * Implements the folder toolbox on POSIX calls, with one search state per object behind every
 * listing. ListEntries reads a whole folder at once, then hands out matching names one per call,
 * classifying each with lstat so links are told apart from folders. Because the state is shared,
 * each walk drains its listing or collects it into a vector before starting another; that is how
 * the recursive list, delete and copy operations nest. Copies are created exclusively and a
 * partial copy is removed on failure.
 */
#include "import/GWExtFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileUtil.h"

namespace tolvane {

namespace {

bool MatchFrom(const char* n, const char* m) {
    // Iterative wildcard match with one backtrack point: linear enough for file names.
    const char* starM = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*m == '*') {
            starM = m++;
            starN = n;
        } else if (*m == '?' || *m == *n) {
            ++m;
            ++n;
        } else if (starM) {
            // After a mismatch the last star swallows one more name byte and matching resumes
            // behind it. Example: "a.txt" against "*.t?t": the star first takes nothing, '.' fails
            // on 'a', the star widens to "a" and the rest matches with '?' taking 'x'. Bytes
            // compare case-sensitively.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may remain: "abc" matches "abc*" but not "abc?".
    while (*m == '*')
        ++m;
    return *m == '\0';
}

// Attributes of one entry, looked at without following a link, so that a link to a
// folder is never walked into (no cycles, no deleting outside the tree).
int AttributesOf(const std::string& path, const std::string& name) {
    struct stat st {};
    // An entry that vanished or cannot be examined counts as a device, which plain and folder
    // filters leave out.
    if (::lstat(path.c_str(), &st) != 0)
        return FS_ATTR_DEVICE;
    int attrs = 0;
    if (!name.empty() && name[0] == '.')
        attrs |= FS_ATTR_HIDDEN;
    // A link to a regular file is described by its target; a link to anything else, or a dangling
    // one, is a device and never a folder.
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode))
            st = target;
        else
            return attrs | FS_ATTR_DEVICE;
    }
    if (S_ISDIR(st.st_mode))
        attrs |= FS_ATTR_FOLDER;
    else if (S_ISREG(st.st_mode))
        attrs |= FS_ATTR_ARCHIVE;
    else
        attrs |= FS_ATTR_DEVICE;
    // Only the owner's write bit is looked at, not whether this process could write.
    if (!(st.st_mode & S_IWUSR))
        attrs |= FS_ATTR_READONLY;
    return attrs;
}

bool PassesFilter(int attrs, int filter) {
    if (filter == FS_FILTER_ALL)
        return true;
    // AttributesOf never sets FS_ATTR_NORMAL, so 128 is read as a request for plain entries rather
    // than as a bit; read-only and archive entries pass.
    if (filter == 0 || filter == FS_ATTR_NORMAL)
        return (attrs & (FS_ATTR_HIDDEN | FS_ATTR_SYSTEM | FS_ATTR_VOLUME | FS_ATTR_FOLDER |
                         FS_ATTR_DEVICE)) == 0;
    return (attrs & filter) != 0;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
    // "*.*" is answered here because MatchFrom taken literally would require a dot in the name.
    if (mask == "*" || mask == "*.*")
        return true;
    return MatchFrom(name.c_str(), mask.c_str());
}

GWExtFileSystem::~GWExtFileSystem() {
    CloseSearch();
}

void GWExtFileSystem::CloseSearch() {
    m_bSearchOpen = false;
    m_lstSearchNames.clear();
    m_nSearchNext = 0;
    m_strSearchPattern.clear();
}

std::string GWExtFileSystem::FileNameOf(const std::string& path) {
    size_t pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string GWExtFileSystem::FolderOf(const std::string& path, bool bKeepDrive) {
    size_t pos = path.rfind('/');
    std::string folder = pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
    // Example: "C:/doc/a.htm" gives "C:/doc/", or "/doc/" without bKeepDrive; "a.htm" gives an
    // empty folder.
    if (!bKeepDrive) {
        size_t colon = folder.find(':');
        if (colon != std::string::npos)
            folder.erase(0, colon + 1);
    }
    return folder;
}

std::string GWExtFileSystem::JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool GWExtFileSystem::ListEntries(const std::string& pattern, int filter, std::string& name) {
    // A different pattern abandons the running search, so two listings interleaved on one object
    // keep restarting each other.
    if (m_bSearchOpen && pattern != m_strSearchPattern)
        CloseSearch();
    if (!m_bSearchOpen) {
        m_strSearchFolder = FolderOf(pattern, true);
        m_strSearchMask = FileNameOf(pattern);
        // The whole folder is read at once, in name order (see FolderListing.h).
        if (!ListFolderNames(m_strSearchFolder.empty() ? "." : m_strSearchFolder,
                             m_lstSearchNames)) {
            // errno is saved right after the failing listing, before other calls can change it.
            m_nLastListError = errno;
            return false;
        }
        m_nLastListError = 0;
        m_bSearchOpen = true;
        m_nSearchNext = 0;
        m_strSearchPattern = pattern;
    }
    while (m_nSearchNext < m_lstSearchNames.size()) {
        std::string entry = std::move(m_lstSearchNames[m_nSearchNext++]);
        if (!MatchesMask(entry, m_strSearchMask))
            continue;
        // Attributes are looked up when a name is handed out, so an entry removed since the folder
        // was read counts as a device.
        int attrs = AttributesOf(JoinPath(m_strSearchFolder, entry), entry);
        if (!PassesFilter(attrs, filter))
            continue;
        m_strLastName = entry;
        m_nLastAttributes = attrs;
        name = entry;
        return true;
    }
    // The exhausted search is closed, so the next call with the same pattern reads the folder
    // afresh.
    CloseSearch();
    return false;
}

std::vector<std::string> GWExtFileSystem::GetSubfolders(const std::string& folder,
                                                        bool bFullPaths) {
    std::vector<std::string> result;
    std::string pattern = JoinPath(folder, "*.*");
    std::string name;
    while (ListEntries(pattern, FS_ATTR_FOLDER, name)) {
        if (name == "." || name == ".." || !(m_nLastAttributes & FS_ATTR_FOLDER))
            continue;
        // Joined rather than appended, so "out" + "sub" never names the sibling "outsub".
        result.push_back(bFullPaths ? JoinPath(folder, name) : name);
    }
    return result;
}

void GWExtFileSystem::GetFileList(const std::string& pattern, int filter, bool bRecursive,
                                  std::vector<std::string>& list) {
    std::string folder = FolderOf(pattern, true);
    std::string name;
    // This listing is drained fully before GetSubfolders starts its own search on this object.
    while (ListEntries(pattern, filter, name))
        if (name != "." && name != "..")
            list.push_back(folder + name);
    if (!bRecursive)
        return;
    for (const auto& sub : GetSubfolders(folder, true))
        GetFileList(JoinPath(sub, FileNameOf(pattern)), filter, true, list);
}

std::vector<std::string> GWExtFileSystem::GetFileList(const std::string& pattern, int filter,
                                                      bool bRecursive) {
    std::vector<std::string> list;
    GetFileList(pattern, filter, bRecursive, list);
    return list;
}

bool GWExtFileSystem::MakePath(const std::string& path) {
    if (path.empty())
        return false;
    // Each prefix ending before a '/' and then the whole path is made in turn: "a/b/c" makes "a",
    // "a/b", "a/b/c"; starting at 1 skips the empty prefix of an absolute path.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string level = path.substr(0, i);
        if (FolderExists(level))
            continue;
        // A failed mkdir is accepted when the folder exists by now, as when it was made in
        // between.
        if (::mkdir(level.c_str(), 0777) != 0 && !FolderExists(level))
            return false;
    }
    return true;
}

bool GWExtFileSystem::MakeFolderChain(const std::string& pathIn) {
    if (pathIn.empty())
        return false;
    // The added '/' lets the loop reach the last component; the empty root prefix and a bare drive
    // such as "C:" are skipped, and the result is that of the whole path.
    std::string path = pathIn.back() == '/' ? pathIn : pathIn + "/";
    bool result = false;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        std::string prefix = path.substr(0, i);
        if (prefix.empty() || prefix.back() == ':')
            continue;
        result = MakePath(prefix);
    }
    return result;
}

bool GWExtFileSystem::DeleteFiles(const std::string& pattern) {
    // FS_FILTER_ALL lists subfolders too; unlink fails on them, so any subfolder left makes the
    // result false.
    bool ok = true;
    // unlink removes a link itself and refuses folders, as deleting a file should.
    for (const auto& path : GetFileList(pattern, FS_FILTER_ALL, false))
        if (::unlink(path.c_str()) != 0)
            ok = false;
    return ok;
}

bool GWExtFileSystem::DeleteFolderTree(const std::string& folder, StatusSink& status,
                                       bool bRecursive) {
    // An empty folder would mean the current directory: never empty that by accident.
    if (folder.empty())
        return false;
    struct stat st {};
    // Trailing slashes go before lstat because a path ending in '/' resolves a link, which would
    // let a linked folder pass as a real one.
    std::string bare = WithoutTrailingSlashes(folder);
    if (::lstat(bare.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false; // missing, a file, or a link: nothing below it is ours to delete
    if (bRecursive) {
        // Subfolders, then files, so the folder is empty when rmdir runs; failures below are not
        // returned, but any leftover entry makes rmdir fail.
        for (const auto& sub : GetSubfolders(folder, true))
            DeleteFolderTree(sub, status, true);
        DeleteFiles(JoinPath(folder, "*.*"));
    }
    status.SetStatusText("Removing -" + FileNameOf(folder));
    return ::rmdir(folder.c_str()) == 0;
}

bool GWExtFileSystem::CopyFileShowingName(StatusSink& status, const std::string& source,
                                          const std::string& target, size_t nChunkSize) {
    status.SetStatusText(FileNameOf(source));
    struct stat st {};
    // lstat, so a dangling link at the target also counts as existing and blocks the copy.
    if (::lstat(target.c_str(), &st) == 0)
        return false;
    // Opened without waiting: a FIFO in the source folder must not hold the copy.
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0)
        return false;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
    // O_EXCL: a file that appeared meanwhile, or a link placed at the target, is not written.
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> buf(nChunkSize ? nChunkSize : 10240);
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than asked, so the rest is resent; a zero or failed write
        // that was not interrupted stops the copy.
        for (ssize_t done = 0; done < n && ok;) {
            ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                ok = false;
            else
                done += w;
        }
        if (!ok)
            break;
    }
    ::close(in);
    // A write error may surface only when the target is closed, so that result counts too.
    ok = ::close(out) == 0 && ok;
    if (!ok)
        ::unlink(target.c_str()); // a half-written copy must not pass for the file
    return ok;
}

bool GWExtFileSystem::CopyFiles(StatusSink& status, const std::string& pattern,
                                const std::string& target, bool bContinue, int filter,
                                const CancelToken* cancel) {
    bool ok = true;
    for (const auto& path : GetFileList(pattern, filter, false)) {
        // A cancel is seen only between files and returns false even when every earlier copy
        // succeeded.
        if (cancel && cancel->IsCancelled())
            return false;
        if (!CopyFileShowingName(status, path, JoinPath(target, FileNameOf(path)), 10240)) {
            ok = false;
            if (!bContinue)
                break;
        }
    }
    return ok;
}

bool GWExtFileSystem::CopyFolderTree(StatusSink& status, const std::string& source,
                                     const std::string& target, const CancelToken* cancel) {
    std::string root = JoinPath(source, "");
    if (!root.empty() && root.back() != '/')
        root += "/";
    std::vector<std::string> folders;
    // Folders are listed as entries too: for source "doc", "doc/a/x.htm" records "doc/a/" and the
    // entry "doc/a" records "doc/"; an empty subfolder is recorded by no entry and is not
    // recreated.
    for (const auto& entry : GetFileList(JoinPath(source, "*.*"), FS_FILTER_ALL, true)) {
        std::string folder = FolderOf(entry, true);
        // The linear search keeps first-seen order, which puts a folder before its subfolders.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const auto& folder : folders) {
        if (cancel && cancel->IsCancelled())
            break;
        // Example: root "doc/" and folder "doc/a/" give rel "a/" and the target "out/a/"; the
        // source folder itself maps to `target`.
        std::string rel = folder.size() > root.size() ? folder.substr(root.size()) : std::string();
        std::string to = rel.empty() ? target : JoinPath(target, rel);
        MakeFolderChain(to);
        // FS_ATTR_NORMAL copies plain entries only, so hidden names, folders and devices are left
        // out, while a link to a regular file is copied as its content.
        CopyFiles(status, folder + "*.*", to, false, FS_ATTR_NORMAL, cancel);
    }
    return true;
}

} // namespace tolvane
