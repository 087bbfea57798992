#include "import/CodeConversion.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <utility>

#include "import/Big2GBObj.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

bool Cancelled(const CancelToken* pCancel, CConvertReport& report) {
    if (pCancel && pCancel->IsCancelled())
        report.m_bCancelled = true;
    return report.m_bCancelled;
}

// Moves a file without ever replacing another one: two names that convert to the same
// text must not cost one of the files.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: check first (a small race, as on most tools).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The folders of one walk, by device and inode, so a link back up the tree ends there.
using VisitedSet = std::set<std::pair<dev_t, ino_t>>;

bool FirstVisit(const std::string& folder, VisitedSet& visited) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    return visited.insert({st.st_dev, st.st_ino}).second;
}

void ConvertPagesIn(const std::string& folder, bool bToGb, CConvertReport& report,
                    bool bRenameOnFailure, const CancelToken* pCancel) {
    for (const FolderEntry& e : ListFolder(folder)) {
        if (Cancelled(pCancel, report))
            return;
        if (e.isFolder || !IsConvertiblePage(e.name))
            continue;
        // A page that is a link may stand for any file on the system: it is not read.
        if (e.isLink)
            report.m_lstSkipped.push_back({JoinPath(folder, e.name), "a link: not followed"});
        else
            ConvertFileCode(JoinPath(folder, e.name), bToGb, report, bRenameOnFailure);
    }
}

bool HasSubfolders(const std::string& folder) {
    for (const FolderEntry& e : ListFolder(folder))
        if (e.isFolder && !e.isLink)
            return true;
    return false;
}

void ConvertSubfolders(const std::string& folder, bool bToGb, CConvertReport& report,
                       const CancelToken* pCancel, VisitedSet& visited) {
    for (const FolderEntry& e : ListFolder(folder)) {
        if (Cancelled(pCancel, report))
            return;
        // A link to a folder is never descended through: "up -> .." would convert the pages
        // of the folder above.
        if (!e.isFolder || e.isLink)
            continue;
        std::string sub = JoinPath(folder, e.name);
        if (!FirstVisit(sub, visited))
            continue;
        ConvertPagesIn(sub, bToGb, report, false, pCancel);
        if (HasSubfolders(sub))
            ConvertSubfolders(sub, bToGb, report, pCancel, visited);
    }
}

} // namespace

bool IsConvertiblePage(const std::string& path) {
    std::string name = FileNameOf(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = ToLowerAscii(Trim(name.substr(dot + 1)));
    return ext == "htm" || ext == "html" || ext == "asp";
}

std::string ConvertFileName(const std::string& path, bool bToGb, CConvertReport* pReport) {
    std::string oldName = FileNameOf(path);
    AFBig2GBObj obj;
    obj.m_strText = oldName;
    if (bToGb)
        obj.ConvertBig5ToGb();
    else
        obj.ConvertGbToBig5();
    // A name with a line feed in it would split into several lines: leave it alone.
    if (obj.m_nLines != 1)
        return path;
    std::string newName = Trim(obj.m_arrLines[0]);
    // A name that converts to nothing, or to "." or "..", cannot hold the file.
    if (newName == oldName || newName.empty() || newName == "." || newName == "..")
        return path;
    std::string newPath = FolderOf(path) + newName;
    if (!RenameNoReplace(path, newPath)) {
        if (pReport) {
            std::string why = errno == EEXIST || EntryExists(newPath)
                                  ? "not renamed: " + newPath + " already exists"
                                  : "not renamed to " + newPath + ": " + ErrorText(errno);
            pReport->m_lstSkipped.push_back({path, why});
        }
        return path;
    }
    if (pReport)
        pReport->m_lstRenamed.push_back({path, newPath});
    return newPath;
}

std::string DeclaredCharset(const std::string& page) {
    // Only the head counts: a page about HTML may quote a charset in its text.
    std::string lower = ToLowerAscii(page);
    size_t end = lower.find("</head");
    if (end == std::string::npos)
        end = std::min<size_t>(lower.size(), 1024);
    size_t at = lower.find("charset", 0);
    while (at != std::string::npos && at < end) {
        size_t i = at + 7;
        while (i < end && (lower[i] == ' ' || lower[i] == '\t'))
            ++i;
        if (i < end && lower[i] == '=') {
            ++i;
            while (i < end && (lower[i] == ' ' || lower[i] == '"' || lower[i] == '\''))
                ++i;
            size_t start = i;
            while (i < end &&
                   (std::isalnum(static_cast<unsigned char>(lower[i])) || lower[i] == '-' ||
                    lower[i] == '_' || lower[i] == '.' || lower[i] == ':'))
                ++i;
            if (i > start)
                return lower.substr(start, i - start);
        }
        at = lower.find("charset", at + 7);
    }
    return std::string();
}

bool IsConvertibleCharset(const std::string& charset) {
    static const char* const kReadable[] = {
        "",           "gb2312",   "gbk",          "gb18030",    "cp936", "x-gbk",
        "euc-cn",     "x-euc-cn", "big5",         "big5-hkscs", "cp950", "x-x-big5",
        "iso-8859-1", "latin1",   "windows-1252", "us-ascii",   "ascii",
    };
    for (const char* name : kReadable)
        if (charset == name)
            return true;
    return false;
}

std::string ConvertFileCode(const std::string& path, bool bToGb, CConvertReport& report,
                            bool bRenameOnFailure) {
    // Replacing the page by rename would ignore its mode; a read-only page stays as it is.
    if (IsReadOnlyFile(path)) {
        report.m_lstFailed.push_back({path, "the page is read-only"});
        return path;
    }
    AFBig2GBObj obj;
    obj.Clear();
    bool ok = obj.LoadFile(path);
    std::string why = ok ? std::string() : ErrorText(errno);
    if (ok) {
        std::string charset = DeclaredCharset(obj.m_strText);
        if (!IsConvertibleCharset(charset)) {
            report.m_lstSkipped.push_back(
                {path, "declares charset=" + charset + ", not GB2312 or Big5: left as it is"});
            return path;
        }
        if (bToGb)
            obj.ConvertBig5ToGb();
        else
            obj.ConvertGbToBig5();
        ok = obj.SaveFile(path);
        if (!ok)
            why = ErrorText(errno);
    }
    if (ok)
        report.m_lstConverted.push_back(path);
    else
        report.m_lstFailed.push_back({path, why});
    if (!ok && !bRenameOnFailure)
        return path;
    return ConvertFileName(path, bToGb, &report);
}

void ConvertFolderCode(const std::string& folder, bool bToGb, CConvertReport& report,
                       Progress& progress, const CancelToken* pCancel) {
    VisitedSet visited;
    FirstVisit(folder, visited);
    // The pages at the top are renamed even when their text could not be rewritten.
    ConvertPagesIn(folder, bToGb, report, true, pCancel);

    std::vector<std::string> subfolders;
    for (const FolderEntry& e : ListFolder(folder))
        if (e.isFolder && !e.isLink)
            subfolders.push_back(e.name);
    progress.Begin("Loading output files...", static_cast<int>(subfolders.size()));
    int pos = 0;
    for (const std::string& name : subfolders) {
        if (Cancelled(pCancel, report))
            break;
        // The chart images live in "image2"; nothing there is a page to convert.
        std::string sub = JoinPath(folder, name);
        if (ToLowerAscii(name) != "image2" && FirstVisit(sub, visited)) {
            ConvertPagesIn(sub, bToGb, report, false, pCancel);
            if (HasSubfolders(sub))
                ConvertSubfolders(sub, bToGb, report, pCancel, visited);
        }
        progress.SetPos(++pos);
    }
    progress.End();
}

void ConvertSubfolderCode(const std::string& folder, bool bToGb, CConvertReport& report,
                          const CancelToken* pCancel) {
    VisitedSet visited;
    FirstVisit(folder, visited);
    ConvertSubfolders(folder, bToGb, report, pCancel, visited);
}

} // namespace tolvane
